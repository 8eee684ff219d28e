/*
 * Steps a `JumpWorld` frame by frame without a screen and checks bounces, scrolling, traps, items,
 * enemies, death and resurrection. Placement comes from a shared random source, and many tests
 * script the next draws in the exact order the world takes them, so changing that order breaks
 * them. The usual path is `emptyWorld`, then one object shown by hand, then `step` and its
 * `StepResult`. World time runs at 1.6 times the frame time, gravity is 550, and a bounce without
 * sideways speed starts at 700; the expected numbers follow from these.
 */
#include "game/jump/JumpWorld.h"

#include "engine/base/Random.h"
#include "game/jump/JumpTags.h"
#include "support/JumpSteering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using pk::Random;

constexpr float kFrame = 1.0f / 60;

// Picture sizes of a small made-up art set; Grumbo is 80 x 100, platforms 120 x 30.
pk::Size sizeOf(const std::string& picture) {
    static const std::map<std::string, pk::Size> sizes = {
        {"game_grumbo2.png", {80, 100}},   {"game_foothing5.png", {120, 30}},
        {"game_foothing1.png", {120, 30}}, {"game_foothing2.png", {120, 30}},
        {"game_foothing3.png", {120, 30}}, {"game_foothing4.png", {120, 30}},
        {"game_foothing6.png", {100, 30}}, {"game_foothing9.png", {100, 30}},
        {"game_coin.png", {50, 50}},       {"game_item1.png", {60, 60}},
        {"game_jump.png", {60, 60}},
    };
    auto it = sizes.find(picture);
    if (it != sizes.end())
        return it->second;
    // Enemy pictures share one size, and an unknown name has size zero.
    return picture.rfind("game_enemy", 0) == 0 ? pk::Size{70, 60} : pk::Size{};
}

class JumpWorldTest : public ::testing::Test {
protected:
    JumpWorldTest() : world(sizeOf) {
        // The random source is shared between tests, so it is reset on both sides of each one; the
        // fixed seed makes draws that are not scripted repeat from run to run.
        Random::reset();
        Random::srand48(19);
    }
    ~JumpWorldTest() override { Random::reset(); }

    // A started world with nothing but Grumbo, at `position` with `velocity`.
    void emptyWorld(pk::Point position, pk::Point velocity) {
        // Started first, because starting lays out the world and places Grumbo; a position or
        // speed set earlier would be lost.
        world.startGame();
        for (JumpWorld::Object* o : world.objects())
            o->visible = false;
        world.setPosition(position);
        world.setVelocity(velocity);
    }

    // Makes `kind` the active trap and shows it at `at`.
    JumpWorld::Object& showTrap(int kind, pk::Point at) {
        // The scripted value is the draw that picks the kind, so it is queued directly before
        // `resetTrap`. The trap is shown and placed by hand afterwards.
        Random::scriptLrand48({kind});
        world.resetTrap();
        JumpWorld::Object& trap = world.trap(kind);
        trap.visible = true;
        trap.position = at;
        return trap;
    }

    void run(float seconds) {
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i)
            world.step(kFrame);
    }

    // Runs frames with Grumbo held still in mid-air, away from what the test watches.
    void runParked(float seconds, pk::Point at = {320, 300}) {
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) {
            // Set again before each step, so gravity cannot build up: one frame moves him by only
            // about 0.4 points, and he neither lands nor dies while an animation plays out.
            world.setPosition(at);
            world.setVelocity({0, 0});
            world.step(kFrame);
        }
    }

    JumpWorld world;
};

// The height is v² / 2g = 700² / 1100, about 445. The 1.6 time factor does not change it. Speed is
// updated before position, so coarse frames fall short by roughly half a frame's travel, about 9
// points at 1/60 second and 1 at 1/600, hence the two tolerances.
TEST_F(JumpWorldTest, WithoutTiltTheFirstBounceRisesAbout445Points) {
    for (float dt : {kFrame, 1.0f / 600}) {
        world.startGame();
        float bounceY = -1;
        float climbed = 0;
        float peak = 0;
        for (int i = 0; i < int(5 / dt); ++i) {
            JumpWorld::StepResult r = world.step(dt);
            // From the middle of the screen on, the world moves down in Grumbo's place, so the
            // scrolled points are added to get his true height.
            climbed += r.scrolled;
            if (r.bounced && bounceY < 0)
                bounceY = world.position().y;
            if (bounceY >= 0)
                peak = std::max(peak, world.position().y + climbed);
            ASSERT_FALSE(world.isDead());
            if (bounceY >= 0 && world.velocity().y < 0)
                break;
        }
        ASSERT_GE(bounceY, 0);
        EXPECT_NEAR(peak - bounceY, 445, dt == kFrame ? 12 : 2) << "dt " << dt;
        EXPECT_FLOAT_EQ(world.position().x, 320);
    }
}

TEST_F(JumpWorldTest, ScriptedDrawsPlaceTheFirstPlatforms) {
    // First platform: flip draw only. Then per platform: gap, flip, x.
    Random::scriptLrand48({1, 10, 0, 100, 40, 1, 7, 34, 3, 999});
    world.resetPlatforms();

    // x is the draw mod 520 (640 less the platform's 120) plus half the width, and y is the last
    // platform's y plus 85 plus the gap draw. An even flip draw mirrors the platform.
    EXPECT_EQ(world.platform(0).position, (pk::Point{320, 50}));
    EXPECT_EQ(world.platform(0).scaleX, 1);
    EXPECT_EQ(world.platform(1).position, (pk::Point{100 + 60, 50 + 10 + 85}));
    EXPECT_EQ(world.platform(1).scaleX, -1);
    // The gap bound grew to 120.5, so the draw is taken mod 35.
    EXPECT_EQ(world.platform(2).position, (pk::Point{7 + 60, 145 + 5 + 85}));
    EXPECT_EQ(world.platform(3).position, (pk::Point{999 % 520 + 60, 235 + 34 + 85}));
    // Each of the nine platforms after the first widens the gap bound by 0.5.
    EXPECT_FLOAT_EQ(world.platformStep(), 120 + 9 * 0.5f);
    EXPECT_EQ(world.platformCount(), 10);
    EXPECT_EQ(world.platformY(), world.platform(9).position.y);
}

TEST_F(JumpWorldTest, AnObjectAsWideAsTheScreenStandsAtXZeroWithoutADraw) {
    JumpWorld wide([](const std::string& picture) {
        return picture == "game_foothing5.png" ? pk::Size{640, 30} : sizeOf(picture);
    });
    // There is no third value for x on the second platform: 640 - 640 leaves no range to take the
    // draw from.
    Random::scriptLrand48({1, 10, 1});
    wide.resetPlatforms();
    EXPECT_EQ(wide.platform(1).position, (pk::Point{0, 145}));
}

TEST_F(JumpWorldTest, GrumboWrapsAtBothEdges) {
    struct Case {
        float x, vx, expected;
    };
    // Half of Grumbo's width is 40.
    for (Case c : {Case{595, 600, 40}, Case{45, -600, 600}, Case{300, 0, 300}}) {
        // One frame moves him 600 / 60 x 1.6 = 16 points. 595 becomes 611, past the limit of 600,
        // and he comes in at 40; 45 becomes 29 and he comes in at 600.
        emptyWorld({c.x, 400}, {c.vx, 100});
        world.step(kFrame);
        EXPECT_FLOAT_EQ(world.position().x, c.expected) << c.x << " " << c.vx;
    }
}

TEST_F(JumpWorldTest, TurningMirrorsGrumboOnlyPastTheTurnSpeeds) {
    emptyWorld({320, 400}, {-50, 0});
    world.step(kFrame);
    EXPECT_TRUE(world.isFacingRight());
    world.setVelocity({-70, 0});
    world.step(kFrame);
    EXPECT_FALSE(world.isFacingRight());
    // The picture faces left as drawn, so scale 1 means left and -1 means right.
    EXPECT_EQ(world.grumboScaleX(), 1);
    world.setVelocity({40, 0});
    world.step(kFrame);
    EXPECT_TRUE(world.isFacingRight());
    EXPECT_EQ(world.grumboScaleX(), -1);
}

TEST_F(JumpWorldTest, TiltHalvesTheOldSpeedAndIsIgnoredWhileStopped) {
    world.tilt(0.5f);
    EXPECT_EQ(world.velocity().x, 0);
    world.startGame();
    world.tilt(0.5f);
    // New speed is half the old plus 200 times the tilt: 0 + 100 here, then 50 - 50 = 0 below.
    EXPECT_FLOAT_EQ(world.velocity().x, 100);
    world.tilt(-0.25f);
    EXPECT_FLOAT_EQ(world.velocity().x, 0);
}

TEST_F(JumpWorldTest, AKindZeroTrapCrumblesUnderGrumboWithoutABounce) {
    emptyWorld({320, 80}, {0, -300});
    JumpWorld::Object& trap = showTrap(0, {320, 60});
    world.step(kFrame);
    // He keeps falling: this trap gives way and must not act as a platform.
    EXPECT_LT(world.velocity().y, 0);
    EXPECT_EQ(trap.motion, JumpWorld::Motion::Crash);
    runParked(0.15f);
    EXPECT_EQ(trap.picture, "game_foothing4.png");
    // The trap draws the next kind when its animation ends, so the value is queued before the
    // frames that reach that point.
    Random::scriptLrand48({2});
    runParked(0.3f);
    EXPECT_FALSE(trap.visible);
    // The whole picture is put back while the trap is hidden, ready for its next use.
    EXPECT_EQ(trap.picture, "game_foothing3.png");
    EXPECT_FLOAT_EQ(trap.position.y, 80);
    EXPECT_EQ(world.trapKind(), 2);
}

TEST_F(JumpWorldTest, TheMovingTrapStepsFourPointsAFrameAndTurnsAtSixty) {
    emptyWorld({320, 400}, {0, 0});
    JumpWorld::Object& trap = showTrap(1, {320, 200});
    world.step(kFrame);
    // A frame three times as long still moves the trap 4 points, since it steps by frames and not
    // by time: 320 + 2 x 4 = 328.
    world.step(kFrame * 3);
    EXPECT_FLOAT_EQ(trap.position.x, 328);
    for (int i = 0; i < 58; ++i)
        world.step(0.001f);
    EXPECT_EQ(world.trapSwing(), 60);
    world.step(0.001f);
    EXPECT_EQ(world.trapSwingDirection(), -1);
    // Sixty steps out and one back leave it 59 steps of 4 points from where it began.
    EXPECT_FLOAT_EQ(trap.position.x, 320 + 4 * 59);
}

TEST_F(JumpWorldTest, AKindTwoTrapBouncesGrumboAndFliesOff) {
    emptyWorld({320, 80}, {0, -300});
    JumpWorld::Object& trap = showTrap(2, {320, 60});
    world.step(kFrame);
    // The same 700 that a platform gives without sideways speed.
    EXPECT_FLOAT_EQ(world.velocity().y, 700);
    EXPECT_EQ(trap.motion, JumpWorld::Motion::Bird);
    runParked(0.52f);
    EXPECT_NEAR(trap.position.x, -200, 1);
    // Off the left edge but still visible: it is hidden, and the next kind drawn, only when the
    // flight ends.
    EXPECT_TRUE(trap.visible);
    Random::scriptLrand48({3});
    runParked(0.5f);
    EXPECT_FALSE(trap.visible);
    EXPECT_EQ(world.trapKind(), 3);
}

TEST_F(JumpWorldTest, AKindThreeTrapFadesOnceGrumboIsAboveIt) {
    emptyWorld({100, 400}, {0, 0});
    JumpWorld::Object& trap = showTrap(3, {500, 300});
    // Grumbo's sprite still stands at his start, below the trap.
    world.step(kFrame);
    EXPECT_FALSE(trap.running());
    // The first step placed the sprite at its new height, so this second one sees Grumbo above the
    // trap and starts the fade.
    runParked(kFrame, {100, 400});
    EXPECT_EQ(trap.motion, JumpWorld::Motion::Delete);
    runParked(0.55f, {100, 400});
    EXPECT_EQ(trap.picture, "game_foothing2.png");
    Random::scriptLrand48({0});
    runParked(0.5f, {100, 400});
    EXPECT_FALSE(trap.visible);
    EXPECT_EQ(trap.picture, "game_foothing1.png");
    EXPECT_EQ(world.trapKind(), 0);
}

TEST_F(JumpWorldTest, TouchingAnEnemyKillsAndEndsTheFrameUnlessInvulnerable) {
    emptyWorld({320, 400}, {0, 0});
    JumpWorld::Object& enemy = world.enemy(world.enemyKind());
    enemy.visible = true;
    enemy.position = {330, 400};
    JumpWorld::StepResult r = world.step(kFrame);
    EXPECT_TRUE(world.isDead());
    EXPECT_TRUE(r.hit);
    EXPECT_FALSE(r.grumboPlaced);
    // The touch ends the frame before Grumbo is placed, so the handling of the death waits for the
    // next step.
    EXPECT_FALSE(r.deathHandling);
    enemy.visible = false;
    EXPECT_TRUE(world.step(kFrame).deathHandling);
}

TEST_F(JumpWorldTest, AfterAnItemGrumboPassesEnemiesUntilHeFalls) {
    for (int kind : {0, 1}) {
        emptyWorld({320, 300}, {0, 0});
        // The first draw sets when the item is due, the second its kind.
        Random::scriptLrand48({0, kind});
        world.resetItem();
        JumpWorld::Object& item = world.item(kind);
        item.visible = true;
        item.position = {330, 330};
        JumpWorld::StepResult r = world.step(kFrame);
        EXPECT_EQ(r.boostKind, kind);
        // Three times the plain bounce of 700 for kind 0 and twice for kind 1.
        EXPECT_FLOAT_EQ(world.velocity().y, kind == 0 ? 2100 : 1400);
        EXPECT_TRUE(world.isInvulnerable());
        item.visible = false;

        JumpWorld::Object& enemy = world.enemy(world.enemyKind());
        enemy.visible = true;
        enemy.position = world.position();
        world.step(kFrame);
        EXPECT_FALSE(world.isDead()) << kind;
        enemy.visible = false;
        // The protection lasts as long as he rises; the first falling frame ends it.
        world.setVelocity({0, -10});
        world.step(kFrame);
        EXPECT_FALSE(world.isInvulnerable());
    }
}

TEST_F(JumpWorldTest, FallingBelowFiftyEndsTheClimbEvenBesideAPlatform) {
    // One frame takes him from 52 to about 48.4, just under the limit of 50.
    emptyWorld({320, 52}, {0, -120});
    JumpWorld::Object& near = world.platform(0);
    near.visible = true;
    // The centres are 111 points apart and the half widths add up to 100, so the platform does not
    // catch him.
    near.position = {320 + 60 + 10 + 41, 20};
    JumpWorld::StepResult r = world.step(kFrame);
    EXPECT_TRUE(world.isDead());
    EXPECT_TRUE(r.hit);
    // Unlike the touch of an enemy, a fall is handled in the same frame.
    EXPECT_TRUE(r.deathHandling);
    EXPECT_FALSE(r.bounced);
}

TEST_F(JumpWorldTest, WhileDeadTheCameraFollowsTheFall) {
    emptyWorld({320, 300}, {0, 0});
    world.setDead(true);
    JumpWorld::Object& low = world.platform(0);
    JumpWorld::Object& high = world.platform(1);
    low.position = {100, 200};
    high.position = {100, 900};
    world.step(kFrame);
    // He falls to about 299.6, so d is about 180.4. He is held at the middle, 480, and what lies
    // low is moved up by d instead, 200 to about 380.4; the platform at 900 stays where it is.
    float d = 480 - (300 + (-550 * kFrame * 1.6f) * kFrame * 1.6f);
    EXPECT_FLOAT_EQ(world.position().y, 480);
    EXPECT_NEAR(low.position.y, 200 + d, 0.01);
    EXPECT_FLOAT_EQ(high.position.y, 900);
}

TEST_F(JumpWorldTest, ACoinPaysFiveAndIsDrawnAgain) {
    emptyWorld({320, 400}, {0, 0});
    int due = world.coinDue();
    world.coin().visible = true;
    world.coin().position = {360, 440};
    Random::scriptLrand48({7});
    JumpWorld::StepResult r = world.step(kFrame);
    EXPECT_EQ(r.coinsPicked, 5);
    EXPECT_EQ(world.runCoins(), 5);
    EXPECT_FALSE(world.coin().visible);
    // The next coin comes 30 platforms later plus the draw, 30 + 7 = 37.
    EXPECT_EQ(world.coinDue(), due + 37);
}

TEST_F(JumpWorldTest, ClimbingScrollsTheWorldAndCountsWholePointsOnly) {
    emptyWorld({320, 470}, {0, 400});
    world.platform(3).visible = true;
    world.platform(3).position = {100, 600};
    float total = 0;
    for (int i = 0; i < 10; ++i)
        total += world.step(kFrame).scrolled;
    EXPECT_FLOAT_EQ(world.position().y, 480);
    EXPECT_GT(total, 50);
    // The fraction is dropped in each frame, so ten frames lose less than ten points against the
    // exact total.
    EXPECT_LT(world.distance(), total);
    EXPECT_GE(world.distance(), int(total) - 10);
    EXPECT_NEAR(world.platform(3).position.y, 600 - total, 0.01);
}

TEST_F(JumpWorldTest, APlatformScrolledOffTheBottomIsPlacedAboveTheHighest) {
    emptyWorld({320, 479}, {0, 600});
    world.platform(4).position = {100, -10};
    float top = world.platformY();
    world.step(kFrame);
    EXPECT_TRUE(world.platform(4).visible);
    // The old top scrolls down by less than 20 points in this frame, and the gap is at least 85;
    // 84 leaves room for rounding.
    EXPECT_GT(world.platform(4).position.y, top - 20 + 84);
    EXPECT_EQ(world.platformY(), world.platform(4).position.y);
}

TEST_F(JumpWorldTest, PlatformsBetween1000And2999MetresCrumbleOnceGrumboIsAbove) {
    world.startGame();
    world.setDistance(1500);
    // Moves the platforms laid out by `startGame` out of the way, so that what follows comes from
    // the reset at 1500 m.
    for (int i = 0; i < JumpWorld::kPlatformCount; ++i) {
        world.platform(i).position = {-500, 0};
        world.platform(i).visible = false;
    }
    world.resetPlatforms();
    EXPECT_EQ(world.breakableSet().size(), 10u);
    JumpWorld::Object& p = world.platform(0);
    EXPECT_EQ(p.picture, "game_foothing1.png");
    EXPECT_EQ(p.order, asInt(JumpRunDepth::PlatformBreakable));

    world.setPosition({600, 300});
    world.setVelocity({0, 50});
    world.step(kFrame);
    // As with the kind three trap, the height comparison works on the sprite placed a frame
    // earlier, so it takes a second step.
    world.setPosition({600, 300});
    world.setVelocity({0, 50});
    world.step(kFrame);
    EXPECT_EQ(p.motion, JumpWorld::Motion::Delete);
    // The highest platform is still above Grumbo and stays whole.
    EXPECT_FALSE(world.platform(9).running());
    run(0.5f);
    EXPECT_EQ(p.picture, "game_foothing2.png");
    run(0.5f);
    EXPECT_FALSE(p.visible);

    world.setDistance(3100);
    world.platform(0).motion = JumpWorld::Motion::None;
    world.resetPlatforms();
    EXPECT_TRUE(world.breakableSet().empty());
    EXPECT_EQ(world.platform(0).order, asInt(JumpRunDepth::PlatformSolid));
}

TEST_F(JumpWorldTest, ObjectsComeOnTheirDuePlatformsByPriority) {
    struct Case {
        int distance, interval;
    };
    for (Case c : {Case{0, 25}, Case{2999, 25}, Case{3000, 20}, Case{5000, 15}, Case{10000, 10}})
        EXPECT_EQ(JumpWorld::trapInterval(c.distance), c.interval) << c.distance;

    world.resetPlatforms();
    // Coin, enemy and item all due on platform 75, which is also a trap platform.
    Random::scriptLrand48({0, 15, 0, 0, 15, 0, 0, 0, 15, 0});
    // Each reset moves the due platform on by 30 plus a draw: 30 + 0, then 30 + 15, makes 75. The
    // enemy and the item take a second draw each time for their kind, which accounts for the ten
    // values.
    world.resetBonus();
    world.resetBonus();
    world.resetEnemy();
    world.resetEnemy();
    world.resetItem();
    world.resetItem();
    ASSERT_EQ(world.coinDue(), 75);
    ASSERT_EQ(world.enemyDue(), 75);
    ASSERT_EQ(world.itemDue(), 75);
    while (world.platformCount() < 74)
        world.resetPlatform();
    // Platforms 25 and 50 were trap platforms too, so a trap may still be showing; hidden here, it
    // can only reappear if 75 brings it.
    world.trap(world.trapKind()).visible = false;
    world.resetPlatform();
    EXPECT_TRUE(world.coin().visible);
    EXPECT_EQ(world.coin().position, (pk::Point{world.platform(9).position.x, world.platformY() + 60}));
    EXPECT_FALSE(world.trap(world.trapKind()).visible);
    EXPECT_FALSE(world.enemy(0).visible);
    EXPECT_FALSE(world.item(0).visible);
    // Passed over, the enemy and the item wait for their own resets.
    while (world.platformCount() < 100)
        world.resetPlatform();
    // 100 is the next multiple of 25, and no coin competes for it.
    EXPECT_TRUE(world.trap(world.trapKind()).visible);
    EXPECT_FALSE(world.enemy(0).visible);
    EXPECT_FALSE(world.item(0).visible);
}

TEST_F(JumpWorldTest, ResurrectionRestartsFromTheBottomWithTheDistanceKept) {
    world.startGame();
    world.setDistance(777);
    world.setDead(true);
    world.setStopped(true);
    world.retryGame();
    EXPECT_FALSE(world.isDead());
    EXPECT_FALSE(world.isStopped());
    EXPECT_TRUE(world.isInvulnerable());
    EXPECT_EQ(world.distance(), 777);
    EXPECT_EQ(world.platform(0).position.y, 50);
    // Twice the plain bounce, sideways speed included, the same strength as a kind 1 item.
    EXPECT_FLOAT_EQ(world.velocity().y, (std::fabs(world.velocity().x) + 700) * 2);
    JumpWorld::StepResult r = world.step(kFrame);
    // `retryGame` returns no result, so the boost is reported by the first step after it.
    EXPECT_EQ(r.boostKind, world.itemKind());
}

TEST_F(JumpWorldTest, AResurrectionTakesTheOldEnemyOffTheScreen) {
    world.startGame();
    Random::scriptLrand48({0, 5});
    world.setDistance(9500);
    world.resetEnemy();
    ASSERT_EQ(world.enemyKind(), 5);
    world.enemy(5).visible = true;
    world.retryGame();
    // Looked up by its number 5, since the active kind may be another one after the retry.
    EXPECT_FALSE(world.enemy(5).visible);
}

TEST_F(JumpWorldTest, HiddenObjectsDoNotScrollOrRedrawTheirDues) {
    emptyWorld({320, 470}, {0, 600});
    int coinDue = world.coinDue();
    int enemyDue = world.enemyDue();
    for (int i = 0; i < 40; ++i)
        world.step(kFrame);
    ASSERT_GT(world.distance(), 100);
    // A coin or enemy that is not showing must not count as scrolled off; otherwise its due
    // platform would keep moving away during a climb.
    EXPECT_EQ(world.coinDue(), coinDue);
    EXPECT_EQ(world.enemyDue(), enemyDue);
}

TEST_F(JumpWorldTest, ALongTiltedRunKeepsGrumboOnScreenAndThePlatformsInOrder) {
    world.startGame();
    for (int i = 0; i < 10000 && !world.isDead(); ++i) {
        // Tilt comes before the step and is given again each frame, because each call halves the
        // sideways speed already there.
        world.tilt(pk::test::steerTilt(world));
        world.step(kFrame);
        ASSERT_GE(world.position().x, 40);
        ASSERT_LE(world.position().x, 600);
        ASSERT_LE(world.position().y, 480.01f);
        // `platformY` must stay the highest platform, since the next one is placed above it.
        for (int p = 0; p < JumpWorld::kPlatformCount; ++p)
            ASSERT_LE(world.platform(p).position.y, world.platformY() + 0.01f);
    }
    // The steering climbs well into the crumbling platforms.
    EXPECT_GT(world.distance(), 1000);
}

} // namespace
