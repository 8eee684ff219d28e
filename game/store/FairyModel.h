/*
 * Maps a fairy's columns to typed accessors over the numbered field slots of the base class. Each
 * setter hands down the slot index and the column name together, while getters use the index
 * alone. Lookups come from the finder template.
 */
#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "FairyModel": one row per fairy.
class FairyModel : public SQLiteAbstractModel, public ModelFinders<FairyModel> {
public:
    // Slot indices start at 1, and the constructor reserves one more than the highest, so a new
    // field means changing both.
    enum Field : int {
        kName = 1,
        kUserLevel = 2,
        kExplanation = 3,
        kRarity = 4,
        kAvailable = 5,
    };

    FairyModel();

    std::string getTableName() const override { return "FairyModel"; }

    virtual const char* getName() const { return getTextField(kName); }
    virtual void setName(const char* value) { setTextField(kName, "name", value); }
    virtual int getUserLevel() const { return getIntField(kUserLevel); }
    virtual void setUserLevel(int value) { setIntField(kUserLevel, "userLevel", value); }
    virtual const char* getExplanation() const { return getTextField(kExplanation); }
    virtual void setExplanation(const char* value) { setTextField(kExplanation, "explanation", value); }
    virtual int getRarity() const { return getIntField(kRarity); }
    virtual void setRarity(int value) { setIntField(kRarity, "rarity", value); }
    virtual bool getAvailable() const { return getBoolField(kAvailable); }
    virtual void setAvailable(bool value) { setBoolField(kAvailable, "available", value); }
};
