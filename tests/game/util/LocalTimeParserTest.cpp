/*
 * Checks that local time text becomes seconds since 1970, and that text off the fixed pattern
 * yields an empty optional. The result depends on the process time zone, so each test holds a
 * LocalZone while it formats and parses.
 */
#include "game/util/LocalTimeParser.h"

#include "game/util/DateTime.h"
#include "tests/game/util/LocalZone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(LocalTimeParserTest, ReadsBackWhatFormatWrote) {
    // Shanghai has no daylight saving; Berlin does, so summer and winter moments both come back.
    for (const char* zone : {"Asia/Shanghai", "Europe/Berlin", "UTC"}) {
        // Lives for one pass of the loop, so the old zone is back before the next is set.
        LocalZone local(zone);
        // Moments past the 32-bit range (2038 and 2100, 1900) come back too.
        for (std::int64_t t :
             {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1391097600}, std::int64_t{1404165600},
              std::int64_t{1419980399}, std::int64_t{2147483647}, std::int64_t{-2147483648},
              std::int64_t{2147483648}, std::int64_t{4102444800}, std::int64_t{-2208988800}}) {
            const std::string text = DateTime(t).format(LocalTimeParser::kPattern);
            EXPECT_EQ(LocalTimeParser::parse(text), std::optional<std::int64_t>(t)) << zone << " " << text;
        }
    }
}

TEST(LocalTimeParserTest, ReadsTheTextAsLocalTime) {
    LocalZone local("Asia/Shanghai");
    // Shanghai is eight hours ahead of UTC, so 08:00 there is second 0. An empty optional would
    // not equal 0.
    EXPECT_EQ(LocalTimeParser::parse("1970-01-01 08:00:00"), 0);
    EXPECT_EQ(LocalTimeParser::parse("2014-01-31 00:00:00"), 1391097600);
    EXPECT_EQ(LocalTimeParser::parse("2012-02-29 12:00:00"), 1330488000);
}

TEST(LocalTimeParserTest, AnythingButTheExactPatternGivesNothing) {
    LocalZone local("Asia/Shanghai");
    // Length alone is not enough: "2014-1-31 00:00:000" has the right 19 characters with its
    // separators misplaced. Well-formed dates must also exist, so February 29 fails in 2014 but
    // passes in 2012 above.
    for (const char* text :
         {"", "2014-01-31", "2014-01-31 00:00", "2014-01-31 00:00:00 ", " 2014-01-31 00:00:00",
          "2014/01/31 00:00:00", "2014-01-31T00:00:00", "2014-1-31 00:00:000", "20x4-01-31 00:00:00",
          "2014-01-31 0a:00:00", "-014-01-31 00:00:00", "2014-13-01 00:00:00", "2014-00-10 00:00:00",
          "2014-02-29 00:00:00", "2014-04-31 00:00:00", "2014-01-00 00:00:00", "2014-01-31 24:00:00",
          "2014-01-31 23:60:00", "2014-01-31 23:59:61"}) {
        EXPECT_EQ(LocalTimeParser::parse(text), std::nullopt) << "'" << text << "'";
    }
    // A text with a NUL inside is not the pattern either.
    EXPECT_EQ(LocalTimeParser::parse(std::string("2014-01-31 00:00\0000", 19)), std::nullopt);
}

} // namespace
