/*
 * Checks the value types that share the Value interface: how each reads as text, integer and flag,
 * and how the containers order, look up and keep their elements. Each test opens a pool for the
 * objects that create() hands out.
 */
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace pk {
namespace {

TEST(ValueTest, ConversionsTable) {
    AutoreleasePool pool;
    struct Case {
        Value* value;
        std::string text;
        long long integer;
        bool flag;
    };
    // The readings are independent: "true" is 0 as an integer but true as a flag, and "42abc"
    // counts up to its first letter.
    const Case cases[] = {
        {String::create("42abc"), "42abc", 42, true},
        {String::create("true"), "true", 0, true},
        {String::create(""), "", 0, false},
        {Integer::create(-7), "-7", -7, true},
        {Float::create(3.0), "3", 3, true},
        {Float::create(2.5), "2.5", 2, true},
        {Bool::create(false), "false", 0, false},
        {Array::create(), "", 0, false},
        // Readings outside the integer range stop at its ends; NaN has no reading.
        {Float::create(1e300), "1.0000000000000001e+300", LLONG_MAX, true},
        {Float::create(-HUGE_VAL), "-inf", LLONG_MIN, true},
        {Float::create(NAN), "nan", 0, true},
        {String::create("99999999999999999999"), "99999999999999999999", LLONG_MAX, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value->asString(), c.text);
        EXPECT_EQ(c.value->asInteger(), c.integer) << c.text;
        EXPECT_EQ(c.value->asBool(), c.flag) << c.text;
    }
}

TEST(ValueTest, DictionaryKeepsByteOrderAndTypedViews) {
    AutoreleasePool pool;
    Dictionary* d = Dictionary::create();
    d->setObject(String::create("nine"), "9");
    d->setObject(String::create("ten"), "10");
    d->setObject(Array::create(), "list");
    // Keys sort as text and not as numbers: "10" comes before "9" because '1' is less than '9'.
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"10", "9", "list"}));
    EXPECT_NE(d->arrayForKey("list"), nullptr);
    EXPECT_EQ(d->stringForKey("list"), nullptr);
    EXPECT_EQ(d->intValue("missing", 5), 5);
    // Setting null removes the key, which takes the count from three to two.
    d->setObject(nullptr, "9");
    EXPECT_EQ(d->count(), 2u);
}

TEST(ValueTest, ContainersKeepValuesAlivePastThePool) {
    Array* a;
    {
        AutoreleasePool pool;
        a = Array::create();
        // The array needs its own reference to outlive the pool; the string in it is kept by the
        // array alone.
        a->retain();
        a->addObject(String::create("x"));
    }
    ASSERT_NE(a->stringAtIndex(0), nullptr);
    EXPECT_EQ(a->stringAtIndex(0)->value(), "x");
    EXPECT_EQ(a->objectAtIndex(1), nullptr);
    a->release();
}

} // namespace
} // namespace pk
