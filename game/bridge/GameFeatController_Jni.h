#pragma once

// The GameFeat advert offer wall.
class GameFeatController_Jni {
public:
    static constexpr const char* kJavaClass = "com/android/util/aditional/GameFeatController";

    static void showOfferWallGameFeat();
};
