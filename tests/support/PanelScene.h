#pragma once

// A running scene with a desktop host as the bridges' host, for the tests of the host's panels:
// a screen layer that counts the touches reaching it under a panel, and a panel's labels and
// buttons found by tag. Header-only: the including test links pebblekin_host.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "host/DesktopHost.h"
#include "support/TouchScene.h"

#include <gtest/gtest.h>

#include <string>

namespace pk::test {

class PanelScene : public TouchScene {
protected:
    // A screen's own touch layer at a modal layer's priority, which a panel must cover.
    class ScreenLayer : public Layer {
    public:
        static ScreenLayer* create() {
            auto* layer = new ScreenLayer();
            layer->init();
            layer->setTouchPriority(-132);
            layer->setTouchEnabled(true);
            layer->autorelease();
            return layer;
        }
        bool touchBegan(Touch*) override {
            ++touches;
            return true;
        }
        int touches = 0;
    };

    void SetUp() override {
        TouchScene::SetUp();
        HostBridge::setHost(&host);
    }
    // A test drops its panels before this runs.
    void TearDown() override {
        HostBridge::setHost(nullptr);
        TouchScene::TearDown();
    }

    // The text of the label tagged `tag` below `panel`.
    static std::string textIn(const Node* panel, int tag) {
        const auto* label = panel ? dynamic_cast<const Label*>(panel->findDescendantByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // A tap on the centre of the node tagged `tag` below `panel`.
    static void pressIn(const Node* panel, int tag) {
        Node* item = panel ? panel->findDescendantByTag(tag) : nullptr;
        ASSERT_NE(item, nullptr) << tag;
        const Size size = item->getContentSize();
        tap(item->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    host::DesktopHost host;
};

} // namespace pk::test
