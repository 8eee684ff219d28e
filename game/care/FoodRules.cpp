/*
 * Turns tutorial, level and food values into locks, arrows, texts and picture names, without
 * touching the store.
 */
#include "game/care/FoodRules.h"

#include <cstdio>

namespace {

std::string numbered(const char* format, int number) {
    char text[48];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

} // namespace

FoodMenuLocks FoodRules::menuLocks(int tutorial, int level) {
    if (tutorial == kTutorialFirstMeal) {
        return {false, true};
    }
    if (tutorial == kTutorialNamed) {
        // At tutorial 251, level 9 locks the farm and level 10 locks eating instead, so exactly
        // one button is open.
        const bool farmTime = level >= kFarmTutorialLevel;
        return {farmTime, !farmTime};
    }
    return {};
}

FoodMenuArrow FoodRules::arrowOnOpen(int tutorial, int level) {
    if (tutorial == kTutorialFirstMeal) {
        return FoodMenuArrow::Eat;
    }
    if (tutorial == kTutorialNamed && level >= kFarmTutorialLevel) {
        return FoodMenuArrow::Farm;
    }
    return FoodMenuArrow::None;
}

bool FoodRules::arrowBackOnClose(int tutorial, int level) {
    // Asks arrowOnOpen() so that opening and closing follow the same condition.
    return arrowOnOpen(tutorial, level) != FoodMenuArrow::None;
}

std::string FoodRules::listLabel(const std::string& name, int amount) {
    return name + " ×" + std::to_string(amount);
}

std::string FoodRules::confirmMessage(const std::string& name) {
    return "要给大叔" + name + "吗？";
}

std::string FoodRules::sheetName(int foodID) {
    return numbered("food%02i", foodID - 1);
}

std::string FoodRules::eatFrameFormat(int foodID) {
    // The ending is added after formatting, so its %02d survives for the frame number: food 3
    // gives "food_eat02_%02d_1.png".
    return numbered("food_eat%02i", foodID - 1) + "_%02d_1.png";
}
