#pragma once

#include "engine/app/Application.h"

namespace app {

// The engine demo the app runs with --demo: fixes the 640 x 960 show-all design and runs the demo
// scene.
class DemoApp : public pk::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace app
