/*
 * Runs the shared director one fixed frame at a time and feeds it touches and tilt. Touch calls
 * only dispatch; tap, drag and hold put frames between them so the game can react. The director,
 * clock, random sources and settings are shared by the whole process, so two runners alive at once
 * would disturb each other. Lookups read the running scene afresh and return plain pointers, which
 * should not be kept across steps that may remove nodes.
 */
#include "engine/app/HeadlessRunner.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Random.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NotificationCenter.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace pk {

namespace {

constexpr int kTouchId = 0;

// Depth first, a parent before its children. The starting node itself is not tested, so the caller
// checks it.
void collect(const Node* node, int tag, std::vector<Node*>& out) {
    for (Node* child : node->getChildren()) {
        if (child->getTag() == tag) {
            out.push_back(child);
        }
        collect(child, tag, out);
    }
}

Point toView(Point design) {
    return Director::sharedDirector()->convertToUI(design);
}

} // namespace

HeadlessRunner::HeadlessRunner() : HeadlessRunner(Options{}) {}

HeadlessRunner::HeadlessRunner(const Options& options) : m_options(options) {
    Director* director = Director::sharedDirector();
    // Purged first, so the sizes set next apply to a director without leftovers from an earlier
    // run.
    director->purge();
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    director->setFrameSize(options.frameWidth, options.frameHeight);
    if (!options.writablePath.empty()) {
        FileUtils::sharedFileUtils()->setWritablePath(options.writablePath);
        // Settings loaded from an earlier folder must not leak into this run.
        UserDefault::purge();
    }
    if (options.pinClock) {
        Clock::pin(options.pinnedTime);
    }
    if (options.resetRandom) {
        Random::reset();
    }
}

HeadlessRunner::~HeadlessRunner() {
    Director::sharedDirector()->purge();
    NotificationCenter::sharedNotificationCenter()->removeEverything();
    MainQueue::shared().clear();
    // Drained after the director, observers and queue have let go, so whatever they autorelease on
    // the way out goes too.
    AutoreleasePool::main().drain();
    if (!m_options.writablePath.empty()) {
        UserDefault::purge();
    }
    if (m_options.resetRandom) {
        Random::reset();
    }
    if (m_options.pinClock) {
        Clock::unpin();
    }
}

void HeadlessRunner::step() {
    if (m_options.awaitWorkSeconds > 0) {
        MainQueue::shared().awaitWork(m_options.awaitWorkSeconds);
    }
    Director::sharedDirector()->mainLoop(static_cast<float>(kFrameSeconds));
    // Advanced before the tilt, so a sample carries the time at the end of the frame just run.
    m_elapsed += kFrameSeconds;
    deliverTilt(kFrameSeconds);
}

void HeadlessRunner::steps(int frames) {
    for (int i = 0; i < frames; ++i) {
        step();
    }
}

void HeadlessRunner::moveClock(std::int64_t seconds) {
    // Moves the wall clock only: no frame runs and elapsed() stays the same.
    Clock::advance(seconds);
}

void HeadlessRunner::touchBegan(Point location) {
    Director::sharedDirector()->getTouchDispatcher()->touchBegan(kTouchId, toView(location));
}

void HeadlessRunner::touchMoved(Point location) {
    Director::sharedDirector()->getTouchDispatcher()->touchMoved(kTouchId, toView(location));
}

void HeadlessRunner::touchEnded(Point location) {
    Director::sharedDirector()->getTouchDispatcher()->touchEnded(kTouchId, toView(location));
}

void HeadlessRunner::touchCancelled(Point location) {
    Director::sharedDirector()->getTouchDispatcher()->touchCancelled(kTouchId, toView(location));
}

void HeadlessRunner::tap(Point location) {
    touchBegan(location);
    // This frame lets the game see the finger down before it lifts.
    step();
    touchEnded(location);
    step();
}

void HeadlessRunner::drag(Point from, Point to, double seconds) {
    touchBegan(from);
    step();
    // At least one move, so a drag of no length in time still reaches its end. With 4 frames, t is
    // 0.25, 0.5, 0.75 and 1, so the last move lands on `to` before the finger lifts.
    std::int64_t frames = std::max<std::int64_t>(1, framesFor(seconds));
    for (std::int64_t i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        touchMoved(from + (to - from) * t);
        step();
    }
    touchEnded(to);
    step();
}

void HeadlessRunner::hold(Point location, double seconds) {
    touchBegan(location);
    runFor(seconds);
    touchEnded(location);
    step();
}

bool HeadlessRunner::tapNode(const Node* node) {
    if (!node) {
        return false;
    }
    tap(worldCenter(node));
    return true;
}

void HeadlessRunner::tilt(double x, double y, double z) {
    m_tilting = true;
    m_tiltX = x;
    m_tiltY = y;
    m_tiltZ = z;
    // The sample goes out at once below, so the wait for its first repeat starts from zero.
    m_sinceTilt = 0;
    Director::sharedDirector()->getAccelerometer()->inject(x, y, z, m_elapsed);
}

void HeadlessRunner::deliverTilt(double dt) {
    if (!m_tilting) {
        return;
    }
    Accelerometer* accelerometer = Director::sharedDirector()->getAccelerometer();
    m_sinceTilt += dt;
    double interval = accelerometer->getInterval();
    if (m_sinceTilt + 1e-9 >= interval) {
        // Keeps the part beyond the last whole interval, and sends one sample however many
        // intervals passed: with an interval of 0.1 and 0.25 gathered, one goes out and 0.05
        // carries over.
        m_sinceTilt = std::fmod(m_sinceTilt, interval);
        accelerometer->inject(m_tiltX, m_tiltY, m_tiltZ, m_elapsed);
    }
}

Node* HeadlessRunner::findByTag(int tag) const {
    Scene* scene = Director::sharedDirector()->getRunningScene();
    if (!scene) {
        return nullptr;
    }
    return scene->getTag() == tag ? scene : scene->findDescendantByTag(tag);
}

std::vector<Node*> HeadlessRunner::findAllByTag(int tag) const {
    std::vector<Node*> found;
    if (Scene* scene = Director::sharedDirector()->getRunningScene()) {
        if (scene->getTag() == tag) {
            found.push_back(scene);
        }
        collect(scene, tag, found);
    }
    return found;
}

Point HeadlessRunner::worldPosition(const Node* node) {
    if (!node) {
        return {};
    }
    // A node's position is in its parent's space, so the parent converts it; without a parent it
    // is used as it stands.
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

Rect HeadlessRunner::worldBox(const Node* node) {
    if (!node) {
        return {};
    }
    const Size& size = node->getContentSize();
    // The box starts at the node's own origin, so the node's full transform, not its parent's,
    // places it.
    return node->nodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

Point HeadlessRunner::worldCenter(const Node* node) {
    Rect box = worldBox(node);
    return {box.midX(), box.midY()};
}

std::string HeadlessRunner::saveFrame(const std::string& path) {
    if (!m_frameSaver) {
        return "no canvas to draw the frame on";
    }
    return m_frameSaver(path);
}

} // namespace pk
