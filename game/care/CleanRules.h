#pragma once

#include "engine/base/Geometry.h"

#include <optional>

// One dash of the cockroach: where it is put, which way it faces and how far it runs.
struct CockroachRun {
    pk::Point start;
    bool mirrored = false;
    float dx = 0;
};

// The heading the three flies share.
struct FlyHeading {
    bool right = false;
    bool left = false;
    bool up = false;
    bool down = false;
};

// What the clean menu's buttons do at a progress code.
struct CleanMenuLocks {
    bool bathLocked = false;
    bool broomLocked = false;
};

// The cleaning and bathing rules as numbers: the cockroach's dashes, the flies' moves, the
// scrub count and the clean menu by the progress code.
class CleanRules {
public:
    static constexpr float kRunSeconds = 0.2f;
    static constexpr float kRunWidths = 1.5f;
    static constexpr float kOffRightShare = 1.17f;
    static constexpr float kStartHeightShare = 0.21f;
    static constexpr float kGokiFrameSeconds = 0.6f;
    static constexpr float kBroomFrameSeconds = 0.1f;
    static constexpr float kBroomSoundSeconds = 0.4f;
    static constexpr float kScrubLaterSeconds = 0.3f;
    static constexpr float kBathAlertSeconds = 1.0f;
    static constexpr float kShowBeatSeconds = 1.5f;
    static constexpr float kDiseaseFrameSeconds = 0.6f;
    // Scrubs that change the picture; past the last one the next touch ends the bath.
    static constexpr int kLastScrub = 11;
    static constexpr int kFlies = 3;

    // The dash for the draw a = trunc(r × 20) at height y, in a room of width `width`; none for
    // a of 0 and 1, when the cockroach stays where it is.
    static std::optional<CockroachRun> cockroachRun(int a, float y, float width);
    static float cockroachHeight(float r, float height);
    // Seconds between two dashes, drawn once.
    static float cockroachPeriod(float r);

    // The shared heading after looking at one fly: a fly near an edge turns one pair of flags and
    // leaves the other pair as the flies before it set it; a fly in the middle clears them all.
    static FlyHeading flyHeading(FlyHeading heading, pk::Point fly);
    // The move from two fractions; whole numbers.
    static pk::Point flyMove(const FlyHeading& heading, float rx, float ry);
    static float flySeconds(float r);
    static pk::Point flyStart(float rx, float ry);

    // The bath goes on while the scrubs have not reached the last and Grumbo is still dirty.
    static bool scrubs(int dirtGrade, int scrubCount);
    // A bath of a clean Grumbo could never end: it is refused whatever the progress code.
    static bool refusesBath(int dirtGrade);
    static CleanMenuLocks menuLocks(int tutorial);
};
