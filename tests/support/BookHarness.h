/*
 * Readies the picture-book screens for tests. SetUp seeds the catalogue, the static helpers write
 * fairy and friend rows through the shared SQLiteWrapper, and book() finds the shown book by its
 * C++ type. The string helpers build tag paths in the form that find() takes.
 */
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "game/books/BaseCompLayer.h"
#include "game/books/BookTags.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "support/ScreenHarness.h"

#include <memory>

namespace pk::test {

// The screen fixture for the picture books: met fairies and reached friends, and the book shown.
class BookHarness : public ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        seedCatalogue();
    }
    // addFairy has to store the row first: marking it read loads that row again, changes it and
    // writes it back.
    static void meetFairy(int id, bool read = false) {
        UserFairyModel::addFairy(id, false);
        if (read) {
            std::unique_ptr<UserFairyModel> row = UserFairyModel::findByFairyID(id);
            row->setRead(true);
            SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
        }
    }
    // One number serves as both row ID and friend ID, so the two always match here.
    static void reachFriend(int id, bool read = false) {
        std::unique_ptr<UserFriendModel> row = UserFriendModel::create();
        row->setID(id);
        row->setFriendID(id);
        row->setRead(read);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
    }
    // The book the running scene (or the scene a transition leads to) holds.
    template <class Book> static Book* book() {
        Scene* scene = Director::sharedDirector()->getRunningScene();
        // During a transition the running scene is the TransitionScene itself, so the search moves
        // to the scene coming in.
        if (auto* transition = dynamic_cast<TransitionScene*>(scene);
            transition && transition->getInScene()) {
            scene = transition->getInScene();
        }
        // Only direct children are searched, and a null scene gives an empty list and so nullptr.
        for (Node* child : scene ? scene->getChildren() : std::vector<Node*>{}) {
            if (auto* layer = dynamic_cast<Book*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
    static std::string pageLabel() {
        auto* label = find<LabelAtlas>(std::to_string(asInt(BookBaseTag::PageLabel)));
        return label ? label->getString() : "";
    }
    // Tag 3 gives the PageButtons tag followed by "/3", a child under its parent.
    static std::string pageButton(int tag) {
        return std::to_string(asInt(BookBaseTag::PageButtons)) + "/" + std::to_string(tag);
    }
    static std::string slot(int base, int i) { return std::to_string(base + i); }
    void tapAt(Point at) {
        runner().tap(at);
        step();
    }
};

} // namespace pk::test
