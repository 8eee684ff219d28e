#pragma once

#include "engine/scene/Layer.h"
#include "game/care/CareTags.h"

class ScreenFactory;

// Lets a fairy in under its rule and tells the player so: a balloon that reads "条件达成！" for a
// while, then the layer takes itself away. Screens add it where a fairy is earned.
class ShowFairyAlert : public pk::Layer {
public:
    static constexpr float kBalloonBelowTop = 120;
    static constexpr float kFontSize = 30;
    static constexpr float kAlertSeconds = 2.5f;
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr const char* kText = "条件达成！\n妖精也来玩耍了哟！";

    static ShowFairyAlert* create();

    // The fairy may come once the player owns at least its `userLevel` friend forms; then its row
    // is made when missing, `achieve` is set and the row is stored. False (nothing stored) when the
    // rule says no, the fairy is unknown or the store refused the row.
    static bool addFairy(int fairyID, bool achieve);
    // Friend forms reached so far.
    static int ownedFriendForms();
    // addFairy, and the alert when it came.
    bool addFairyAndShowAlert(int fairyID, bool achieve);
    void showAlert();
    void closeAlert();

protected:
    ShowFairyAlert() = default;

private:
    friend class ScreenFactory;
};
