/*
 * Ties a node's touch and tilt input to its time in the running scene. The enabling setters record
 * the wish at once but contact the touch dispatcher or accelerometer only while the layer runs;
 * otherwise onEnter acts on it. m_touchRegistered tracks whether a dispatcher entry exists, so
 * entering, exiting and toggling keep each registration paired with one removal.
 */
#include "engine/scene/Layer.h"

#include "engine/input/Accelerometer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace pk {

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    // The position names the bottom-left corner, while the centred anchor remains the pivot for
    // scaling and rotation.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    // The defaults pass priority 0 and true. AllAtOnce passes false but leaves m_swallowsTouches
    // as it was, ready for a switch back.
    Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, m_touchPriority, m_touchMode == TouchMode::OneByOne && m_swallowsTouches);
}

void Layer::unregisterTouch() {
    Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    m_touchRegistered = false;
}

// The dispatcher gets priority and swallowing only at registration, so a change means removing and
// adding again. A layer that is not running needs nothing here, as onEnter registers with the
// current values.
void Layer::reregisterTouch() {
    if (m_touchEnabled && isRunning()) {
        unregisterTouch();
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    }
}

void Layer::onEnter() {
    // Comes before Node::onEnter, so this layer registers ahead of any child layers that enter
    // with it.
    if (m_touchEnabled && !m_touchRegistered) {
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    }
    Node::onEnter();
    if (m_accelerometerEnabled) {
        Director::sharedDirector()->getAccelerometer()->addDelegate(this);
    }
}

void Layer::onExit() {
    if (m_touchRegistered) {
        unregisterTouch();
    }
    if (m_accelerometerEnabled) {
        Director::sharedDirector()->getAccelerometer()->removeDelegate(this);
    }
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    } else if (m_touchRegistered) {
        unregisterTouch();
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority != priority) {
        m_touchPriority = priority;
        reregisterTouch();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallowsTouches != swallows) {
        m_swallowsTouches = swallows;
        reregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode != mode) {
        m_touchMode = mode;
        reregisterTouch();
    }
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (m_accelerometerEnabled == enabled) {
        return;
    }
    m_accelerometerEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    Accelerometer* accelerometer = Director::sharedDirector()->getAccelerometer();
    if (enabled) {
        accelerometer->addDelegate(this);
    } else {
        accelerometer->removeDelegate(this);
    }
}

void Layer::setAccelerometerInterval(double seconds) {
    Director::sharedDirector()->getAccelerometer()->setInterval(seconds);
}

void Layer::didAccelerate(const Acceleration&) {}

} // namespace pk
