#pragma once

#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "support/ScreenHarness.h"

#include <memory>

namespace pk::test {

// The screen harness with the catalogue seeded and the fairy rule's two sides at hand.
class BookScreenHarness : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        seedCatalogue();
    }
    // The fairy rule counts owned friend forms; rows past the catalogue count as well.
    static void ownFriendForms(int count) {
        for (int id = 1; id <= count; ++id) {
            std::unique_ptr<UserFriendModel> form = UserFriendModel::create();
            form->setFriendID(id);
            SQLiteWrapper::sharedInstance()->insertReplaceModel(*form);
        }
    }
    // Met here, to be shown in the room (achieve set).
    static bool fairyAchieved(int fairyID) {
        std::unique_ptr<UserFairyModel> fairy = UserFairyModel::findByFairyID(fairyID);
        return fairy && fairy->getAchieve();
    }
};

} // namespace pk::test
