/*
 * Checks both forms of the digit-grouping conversion: one returns text for a table of values,
 * negatives and both int limits included, and one writes into a caller's buffer.
 */
#include "game/bridge/MiscUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

TEST(MiscUtilTest, CommaSeparatedDigits) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {-5, "-5"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-123456, "-123,456"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(MiscUtil::intToCommaSeparateString(value), expected) << value;
    }
}

TEST(MiscUtilTest, BufferFormIsTerminatedEvenWhenNotZeroFilled) {
    char buffer[256];
    // Filling with 'x' leaves no zero byte behind, so both comparisons hold only if each call
    // writes its own terminator.
    std::memset(buffer, 'x', sizeof buffer);
    MiscUtil::intToCommaSeparateString(1234, buffer);
    EXPECT_STREQ(buffer, "1,234");
    MiscUtil::intToCommaSeparateString(5, buffer);
    EXPECT_STREQ(buffer, "5");
}

} // namespace
