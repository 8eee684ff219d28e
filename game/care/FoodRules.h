#pragma once

#include <string>
#include <vector>

// One food the player has in stock, with its catalogue name.
struct FoodStock {
    int foodID = 0;
    std::string name;
    int amount = 0;
};

// Buttons of the food menu that the tutorial keeps locked.
struct FoodMenuLocks {
    bool eat = false;
    bool farm = false;
};

// What the tutorial arrow points at while the food menu is open.
enum class FoodMenuArrow { None, Eat, Farm };

enum class FoodAnswer {
    Full,     // he is full: nothing is used, the room shows line 27
    Vanished, // the stock row went away while the dialog was open: nothing is used
    Eaten,    // one fewer in stock, the stomach is up
    Refused,  // the store did not take the meal: nothing is used, nothing is shown eaten
};

// Feeding rules over the store: the stock the food list offers and what a confirmed choice
// changes. Pictures and texts of a food are derived from its catalogue ID here too.
class FoodRules {
public:
    // The stock rows in the order the store returns them, with names from the catalogue. Rows
    // without a positive amount are not stock.
    static std::vector<FoodStock> stock();
    // The player confirmed `foodID`. Takes one from its stock (the row goes when the last is
    // eaten) and feeds Grumbo, in one store batch.
    static FoodAnswer eat(int foodID);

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
    // The catalogue name of a food, "" when it has none.
    static std::string nameOf(int foodID);

    // Food k is drawn with the sheet "food%02i" of k - 1 ...
    static std::string sheetName(int foodID);
    // ... and eaten through the frames "food_eat%02i" of k - 1 followed by "_%02d_1.png".
    static std::string eatFrameFormat(int foodID);
};
