/*
 * Pins which addresses may be handed to the system to open: http, https and market, each followed
 * by "//".
 */
#include "game/bridge/IntentUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IntentUtilTest, OnlyWebAndStoreAddressesMayBeOpened) {
    // The scheme matches in any letter case, as HTTPS shows. A bare "https:", a missing "//", a
    // space or a line break inside the address is refused.
    const std::pair<std::string, bool> cases[] = {
        {"https://store.test/grumbo", true},
        {"http://maker.test/page?a=1", true},
        {"HTTPS://store.test/", true},
        {"market://details?id=jp.tk.zel.grumbo", true},
        {"market:details", false},
        {"file:///data/data/jp.tk.zel/databases/game.db", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"javascript:alert(1)", false},
        {"content://contacts/people/1", false},
        {"jp.tk.zel.sample", false},
        {"https:", false},
        {"https:store.test", false},
        {"https://store.test/a b", false},
        {"https://store.test/\nfile:///x", false},
        {"", false},
    };
    for (const auto& [address, allowed] : cases) {
        EXPECT_EQ(IntentUtil::isWebOrStoreAddress(address), allowed) << address;
    }
}

} // namespace
