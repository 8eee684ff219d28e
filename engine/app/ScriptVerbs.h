#pragma once

#include "engine/app/ScriptStep.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pk {

class ScriptSession;

// How one script verb is read and run.
struct ScriptVerb {
    // Shown in error messages, e.g. "drag X1 Y1 X2 Y2 S".
    std::string usage;
    // One letter per argument: 'n' a number, 'd' a duration (0 to kMaxSeconds), 'i' a whole
    // number (optional sign), 'w' any word (file names, choices, quoted text); a final '+' takes
    // one or more further words, which `check` reads.
    std::string arguments;
    // Optional further check when the script is read; returns the reason the step is bad, or "".
    std::function<std::string(const ScriptStep&)> check;
    // Runs the step; returns the reason it failed, or "".
    std::function<std::string(ScriptSession&, const ScriptStep&)> run;
};

// The table from verb to handler. The built-in input steps are in every table; other code (the
// desktop host, for its dialogs and purchases) adds its own verbs to the shared table.
class ScriptVerbs {
public:
    // Longest virtual time one step or run may ask for: a day is plenty, and beyond it a run
    // would go on practically for ever.
    static constexpr double kMaxSeconds = 86400;
    // Longest quoted word in an error message, quotes included.
    static constexpr std::size_t kMaxQuoted = 80;

    // A table with the built-in steps: wait, tap, drag, hold, tilt, clock, shot, random,
    // background, foreground, expect-sound and the node steps of NodeVerbs.
    ScriptVerbs();

    // The table the app reads its script with.
    static ScriptVerbs& shared();

    // Adds a verb or replaces the one with that name.
    void add(const std::string& name, ScriptVerb verb);
    bool remove(const std::string& name);
    const ScriptVerb* find(const std::string& name) const;
    std::vector<std::string> names() const;

    // Checks a step's arguments against its verb; returns the reason it is bad, or "".
    std::string check(const ScriptStep& step) const;

    // The word in quotes for an error message, at most kMaxQuoted bytes long.
    static std::string quoted(const std::string& word);

private:
    std::map<std::string, ScriptVerb> m_verbs;
};

} // namespace pk
