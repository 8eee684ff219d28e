/*
 * Plays the game at random for a given time. Each turn of the loop makes one line of script from
 * what the screen and the host offer at that moment, runs it in the session and lets the checks
 * judge the outcome. What was pressed and what was last on show are remembered between turns and
 * steer the choice towards new things. Steps that ran are kept in order as script lines, and play
 * ends at the time limit or at the first failure.
 */
#include "apps/pebblekin/Monkey.h"

#include "apps/pebblekin/MonkeyChecks.h"
#include "engine/app/NodeHit.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/app/TagPath.h"
#include "engine/input/Accelerometer.h"
#include "engine/scene/Director.h"
#include "engine/ui/EditBox.h"
#include "host/DesktopHost.h"

#include <cstdio>
#include <utility>

namespace app {

namespace {

// Names a player might give Grumbo, some of them awkward.
const char* const kTexts[] = {"格伦博", "老爷爷", "abc", "一二三四五六七八九十", "😀", " "};
// Indexed by the value of the host's pending request, so the order here must match that enum's.
const char* const kSocialRequests[] = {"facebook-login", "facebook-send", "facebook-friends", "twitter-login",
                                       "twitter-send"};
const char* const kSocialOutcomes[] = {"success", "failure", "cancel"};
const char* const kWebButtons[] = {"home", "play", "download", "error"};

// How much more often something not yet pressed is chosen.
constexpr double kUnpressedWeight = 8;

std::string num(double value) {
    return pk::ScriptRecorder::number(value);
}

} // namespace

Monkey::Monkey(std::uint64_t seed, pk::ScriptSession& session, const pk::ScriptVerbs& verbs,
               host::DesktopHost& host, MonkeyChecks& checks)
    : m_random(seed), m_session(session), m_verbs(verbs), m_host(host), m_checks(checks) {}

double Monkey::uniform(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(m_random);
}

// Draws an index with a chance in proportion to its weight: {3, 1, 1} gives 0 three times in five.
// A weight of 0 is never drawn, which is how chooseStep() rules out what the screen cannot offer.
std::size_t Monkey::pick(const std::vector<double>& weights) {
    return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(m_random);
}

// Open requests of the host come first, then an edit box being edited, then the screen itself.
// Each of these draws can fail, so even with a purchase waiting three steps in ten go on to the
// later choices.
std::string Monkey::chooseStep() {
    const std::string screen = pk::TagPath::runningScreen();
    // The host's requests wait for an answer the way the phone's own screens would.
    if (!m_host.pendingPurchases().empty() && uniform(0, 1) < 0.7) {
        return uniform(0, 1) < 0.6 ? "purchase success" : "purchase cancel";
    }
    if (auto social = m_host.pendingSocial(); !social.empty() && uniform(0, 1) < 0.7) {
        return std::string("social ") + kSocialRequests[static_cast<int>(social.front())] + " " +
               kSocialOutcomes[pick({3, 1, 1})];
    }
    if (m_host.webViewUrl() && uniform(0, 1) < 0.5) {
        return std::string("web ") + kWebButtons[pick({4, 1, 1, 1})];
    }
    // While a box is edited, about 36 steps in 100 type, 19 press return and 5 backspace; the
    // other 40 fall through to the screen.
    if (pk::EditBox::getEditing() && uniform(0, 1) < 0.6) {
        return uniform(0, 1) < 0.6 ? "type " + pk::ScriptRecorder::quote(kTexts[pick({4, 2, 1, 1, 1, 1})])
                                   : (uniform(0, 1) < 0.8 ? "key return" : "key backspace");
    }
    const bool tilting = pk::Director::sharedDirector()->getAccelerometer()->isEnabled();
    std::vector<pk::NodeHit::Target> targets = pk::NodeHit::targets();
    std::set<std::string> shown;
    for (const pk::NodeHit::Target& target : targets) {
        shown.insert(screen + ":" + target.path);
    }
    // Swaps in the new set and keeps the old one for the weights below. Steps that returned
    // earlier leave the set alone, so "before" means the last time the choice got this far.
    const std::set<std::string> shownBefore = std::exchange(m_shownBefore, std::move(shown));
    // These point into `targets`, which must not change until the step is made.
    std::vector<const pk::NodeHit::Target*> pictures;
    for (const pk::NodeHit::Target& target : targets) {
        if (!target.control) {
            pictures.push_back(&target);
        }
    }
    // Kinds: press, long press, drag, tap anywhere, wait, tilt, clock, background, scrub a picture.
    std::vector<double> kinds = {
        targets.empty() ? 0.0 : 60.0, targets.empty() ? 0.0 : 3.0, 4, 4, 8, tilting ? 30.0 : 0.0, 1.5, 1.5,
        pictures.empty() ? 0.0 : 8.0};
    // With everything on offer the weights add up to 120, so tilting gets a quarter of the steps.
    // The five kinds that are always possible add up to 19, so there is something to draw even on
    // an empty screen.
    switch (pick(kinds)) {
    case 0:
    case 1: {
        std::vector<double> weights;
        for (const pk::NodeHit::Target& target : targets) {
            // A control never pressed weighs 2 * 8 = 16, against 1 for a picture already pressed.
            double weight = target.control ? 2 : 1;
            const std::string key = screen + ":" + target.path;
            // What has just come up (a menu opened by the last press) draws the eye as much as
            // what was never pressed: a tutorial's chain of menus gets followed in a room strewn
            // with trash too.
            if (!m_pressed.count(key) || (target.control && !shownBefore.count(key))) {
                weight *= kUnpressedWeight;
            }
            weights.push_back(weight);
        }
        const pk::NodeHit::Target& target = targets[pick(weights)];
        m_pressed.insert(screen + ":" + target.path);
        return kinds[1] > 0 && uniform(0, 1) < 0.05 ? "hold-tag " + target.path + " 2.5"
                                                    : "tap-tag " + target.path;
    }
    case 2:
        return "drag-path " + num(uniform(0.2, 1.0)) + " " + num(uniform(20, 620)) + " " +
               num(uniform(20, 940)) + " " + num(uniform(20, 620)) + " " + num(uniform(20, 940)) + " " +
               num(uniform(20, 620)) + " " + num(uniform(20, 940));
    case 3:
        return "tap " + num(uniform(5, 635)) + " " + num(uniform(5, 955));
    case 4:
        return "wait " + num(uniform(0.2, 4));
    case 5:
        return "tilt " + num(uniform(-0.7, 0.7)) + " " + num(uniform(-0.3, 0.3)) + " -0.9";
    case 6: {
        // Mostly forward (a new day, a grown plant, hearts refilled), sometimes back.
        static const std::int64_t kMoves[] = {60, 1800, 3600, 6 * 3600, 86400, -3600, -86400};
        std::int64_t move = kMoves[pick({3, 3, 3, 2, 3, 1, 1})];
        // A negative number brings its own sign, so only forward moves need one added: "clock
        // +3600", "clock -3600".
        return std::string("clock ") + (move > 0 ? "+" : "") + std::to_string(move);
    }
    case 7:
        return "background";
    default: {
        // Back and forth over a character (a scrub in the bath, a sweep over trash).
        pk::Rect box = pk::NodeHit::worldBox(pictures[pick(std::vector<double>(pictures.size(), 1.0))]->node);
        // The six points stay within the middle 80% of the box: one 100 wide starting at x = 200
        // gets x from 210 to 290.
        std::string line = "drag-path " + num(uniform(0.8, 2.5));
        for (int i = 0; i < 6; ++i) {
            line += ' ';
            line += num(box.minX() + box.size.width * uniform(0.1, 0.9));
            line += ' ';
            line += num(box.minY() + box.size.height * uniform(0.1, 0.9));
        }
        return line;
    }
    }
}

// Also true when the screen has no targets. Only presses chosen by path count; a tap at a random
// place marks nothing.
bool Monkey::allPressed(const std::string& screen) const {
    for (const pk::NodeHit::Target& target : pk::NodeHit::targets()) {
        if (!m_pressed.count(screen + ":" + target.path)) {
            return false;
        }
    }
    return true;
}

// A line that does not parse is reported on stderr; one that parses but fails when run just gives
// false, and its error text is dropped.
bool Monkey::run(const std::string& line) {
    pk::Script script;
    std::string error;
    if (!script.parse(line, m_verbs, error)) {
        std::fprintf(stderr, "monkey: made a bad step '%s': %s\n", line.c_str(), error.c_str());
        return false;
    }
    return script.run(m_session, m_verbs, error);
}

Monkey::Summary Monkey::play(double seconds, const std::function<double()>& elapsed) {
    Summary summary;
    std::string lastScreen = pk::TagPath::runningScreen();
    summary.screens.insert(lastScreen);
    int sameScreen = 0;
    std::string lastProgress;
    while (elapsed() < seconds) {
        std::string line = chooseStep();
        if (!run(line)) {
            continue;
        }
        // Recorded only after it ran, so failed steps never enter the list.
        m_steps.push_back(line);
        if (line == "background") {
            // The phone comes back after a while.
            std::string back = "foreground";
            run(back);
            m_steps.push_back(back);
        }
        std::string screen = pk::TagPath::runningScreen();
        summary.screens.insert(screen);
        std::string failure = m_checks.afterStep(m_session, line);
        if (failure.empty() && !m_checks.somethingToPress()) {
            // The callback adds the waits made in there to the recorded steps; the screen may have
            // changed meanwhile, so it is read again.
            failure = m_checks.waitOutDeadEnd(m_session, [this] { m_steps.push_back("wait 1"); });
            screen = pk::TagPath::runningScreen();
            summary.screens.insert(screen);
        }
        // A hub the tutorial keeps the player in is not a trap while the player gets on in it.
        std::string progress = m_checks.progress();
        // A new screen or new progress restarts the count. Otherwise it grows only while nothing
        // is left unpressed, and a step that finds something unpressed leaves it as it is.
        if (screen != lastScreen || progress != lastProgress) {
            sameScreen = 0;
        } else if (allPressed(screen)) {
            ++sameScreen;
        }
        lastScreen = screen;
        lastProgress = progress;
        if (failure.empty() && sameScreen >= kStuckSteps) {
            failure = "stuck on " + screen + ": " + std::to_string(kStuckSteps) +
                      " steps after pressing everything without leaving it or getting on";
        }
        if (!failure.empty()) {
            summary.failure = failure;
            break;
        }
    }
    // Counts the "foreground" and "wait 1" lines too.
    summary.steps = m_steps.size();
    summary.seconds = elapsed();
    summary.distinctPressed = m_pressed.size();
    return summary;
}

std::string Monkey::printSummary(const Summary& summary) {
    std::string out = "monkey: seed " + std::to_string(summary.seed) + ", " + std::to_string(summary.steps) +
                      " steps, " + std::to_string(static_cast<long long>(summary.seconds)) + " s of play\n";
    out += "monkey: screens visited (" + std::to_string(summary.screens.size()) + "):";
    for (const std::string& screen : summary.screens) {
        out += " " + screen;
    }
    out += "\nmonkey: distinct nodes pressed: " + std::to_string(summary.distinctPressed) + "\n";
    out += summary.failure.empty() ? "monkey: no failure\n" : "monkey: FAILED: " + summary.failure + "\n";
    return out;
}

} // namespace app
