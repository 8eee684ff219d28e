#pragma once

#include "engine/app/ScriptStep.h"

#include <cstdint>
#include <functional>
#include <optional>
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
    // The same, with a check after every step: a reason it returns fails the run at that step.
    using StepCheck = std::function<std::string(const ScriptStep& step)>;
    bool run(ScriptSession& session, const ScriptVerbs& verbs, std::string& error,
             const StepCheck& check) const;

    // A recorded session starts with "start-time UNIX" and the draws it made: they must take
    // effect before the game launches. Takes the start time and those random steps off the top
    // (nothing when the first step is not start-time) and returns them as a script of their own.
    Script takePreamble();
    std::optional<std::int64_t> startTime() const { return m_startTime; }

    const std::vector<ScriptStep>& steps() const { return m_steps; }

    static std::string lineError(int line, const std::string& reason);
    // Splits one line into words; false (with `error`) on an unclosed quote.
    static bool split(const std::string& line, std::vector<std::string>& words, std::string& error);

private:
    std::vector<ScriptStep> m_steps;
    std::optional<std::int64_t> m_startTime;
};

} // namespace pk
