#pragma once

#include "engine/base/Geometry.h"
#include "game/jump/JumpTags.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The jump game's world without a scene: Grumbo's physics, the recycled platforms, the trap,
// the coin, the enemies and the items, the scrolling and the distance. GameLayer owns one and
// mirrors its objects onto sprites each frame, so thousands of frames run here in tests and
// benchmarks without drawing. Every draw is the engine's 48-bit generator.
class JumpWorld {
public:
    // Sizes of pictures, so the world places objects as wide as their sprites.
    using SizeOf = std::function<pk::Size(const std::string& picture)>;

    static constexpr int kPlatformCount = 10;
    static constexpr int kEnemyCount = 8;
    static constexpr int kTrapCount = 4;
    static constexpr int kItemCount = 2;
    // Platforms, the coin, enemies, traps and items.
    static constexpr int kObjectCount = kPlatformCount + 1 + kEnemyCount + kTrapCount + kItemCount;

    static constexpr float kGravity = -550;
    static constexpr float kTimeScale = 1.6f;
    static constexpr float kJumpSpeed = 700;
    static constexpr float kTiltFactor = 400;
    static constexpr float kGrumboStartY = 180;
    static constexpr float kFloorY = 50;
    static constexpr float kFirstPlatformY = 50;
    static constexpr float kPlatformGapMin = 85;
    static constexpr float kPlatformStepStart = 120;
    static constexpr float kPlatformStepMax = 510;
    static constexpr float kPlatformStepGrowth = 0.5f;
    static constexpr float kObjectLift = 60;
    static constexpr float kLandingMargin = 10;
    static constexpr float kItemReach = 10;
    static constexpr float kTurnLeftSpeed = -60;
    static constexpr float kTurnRightSpeed = 30;
    static constexpr int kTrapSwingLimit = 60;
    static constexpr float kTrapSwingStep = 4;
    static constexpr float kPatrolPivotX = 320;
    static constexpr float kPatrolReach = 240;
    static constexpr float kPatrolLegSeconds = 1;
    static constexpr int kCoinValue = 5;

    static constexpr const char* kPlatformPicture = "game_foothing5.png";
    static constexpr const char* kBreakablePicture = "game_foothing1.png";
    static constexpr const char* kFadingPicture = "game_foothing2.png";
    static constexpr const char* kCrumblePicture = "game_foothing3.png";
    static constexpr const char* kCrumbledPicture = "game_foothing4.png";
    static constexpr const char* kCoinPicture = "game_coin.png";
    static constexpr const char* kGrumboPicture = "game_grumbo2.png";

    // A timed behaviour of an object (the engine actions of the screen, run here by the world).
    enum class Motion {
        None,
        Crash,  // kind-0 trap trodden on: crumble frames, rise 20, vanish, new trap
        Delete, // kind-3 trap or breakable platform passed: fade picture, vanish, new trap
        Bird,   // kind-2 trap flies off to the side, then a new trap
        Patrol, // enemy walks 240 points out and back, for ever
    };

    struct Object {
        int tag = 0;
        std::string picture;
        pk::Point position;
        pk::Size size;
        int order = asInt(JumpRunDepth::Object);
        float scaleX = 1;
        bool visible = false;
        Motion motion = Motion::None;
        float motionTime = 0;
        // Set when the motion starts in this frame: its clock starts at the next frame.
        bool motionFresh = false;
        pk::Point motionStart;
        float patrolSign = 1;
        // Counts each placement, so the screen restarts the enemy's walk cycle.
        int shownCount = 0;

        pk::Rect box() const;
        bool running() const { return motion != Motion::None; }
    };

    // What one step did, for the screen to show.
    struct StepResult {
        int coinsPicked = 0;
        // Grumbo hit an enemy or fell: the hit picture.
        bool hit = false;
        // The death handling is due (every frame while dead).
        bool deathHandling = false;
        // Bounced on a platform or trap: the bounce animation.
        bool bounced = false;
        // Item kind that lifted Grumbo this frame, or -1.
        int boostKind = -1;
        // Points the world scrolled down while climbing (0 otherwise).
        float scrolled = 0;
        // The enemy hit ends the frame before Grumbo's sprite moves.
        bool grumboPlaced = true;
    };

    explicit JumpWorld(SizeOf sizeOf, pk::Size visibleSize = {640, 960});

    // The accelerometer's x reading in g; ignored while stopped.
    void tilt(float accelerationX);
    StepResult step(float dt);

    // Distance 0, a fresh platform field, Grumbo placed and every object drawn anew; running.
    void startGame();
    // After a paid resurrection: running again from the bottom of the screen with the distance
    // kept, invulnerable, lifted at double speed and boosted by the next item kind.
    void retryGame();

    void resetPlatforms();
    void resetPlatform();
    void resetBird();
    void resetBonus();
    void resetEnemy();
    void resetItem();
    void resetTrap();
    void removeTrap();
    void jumpWithRetry(bool retry);

    // Trap actions. A trodden kind-0 trap crumbles, rises and goes (trapVisibleDummy); a passed
    // kind-3 trap or breakable platform fades (trapChangeColor) and goes (trapVisible); a
    // kind-2 trap flies off and is removed. Each end draws the next trap.
    void crashAction(Object& trap);
    void deleteAction(Object& object);
    void birdTrap(Object& trap);
    void trapVisibleDummy(Object& trap);
    void trapChangeColor(Object& object);
    void trapVisible(Object& object);

    // The screen's sprite size of Grumbo, whose frames may differ from his first picture.
    void setGrumboSize(pk::Size size) { m_grumboSize = size; }
    pk::Size grumboSize() const { return m_grumboSize; }

    const pk::Point& position() const { return m_position; }
    void setPosition(pk::Point p) { m_position = p; }
    const pk::Point& velocity() const { return m_velocity; }
    void setVelocity(pk::Point v) { m_velocity = v; }
    const pk::Point& acceleration() const { return m_acceleration; }
    float platformY() const { return m_platformY; }
    int platformTag() const { return m_platformTag; }
    float platformStep() const { return m_platformStep; }
    int coinDue() const { return m_coinDue; }
    int enemyDue() const { return m_enemyDue; }
    int enemyKind() const { return m_enemyKind; }
    int itemDue() const { return m_itemDue; }
    int itemKind() const { return m_itemKind; }
    int trapKind() const { return m_trapKind; }
    int platformCount() const { return m_platformCount; }
    int trapSwing() const { return m_trapSwing; }
    int trapSwingDirection() const { return m_trapSwingDirection; }
    bool isStopped() const { return m_stopped; }
    void setStopped(bool stopped) { m_stopped = stopped; }
    bool isFacingRight() const { return m_facingRight; }
    float grumboScaleX() const { return m_grumboScaleX; }
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }
    bool isItemBoost() const { return m_itemBoost; }
    bool isInvulnerable() const { return m_invulnerable; }
    bool isDead() const { return m_dead; }
    void setDead(bool dead) { m_dead = dead; }
    int distance() const { return m_distance; }
    void setDistance(int distance) { m_distance = distance; }
    int runCoins() const { return m_runCoins; }
    const std::vector<std::string>& breakableSet() const { return m_breakableSet; }
    // Where Grumbo's sprite stands: his position as of the end of the last frame that moved it.
    const pk::Point& grumboSpritePosition() const { return m_grumboSprite; }

    Object& platform(int i) { return m_platforms[i]; }
    const Object& platform(int i) const { return m_platforms[i]; }
    Object& coin() { return m_coin; }
    const Object& coin() const { return m_coin; }
    Object& enemy(int kind) { return m_enemies[kind]; }
    const Object& enemy(int kind) const { return m_enemies[kind]; }
    Object& trap(int kind) { return m_traps[kind]; }
    const Object& trap(int kind) const { return m_traps[kind]; }
    Object& item(int kind) { return m_items[kind]; }
    const Object& item(int kind) const { return m_items[kind]; }
    // Every object in tag order (platforms, coin, enemies, traps, items).
    std::array<Object*, kObjectCount> objects();
    const pk::Size& visibleSize() const { return m_visible; }

    // The object's picture, kept with its size.
    void setPicture(Object& object, const std::string& picture);
    static std::string enemyPicture(int kind, int frame);
    static std::string trapPicture(int kind);
    static std::string itemPicture(int kind);
    // Platforms between two traps, shorter as the climb goes on.
    static int trapInterval(int distance);

private:
    // lrand48 mod n, or 0 when there is nothing to choose.
    static int drawBelow(int n);
    // x for an object of `width` somewhere across the screen; x 0 when it fills the screen.
    float drawX(float width) const;

    void landOrCrash(StepResult& result);
    void bounce(StepResult& result);
    void scrollDown(float d, StepResult& result);
    void followFall(float d);
    void sweepBreakables();
    void startMotion(Object& object, Motion motion);
    void advanceMotions(float dt);
    void advanceMotion(Object& object, float dt);
    bool belowGrumbo(const Object& object) const;
    pk::Rect grumboBox() const;
    void hide(Object& object);
    void showEnemy(float x, float y);

    SizeOf m_sizeOf;
    pk::Size m_visible;
    pk::Size m_grumboSize;

    pk::Point m_position;
    pk::Point m_velocity;
    pk::Point m_acceleration;
    float m_platformY = -1;
    int m_platformTag = asInt(JumpRunTag::PlatformBase);
    float m_platformStep = kPlatformStepStart;
    int m_coinDue = 0;
    int m_coinKind = 0;
    int m_enemyDue = 0;
    int m_enemyKind = 0;
    int m_itemDue = 0;
    int m_itemKind = 0;
    int m_trapKind = 0;
    int m_platformCount = 0;
    int m_trapSwing = 0;
    int m_trapSwingDirection = 1;
    bool m_stopped = true;
    bool m_facingRight = true;
    bool m_paused = false;
    bool m_itemBoost = false;
    bool m_invulnerable = false;
    bool m_dead = false;
    int m_distance = 0;
    int m_runCoins = 0;
    std::vector<std::string> m_breakableSet;

    float m_grumboScaleX = 1;
    pk::Point m_grumboSprite;
    std::array<Object, kPlatformCount> m_platforms;
    Object m_coin;
    std::array<Object, kEnemyCount> m_enemies;
    std::array<Object, kTrapCount> m_traps;
    std::array<Object, kItemCount> m_items;
};
