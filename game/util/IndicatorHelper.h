#pragma once

#include "engine/Forward.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "game/util/Indicator.h"

// The busy overlay every screen puts over itself while a request is under way: the spinner over
// a half-dark layer. Usually a member of the screen, with the screen as owner.
class IndicatorHelper {
public:
    static constexpr float kSpinnerSize = 50;
    static constexpr pk::Color4B kDimColor{0, 0, 0, 127};
    // Lets screen tests find the overlay.
    static constexpr int kIndicatorTag = 9201;

    explicit IndicatorHelper(pk::Node* owner) : m_owner(owner) {}
    // Lets go of the overlay without touching the owner's children, which may be going away too.
    ~IndicatorHelper() = default;
    IndicatorHelper(const IndicatorHelper&) = delete;
    IndicatorHelper& operator=(const IndicatorHelper&) = delete;

    // Replaces any overlay already shown. Returned so that a screen can set a message on it.
    Indicator* showIndicator(int zOrder = 0);
    void stopIndicator();
    Indicator* getIndicator() const { return m_indicator.get(); }
    bool isShowing() const { return m_indicator != nullptr; }

private:
    pk::Node* m_owner;
    pk::RefPtr<Indicator> m_indicator;
};
