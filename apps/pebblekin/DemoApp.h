#pragma once

#include "engine/app/Application.h"

namespace app {

// Stands in for the game until its screens exist: fixes the 640 x 960 show-all design and runs
// the engine demo scene.
class DemoApp : public pk::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace app
