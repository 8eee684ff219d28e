#pragma once

#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "LevelModel": one row per level.
class LevelModel : public SQLiteAbstractModel {
public:
    enum Field : int {
        kLevel = 1,
        kMaxExp = 2,
    };

    LevelModel();

    static std::unique_ptr<LevelModel> create();
    static std::unique_ptr<LevelModel> findFirstByID(int id);
    static std::unique_ptr<LevelModel> findFirst(const std::string& where);
    static std::vector<std::unique_ptr<LevelModel>> findAll(const std::string& where = {});

    std::string getTableName() const override { return "LevelModel"; }

    virtual int getLevel() const { return getIntField(kLevel); }
    virtual void setLevel(int value) { setIntField(kLevel, "level", value); }
    virtual int getMaxExp() const { return getIntField(kMaxExp); }
    virtual void setMaxExp(int value) { setIntField(kMaxExp, "maxExp", value); }
};
