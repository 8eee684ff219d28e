#pragma once

class Room;

// The room's coin purchase: the offer, the purchase of the chosen item and its answers. The
// coins themselves are stored by the coin shop before onSuccess arrives; while they wait for the
// store, the shop tells the player and onPending arrives instead.
class RoomShop {
public:
    explicit RoomShop(Room& room) : m_room(room) {}

    // The coin purchase button: the offer of the three packs.
    void offerCoins();
    // The chosen pack of the store's item list.
    void purchase(int item);
    void onSuccess(const char* productId);
    void onPending(const char* productId);
    void onCancel();

private:
    // Reads the player's record again and shows the shop's balance in the coin label.
    void refreshCoins();

    Room& m_room;
};
