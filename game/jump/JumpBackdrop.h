#pragma once

#include <string>

// Which background picture the jump game scrolls in next: each band of 2,000 m shows its first
// picture once and then repeats its second; beyond 10,000 m it goes 10, 11, then 12 for good.
class JumpBackdrop {
public:
    static constexpr const char* kFirstPicture = "game_background_01.png";

    // "game_background_%02d.png".
    static std::string pictureName(int number);
    // The picture for `distance` given the two pictures shown now.
    static std::string pictureFor(int distance, const std::string& shownA, const std::string& shownB);
};
