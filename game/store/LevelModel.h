#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "LevelModel": one row per level.
class LevelModel : public SQLiteAbstractModel, public ModelFinders<LevelModel> {
public:
    enum Field : int {
        kLevel = 1,
        kMaxExp = 2,
    };

    LevelModel();

    // The rows whose maxExp is at most `exp`: the levels fully passed with that much EXP.
    static std::vector<std::unique_ptr<LevelModel>> findPassedBy(int exp) {
        return findAll("maxExp <= " + std::to_string(exp));
    }

    std::string getTableName() const override { return "LevelModel"; }

    virtual int getLevel() const { return getIntField(kLevel); }
    virtual void setLevel(int value) { setIntField(kLevel, "level", value); }
    virtual int getMaxExp() const { return getIntField(kMaxExp); }
    virtual void setMaxExp(int value) { setIntField(kMaxExp, "maxExp", value); }
};
