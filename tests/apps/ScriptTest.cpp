/*
 * Checks the script language from text to effect: a script is parsed against a table of verbs,
 * then its steps are run on a fake session that logs each call it receives. The log is one string,
 * so a test compares the order of touches, frames, tilts, clock moves and shots in a single
 * equality. Parsing comes first and must succeed as a whole before there are steps to run; its
 * failures are compared by their full message, line number included. The later tests cover
 * quoting, stopping at a failing step, added verbs and loading from disk.
 */
#include "engine/app/Script.h"
#include "engine/app/ScriptSession.h"
#include "engine/app/ScriptVerbs.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace pk {
namespace {

// Writes what the steps do as one compact line per call; frames are counted in runs ("step*3").
class RecordingSession : public ScriptSession {
public:
    void step() override {
        // Only an unbroken run of frames is merged: with "step*2" last, substr(5) reads the 2 and
        // the entry becomes "step*3". Any other event in between makes the next frame start again
        // at "step*1", so the log still shows on which side of a touch each frame fell.
        if (!m_events.empty() && m_events.back().starts_with("step*")) {
            m_events.back() = "step*" + std::to_string(std::stoi(m_events.back().substr(5)) + 1);
        } else {
            m_events.push_back("step*1");
        }
    }
    void touchBegan(Point p) override { add("began", p); }
    void touchMoved(Point p) override { add("moved", p); }
    void touchEnded(Point p) override { add("ended", p); }
    void tilt(double x, double y, double z) override {
        // A stream drops trailing zeros, so 0.0 is logged as "0" and -0.3 as "-0.3";
        // std::to_string would give six decimals and break the expected texts.
        std::ostringstream s;
        s << "tilt " << x << " " << y << " " << z;
        m_events.push_back(s.str());
    }
    void moveClock(std::int64_t seconds) override { m_events.push_back("clock " + std::to_string(seconds)); }
    // A returned text is the step's error and an empty one means success. The one path under
    // /nowhere plays the failing write without touching the disk, and the call is logged before it
    // fails so that a test can see it was tried.
    std::string saveFrame(const std::string& path) override {
        m_events.push_back("shot " + path);
        return path == "/nowhere/x.png" ? "cannot write '/nowhere/x.png'" : "";
    }

    std::string events() const {
        std::string all;
        for (const std::string& e : m_events) {
            all += (all.empty() ? "" : ", ") + e;
        }
        return all;
    }

private:
    void add(const char* what, Point p) {
        std::ostringstream s;
        s << what << " " << p.x << " " << p.y;
        m_events.push_back(s.str());
    }
    std::vector<std::string> m_events;
};

// A case's test name: its first step's verb and its place in the table ("wait_1").
std::string caseName(const char* script, std::size_t index) {
    std::string verb;
    // GoogleTest accepts only letters, digits and underscores in these names, so "tap-tag" at
    // index 18 becomes "tap_tag_18". A script that opens with a newline has no verb here and gets
    // "blank". The cast matters for the byte-order mark case: isalnum is undefined for a negative
    // char. The index keeps names unique, since many cases share a verb.
    for (const char* c = script; *c && *c != ' ' && *c != '\n'; ++c) {
        verb += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return (verb.empty() ? "blank" : verb) + "_" + std::to_string(index);
}

struct RunCase {
    const char* script;
    const char* events;
};

class ScriptRunTest : public testing::TestWithParam<RunCase> {};

// The same verb table serves both calls. Parsing is asserted, not just expected, because a failed
// parse leaves no steps and the log comparison would then only mislead.
TEST_P(ScriptRunTest, StepsDriveTheSession) {
    ScriptVerbs verbs;
    Script script;
    std::string error;
    ASSERT_TRUE(script.parse(GetParam().script, verbs, error)) << error;
    RecordingSession session;
    ASSERT_TRUE(script.run(session, verbs, error)) << error;
    EXPECT_EQ(session.events(), GetParam().events);
}

// Durations become frames at 60 a second: 1.5 s is 90, 0.5 s is 30, and 0.001 s is 0.06 of a
// frame, which gives none. A tap keeps the finger down for one frame and runs one more after the
// release. The drag of 0.05 s has three frames, so each move covers a third of the way: (10, 20),
// (20, 40), (30, 60).
INSTANTIATE_TEST_SUITE_P(
    Verbs, ScriptRunTest,
    testing::Values(RunCase{"wait 1.5", "step*90"}, RunCase{"wait 0", ""}, RunCase{"wait 0.001", ""},
                    RunCase{"tap 320 480", "began 320 480, step*1, ended 320 480, step*1"},
                    RunCase{"hold 10.5 -20 0.5", "began 10.5 -20, step*30, ended 10.5 -20, step*1"},
                    // one move per frame, ending exactly on the end point
                    RunCase{"drag 0 0 30 60 0.05",
                            "began 0 0, step*1, moved 10 20, step*1, moved 20 40, step*1, "
                            "moved 30 60, ended 30 60, step*1"},
                    // a drag of no time still moves once
                    RunCase{"drag 0 0 5 5 0", "began 0 0, step*1, moved 5 5, ended 5 5, step*1"},
                    RunCase{"tilt 0.0 -0.3 -0.9", "tilt 0 -0.3 -0.9"},
                    RunCase{"clock +3600\nclock -60\nclock 5", "clock 3600, clock -60, clock 5"},
                    RunCase{"shot out/room.png", "shot out/room.png"},
                    // comments, blank lines, tabs, CR line ends and a byte-order mark
                    RunCase{"\xEF\xBB\xBF# setup\n\n  wait 0.05   # three frames\r\n\ttap 1 2#end\n",
                            "step*3, began 1 2, step*1, ended 1 2, step*1"}),
    [](const testing::TestParamInfo<RunCase>& info) { return caseName(info.param.script, info.index); });

struct BadCase {
    const char* script;
    const char* error;
};

class ScriptParseErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(ScriptParseErrorTest, BadLineNamesItsNumber) {
    ScriptVerbs verbs;
    Script script;
    std::string error;
    EXPECT_FALSE(script.parse(GetParam().script, verbs, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_TRUE(script.steps().empty());
}

// The cases sit on the edges of each rule: 86400.5 is just over the longest duration, 1 is just
// outside the half-open range of fractions, and 1e999 overflows a double and is refused as no
// number at all. The wording is part of the check, including whether the verb's usage follows in
// brackets.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParseErrorTest,
    testing::Values(
        BadCase{"wait 1\n# fine\njump 3", "script:3: unknown step 'jump'"},
        BadCase{"tap 320", "script:1: tap takes 2 arguments, got 1 (tap X Y)"},
        BadCase{"wait 1\nwait", "script:2: wait takes 1 argument, got 0 (wait S)"},
        BadCase{"tap 1 2 3", "script:1: tap takes 2 arguments, got 3 (tap X Y)"},
        BadCase{"\n\ntap x 2", "script:3: 'x' is not a number (tap X Y)"},
        BadCase{"tap 1 2px", "script:1: '2px' is not a number (tap X Y)"},
        BadCase{"wait -1", "script:1: negative duration '-1' (wait S)"},
        BadCase{"wait nan", "script:1: 'nan' is not a number (wait S)"},
        BadCase{"wait inf", "script:1: 'inf' is not a number (wait S)"},
        BadCase{"wait 1e999", "script:1: '1e999' is not a number (wait S)"},
        BadCase{"drag 0 0 1 1 -2", "script:1: negative duration '-2' (drag X1 Y1 X2 Y2 S)"},
        BadCase{"clock +1.5", "script:1: '+1.5' is not a whole number (clock +S|-S)"},
        BadCase{"clock +-5", "script:1: '+-5' is not a whole number (clock +S|-S)"},
        BadCase{"shot", "script:1: shot takes 1 argument, got 0 (shot FILE)"},
        BadCase{"TAP 1 2", "script:1: unknown step 'TAP'"},
        BadCase{"wait 86400.5", "script:1: duration '86400.5' is above the maximum of 86400 s (wait S)"},
        BadCase{"hold 1 1 2e17", "script:1: duration '2e17' is above the maximum of 86400 s (hold X Y S)"},
        BadCase{"type \"half", "script:1: unclosed quote"},
        BadCase{"tap-tag 63/", "script:1: '63/' is not a tag path such as 63/50"},
        BadCase{"hold-tag 6x 1", "script:1: '6x' is not a tag path such as 63/50"},
        BadCase{"key enter", "script:1: 'enter' is not return, backspace or escape"},
        BadCase{"random", "script:1: random takes at least 2 arguments, got 0 "
                          "(random fractions R... | random lrand N...)"},
        BadCase{"random dice 1", "script:1: 'dice' is not fractions or lrand"},
        BadCase{"random fractions 0.5 1", "script:1: '1' is not a fraction in [0, 1)"},
        BadCase{"random lrand 3 -1", "script:1: '-1' is not a whole number from 0 to 2147483647"},
        BadCase{"background now", "script:1: background takes 0 arguments, got 1 (background)"},
        // a long bad word is cut to 80 characters in the message
        BadCase{"tap 1 "
                "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                "script:1: 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' "
                "is not a number (tap X Y)"}),
    [](const testing::TestParamInfo<BadCase>& info) { return caseName(info.param.script, info.index); });

// A hash starts a comment only outside quotes. Inside them a backslash keeps the next quote or
// backslash as a plain character, and a pair of quotes with nothing between is still a word, an
// empty one. The vector is reused on purpose of comparison: each split replaces the words of the
// one before.
TEST(ScriptTest, QuotedWordsKeepSpacesAndHashes) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(Script::split(R"(expect-db "select coin from UserModel # x" 50 # a comment)", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"expect-db", "select coin from UserModel # x", "50"}));
    ASSERT_TRUE(Script::split(R"(type "say \"hi\" \\o/" "")", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"type", R"(say "hi" \o/)", ""}));
    ASSERT_TRUE(Script::split("type 格伦博", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"type", "格伦博"}));
}

// The two good lines before "fly" must leave no trace. Running the script after the failed parse
// succeeds because it has no steps, and the empty log shows that no tap or frame slipped through.
TEST(ScriptTest, NothingRunsWhenALaterLineIsBad) {
    ScriptVerbs verbs;
    Script script;
    std::string error;
    ASSERT_FALSE(script.parse("tap 1 1\nwait 1\nfly 2", verbs, error));
    RecordingSession session;
    EXPECT_TRUE(script.run(session, verbs, error));
    EXPECT_EQ(session.events(), "");
}

// 0.02 s is 1.2 frames, so one is run. The session's own error text comes back with the line of
// the step put in front, and the tap after it never reaches the log.
TEST(ScriptTest, FailingStepStopsTheRunWithItsLine) {
    ScriptVerbs verbs;
    Script script;
    std::string error;
    ASSERT_TRUE(script.parse("wait 0.02\nshot /nowhere/x.png\ntap 1 1", verbs, error));
    RecordingSession session;
    EXPECT_FALSE(script.run(session, verbs, error));
    EXPECT_EQ(error, "script:2: cannot write '/nowhere/x.png'");
    EXPECT_EQ(session.events(), "step*1, shot /nowhere/x.png");
}

TEST(ScriptTest, RegisteredVerbIsCheckedAndRun) {
    ScriptVerbs verbs;
    std::vector<std::string> answered;
    // A verb is its usage text, its argument kinds, an optional check and an action. The check
    // belongs to parsing: "purchase maybe" is refused there with the check's text, before any
    // session exists.
    verbs.add("purchase", {"purchase success|cancel", "w",
                           [](const ScriptStep& step) {
                               return step.word(0) == "success" || step.word(0) == "cancel"
                                          ? std::string()
                                          : "expected success or cancel";
                           },
                           [&](ScriptSession&, const ScriptStep& step) {
                               answered.push_back(step.word(0));
                               return std::string();
                           }});
    // With a null check only the argument kinds are tested. "ii" asks for two whole numbers, so
    // "answer 7" fails on its count and the message quotes the usage text.
    verbs.add("answer",
              {"answer TAG BUTTON", "ii", nullptr, [&](ScriptSession& session, const ScriptStep& step) {
                   session.step();
                   answered.push_back(std::to_string(step.integer(0)) + "/" +
                                      std::to_string(step.integer(1)));
                   return std::string();
               }});

    Script script;
    std::string error;
    EXPECT_FALSE(script.parse("purchase maybe", verbs, error));
    EXPECT_EQ(error, "script:1: expected success or cancel");
    EXPECT_FALSE(script.parse("wait 1\nanswer 7", verbs, error));
    EXPECT_EQ(error, "script:2: answer takes 2 arguments, got 1 (answer TAG BUTTON)");

    ASSERT_TRUE(script.parse("answer 7 1\npurchase cancel\npurchase success", verbs, error)) << error;
    RecordingSession session;
    ASSERT_TRUE(script.run(session, verbs, error)) << error;
    // Exactly three entries, in script order, also prove that the parses above ran no action.
    EXPECT_EQ(answered, (std::vector<std::string>{"7/1", "cancel", "success"}));

    // The built-ins stay beside the added verbs; a new verb replaces one of the same name.
    for (const char* name : {"answer", "clock", "drag", "hold", "purchase", "shot", "tap", "tilt", "wait"}) {
        EXPECT_NE(verbs.find(name), nullptr) << name;
    }
    // The built-in wait needs one argument, so a bare "wait" parses only if the replacement, which
    // takes none, is the one found.
    verbs.add("wait", {"wait", "", nullptr, [](ScriptSession&, const ScriptStep&) { return std::string(); }});
    EXPECT_TRUE(script.parse("wait", verbs, error)) << error;
}

TEST(ScriptTest, LoadReadsAFileAndReportsAMissingOne) {
    test::TempDir dir;
    ScriptVerbs verbs;
    Script script;
    std::string error;
    ASSERT_TRUE(script.load(dir.write("demo.txt", "wait 1\ntap 2 3\n"), verbs, error)) << error;
    ASSERT_EQ(script.steps().size(), 2u);
    // Lines count from 1 but arguments from 0, and the verb is not among them: number(1) of "tap 2
    // 3" is the 3.
    EXPECT_EQ(script.steps()[1].line, 2);
    EXPECT_EQ(script.steps()[1].number(1), 3.0);

    EXPECT_FALSE(script.load(dir.file("none.txt"), verbs, error));
    EXPECT_EQ(error, "script: cannot read '" + dir.file("none.txt") + "'");
    // On Linux a folder can be opened like a file and fails only when read, so checking the open
    // alone would take it for an empty script.
    dir.write("folder/demo.txt", "wait 1\n");
    EXPECT_FALSE(script.load(dir.file("folder"), verbs, error)) << "a folder is no script";
    EXPECT_EQ(error, "script: cannot read '" + dir.file("folder") + "'");
}

} // namespace
} // namespace pk
