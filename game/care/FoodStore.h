#pragma once

#include <string>
#include <vector>

// One food the player has in stock, with its catalogue name.
struct FoodStock {
    int foodID = 0;
    std::string name;
    int amount = 0;
};

enum class FoodAnswer {
    Full,     // he is full: nothing is used, the room shows line 27
    Vanished, // the stock row went away while the dialog was open: nothing is used
    Eaten,    // one fewer in stock, the stomach is up
    Refused,  // the store did not take the meal: nothing is used, nothing is shown eaten
};

// The food stock over the store: what the food list offers and what a confirmed choice changes.
class FoodStore {
public:
    // The stock rows in the order the store returns them, with names from the catalogue. Rows
    // without a positive amount are not stock.
    static std::vector<FoodStock> stock();
    // The player confirmed `foodID`. Takes one from its stock (the row goes when the last is
    // eaten) and feeds Grumbo, in one store batch.
    static FoodAnswer eat(int foodID);
    // The catalogue name of a food, "" when it has none.
    static std::string nameOf(int foodID);
};
