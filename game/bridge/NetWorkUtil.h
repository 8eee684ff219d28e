#pragma once

class NetWorkUtil {
public:
    static constexpr const char* kJavaClass = "jp/tk/zel/pebblekin/GrumboAndroid";

    // True when a network connection is available; false when the host cannot tell.
    static bool isConnect();
};
