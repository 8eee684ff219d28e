#include "apps/pebblekin/DemoLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace app {

pk::Scene* DemoLayer::scene() {
    pk::Scene* scene = pk::Scene::create();
    scene->addChild(DemoLayer::create(), 0, kTagLayer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    addChild(pk::LayerColor::create({40, 90, 140, 255}), -1, kTagBackground);
    return true;
}

void DemoLayer::itemTapped() {
    ++m_taps;
    pk::Log::info("demo: menu item tapped (" + std::to_string(m_taps) + ")");
}

} // namespace app
