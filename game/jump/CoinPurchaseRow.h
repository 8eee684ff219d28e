#pragma once

#include "engine/Forward.h"
#include "engine/ui/MenuItem.h"

// The coin balance with its "+" in the top right corner, as the jump screens show it: the "+"
// menu, the balance left of it and the coin picture left of the balance.
class CoinPurchaseRow {
public:
    static constexpr float kHeightShare = 0.95f;
    static constexpr float kInset = 10;
    static constexpr float kGap = 5;
    static constexpr float kLabelDrop = 2;
    static constexpr float kFontSize = 22;
    static constexpr const char* kFontName = "SANS_SERIF";

    struct Tags {
        int menu;
        int item;
        int label;
        int picture;
    };
    struct Row {
        pk::Menu* menu = nullptr;
        pk::Label* label = nullptr;
    };

    // Adds the row to `parent`; the "+" calls `handler` on `target`.
    static Row add(pk::Node* parent, const Tags& tags, int coins, pk::Ref* target,
                   pk::SelMenuHandler handler);
};
