#pragma once

#include "engine/Forward.h"
#include "game/bridge/CoinDisplay.h"

class Room;

// The room's coin purchase: the offer, the purchase of the chosen item and its answers, and the
// coin label the coin shop refreshes after a credit. The coins themselves are stored by the coin
// shop before onSuccess arrives; while they wait for the store, the shop tells the player and
// onPending arrives instead.
class RoomShop final : public CoinDisplay {
public:
    explicit RoomShop(Room& room) : m_room(room) {}

    // The coin purchase button: the offer of the three packs.
    void offerCoins();
    // The chosen pack of the store's item list.
    void purchase(int item);
    void onSuccess(const char* productId);
    void onPending(const char* productId);
    void onCancel();

    // Reads the player's record again and shows the shop's balance in the coin label, together
    // with the room's "bought" dialog.
    void onSuccessDidFinish() override;
    pk::Node& coinScreen() override;
    float refreshDelay() const override;

private:
    Room& m_room;
};
