#pragma once

#include "engine/Forward.h"

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace host {
class DesktopHost;
}

namespace app {

class MonkeyChecks;

// `--monkey SEED`: plays the running game by chance, as a curious child would, and checks after
// every step that nothing broke. Each step is a line of the ordinary script steps, chosen by the
// seed among what the screen offers (controls and characters, drags and long presses, the host's
// open dialogs and requests, text for an edit box, tilts while the phone is read, clock moves, the
// background), weighted towards what it has not pressed yet, so the steps replay as a script.
class Monkey {
public:
    // Steps on one screen, once everything on it has been pressed, after which it counts as one
    // the player cannot leave.
    static constexpr int kStuckSteps = 1000;
    // Where a monkey's game starts on the clock (2027-01-01 09:00 UTC) unless a script's preamble
    // says otherwise: the day and the hour change what the game offers (the login draw, the farm,
    // the hearts), so a seed plays the same game whenever it is run.
    static constexpr std::int64_t kStartTime = 1798794000;

    struct Summary {
        std::uint64_t seed = 0;
        std::size_t steps = 0;
        double seconds = 0;
        std::set<std::string> screens;
        std::size_t distinctPressed = 0;
        std::string failure;
    };

    Monkey(std::uint64_t seed, pk::ScriptSession& session, const pk::ScriptVerbs& verbs,
           host::DesktopHost& host, MonkeyChecks& checks);

    // Plays until `seconds` of virtual time have passed or a check fails; `elapsed` reads the
    // virtual seconds run so far.
    Summary play(double seconds, const std::function<double()>& elapsed);
    // Every step taken, as script lines.
    const std::vector<std::string>& steps() const { return m_steps; }

    static std::string printSummary(const Summary& summary);

private:
    std::string chooseStep();
    // Runs one line; false when the step could not be carried out (it is then not kept).
    bool run(const std::string& line);
    bool allPressed(const std::string& screen) const;
    double uniform(double from, double to);
    std::size_t pick(const std::vector<double>& weights);

    std::mt19937_64 m_random;
    pk::ScriptSession& m_session;
    const pk::ScriptVerbs& m_verbs;
    host::DesktopHost& m_host;
    MonkeyChecks& m_checks;
    std::vector<std::string> m_steps;
    std::set<std::string> m_pressed;
    // The targets offered at the last choice.
    std::set<std::string> m_shownBefore;
    std::string m_lastFailure;
};

} // namespace app
