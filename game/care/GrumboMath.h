#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <vector>

// How Grumbo's pictures are played, for one action.
struct GrumboAnimationPlan {
    enum class Source {
        Sheet,    // frames of the action's sheet
        OwnFiles, // each picture from its own file (the clean bath pictures)
        Standing, // frames of the standing set's sheet (the scratch that did not happen)
        None,     // no animation of Grumbo (the sparkles)
    };
    static constexpr int kForever = -1;

    Source source = Source::Sheet;
    std::vector<int> frames;
    float delay = 0;
    int loops = 1; // kForever: until stopped
};

// Where Grumbo stands against the edges of his walking box.
struct WalkEdges {
    bool right = false;
    bool left = false;
    bool top = false;
    bool bottom = false;
};

struct WalkMove {
    pk::Point delta;
    float seconds = 0;
};

struct PokeStep {
    int count = 0;
    bool startResetTimer = false; // the first poke of a run
    bool fairy = false;           // the twentieth poke before the reset
};

// Grumbo's repertoire as numbers and names: what each action shows, how the idle step chooses,
// where he walks. The room plays what these return; the draws come in as fractions in [0, 1).
class GrumboMath {
public:
    static constexpr int kWalk = 0;
    static constexpr int kHandUp = 1;
    static constexpr int kNormal = 2;
    static constexpr int kPoriPori = 3;
    static constexpr int kStretch = 4;
    static constexpr int kCleaning = 5;
    static constexpr int kHungry = 6;
    static constexpr int kFullStomach = 7;
    static constexpr int kSit = 8;
    static constexpr int kEat = 9;
    static constexpr int kBow = 10;
    static constexpr int kBath = 11;
    static constexpr int kEatStill = 12;
    static constexpr int kThanks = 13;
    static constexpr int kCheers = 14;
    static constexpr int kSparkle = 15;
    static constexpr int kSparkleMain = 16;
    static constexpr int kRandomPose = 19;

    static constexpr int kMaxDirtSuffix = 5;
    // Scrub counts at which the bath pictures change.
    static constexpr int kBathLastScrub = 5;
    static constexpr int kBathCleanScrub = 10;
    // The scratch shows when the draw in 10..20 hits this value (one time in eleven).
    static constexpr int kScratchHit = 15;
    // Mood pick thresholds.
    static constexpr int kHungryBelow = 31;
    static constexpr int kFullAbove = 79;

    static constexpr float kIdleSeconds = 5.0f;
    static constexpr float kWalkStep = 100.0f;
    static constexpr float kTopMargin = 300.0f;
    static constexpr float kPokeResetSeconds = 10.0f;
    static constexpr int kPokesForFairy = 20;

    // The picture set of an action ("gr_walk" for every number not listed); empty for the
    // sparkles, which leave Grumbo alone.
    static std::string setName(int action);
    // "hg0".."hg5" by the dirt grade; in a bath "last" for scrubs 5 to 9 and "hg0" from 10.
    static std::string suffix(int dirtGrade, bool bathing, int scrubCount);
    static std::string sheetName(const std::string& set, const std::string& suffix);
    // The sheet name followed by "_%02d_1.png".
    static std::string frameFormat(const std::string& sheet);

    // Action 19 becomes a pose 1 to 4.
    static int randomPose(float r);
    // Actions 2 and 3 draw a fraction for their plan.
    static bool drawsForPlan(int action);
    static GrumboAnimationPlan animationPlan(int action, float r, int scrubCount);

    // The idle step's next action: a mood with one chance in three, else a random pose.
    static int idleAction(float r, int stomach);
    static int moodAction(int stomach);

    // `floor` is the lowest y his centre may reach before he counts as at the bottom: the top of
    // the button row plus two thirds of his height.
    static WalkEdges walkEdges(pk::Point position, pk::Size size, pk::Size window, float floor);
    // No move when either offset comes out exactly 0.
    static std::optional<WalkMove> walkMove(const WalkEdges& edges, float rx, float ry, float rt);

    static PokeStep poke(int count);
};
