/*
 * Registers the script verbs that act on nodes, the edit box and the running screen. Each entry
 * pairs an optional check, run while the script is read, with a handler whose empty return means
 * success and whose other returns are the failure reason. Handlers look nodes up by path when they
 * run, so a step sees the scene as the steps before it left it. Verbs that press or type advance
 * the session by whole frames, while the expect verbs only look. press-tag and release share
 * g_fingerDown and must alternate.
 */
#include "engine/app/NodeVerbs.h"

#include "engine/app/ScriptSession.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/app/TagPath.h"
#include "engine/app/TextInput.h"
#include "engine/scene/Node.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

namespace pk {

namespace {

// Screens that wait for answers from real sockets: each frame also lets a little real time pass,
// so the answers can arrive while virtual time moves on at a bounded pace.
constexpr std::chrono::milliseconds kRealTimePerFrame{2};

// Runs frames until `done` holds, at most `seconds` of virtual time; true when it held.
bool runUntil(ScriptSession& session, double seconds, const std::function<bool()>& done) {
    // done is tested before each frame and once more after the last: 3 frames make up to 4 tests
    // and 3 steps. With 0 frames it is tested once and nothing runs.
    const std::int64_t frames = ScriptSession::framesFor(seconds);
    for (std::int64_t i = 0; !done(); ++i) {
        if (i >= frames) {
            return false;
        }
        session.step();
        std::this_thread::sleep_for(kRealTimePerFrame);
    }
    return true;
}

// Rejects a malformed path when the script is read; whether a node is there can only be known when
// the step runs.
std::string checkPath(const ScriptStep& step) {
    TagPath path;
    return TagPath::parse(step.word(0), path)
               ? ""
               : ScriptVerbs::quoted(step.word(0)) + " is not a tag path such as 63/50";
}

// Ignores the parse result because checkPath has already accepted the same word, so a verb that
// uses this must be registered with checkPath.
TagPath pathOf(const ScriptStep& step) {
    TagPath path;
    TagPath::parse(step.word(0), path);
    return path;
}

// The point is worked out once, so the finger lifts where it went down even if the node moves in
// between.
std::string press(ScriptSession& session, const ScriptStep& step, double seconds) {
    Point at;
    if (std::string reason = pathOf(step).pressable(at); !reason.empty()) {
        return reason;
    }
    session.touchBegan(at);
    session.runFor(seconds);
    // A tap still needs a frame with the finger down, so the scene can react before the lift.
    // ScriptRecorder counts 2 frames for a tap: this one and the one after the lift.
    if (seconds <= 0) {
        session.step();
    }
    session.touchEnded(at);
    session.step();
    return "";
}

// Where press-tag put the finger down, until release lifts it.
std::optional<Point> g_fingerDown;

// Leaves the finger down when the step ends, so other steps can run before the lift. g_fingerDown
// is set only after the node proved pressable, so a refused press leaves nothing to release.
std::string pressDown(ScriptSession& session, const ScriptStep& step) {
    if (g_fingerDown) {
        return "a finger is already down (release it first)";
    }
    Point at;
    if (std::string reason = pathOf(step).pressable(at); !reason.empty()) {
        return reason;
    }
    session.touchBegan(at);
    session.step();
    g_fingerDown = at;
    return "";
}

// Lifts at the stored point and does not look for the node, which may have moved or gone since
// press-tag.
std::string release(ScriptSession& session) {
    if (!g_fingerDown) {
        return "no finger is down (press-tag puts one down)";
    }
    session.touchEnded(*g_fingerDown);
    g_fingerDown.reset();
    session.step();
    return "";
}

// A check on the node at the step's path: `state` describes it ("shown", "hidden", ...).
using NodeState = std::function<std::string(const Node* node)>;

// Builds a verb from a state function and the word it should return. A missing node yields "no
// node", which equals none of the expected words, so expect-hidden also fails when the path finds
// nothing. expected is kept as a bare pointer and must outlive the verb, as string literals do.
ScriptVerb nodeCheck(const char* usage, const char* expected, const NodeState& state) {
    return {usage, "w", checkPath, [expected, state](ScriptSession&, const ScriptStep& step) {
                TagPath path = pathOf(step);
                Node* node = path.find();
                std::string actual = node ? state(node) : "no node";
                return actual == expected ? std::string()
                                          : "expected " + path.text() + " " + expected + ", got " + actual;
            }};
}

std::string shownState(const Node* node) {
    return TagPath::isShown(node) ? "shown" : "hidden";
}

std::string enabledState(const Node* node) {
    return TagPath::isEnabled(node) ? "enabled" : "disabled";
}

// A false result from input is reported without running a frame. Otherwise one frame passes, so
// the scene sees the change before the next step.
std::string typeInto(ScriptSession& session, const std::function<bool()>& input) {
    if (!input()) {
        return "no edit box is being edited";
    }
    session.step();
    return "";
}

} // namespace

// The second field of each entry holds one letter per argument in the usage, so the two must
// change together.
void NodeVerbs::addTo(ScriptVerbs& verbs) {
    verbs.add("tap-tag", {"tap-tag PATH", "w", checkPath, [](ScriptSession& session, const ScriptStep& step) {
                              return press(session, step, 0);
                          }});
    verbs.add("hold-tag",
              {"hold-tag PATH S", "wd", checkPath, [](ScriptSession& session, const ScriptStep& step) {
                   return press(session, step, step.number(1));
               }});
    verbs.add("press-tag", {"press-tag PATH", "w", checkPath, pressDown});
    verbs.add("release", {"release", "", nullptr,
                          [](ScriptSession& session, const ScriptStep&) { return release(session); }});
    verbs.add("type", {"type TEXT", "w", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                           return typeInto(session, [&] { return TextInput::commit(step.word(0)); });
                       }});
    verbs.add("key", {"key return|backspace|escape", "w",
                      [](const ScriptStep& step) {
                          const std::string& key = step.word(0);
                          return key == "return" || key == "backspace" || key == "escape"
                                     ? ""
                                     : ScriptVerbs::quoted(key) + " is not return, backspace or escape";
                      },
                      [](ScriptSession& session, const ScriptStep& step) {
                          const std::string& name = step.word(0);
                          // The check above lets through just three names, so the last branch can
                          // only mean backspace.
                          TextInput::Key key = name == "return"   ? TextInput::Key::Return
                                               : name == "escape" ? TextInput::Key::Escape
                                                                  : TextInput::Key::Backspace;
                          return typeInto(session, [key] { return TextInput::key(key); });
                      }});
    verbs.add("expect-tag", nodeCheck("expect-tag PATH", "shown", shownState));
    verbs.add("expect-hidden", nodeCheck("expect-hidden PATH", "hidden", shownState));
    verbs.add("expect-enabled", nodeCheck("expect-enabled PATH", "enabled", enabledState));
    verbs.add("expect-disabled", nodeCheck("expect-disabled PATH", "disabled", enabledState));
    // Tells three failures apart: no node, a node that textOf gets nothing from, and a different
    // text, which is quoted in the message.
    verbs.add("expect-text",
              {"expect-text PATH TEXT", "ww", checkPath, [](ScriptSession&, const ScriptStep& step) {
                   TagPath path = pathOf(step);
                   Node* node = path.find();
                   std::string text;
                   bool hasText = node && TagPath::textOf(node, text);
                   if (hasText && text == step.word(1)) {
                       return std::string();
                   }
                   std::string actual = !node      ? "no node"
                                        : !hasText ? "a node without text"
                                                   : ScriptVerbs::quoted(text);
                   return "expected " + path.text() + " to read " + ScriptVerbs::quoted(step.word(1)) +
                          ", got " + actual;
               }});
    verbs.add(
        "expect-within",
        {"expect-within PATH X1 Y1 X2 Y2", "wnnnn", checkPath, [](ScriptSession&, const ScriptStep& step) {
             TagPath path = pathOf(step);
             Node* node = path.find();
             if (!node) {
                 return "expected " + path.text() + " within the box, got no node";
             }
             const Point at = TagPath::pressPoint(node);
             // Turns two corners into origin and size: 100 50 300 200 gives a box at 100 50, 200
             // wide and 150 high. X1 and Y1 must therefore be the smaller values.
             const Rect box(step.number(1), step.number(2), step.number(3) - step.number(1),
                            step.number(4) - step.number(2));
             if (box.containsPoint(at)) {
                 return std::string();
             }
             char where[64];
             std::snprintf(where, sizeof where, "%.1f %.1f", at.x, at.y);
             return "expected " + path.text() + " within the box, got its centre at " + where;
         }});
    verbs.add("expect-scene", {"expect-scene NAME", "w", nullptr, [](ScriptSession&, const ScriptStep& step) {
                                   std::string screen = TagPath::runningScreen();
                                   return screen == step.word(0)
                                              ? std::string()
                                              : "expected scene " + step.word(0) + ", got " +
                                                    (screen.empty() ? "no scene" : screen);
                               }});
    // NAME may list screens separated by "|": any of them ends the wait.
    verbs.add("wait-scene",
              {"wait-scene NAME S", "wd", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                   // The bars on both ends make a name match whole: in "|Menu|GameOver|" a search
                   // for "|Game|" finds nothing.
                   const std::string names = "|" + step.word(0) + "|";
                   auto running = [&] {
                       const std::string screen = TagPath::runningScreen();
                       return !screen.empty() && names.find("|" + screen + "|") != std::string::npos;
                   };
                   if (runUntil(session, step.number(1), running)) {
                       return std::string();
                   }
                   std::string screen = TagPath::runningScreen();
                   return "expected scene " + step.word(0) + " within " + step.word(1) + " s, got " +
                          (screen.empty() ? "no scene" : screen);
               }});
    verbs.add("wait-tag",
              {"wait-tag PATH S", "wd", checkPath, [](ScriptSession& session, const ScriptStep& step) {
                   TagPath path = pathOf(step);
                   // Looks the path up again on each test, since the node may be created, replaced
                   // or removed while frames run.
                   if (runUntil(session, step.number(1), [&] {
                           Node* node = path.find();
                           return node && TagPath::isShown(node);
                       })) {
                       return std::string();
                   }
                   return "expected " + path.text() + " shown within " + step.word(1) + " s";
               }});
}

} // namespace pk
