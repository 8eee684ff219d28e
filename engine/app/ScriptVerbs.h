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
    // One letter per argument: 'n' a number, 'd' a duration (a number >= 0), 'i' a whole number
    // (optional sign), 'w' any word (file names, choices).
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
    // A table with the built-in steps: wait, tap, drag, hold, tilt, clock, shot.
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

private:
    std::map<std::string, ScriptVerb> m_verbs;
};

} // namespace pk
