#pragma once

#include <string>
#include <vector>

// Which background picture the jump game scrolls in next: each band of 2,000 m shows its first
// picture once and then repeats its second; beyond 10,000 m it goes 10, 11, then 12 for good.
class JumpBackdrop {
public:
    static constexpr const char* kFirstPicture = "game_background_01.png";

    // "game_background_%02d.png".
    static std::string pictureName(int number);
    // The picture for `distance` given the two pictures shown now.
    static std::string pictureFor(int distance, const std::string& shownA, const std::string& shownB);
    // The pictures not shown now that the next changes can ask for: the one the next wrap in
    // this band takes, and the first of the next band (read ahead, so no frame decodes one).
    static std::vector<std::string> picturesAhead(int distance, const std::string& shownA,
                                                  const std::string& shownB);
};
