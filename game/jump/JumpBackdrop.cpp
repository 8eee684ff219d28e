/*
 * Picks background file names from the distance and the two pictures on screen, and keeps no state
 * of its own. pictureFor() moves on from whatever is shown, and picturesAhead() asks it twice, for
 * the current distance and for the first metre of the next band.
 */
#include "game/jump/JumpBackdrop.h"

#include <algorithm>
#include <cstdio>

std::string JumpBackdrop::pictureName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "game_background_%02d.png", number);
    return name;
}

std::string JumpBackdrop::pictureFor(int distance, const std::string& shownA, const std::string& shownB) {
    auto shown = [&](int number) {
        std::string name = pictureName(number);
        return shownA == name || shownB == name;
    };
    if (distance <= 2000)
        return pictureName(shown(2) ? 3 : 1);
    if (distance > 10000) {
        if (shown(11) || shown(12))
            return pictureName(12);
        return pictureName(shown(10) ? 11 : 10);
    }
    // Bands 2,001-4,000 (02, 03) to 8,001-10,000 (08, 09).
    int first = 2 * ((distance - 1) / 2000);
    // At 4,500 m `first` is 4, so 04 comes up unless 04 or 05 is shown, and then 05 does.
    return pictureName(shown(first) || shown(first + 1) ? first + 1 : first);
}

std::vector<std::string> JumpBackdrop::picturesAhead(int distance, const std::string& shownA,
                                                     const std::string& shownB) {
    // Past 10,000 m the bands end: the pictures go on by what is shown alone.
    const int nextBand = distance > 10000 ? distance : (std::max(distance - 1, 0) / 2000 + 1) * 2000 + 1;
    std::vector<std::string> ahead;
    for (int at : {distance, nextBand}) {
        std::string picture = pictureFor(at, shownA, shownB);
        // Both distances can lead to the same picture, so repeats are dropped; the result holds
        // none, one or two names.
        if (picture != shownA && picture != shownB &&
            std::find(ahead.begin(), ahead.end(), picture) == ahead.end()) {
            ahead.push_back(std::move(picture));
        }
    }
    return ahead;
}
