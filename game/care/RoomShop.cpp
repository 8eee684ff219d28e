/*
 * Runs a coin purchase in the room: the offer, the order to the coin shop, and the answers that
 * come back. The purchase raises the indicator, and success, pending and cancel each take it down
 * again in a scheduled step.
 */
#include "game/care/RoomShop.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/bridge/CoinShop.h"
#include "game/care/Room.h"

#include <string>

namespace {

constexpr float kDeferSeconds = 0.01f;

} // namespace

void RoomShop::offerCoins() {
    m_room.lockButtons(true);
    m_room.dialog("购买金币", "要购买红心吗？", RoomRules::kDialogCoin, "不了", CoinShop::kOffer, true);
}

void RoomShop::purchase(int item) {
    CoinShop::buy(static_cast<eITEM_LIST>(item), m_room.delegates(), &m_room.purchaseListener());
    m_room.layer().scheduleOnce([this](float) { m_room.showIndicator(); }, "purchaseIndicator",
                                kDeferSeconds);
    onSuccessDidFinish();
}

void RoomShop::onSuccess(const char*) {
    m_room.layer().scheduleOnce([this](float) { m_room.stopIndicator(); }, "purchaseDone", kDeferSeconds);
    // Twice the delay, 0.02 s against 0.01 s, so the indicator is gone before the dialog opens.
    m_room.layer().scheduleOnce(
        [this](float) { m_room.dialog("购买金币", "购买金币成功。", 0, "OK", nullptr, false); },
        "purchaseTold", 2 * kDeferSeconds);
}

void RoomShop::onPending(const char*) {
    m_room.layer().scheduleOnce([this](float) { m_room.stopIndicator(); }, "purchaseDone", kDeferSeconds);
}

void RoomShop::onCancel() {
    m_room.layer().scheduleOnce([this](float) { m_room.stopIndicator(); }, "purchaseDone", kDeferSeconds);
}

pk::Node& RoomShop::coinScreen() {
    return m_room.layer();
}

float RoomShop::refreshDelay() const {
    // The same 0.02 s that onSuccess gives its dialog, so a refresh started with that answer falls
    // due together with it.
    return 2 * kDeferSeconds;
}

void RoomShop::onSuccessDidFinish() {
    // The room's record took the coins when they were stored; read again for whatever else changed.
    m_room.reloadPlayer();
    // The room may have no coin label; the record has been reloaded by then either way.
    if (pk::Label* label = m_room.coinLabel()) {
        label->setString(std::to_string(CoinShop::balance()));
    }
}
