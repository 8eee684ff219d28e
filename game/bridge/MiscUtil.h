#pragma once

#include "game/bridge/MiscUtilDelegate.h"

#include <string>

class MiscUtil {
public:
    static constexpr const char* kJavaClass = "jp/tk/zel/pebblekin/GrumboAndroid";

    // The installed build's version name; "" when the host cannot tell.
    static std::string getApplicationVersion();

    // The decimal form of `value` with "," between groups of three digits from the right
    // (1234567 -> "1,234,567"); negative values keep their "-" in front ("-1,000"). The buffer
    // must hold 16 bytes; the text is terminated.
    static void intToCommaSeparateString(int value, char* out);
    static std::string intToCommaSeparateString(int value);

    // Not owned; the game registers none, so unzip reports are dropped.
    static void setUnzipDelegate(MiscUtilDelegate* delegate);
    static void unzipOnSuccess(const char* path);
};
