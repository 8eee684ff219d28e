#pragma once

#include "engine/app/ScriptStep.h"

#include <string>
#include <vector>

namespace pk {

class ScriptSession;
class ScriptVerbs;

// An input script: one step per line, '#' starts a comment, blank lines are skipped. Words are
// separated by spaces; a word in double quotes may hold spaces and '#'. Every line is
// checked against the verb table when the script is read, so a bad line stops the run before any
// step has run. Errors read "script:LINE: reason".
class Script {
public:
    // Reads the script text; on a bad line returns false and sets `error`.
    bool parse(const std::string& text, const ScriptVerbs& verbs, std::string& error);
    bool load(const std::string& path, const ScriptVerbs& verbs, std::string& error);

    // Runs the steps in order; stops at the first failing step, returns false and sets `error`.
    bool run(ScriptSession& session, const ScriptVerbs& verbs, std::string& error) const;

    const std::vector<ScriptStep>& steps() const { return m_steps; }

    static std::string lineError(int line, const std::string& reason);
    // Splits one line into words; false (with `error`) on an unclosed quote.
    static bool split(const std::string& line, std::vector<std::string>& words, std::string& error);

private:
    std::vector<ScriptStep> m_steps;
};

} // namespace pk
