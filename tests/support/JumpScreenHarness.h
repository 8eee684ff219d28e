#pragma once

// The screen fixture for the jump game's screens: the catalogue seeded, a player set up in one
// call, the open dialog and the running screen at hand. Header-only over ScreenHarness.

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/SoundManager.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "support/ScreenHarness.h"

#include <optional>
#include <string>
#include <vector>

namespace pk::test {

class JumpScreenHarness : public ScreenHarness {
protected:
    struct Player {
        int hearts = 3;
        // Seconds before now that the refill period started.
        std::int64_t periodAgo = 0;
        int coin = 0;
        int tutorial = 1000;
        int highScore = 0;
        int playCount = 0;
        int exp = 0;
    };

    void SetUp() override {
        ScreenHarness::SetUp();
        seedCatalogue();
        // The stored sound switch starts on, as the launch's preload makes it.
        SoundManager::sharedManager()->setSoundStatusWithStatus(true);
    }

    static std::int64_t now() { return Clock::now(); }

    static void setPlayer(const Player& p) {
        std::unique_ptr<UserModel> user = loadUser();
        user->setHeartCount(p.hearts);
        user->setLastPlayTime(static_cast<std::int64_t>(now() - p.periodAgo));
        user->setCoin(p.coin);
        user->setTutorial(p.tutorial);
        user->setHighScore(p.highScore);
        user->setPlayCount(p.playCount);
        user->setExp(p.exp);
        saveUser(*user);
    }

    // Owns the first `count` friend forms, which the fairy rule counts.
    static void ownFriendForms(int count) {
        for (int id = 1; id <= count; ++id) {
            auto form = UserFriendModel::create();
            form->setFriendID(id);
            SQLiteWrapper::sharedInstance()->insertReplaceModel(*form);
        }
    }
    static bool fairyMet(int fairyID) { return UserFairyModel::findByFairyID(fairyID) != nullptr; }

    // The running screen as T (null when it is another).
    template <class T> static T* screen() {
        Scene* scene = Director::sharedDirector()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().front())
                                                      : nullptr;
    }

    // The buttons of the open dialog `tag`, cancel first.
    std::optional<std::vector<std::string>> dialogButtons(int tag) {
        for (const host::DesktopHost::Dialog& dialog : host().pendingDialogs()) {
            if (dialog.tag == tag)
                return dialog.buttons;
        }
        return std::nullopt;
    }
    std::string dialogMessage(int tag) {
        for (const host::DesktopHost::Dialog& dialog : host().pendingDialogs()) {
            if (dialog.tag == tag)
                return dialog.title + "|" + dialog.message;
        }
        return "";
    }
    // The item and its menu take touches.
    static bool enabled(const std::string& path) { return TagPath::isEnabled(find(path)); }
};

} // namespace pk::test
