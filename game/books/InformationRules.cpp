/*
 * Reads the app list from JSON and writes it out again as the information page's query. A failed
 * parse and an empty list stay apart, because the screen turns to its packaged copy only for the
 * first.
 */
#include "game/books/InformationRules.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/JsonReader.h"
#include "engine/io/UrlCoding.h"

std::optional<InformationRules::AppList> InformationRules::parseAppList(std::string_view text,
                                                                        const std::string& source) {
    pk::Dictionary* root = pk::JsonReader::dictionaryWithString(text, source);
    if (!root) {
        return std::nullopt;
    }
    AppList apps;
    pk::Array* data = root->arrayForKey("data");
    // A missing "data" array ends the loop before its first round.
    for (std::size_t i = 0; data && i < data->count(); ++i) {
        pk::Dictionary* entry = data->dictionaryAtIndex(i);
        pk::String* appKey = entry ? entry->stringForKey("appkey") : nullptr;
        pk::String* packageKey = entry ? entry->stringForKey("packagekey") : nullptr;
        // An incomplete entry is skipped without spoiling the rest, and file order is kept.
        if (appKey && packageKey) {
            apps.push_back({appKey->value(), packageKey->value()});
        }
    }
    return apps;
}

std::string InformationRules::informationUrl(const std::string& page, const AppList* apps,
                                             const Installed& installed) {
    std::string url = page;
    if (!apps) {
        return url;
    }
    for (std::size_t i = 0; i < apps->size(); ++i) {
        const App& app = (*apps)[i];
        url += pk::UrlCoding::encode(app.appKey);
        // Without a lookup function each app is reported as not installed.
        url += installed && installed(app.packageKey) ? "=1" : "=0";
        // Two apps, a installed and b not, give "a=1&b=0" with no "&" at the end.
        if (i + 1 < apps->size()) {
            url += "&";
        }
    }
    return url;
}
