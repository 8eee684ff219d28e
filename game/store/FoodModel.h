/*
 * Maps a food's name, level and availability to numbered field slots of the base class, with the
 * column name given in each setter. Lookups come from the finder template.
 */
#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "FoodModel": one row per food.
class FoodModel : public SQLiteAbstractModel, public ModelFinders<FoodModel> {
public:
    // The constructor's reserved count is one above the highest index here; keep them in step.
    enum Field : int {
        kName = 1,
        kUserLevel = 2,
        kAvailable = 3,
    };

    FoodModel();

    std::string getTableName() const override { return "FoodModel"; }

    virtual const char* getName() const { return getTextField(kName); }
    virtual void setName(const char* value) { setTextField(kName, "name", value); }
    virtual int getUserLevel() const { return getIntField(kUserLevel); }
    virtual void setUserLevel(int value) { setIntField(kUserLevel, "userLevel", value); }
    virtual bool getAvailable() const { return getBoolField(kAvailable); }
    virtual void setAvailable(bool value) { setBoolField(kAvailable, "available", value); }
};
