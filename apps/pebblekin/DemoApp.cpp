/*
 * Starts the demo scene at launch, stops the director's animation in the background, and on return
 * restarts it and lets the demo layer count the return.
 */
#include "apps/pebblekin/DemoApp.h"

#include "apps/pebblekin/DemoLayer.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace app {

bool DemoApp::applicationDidFinishLaunching() {
    pk::Director* director = pk::Director::sharedDirector();
    director->setDesignResolutionSize(640, 960, pk::ResolutionPolicy::ShowAll);
    director->setDisplayStats(false);
    // The demo's one sound; everything else it draws in code.
    pk::FileUtils::sharedFileUtils()->setSearchPaths({"sound/SE"});
    director->runWithScene(DemoLayer::scene());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    pk::Director::sharedDirector()->stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    pk::Director* director = pk::Director::sharedDirector();
    director->startAnimation();
    if (pk::Scene* scene = director->getRunningScene()) {
        // DemoLayer::scene() put the layer under this tag; when another scene is running, the cast
        // gives null and nothing is greeted.
        if (auto* layer = dynamic_cast<DemoLayer*>(scene->getChildByTag(DemoLayer::kTagLayer))) {
            layer->welcomeBack();
        }
    }
}

} // namespace app
