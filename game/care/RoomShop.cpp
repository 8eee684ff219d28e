#include "game/care/RoomShop.h"

#include "engine/scene/Layer.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/InAppBilling.h"
#include "game/care/Room.h"

namespace {

constexpr float kDeferSeconds = 0.01f;

} // namespace

void RoomShop::offerCoins() {
    m_room.lockButtons(true);
    m_room.dialog("购买金币", "要购买红心吗？", RoomRules::kDialogCoin, "不了", CoinShop::kOffer, true);
}

void RoomShop::purchase(int item) {
    m_room.listenToBilling();
    InAppBilling::purchaseForItemID(static_cast<eITEM_LIST>(item));
    m_room.layer().scheduleOnce([this](float) { m_room.showIndicator(); }, "purchaseIndicator",
                                kDeferSeconds);
    m_room.refreshCoinLabel();
}

void RoomShop::onSuccess(const char*) {
    m_room.layer().scheduleOnce([this](float) { m_room.stopIndicator(); }, "purchaseDone", kDeferSeconds);
    m_room.layer().scheduleOnce(
        [this](float) {
            m_room.refreshCoinLabel();
            m_room.dialog("购买金币", "购买金币成功。", 0, "OK", nullptr, false);
        },
        "purchaseTold", 2 * kDeferSeconds);
}

void RoomShop::onPending(const char*) {
    m_room.layer().scheduleOnce([this](float) { m_room.stopIndicator(); }, "purchaseDone", kDeferSeconds);
}

void RoomShop::onCancel() {
    m_room.layer().scheduleOnce([this](float) { m_room.stopIndicator(); }, "purchaseDone", kDeferSeconds);
}
