#include "apps/pebblekin/DemoApp.h"

#include "apps/pebblekin/DemoLayer.h"
#include "engine/scene/Director.h"

namespace app {

bool DemoApp::applicationDidFinishLaunching() {
    pk::Director* director = pk::Director::sharedDirector();
    director->setDesignResolutionSize(640, 960, pk::ResolutionPolicy::ShowAll);
    director->setDisplayStats(false);
    director->runWithScene(DemoLayer::scene());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    pk::Director::sharedDirector()->stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    pk::Director::sharedDirector()->startAnimation();
}

} // namespace app
