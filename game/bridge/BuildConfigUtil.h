#pragma once

// The app build's flavour and the screen's sleep mode.
class BuildConfigUtil {
public:
    static constexpr const char* kJavaClass = "jp/tk/zel/pebblekin/GrumboAndroid";

    // True in debug builds, asked at every call; false when the host cannot tell.
    static bool isDebug();
    // True keeps the screen from sleeping, false allows it again.
    static void setNotAutoSleepMode(bool on);
};
