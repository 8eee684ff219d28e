#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the information and inquiry pages live and how the information page is told which of the
// advertised apps are installed. Pure: the screens fetch and open, these only build text.
class InformationRules {
public:
    struct App {
        // The query parameter that names the app on the page.
        std::string appKey;
        // Its Android package name.
        std::string packageKey;
    };
    using AppList = std::vector<App>;
    using Installed = std::function<bool(const std::string& packageName)>;

    static constexpr const char* kAppListDebugPath =
        "/zel-tarvik/application/develop/grumbo_android/information/notify/information_app_data.json";
    static constexpr const char* kAppListReleasePath =
        "/zel-tarvik/application/grumbo_android/information/notify/information_app_data.json";
    // The copy packaged with the resources.
    static constexpr const char* kAppListResource = "information_app_data_grumbo_android.json";
    static constexpr const char* kInformationDebugPath =
        "/zel-tarvik/application/develop/grumbo_android/information/information_jp.html?";
    static constexpr const char* kInformationReleasePath =
        "/zel-tarvik/application/grumbo_android/information/information_jp.html?";
    static constexpr const char* kInquiryDebugPath =
        "/zel-tarvik/application/develop/grumbo_android/inquiry/inquiry_jp.html";
    static constexpr const char* kInquiryReleasePath =
        "/zel-tarvik/application/grumbo_android/inquiry/inquiry_jp.html";

    static const char* appListPath(bool debug) { return debug ? kAppListDebugPath : kAppListReleasePath; }
    static const char* informationPath(bool debug) {
        return debug ? kInformationDebugPath : kInformationReleasePath;
    }
    static const char* inquiryPath(bool debug) { return debug ? kInquiryDebugPath : kInquiryReleasePath; }

    // The apps of a list file: nothing when the text is not a JSON object. Entries of "data" that
    // are not objects with string "appkey" and "packagekey" are left out; an object without a
    // "data" array is a list of no apps.
    static std::optional<AppList> parseAppList(std::string_view text, const std::string& source);

    // `page` (ending in "?") followed by "key=1" or "key=0" for each app, joined by "&". Keys come
    // from a downloaded file, so they are percent-encoded and cannot add parameters of their own.
    static std::string informationUrl(const std::string& page, const AppList* apps,
                                      const Installed& installed);
};
