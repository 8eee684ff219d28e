/*
 * Maps the level to the friend's form and foot offset through one step table, and maps random
 * fractions to its behaviour. formIndex(), footOffset() and buttonPicture() read the same step, so
 * they change at the same levels. pictures() and actionEntry() work from a form number rather than
 * a level. Nothing is kept between calls.
 */
#include "game/care/FriendRules.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "game/care/AnimationUtils.h"

#include <algorithm>
#include <cmath>

namespace {

struct LevelStep {
    int fromLevel;
    int index;
    float footOffset;
};

// From the first level of each form on.
constexpr LevelStep kSteps[] = {
    {0, 1, 20},  {14, 2, 29},    {22, 3, 39.5f}, {27, 4, 36.5f},  {33, 5, 30},     {39, 6, 44},
    {47, 7, 40}, {55, 8, 32.5f}, {62, 9, 28.5f}, {68, 10, 17.5f}, {74, 11, 15.5f}, {500, 15, 46},
};

// The scan runs to the end and the last step reached wins, so kSteps must stay in ascending level
// order. Level 30 passes 0, 14, 22 and 27 and gets form 4; a level below 0 gets the first row.
const LevelStep& stepFor(int level) {
    const LevelStep* found = &kSteps[0];
    for (const LevelStep& step : kSteps) {
        if (level >= step.fromLevel) {
            found = &step;
        }
    }
    return *found;
}

} // namespace

int FriendRules::formIndex(int level, bool evolving) {
    const int index = stepFor(level).index;
    // Level 22 gives form 3, or 2 while evolving; form 1 has nothing below it and stays 1.
    return evolving ? std::max(index - 1, 1) : index;
}

FriendPictures FriendRules::pictures(int kind, int formIndex) {
    const char* state = "walk";
    const char* prefix = "friend5";
    switch (kind) {
    case kStand:
        state = "normal";
        prefix = "friend4";
        break;
    case kAction1:
        state = "ac1";
        prefix = "friend1";
        break;
    case kAction2:
        state = "ac2";
        prefix = "friend2";
        break;
    case kEat:
        state = "eat";
        prefix = "friend3";
        break;
    // kWalk and unknown kinds keep the walking pictures set above.
    default:
        break;
    }
    FriendPictures pictures;
    pictures.sheet = AnimationUtils::frameName(std::string(prefix) + "_%02d", formIndex);
    // The frame placeholder is joined on after the form number is filled in, so it survives for
    // the later frame lookup.
    pictures.frameFormat = AnimationUtils::frameName("friend%02d_", formIndex) + state + "_%02d_1.png";
    return pictures;
}

float FriendRules::footOffset(int level) {
    return stepFor(level).footOffset;
}

float FriendRules::depthScale(float backgroundHeight) {
    return backgroundHeight > 0 ? kDepthDesignHeight / backgroundHeight : 1.0f;
}

int FriendRules::buttonPicture(int level) {
    return formIndex(level);
}

int FriendRules::randomActionKind(float r) {
    // r = 0.5 gives 1 and so kAction1; the clamp keeps r = 1 at kAction2 instead of running on
    // into kEat.
    return kStand + std::clamp(static_cast<int>(std::trunc(r * 3)), 0, 2);
}

bool FriendRules::getsCross(float r) {
    return static_cast<int>(std::trunc(r * 5)) == 1;
}

FriendActionEntry FriendRules::actionEntry(const pk::Dictionary* table, int kind, int form) {
    FriendActionEntry entry;
    if (!table || (kind != kAction1 && kind != kAction2) || form < 1) {
        return entry;
    }
    const pk::Array* forms = table->arrayForKey(kind == kAction1 ? "Action1" : "Action2");
    // Forms count from 1 and the array from 0. Forms below 1 were refused above, so the cast to
    // unsigned cannot wrap.
    if (!forms || static_cast<std::size_t>(form) > forms->count()) {
        return entry;
    }
    const auto* row = dynamic_cast<const pk::Dictionary*>(forms->objectAtIndex(form - 1));
    if (!row) {
        return entry;
    }
    const double delay = row->doubleValue("delay", entry.delay);
    // A delay of nothing or less would spin the animation; keep the default then.
    if (delay > 0 && delay < 60) {
        entry.delay = static_cast<float>(delay);
    }
    // Read even when the delay was refused, so a bad delay does not lose the row's direction.
    entry.reverse = row->boolValue("reverseFlag", false);
    return entry;
}
