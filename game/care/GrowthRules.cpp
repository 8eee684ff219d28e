/*
 * Computes the panel's gauges, text colour and fade steps, limiting each gauge fraction and
 * opacity to its range.
 */
#include "game/care/GrowthRules.h"
#include "game/util/Saturating.h"

#include <algorithm>

ExpGauge GrowthRules::expGauge(int levelAtCreation, int exp, const LevelTable& levels) {
    const int level = levels.levelFor(exp);
    ExpGauge gauge;
    // A missing table entry falls back to exp itself, which leaves 0 remaining and so a fraction
    // of 1.
    gauge.remaining = Saturating::subtract(levels.maxExp(levelAtCreation).value_or(exp), exp);
    gauge.span = Saturating::subtract(levels.maxExp(Saturating::add(levelAtCreation, 1)).value_or(0),
                                      levels.maxExp(level).value_or(0));
    if (gauge.remaining == 0 || gauge.span <= 0) {
        // Nothing left, or a table too short to say: the gauge shows empty rather than dividing by 0.
        gauge.fraction = 1;
    } else {
        // With 30 remaining of a span of 120, the cover's scale is 0.25.
        gauge.fraction = std::clamp(static_cast<float>(gauge.remaining) / gauge.span, 0.0f, 1.0f);
    }
    return gauge;
}

float GrowthRules::trustCover(int trust) {
    // The cover shrinks as trust grows: 30 gives 0.7, and 100 or more gives 0.
    return std::clamp(1 - trust / 100.0f, 0.0f, 1.0f);
}

pk::Color3B GrowthRules::textColour(int level) {
    return level < kBlackTextFromLevel ? pk::Color3B::white() : pk::Color3B::black();
}

int GrowthRules::fadeStep(int opacity, int delta) {
    return std::clamp(opacity + delta, 0, 255);
}
