#pragma once

#include "engine/base/Geometry.h"
#include "game/care/LevelTable.h"

// The EXP gauge of the parameter panel.
struct ExpGauge {
    int remaining = 0;
    int span = 0;
    // The cover's horizontal scale: remaining / span within 0..1, and 1 when nothing remains.
    float fraction = 1;
};

// The growth shows as numbers: the gauges, the label colour, the fades and the beats of the
// evolution show.
class GrowthRules {
public:
    static constexpr int kBlackTextFromLevel = 40;
    static constexpr int kFadeStep = 15;
    static constexpr float kFadeSeconds = 0.1f;

    // The evolution show's beats (seconds).
    static constexpr int kMoltFrames = 59;
    static constexpr int kMoltLastFrame = 60;
    static constexpr float kMoltFrameSeconds = 0.15f;
    static constexpr float kMoltLastFrameSeconds = 0.001f;
    static constexpr float kFriendToSkinSeconds = 0.5f;
    static constexpr int kSkinFrames = 5;
    static constexpr float kSkinFrameSeconds = 0.7f;
    static constexpr int kEffectFrames = 34;
    static constexpr float kEffectFrameSeconds = 0.2f;
    static constexpr float kTextAfterFadeSeconds = 0.3f;
    static constexpr float kFriendEatsFromCentre = 80;

    // The level-up show.
    static constexpr float kLevelUpFadeSeconds = 2.0f;
    static constexpr float kLevelUpFillSeconds = 3.0f;
    static constexpr float kExpGaugeSeconds = 5.0f;
    static constexpr float kTrustGaugeSeconds = 1.0f;
    static constexpr float kStoryFadeSeconds = 1.0f;

    // `levelAtCreation` is the panel's level when it was made; the span is taken from the level
    // above it and the current level.
    static ExpGauge expGauge(int levelAtCreation, int exp, const LevelTable& levels);
    static float trustCover(int trust);
    static pk::Color3B textColour(int level);
    // One fade step, kept within 0..255.
    static int fadeStep(int opacity, int delta);
};
