#pragma once

#include "game/care/CareMath.h"
#include "game/care/CareState.h"

#include <vector>

// What the room does at each beat of the eating show; the room maps each cue to Grumbo's moves.
enum class MealCue {
    MoveToCentre,  // the walk to the middle of the room (a meal's, 0.7 s)
    PlaceAtCentre, // straight to the window centre (the greeting)
    Sit,           // action 8
    Bow,           // action 10
    FoodDecrease,  // the food appears and Grumbo eats it
    EndOfShow,     // eatAnimationBow
};

struct MealBeat {
    MealCue cue;
    float waitAfter = 0; // seconds before the next beat
};

struct MealShowEnd {
    TrustStep trust;
    // The greeting after naming: tutorial 251 is stored and the introduction page opens; no EXP.
    bool greeting = false;
    CareGain gain; // the meal's EXP (not for the greeting)
};

// The eating show as data, and the rule at its end.
class MealShow {
public:
    // The integer the bow notification carries for the greeting instead of a food.
    static constexpr int kGreeting = -1;
    static constexpr int kTutorialNaming = 250;
    static constexpr int kTutorialNamed = 251;

    // The beats for food `k` (a catalogue ID from 1), or for kGreeting; none for anything else.
    static std::vector<MealBeat> timeline(int k);
    // Seconds from the first beat to the last.
    static float duration(const std::vector<MealBeat>& beats);
    // The end of the show: the trust check, then the greeting's progress or the meal's EXP.
    static MealShowEnd finish(const CareState& state);
};
