/*
 * Holds at most one spinner overlay: each show first removes the previous one, then builds a new
 * one and hangs it on the owner.
 */
#include "game/util/IndicatorHelper.h"

#include "engine/scene/Sprite.h"

Indicator* IndicatorHelper::showIndicator(int zOrder) {
    stopIndicator();
    m_indicator = Indicator::create(Indicator::createSpinnner(kSpinnerSize), nullptr, kDimColor);
    // Without an owner the overlay is still created and returned, but joins no scene.
    if (m_indicator && m_owner) {
        m_owner->addChild(m_indicator.get(), zOrder, kIndicatorTag);
    }
    return m_indicator.get();
}

void IndicatorHelper::stopIndicator() {
    if (m_indicator) {
        m_indicator->removeFromParentAndCleanup(true);
        m_indicator = nullptr;
    }
}
