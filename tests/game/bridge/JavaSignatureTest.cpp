/*
 * Checks the parser for JNI method signatures and the test of an argument list against a parsed
 * one. A signature is parsed into argument types and a result, and accepts() then compares the
 * values by number and exact kind, so a bad call can be refused before it reaches the JVM.
 */
#include "game/bridge/JavaSignature.h"

#include <gtest/gtest.h>

namespace {

using Type = JavaSignature::Type;

TEST(JavaSignatureTest, ParsesTheTypesTheBridgesPass) {
    struct Case {
        const char* signature;
        std::vector<Type> arguments;
        Type result;
    };
    // Types follow one another without a separator, as in (JF)Z: a long and a float in, a boolean
    // out.
    const Case cases[] = {
        {"()V", {}, Type::Void},
        {"(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;)V",
         {Type::String, Type::String, Type::Int, Type::String, Type::String},
         Type::Void},
        {"(Z)V", {Type::Boolean}, Type::Void},
        {"(JF)Z", {Type::Long, Type::Float}, Type::Boolean},
        {"()Ljava/lang/String;", {}, Type::String},
        {"()Ljava/lang/Object;", {}, Type::Object},
    };
    for (const Case& c : cases) {
        auto parsed = JavaSignature::parse(c.signature);
        ASSERT_TRUE(parsed) << c.signature;
        EXPECT_EQ(parsed->arguments(), c.arguments) << c.signature;
        EXPECT_EQ(parsed->result(), c.result) << c.signature;
    }
    // These are cut short, carry extra characters, use void as an argument, lack the semicolon
    // after a class name, or name types the parser doesn't support, such as double, arrays and
    // List.
    for (const char* bad : {"", "V", "(", "()", "(V)V", "(I", "()VV", "(Ljava/lang/String)V", "(D)V", "([I)V",
                            "(Ljava/util/List;)V"}) {
        EXPECT_FALSE(JavaSignature::parse(bad)) << bad;
    }
}

TEST(JavaSignatureTest, ArgumentsMustFitInNumberAndKind) {
    auto s = JavaSignature::parse("(Ljava/lang/String;IZ)V");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->accepts({std::string("a"), std::int32_t{1}, true}));
    // A null pointer stands for a null Java string and fits a String argument.
    EXPECT_TRUE(s->accepts({nullptr, std::int32_t{1}, false}));
    EXPECT_FALSE(s->accepts({std::string("a"), std::int32_t{1}}));
    EXPECT_FALSE(s->accepts({std::string("a"), std::int64_t{1}, true}));
    EXPECT_FALSE(s->accepts({std::string("a"), std::int32_t{1}, std::int32_t{1}}));
    // The empty value is not a null string, so it fits no argument.
    EXPECT_FALSE(s->accepts({std::monostate{}, std::int32_t{1}, true}));
}

} // namespace
