#include "game/care/MealShow.h"

#include "game/care/CareStore.h"
#include "game/store/UserModel.h"

#include <memory>

std::vector<MealBeat> MealShow::timeline(int k) {
    if (k >= 1) {
        return {{MealCue::MoveToCentre, 0.75f}, {MealCue::Sit, 1.25f}, {MealCue::Bow, 2.5f},
                {MealCue::FoodDecrease, 9.0f},  {MealCue::Bow, 2.5f},  {MealCue::EndOfShow, 0}};
    }
    if (k == kGreeting) {
        return {{MealCue::PlaceAtCentre, 0},
                {MealCue::Sit, 1.25f},
                {MealCue::Bow, 2.5f},
                {MealCue::EndOfShow, 0}};
    }
    return {};
}

float MealShow::duration(const std::vector<MealBeat>& beats) {
    float seconds = 0;
    for (const MealBeat& beat : beats) {
        seconds += beat.waitAfter;
    }
    return seconds;
}

MealShowEnd MealShow::finish(const CareState& state) {
    MealShowEnd end;
    end.trust = CareStore::trustGain();
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        return end;
    }
    if (user->getTutorial() == kTutorialNaming) {
        user->setTutorial(kTutorialNamed);
        // Unstored, the naming is still ahead: no greeting, and the greeting meal gives no EXP.
        end.greeting = UserModel::storePlayer(*user);
        end.gain.refused = !end.greeting;
        return end;
    }
    end.gain = CareStore::careGain(CareAction::Meal, state);
    return end;
}
