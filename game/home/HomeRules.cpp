/*
 * Stateless decisions for the title screen: each answer is worked out from the arguments alone, so
 * the caller reads the clock, formats the date text, draws the random fraction and fetches the
 * bytes.
 */
#include "game/home/HomeRules.h"

#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/io/JsonReader.h"
#include "engine/io/UrlCoding.h"

#include <algorithm>
#include <cstdio>

int HomeRules::backgroundCount(int level) {
    if (level <= 7) {
        return 2;
    }
    if (level <= 13) {
        return 6;
    }
    if (level <= 21) {
        return 7;
    }
    if (level <= 26) {
        return 8;
    }
    return 9;
}

std::string HomeRules::backgroundName(int level, float fraction) {
    const int count = backgroundCount(level);
    // The cast drops the fraction part: level 5 has 2 images, so 0.6 gives trunc(1.2) + 1 = 2. The
    // clamp keeps a fraction of 1.0 from naming image 3.
    const int k = std::clamp(static_cast<int>(fraction * static_cast<float>(count)) + 1, 1, count);
    char name[32];
    std::snprintf(name, sizeof name, "top_back%02d_1.jpg", k);
    return name;
}

bool HomeRules::opensLoginBonus(std::int64_t lastLoginDate, std::int64_t now) {
    const std::int64_t since = lastLoginDate > now ? 0 : now - lastLoginDate;
    return since >= kLoginBonusSeconds;
}

bool HomeRules::noticeDue(int tutorial, const std::string& today, const std::string& lastPopDate) {
    return tutorial >= kNoticeTutorial && today != lastPopDate;
}

bool HomeRules::isCharacterData(std::string_view body) {
    pk::RefPtr<pk::Dictionary> root(pk::JsonReader::dictionaryWithString(body, "character data"));
    if (!root) {
        return false;
    }
    pk::Value* speak = root->objectForKey("gruSpeak");
    pk::Value* luck = root->objectForKey("LuckWord");
    if (speak && speak->type() != pk::Value::Type::Array) {
        return false;
    }
    if (luck && luck->type() != pk::Value::Type::Dictionary) {
        return false;
    }
    // Other keys do not matter, but an object with neither of these two is refused, so it cannot
    // replace a useful copy.
    return speak || luck;
}

bool HomeRules::isPng(std::string_view body) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // substr shortens itself to a body under 8 bytes, so an empty or cut download compares unequal
    // instead of reading past its end.
    return body.substr(0, kSignature.size()) == kSignature;
}

bool HomeRules::isWebAddress(const std::string& url) {
    return pk::UrlCoding::isHttpUrl(url);
}
