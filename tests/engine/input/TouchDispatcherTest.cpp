/*
 * Feeds raw window-pixel touches to the director's touch dispatcher and checks which delegates
 * hear them, in what order and at which coordinates. Recorder delegates append entries such as
 * "menu.began" to one shared log, and a test compares the whole log, so a lost, extra or reordered
 * call fails it. The later tests change the set of delegates while a touch is being delivered or
 * is still down. Delegates are mostly locals registered by address, so their lifetime against the
 * dispatcher's list is part of what is tested.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "support/CleanDirector.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pk {
namespace {

// Shared by all recorders of a test, so the order of calls across different delegates shows. It
// outlives the fixture, which is why SetUp empties it.
std::vector<std::string> g_log;

// The claims flag is the answer to touchBegan: true takes the touch, false declines it.
class Recorder : public TouchDelegate {
public:
    Recorder(std::string name, bool claims) : name(std::move(name)), claims(claims) {}
    bool touchBegan(Touch* touch) override {
        g_log.push_back(name + ".began");
        began = touch->getLocation();
        // The hook runs after the call is logged and its location stored, so a test can change
        // registrations from inside the dispatch and still find this call on record.
        if (onBegan) {
            onBegan();
        }
        return claims;
    }
    // Copies the three locations out of the touch, so a test can compare them after the dispatch
    // has returned.
    void touchMoved(Touch* touch) override {
        g_log.push_back(name + ".moved");
        moved = touch->getLocation();
        previous = touch->getPreviousLocation();
        start = touch->getStartLocation();
    }
    void touchEnded(Touch*) override { g_log.push_back(name + ".ended"); }
    void touchCancelled(Touch*) override { g_log.push_back(name + ".cancelled"); }

    std::string name;
    bool claims;
    std::function<void()> onBegan;
    Point began, moved, previous, start;
};

class TouchDispatcherTest : public test::CleanDirector {
protected:
    void SetUp() override {
        CleanDirector::SetUp();
        g_log.clear();
    }
    TouchDispatcher& dispatcher() { return *director().getTouchDispatcher(); }
    // Design points to window pixels at the default 640 x 960 frame.
    static Point view(float x, float y) { return {x, 960 - y}; }
    // A full touch with identifier 0, began and ended at one spot, so no touch is left in progress
    // for the next one. The default point (10, 10) goes in as window pixel (10, 950).
    void tap(float x = 10, float y = 10) {
        dispatcher().touchBegan(0, view(x, y));
        dispatcher().touchEnded(0, view(x, y));
    }
};

// The four are registered out of priority order and are expected as -129, -128, -128, -127, with
// menu ahead of second because it was added earlier. All decline, so the swallow flag stops
// nothing, and the end sent by tap reaches nobody.
TEST_F(TouchDispatcherTest, LowerPrioritiesFirstEqualOnesInRegistrationOrder) {
    Recorder room("room", false), menu("menu", false), modal("modal", false), second("second", false);
    dispatcher().addTargetedDelegate(&room, -127, true);
    dispatcher().addTargetedDelegate(&menu, -128, true);
    dispatcher().addTargetedDelegate(&modal, -129, true);
    dispatcher().addTargetedDelegate(&second, -128, true);
    tap();
    EXPECT_EQ(g_log, (std::vector<std::string>{"modal.began", "menu.began", "second.began", "room.began"}));
}

// The room would claim as well, but the modal has the lower priority and swallows, so the room
// does not even hear the began.
TEST_F(TouchDispatcherTest, SwallowingClaimerKeepsTheTouch) {
    Recorder modal("modal", true), room("room", true);
    dispatcher().addTargetedDelegate(&modal, -129, true);
    dispatcher().addTargetedDelegate(&room, -127, true);
    dispatcher().touchBegan(0, view(1, 1));
    dispatcher().touchMoved(0, view(2, 2));
    dispatcher().touchEnded(0, view(2, 2));
    EXPECT_EQ(g_log, (std::vector<std::string>{"modal.began", "modal.moved", "modal.ended"}));
}

// The watcher claims without swallowing, so the touch travels on. The decliner has the swallow
// flag set, yet it did not claim and therefore does not stop the touch from reaching the owner.
TEST_F(TouchDispatcherTest, NonSwallowingClaimersShareAndDecliningOnesHearNothingMore) {
    Recorder watcher("watcher", true), decliner("decliner", false), owner("owner", true);
    dispatcher().addTargetedDelegate(&watcher, 0, false);
    dispatcher().addTargetedDelegate(&decliner, 1, true);
    dispatcher().addTargetedDelegate(&owner, 2, true);
    dispatcher().touchBegan(0, view(1, 1));
    dispatcher().touchMoved(0, view(2, 2));
    dispatcher().touchCancelled(0, view(2, 2));
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"watcher.began", "decliner.began", "owner.began", "watcher.moved",
                                        "owner.moved", "watcher.cancelled", "owner.cancelled"}));
}

TEST_F(TouchDispatcherTest, LocationsAreDesignPoints) {
    director().setFrameSize(1080, 1920); // scale 1.6875, 150 px bands above and below
    Recorder r("r", true);
    dispatcher().addTargetedDelegate(&r, 0, true);
    // The centre of the window is the centre of the 640 x 960 design: 540 / 1.6875 = 320 and (1920
    // - 150 - 960) / 1.6875 = 480.
    dispatcher().touchBegan(0, {1080 / 2.0f, 1920 / 2.0f});
    // Pixel row 1770 is where the lower band starts, which is design y = 0, as window y runs down
    // and design y runs up.
    dispatcher().touchMoved(0, {0, 1920 - 150});
    EXPECT_NEAR(r.began.x, 320, 1e-3);
    EXPECT_NEAR(r.began.y, 480, 1e-3);
    EXPECT_NEAR(r.moved.x, 0, 1e-3);
    EXPECT_NEAR(r.moved.y, 0, 1e-3);
    // After a single move, the previous and the start location are both still the point where the
    // touch began.
    EXPECT_EQ(r.previous, r.began);
    EXPECT_EQ(r.start, r.began);
}

// Touch 1 arrives while touch 0 is down and is ignored from its began to its end. Once touch 0 has
// ended, a tap is heard again and brings the log from two entries to four.
TEST_F(TouchDispatcherTest, OneTouchAtATime) {
    Recorder r("r", true);
    dispatcher().addTargetedDelegate(&r, 0, true);
    dispatcher().touchBegan(0, view(1, 1));
    dispatcher().touchBegan(1, view(5, 5));
    dispatcher().touchMoved(1, view(6, 6));
    dispatcher().touchEnded(1, view(6, 6));
    dispatcher().touchEnded(0, view(1, 1));
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.began", "r.ended"}));
    tap();
    EXPECT_EQ(g_log.size(), 4u);
}

// The first delegate declines, so the touch would go on to the second, which was registered when
// the dispatch started. The removal has to count at once, not from the next touch on.
TEST_F(TouchDispatcherTest, DelegateRemovedDuringDispatchHearsNothingMore) {
    Recorder first("first", false), second("second", true);
    first.onBegan = [&] { dispatcher().removeDelegate(&second); };
    dispatcher().addTargetedDelegate(&first, 0, true);
    dispatcher().addTargetedDelegate(&second, 1, true);
    tap();
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.began"}));
}

TEST_F(TouchDispatcherTest, ClaimerRemovedMidTouchGetsNoEnd) {
    Recorder r("r", true);
    dispatcher().addTargetedDelegate(&r, 0, true);
    dispatcher().touchBegan(0, view(1, 1));
    dispatcher().removeDelegate(&r);
    dispatcher().touchEnded(0, view(1, 1));
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.began"}));
}

// The popup sorts ahead of the opener but joins while the opener is being called, so the first tap
// passes it by. On the second tap it comes first, claims and swallows, and the opener hears
// nothing.
TEST_F(TouchDispatcherTest, DelegateAddedDuringDispatchStartsWithTheNextTouch) {
    Recorder opener("opener", true), popup("popup", true);
    opener.onBegan = [&] {
        dispatcher().addTargetedDelegate(&popup, -200, true);
        opener.onBegan = nullptr;
    };
    dispatcher().addTargetedDelegate(&opener, 0, true);
    tap();
    tap();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"opener.began", "opener.ended", "popup.began", "popup.ended"}));
}

// A ref-counted delegate is kept alive while registered, even if it drops itself mid-call.
class SelfRemoving : public Ref, public TouchDelegate {
public:
    SelfRemoving(bool* destroyed, bool* aliveAfterRelease)
        : destroyed(destroyed), aliveAfterRelease(aliveAfterRelease) {}
    // Reports into a flag owned by the test, which can still be read once the object is gone.
    ~SelfRemoving() override { *destroyed = true; }
    bool touchBegan(Touch*) override {
        Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        // Gives up the creator's reference just after the registration's. The object outlives this
        // line only if the dispatcher holds one more reference for the length of the call.
        release();
        *aliveAfterRelease = !*destroyed;
        return true;
    }
    bool* destroyed;
    bool* aliveAfterRelease;
};

TEST_F(TouchDispatcherTest, RefDelegatesAreRetainedWhileRegisteredAndThroughTheirCall) {
    bool destroyed = false;
    bool aliveAfterRelease = false;
    auto* delegate = new SelfRemoving(&destroyed, &aliveAfterRelease);
    dispatcher().addTargetedDelegate(delegate, 0, true);
    // One reference comes from new and one from the registration.
    EXPECT_EQ(delegate->referenceCount(), 2u);
    Recorder after("after", true);
    dispatcher().addTargetedDelegate(&after, 1, true);
    dispatcher().touchBegan(0, view(1, 1));
    EXPECT_TRUE(aliveAfterRelease);
    // The reference held for the call is dropped before touchBegan returns, so the delegate is
    // gone by now.
    EXPECT_TRUE(destroyed);
    // It claimed and swallowed the touch before leaving, so nobody else heard it.
    dispatcher().touchEnded(0, view(1, 1));
    EXPECT_TRUE(g_log.empty());
}

TEST_F(TouchDispatcherTest, DestroyedDelegateLeavesTheDispatcher) {
    {
        Recorder shortLived("short", true);
        dispatcher().addTargetedDelegate(&shortLived, 0, true);
    }
    // Nobody called removeDelegate: the end of the block destroyed the recorder, and that alone
    // has to take it off the list, or the tap would reach a dead object.
    EXPECT_EQ(dispatcher().delegateCount(), 0u);
    tap();
    EXPECT_TRUE(g_log.empty());
}

// Switching off sends the cancel right away, so the claimer is not left waiting for an end. The
// end and the tap that arrive while dispatch is off leave no entry, and the tap after switching on
// is heard in full.
TEST_F(TouchDispatcherTest, TurningDispatchOffCancelsTheTouchInProgress) {
    Recorder r("r", true);
    dispatcher().addTargetedDelegate(&r, 0, true);
    dispatcher().touchBegan(0, view(1, 1));
    dispatcher().setDispatchEvents(false);
    dispatcher().touchEnded(0, view(1, 1));
    tap();
    dispatcher().setDispatchEvents(true);
    tap();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.began", "r.cancelled", "r.began", "r.ended"}));
}

TEST_F(TouchDispatcherTest, ReAddingOnlyChangesPriority) {
    Recorder a("a", false), b("b", false);
    dispatcher().addTargetedDelegate(&a, 0, true);
    dispatcher().addTargetedDelegate(&b, 1, true);
    // Moves a from priority 0 to 2, behind b. A second entry instead of a move would raise the
    // count to 3 and log a twice.
    dispatcher().addTargetedDelegate(&a, 2, true);
    EXPECT_EQ(dispatcher().delegateCount(), 2u);
    tap();
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.began", "a.began"}));
}

} // namespace
} // namespace pk
