#pragma once

#include "engine/scene/Scene.h"
#include "game/bridge/GoogleAnalyticsUtil.h"

#include <utility>

// The two class-wide makers every screen has, written once. A screen keeps its constructor
// private and names ScreenFactory a friend:
//   static MainLayer* create(int entry) { return ScreenFactory::create<MainLayer>(entry); }
//   static pk::Scene* scene(int entry) { return ScreenFactory::scene<MainLayer>("MainLayer", entry); }
class ScreenFactory {
public:
    // A new T, set up with init(args...) and autoreleased; null (and nothing left over) when
    // init fails.
    template <class T, class... Args> static T* create(Args&&... args) {
        T* node = new T();
        if (!node->init(std::forward<Args>(args)...)) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }

    // A scene holding a new T; `viewName` (the screen's class name) is reported to analytics,
    // unless null for the screens that report nothing. Null when the screen cannot be made.
    template <class T, class... Args> static pk::Scene* scene(const char* viewName, Args&&... args) {
        T* layer = create<T>(std::forward<Args>(args)...);
        if (!layer) {
            return nullptr;
        }
        pk::Scene* scene = pk::Scene::create();
        scene->addChild(layer);
        if (viewName) {
            GoogleAnalyticsUtil::sendView(viewName);
        }
        return scene;
    }
};
