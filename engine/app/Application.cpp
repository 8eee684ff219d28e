/*
 * Turns the host's calls into launch, background and foreground callbacks, using flags to drop
 * repeated ones. Until run() is called, background changes are ignored. An input observer, if
 * there is one, hears of a change before the game does. The frame interval lives in the shared
 * director.
 */
#include "engine/app/Application.h"

#include "engine/input/InputObserver.h"
#include "engine/scene/Director.h"

namespace pk {

namespace {

Application* g_application = nullptr;

} // namespace

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // A newer application may hold the slot by now and must keep it.
    if (g_application == this) {
        g_application = nullptr;
    }
}

Application* Application::sharedApplication() {
    return g_application;
}

int Application::run() {
    if (!m_launched) {
        // Set before the callback, so a nested run() cannot launch twice.
        m_launched = true;
        m_launchResult = applicationDidFinishLaunching();
    }
    return m_launchResult ? 0 : 1;
}

void Application::enterBackground() {
    if (!m_launched || m_inBackground) {
        return;
    }
    m_inBackground = true;
    if (InputObserver* observer = InputObserver::current()) {
        observer->lifecycle(true);
    }
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!m_launched || !m_inBackground) {
        return;
    }
    m_inBackground = false;
    if (InputObserver* observer = InputObserver::current()) {
        observer->lifecycle(false);
    }
    applicationWillEnterForeground();
}

void Application::setAnimationInterval(double seconds) {
    Director::sharedDirector()->setAnimationInterval(seconds);
}

double Application::getAnimationInterval() const {
    return Director::sharedDirector()->getAnimationInterval();
}

} // namespace pk
