#pragma once

#include "engine/Forward.h"
#include "engine/ui/MenuItem.h"
#include "game/care/RoomRules.h"

#include <optional>

class MainLayer;
class MenuItemImageEX;

// The room's buttons and their menus: where they stand, which handler of the room each calls,
// their long presses, and the locks the progress code and the shows put on them.
class RoomMenus {
public:
    explicit RoomMenus(MainLayer& room) : m_room(room) {}

    // A room button with the room's long press; the pressed picture also stands for the locked one.
    MenuItemImageEX* makeButton(const char* normal, const char* selected, int tag,
                                pk::SelMenuHandler handler);
    // The offer wall and share buttons (and the debug build's level-up button) in their corners.
    void addCornerButtons();
    // Food, clean, game and other, with the other button's mark for unread pages.
    void addMainMenu();
    // The friend's button (from level 8), its picture by the level.
    void addFriendButton();
    // The coin purchase button with the coin balance beside it.
    void addCoinPurchase();

    pk::Node* buttonNode(int tag) const;
    MenuItemImageEX* roomButton(RoomButton button) const;
    void setButtonsEnabled(RoomButtons buttons, bool enabled);
    // Disabled, without the long press, showing the pressed picture.
    void lockButtons(RoomButtons buttons);
    // The top of the main menu's button row, which the walks stay above.
    std::optional<float> buttonRowTop() const;

private:
    MainLayer& m_room;
};
