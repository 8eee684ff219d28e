#pragma once

#include "engine/Forward.h"
#include "engine/scene/Layer.h"

class ScreenFactory;

// The first scene of a launch: the launch picture and the build label, then the update screen.
class SplashScene : public pk::Layer {
public:
    static constexpr const char* kPicture = "Default.png";
    static constexpr const char* kBuildLabel = "v18";
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr float kFontSize = 18;
    static constexpr float kLabelHeightShare = 0.05f;
    static constexpr float kSeconds = 3.0f;

    static pk::Scene* scene();
    static SplashScene* create();
    bool init() override;

    void transitionToUpdateLayer(float dt);

protected:
    SplashScene() = default;

private:
    friend class ScreenFactory;
};
