#pragma once

#include <string>

// Buttons of the food menu that the tutorial keeps locked.
struct FoodMenuLocks {
    bool eat = false;
    bool farm = false;
};

// What the tutorial arrow points at while the food menu is open.
enum class FoodMenuArrow { None, Eat, Farm };

// Feeding rules over values: what the tutorial locks and points at in the food menu, and the
// texts and pictures of a food, derived from its catalogue ID. FoodStore reads and changes the
// stock.
class FoodRules {
public:
    static constexpr int kTutorialFirstMeal = 200;
    static constexpr int kTutorialNamed = 251;
    // From this level, with tutorial 251, the farm is what the tutorial shows.
    static constexpr int kFarmTutorialLevel = 10;

    static FoodMenuLocks menuLocks(int tutorial, int level);
    static FoodMenuArrow arrowOnOpen(int tutorial, int level);
    // Whether closing the food menu puts the arrow back over the food button.
    static bool arrowBackOnClose(int tutorial, int level);

    // "name ×amount", the list item's label.
    static std::string listLabel(const std::string& name, int amount);
    // The confirmation dialog's question.
    static std::string confirmMessage(const std::string& name);

    // Food k is drawn with the sheet "food%02i" of k - 1 ...
    static std::string sheetName(int foodID);
    // ... and eaten through the frames "food_eat%02i" of k - 1 followed by "_%02d_1.png".
    static std::string eatFrameFormat(int foodID);
};
