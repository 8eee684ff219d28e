/*
 * Turns random fractions, positions and progress codes into the numbers that the cockroach, the
 * flies, the bath and the clean menu work with. Nothing is kept between calls: the flies' shared
 * heading goes in as an argument and comes back as the result. For a fly, flyHeading has to run
 * before flyMove, which reads the flags it left.
 */
#include "game/care/CleanRules.h"

#include "game/care/RoomRules.h"

#include <cmath>

std::optional<CockroachRun> CleanRules::cockroachRun(int a, float y, float width) {
    // At width 320 the right-hand start is 374.4 and a run is 480, so a draw of 15 to 19 ends at x
    // -105.6, beyond the left edge.
    const float offRight = kOffRightShare * width;
    const float run = kRunWidths * width;
    if (a >= 15 && a <= 19) {
        return CockroachRun{{offRight, y}, false, -run};
    }
    // Starts beyond the right edge and runs further right, so x never comes back between 0 and the
    // width.
    if (a >= 11 && a <= 14) {
        return CockroachRun{{offRight, y}, false, run};
    }
    if (a >= 3 && a <= 10) {
        return CockroachRun{{0, y}, true, -run};
    }
    if (a == 2) {
        return CockroachRun{{0, y}, true, run};
    }
    return std::nullopt;
}

float CleanRules::cockroachHeight(float r, float height) {
    return r * 0.8f * height + 0.1f * height;
}

float CleanRules::cockroachPeriod(float r) {
    return r + 2;
}

FlyHeading CleanRules::flyHeading(FlyHeading heading, pk::Point fly) {
    // x is tested before y and one branch runs: a fly at (250, 350) turns left and keeps the up
    // and down flags it came with.
    if (fly.x > 200) {
        heading.left = true;
        heading.right = false;
    } else if (fly.x < 100) {
        heading.right = true;
        heading.left = false;
    } else if (fly.y > 300) {
        heading.down = true;
        heading.up = false;
    } else if (fly.y < 100) {
        heading.down = false;
        heading.up = true;
    } else {
        heading = FlyHeading{};
    }
    return heading;
}

pk::Point CleanRules::flyMove(const FlyHeading& heading, float rx, float ry) {
    // With rx 0.25, left gives 15 - 60 = -45, while neither flag gives 30 - 60 = -30 from a range
    // that reaches both ways.
    float dx = heading.right ? rx * 60 : heading.left ? rx * 60 - 60 : rx * 120 - 60;
    float dy = heading.down ? ry * 40 - 40 : heading.up ? ry * 40 : ry * 80 - 40;
    return {std::trunc(dx), std::trunc(dy)};
}

float CleanRules::flySeconds(float r) {
    return r * 0.2f + 0.1f;
}

pk::Point CleanRules::flyStart(float rx, float ry) {
    return {rx * 400 - 40, ry * 440 - 40};
}

bool CleanRules::scrubs(int dirtGrade, int scrubCount) {
    return dirtGrade != 0 && scrubCount < kLastScrub;
}

bool CleanRules::refusesBath(int dirtGrade) {
    return dirtGrade == 0;
}

CleanMenuLocks CleanRules::menuLocks(int tutorial) {
    CleanMenuLocks locks;
    locks.broomLocked = tutorial == RoomRules::kTutorialFirstBath;
    locks.bathLocked = tutorial == RoomRules::kTutorialFirstCleaning;
    return locks;
}
