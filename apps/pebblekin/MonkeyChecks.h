#pragma once

#include "engine/Forward.h"
#include "engine/base/Log.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace host {
class DesktopHost;
}

namespace app {

// What must hold after every step the monkey (or a replay of its steps) takes: no missing
// picture, frame or sound; an intact store at intervals; the player's record and the stock in
// their ranges, coins never rising by more than a purchase can give without one; and no dead end
// (nothing shown and enabled to press, no dialog open, nobody listening for touches, and nothing
// changing that for kDeadEndSeconds).
class MonkeyChecks {
public:
    // How long a screen with nothing to press may stay so before it is a dead end: longer than
    // every timed beat of the game (the splash's 3 s, a show's few seconds, a network time-out).
    static constexpr double kDeadEndSeconds = 30;
    static constexpr int kIntegrityEvery = 50;
    static constexpr std::int64_t kCoinCeiling = 99'999'999;
    // The most a step may add to the coins without a purchase (a bonus, a run's coins).
    static constexpr std::int64_t kMaxUnpaidRise = 5000;

    explicit MonkeyChecks(host::DesktopHost& host);
    ~MonkeyChecks();
    MonkeyChecks(const MonkeyChecks&) = delete;
    MonkeyChecks& operator=(const MonkeyChecks&) = delete;

    // After a step ("" when all holds, else the failing check: "dead end on X: ...").
    // `step` is the script line just run (purchases may raise the coins).
    std::string afterStep(pk::ScriptSession& session, const std::string& step);
    // The checks that need no frames: missing resources, the store, the ranges.
    std::string stateChecks(bool integrity);
    // What the player has got, as the last check read it: the tutorial, EXP, coins and the stock
    // ("" before seeding).
    const std::string& progress() const { return m_progress; }
    // Something shown and enabled to press, an open dialog or host request, or a touch listener.
    bool somethingToPress() const;
    // Runs frames (whole seconds) until there is something to press, at most kDeadEndSeconds;
    // each second is reported to `waited` (the monkey writes it as a step). "" or the dead end.
    std::string waitOutDeadEnd(pk::ScriptSession& session, const std::function<void()>& waited);

private:
    // One query for all a step checks: the ranges, the coins, the progress, and which of the
    // tables it reads have been made.
    std::string stepQuery() const;
    // Reads the store once (and its integrity when asked): "" or what is wrong.
    std::string readStore(bool integrity);

    host::DesktopHost& m_host;
    pk::Log::Sink m_previous;
    std::vector<std::string> m_missing;
    std::optional<std::int64_t> m_lastCoins;
    std::optional<std::int64_t> m_coins;
    std::string m_progress;
    std::set<std::string> m_tables;
    int m_steps = 0;
};

} // namespace app
