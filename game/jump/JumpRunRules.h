#pragma once

#include <string>
#include <vector>

// The rules of one jump run that need no scene: the resurrection price, the distance fairies
// and the high score.
class JumpRunRules {
public:
    static constexpr int kResurrectionPrice = 30;

    // The coin label: padded at the start of a run, plain afterwards.
    static std::string startCoinText(int coins);
    static std::string coinText(int coins);
    static std::string distanceText(int distance);

    static bool canResurrect(int coins) { return coins >= kResurrectionPrice; }

    // Fairies a run of `distance` metres earns: 7 above 24,999, 8 above 49,999, 9 above 74,999.
    // The run's screen grants them, each as the fairy rule allows.
    static std::vector<int> milestoneFairies(int distance);

    // A new best only when strictly higher: an equal distance goes to the share screen.
    static bool isNewHighScore(int highScore, int distance) { return highScore < distance; }
};
