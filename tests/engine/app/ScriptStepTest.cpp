/*
 * Checks how a step's text arguments are read as numbers, integers and words.
 */
#include "engine/app/ScriptStep.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(ScriptStepTest, ArgumentsReadTypedAndMissingOnesReadEmpty) {
    ScriptStep step{3, "move", {"12.5", "-7", "left", "x1"}};
    EXPECT_EQ(step.number(0), 12.5);
    EXPECT_EQ(step.integer(1), -7);
    EXPECT_EQ(step.word(2), "left");
    // Malformed or absent: 0 and "", never an exception.
    EXPECT_EQ(step.number(3), 0);
    // The whole word has to be an integer, so "12.5" gives 0 and not 12.
    EXPECT_EQ(step.integer(0), 0);
    EXPECT_EQ(step.word(4), "");
    EXPECT_EQ(step.number(9), 0);
    EXPECT_EQ(step.integer(9), 0);
}

} // namespace
} // namespace pk
