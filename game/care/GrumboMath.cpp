/*
 * Works out which pictures an action shows, how they play, which action comes next and where a
 * walk leads, from the arguments alone. Names are built in steps: setName() and suffix() give the
 * parts, sheetName() joins them and frameFormat() adds the frame placeholder. idleAction() may
 * answer kRandomPose, which is a request for randomPose() and not an action with a plan of its
 * own. walkEdges() produces the edges that walkMove() uses to steer back inside.
 */
#include "game/care/GrumboMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Both ends are included, and the count runs down when first is the larger: range(5, 1) gives 5,
// 4, 3, 2, 1.
std::vector<int> range(int first, int last) {
    std::vector<int> frames;
    const int step = first <= last ? 1 : -1;
    for (int f = first; f != last + step; f += step) {
        frames.push_back(f);
    }
    return frames;
}

// first..last and back to first, with last shown twice.
std::vector<int> pingPong(int first, int last) {
    std::vector<int> frames = range(first, last);
    std::vector<int> back = range(last, first);
    frames.insert(frames.end(), back.begin(), back.end());
    return frames;
}

int truncated(float value) {
    return static_cast<int>(std::trunc(value));
}

} // namespace

std::string GrumboMath::setName(int action) {
    switch (action) {
    case kHandUp:
        return "gr_handup";
    case kNormal:
        return "gr_normal";
    case kPoriPori:
        return "gr_poripori";
    case kStretch:
        return "gr_stretch";
    case kCleaning:
        return "gr_cleaning";
    case kHungry:
        return "gr_hungry";
    case kFullStomach:
        return "gr_fullSt";
    case kSit:
    // Shares the sitting set because its plan plays the same five frames backwards.
    case kThanks:
        return "gr_sit";
    case kEat:
    case kEatStill:
        return "gr_eat";
    case kBow:
        return "gr_bow";
    case kBath:
    case kCheers:
        return "gr_bath";
    case kSparkle:
    case kSparkleMain:
        return "";
    default:
        return "gr_walk";
    }
}

std::string GrumboMath::suffix(int dirtGrade, bool bathing, int scrubCount) {
    // The higher threshold has to be tested first, since 10 scrubs also pass the test for 5. Below
    // 5 scrubs a bath shows the ordinary dirt grade.
    if (bathing && scrubCount >= kBathCleanScrub) {
        return "hg0";
    }
    if (bathing && scrubCount >= kBathLastScrub) {
        return "last";
    }
    return "hg" + std::to_string(std::clamp(dirtGrade, 0, kMaxDirtSuffix));
}

std::string GrumboMath::sheetName(const std::string& set, const std::string& suffix) {
    return set + "_" + suffix;
}

std::string GrumboMath::frameFormat(const std::string& sheet) {
    return sheet + "_%02d_1.png";
}

int GrumboMath::randomPose(float r) {
    // r must stay below 1: 0.8 gives 4, but 1 would give 5, which is kCleaning.
    return truncated(r * 4 + 1);
}

bool GrumboMath::drawsForPlan(int action) {
    // Must name the same actions whose cases in animationPlan() read r.
    return action == kNormal || action == kPoriPori;
}

GrumboAnimationPlan GrumboMath::animationPlan(int action, float r, int scrubCount) {
    using Source = GrumboAnimationPlan::Source;
    constexpr int kForever = GrumboAnimationPlan::kForever;
    switch (action) {
    case kHandUp: {
        std::vector<int> frames = range(1, 12);
        // Plays 1 to 12, jumps back to 6 and up to 12 again, then runs 5 down to 1: 24 frames, 2.4
        // seconds at 0.1 each.
        for (const std::vector<int>& part : {range(6, 12), range(5, 1)}) {
            frames.insert(frames.end(), part.begin(), part.end());
        }
        return {Source::Sheet, frames, 0.1f, 1};
    }
    case kNormal:
        // Two to four loops: r = 0.5 gives 3.5, cut to 3.
        return {Source::Sheet, {2, 1}, 0.2f, truncated(r * 3 + 2)};
    case kPoriPori:
        // r = 0.5 gives 15.5, cut to 15, which is a hit; any other result holds one standing
        // frame.
        if (truncated(r * 11 + 10) == kScratchHit) {
            return {Source::Sheet, range(1, 6), 0.2f, 1};
        }
        return {Source::Standing, {1}, 0.2f, 1};
    case kStretch:
        return {Source::Sheet, pingPong(1, 10), 0.15f, 1};
    case kHungry:
    case kFullStomach:
        return {Source::Sheet, range(1, 3), 0.4f, kForever};
    case kSit:
        return {Source::Sheet, range(1, 5), 0.2f, 1};
    case kEat:
        return {Source::Sheet, range(1, 11), 0.2f, 3};
    case kBow:
        return {Source::Sheet, pingPong(1, 7), 0.22f, 1};
    case kBath:
        // The scrub count is itself the frame number, so one picture is held until the plan is
        // asked for again with a new count.
        return {
            scrubCount >= kBathCleanScrub ? Source::OwnFiles : Source::Sheet, {scrubCount}, 0.2f, kForever};
    case kEatStill:
        return {Source::Sheet, {0}, 0.5f, 1};
    case kThanks:
        return {Source::Sheet, range(5, 1), 0.2f, 1};
    case kCheers:
        return {Source::OwnFiles, {10, 11}, 0.2f, kForever};
    case kSparkle:
    case kSparkleMain:
        return {Source::None, {}, 0, 0};
    default:
        return {Source::Sheet, {1, 2}, 0.2f, kForever};
    }
}

int GrumboMath::idleAction(float r, int stomach) {
    // The mood is taken when r is below one third.
    return truncated(r * 3 + 1) == 1 ? moodAction(stomach) : kRandomPose;
}

int GrumboMath::moodAction(int stomach) {
    // Both limits are exclusive: 30 is hungry, 31 to 79 normal, 80 full.
    if (stomach < kHungryBelow) {
        return kHungry;
    }
    if (stomach > kFullAbove) {
        return kFullStomach;
    }
    return kNormal;
}

WalkEdges GrumboMath::walkEdges(pk::Point position, pk::Size size, pk::Size window, float floor) {
    WalkEdges edges;
    // The position is his centre, so he touches a side once half his width would cross it.
    edges.right = position.x > window.width - size.width / 2;
    edges.left = position.x < size.width / 2;
    edges.top = position.y > window.height - kTopMargin;
    // The test against 0 still applies when floor is negative.
    edges.bottom = position.y < floor || position.y < 0;
    return edges;
}

std::optional<WalkMove> GrumboMath::walkMove(const WalkEdges& edges, float rx, float ry, float rt) {
    // In the open, dx runs from -100 up to 100; at a side only the half pointing inwards is left.
    // r = 0.75 gives 50 in the open, 75 at the left edge and -25 at the right. If both side flags
    // are set, left wins.
    float dx = rx * 2 * kWalkStep - kWalkStep;
    if (edges.left) {
        dx = rx * kWalkStep;
    } else if (edges.right) {
        dx = rx * kWalkStep - kWalkStep;
    }
    float dy = ry * 2 * kWalkStep - kWalkStep;
    if (edges.top) {
        dy = ry * kWalkStep - kWalkStep;
    } else if (edges.bottom) {
        dy = ry * kWalkStep;
    }
    if (dx == 0 || dy == 0) {
        return std::nullopt;
    }
    // The time is drawn apart from the distance, from 0.3 up to 2 seconds, so the walking speed
    // varies.
    return WalkMove{{dx, dy}, rt * 1.7f + 0.3f};
}

PokeStep GrumboMath::poke(int count) {
    PokeStep step;
    // Judged on the count before this poke. As the fairy sets the count back to 0, the poke after
    // it starts the timer again.
    step.startResetTimer = count == 0;
    step.count = count + 1;
    if (step.count >= kPokesForFairy) {
        step.fairy = true;
        step.count = 0;
    }
    return step;
}
