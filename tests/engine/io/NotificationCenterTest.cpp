/*
 * Checks how the shared notification center delivers posts: registration order, the optional
 * object filter, and changes to the observers made while a post is running. Callbacks append a
 * name to the fixture's log, so a test compares one list that shows both who was called and in
 * what order. The center outlives each test while the listeners sit on the test's stack, so
 * TearDown empties it before the next test can post to them.
 */
#include "engine/io/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

// Holds a reference to the log and a bare pointer to the last object, so both must outlive its
// use. Several listeners share one log, which is what makes the order between them visible.
class Listener : public Ref {
public:
    explicit Listener(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void heard(Ref* object) {
        log.push_back(name);
        lastObject = object;
    }
    std::vector<std::string>& log;
    std::string name;
    Ref* lastObject = nullptr;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override { center.removeEverything(); }
    NotificationCenter& center = *NotificationCenter::sharedNotificationCenter();
    std::vector<std::string> log;
};

TEST_F(NotificationCenterTest, ObserversHearTheirNameInOrder) {
    Listener a(log, "a"), b(log, "b");
    center.addObserver(&a, callfuncO_selector(Listener::heard), "fed");
    center.addObserver(
        &b, [&](Ref*) { log.push_back("b-fn"); }, "fed");
    center.addObserver(&b, callfuncO_selector(Listener::heard), "other");
    // A second registration of the same target and name is ignored.
    center.addObserver(&a, callfuncO_selector(Listener::heard), "fed");
    // Only the payload's address matters; it is never registered, so its name must not show up in
    // the log.
    Listener payload(log, "payload");
    center.postNotification("fed", &payload);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b-fn"}));
    EXPECT_EQ(a.lastObject, &payload);
}

TEST_F(NotificationCenterTest, ObjectFilterMatchesItsObjectOrPostsWithout) {
    Listener watcher(log, "watcher");
    Listener mine(log, "mine"), theirs(log, "theirs");
    // With a filter set, the post carrying theirs is dropped, while the one carrying mine and the
    // one without an object get through: two entries from three posts.
    center.addObserver(&watcher, callfuncO_selector(Listener::heard), "n", &mine);
    center.postNotification("n", &theirs);
    center.postNotification("n", &mine);
    center.postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"watcher", "watcher"}));
}

TEST_F(NotificationCenterTest, RemovalTakesEffectDuringAPost) {
    Listener first(log, "first"), second(log, "second"), third(log, "third");
    center.addObserver(
        &first,
        [&](Ref*) {
            log.push_back("first");
            center.removeObserver(&second, "n");
            center.addObserver(&third, callfuncO_selector(Listener::heard), "n");
        },
        "n");
    // Has to be registered after first, so that its turn is still to come when first removes it.
    center.addObserver(&second, callfuncO_selector(Listener::heard), "n");
    center.postNotification("n");
    // second was removed before its turn; third joined for the next post.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    center.postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST_F(NotificationCenterTest, RemoveAllForATargetLeavesOthers) {
    Listener a(log, "a"), b(log, "b");
    center.addObserver(&a, callfuncO_selector(Listener::heard), "x");
    center.addObserver(&a, callfuncO_selector(Listener::heard), "y");
    center.addObserver(&b, callfuncO_selector(Listener::heard), "x");
    // The result counts registrations, not targets: "x" and "y" give 2.
    EXPECT_EQ(center.removeAllObservers(&a), 2);
    EXPECT_FALSE(center.hasObserver(&a, "x"));
    center.postNotification("x");
    center.postNotification("y");
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, ObserverMayRemoveItselfWhileCalled) {
    Listener a(log, "a");
    center.addObserver(
        &a,
        [&](Ref*) {
            log.push_back("once");
            // Drops the registration whose callable is running at this moment; the post must still
            // finish, and the second post finds nobody.
            center.removeAllObservers(&a);
        },
        "n");
    center.postNotification("n");
    center.postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"once"}));
}

} // namespace
} // namespace pk
