// The game with two more start screens, for the monkey's dead-end test: "strand-door" has a
// decoy button and a door (tag 1) into StrandLayer, which shows nothing to press, listens for no
// touch and runs no timer, so a player who goes in can never come out.
#include "apps/pebblekin/AppMain.h"
#include "apps/pebblekin/StartScreens.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/app/ScreenFactory.h"

namespace {

constexpr int kTagDoor = 1;
constexpr int kTagDecoy = 2;
constexpr int kTagMenu = 10;

class StrandLayer : public pk::Layer {
public:
    bool init() override {
        if (!pk::Layer::init()) {
            return false;
        }
        addChild(pk::LayerColor::create({40, 40, 40, 255}));
        return true;
    }
};

class StrandDoorLayer : public pk::Layer {
public:
    bool init() override {
        if (!pk::Layer::init()) {
            return false;
        }
        auto door = pk::MenuItem::create([](pk::Ref*) {
            pk::Director::sharedDirector()->replaceScene(ScreenFactory::scene<StrandLayer>(nullptr));
        });
        auto decoy = pk::MenuItem::create([](pk::Ref*) {});
        for (pk::MenuItem* item : {door, decoy}) {
            item->setContentSize({200, 100});
        }
        door->setPosition({320, 600});
        decoy->setPosition({320, 300});
        pk::Menu* menu = pk::Menu::create();
        menu->setPosition({0, 0});
        menu->addChild(door, 0, kTagDoor);
        menu->addChild(decoy, 0, kTagDecoy);
        addChild(menu, 0, kTagMenu);
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    app::StartScreens::add({"strand-door", "strand-door", 0, 0, [](const app::StartScreen::Args&) {
                                return ScreenFactory::scene<StrandDoorLayer>(nullptr);
                            }});
    return app::AppMain::run(argc, argv);
}
