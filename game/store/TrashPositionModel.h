#pragma once

#include "engine/base/Geometry.h"
#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "TrashPositionModel": one row per trash slot of the main room.
class TrashPositionModel : public SQLiteAbstractModel, public ModelFinders<TrashPositionModel> {
public:
    enum Field : int {
        kX = 1,
        kY = 2,
    };

    TrashPositionModel();

    // Sets x and y; writes nothing.
    void setPosition(pk::Point point);

    std::string getTableName() const override { return "TrashPositionModel"; }

    virtual float getX() const { return getFloatField(kX); }
    virtual void setX(float value) { setFloatField(kX, "x", value); }
    virtual float getY() const { return getFloatField(kY); }
    virtual void setY(float value) { setFloatField(kY, "y", value); }
};
