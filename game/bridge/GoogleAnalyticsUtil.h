#pragma once

// Screen views for the analytics service.
class GoogleAnalyticsUtil {
public:
    static constexpr const char* kJavaClass = "jp/tk/zel/pebblekin/GrumboAndroid";

    static void sendView(const char* name);
};
