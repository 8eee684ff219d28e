/*
 * Turns script text into checked steps and runs them through the verb table. parse cuts the text
 * into lines, split cuts a line into words, and the first word becomes the verb. run then looks
 * each verb up by name, so it should get the same table that parse checked against. A step keeps
 * its line number, which lets a failure at run time name its line just as a failure while reading
 * does.
 */
#include "engine/app/Script.h"

#include "engine/app/ScriptSession.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/io/FileUtils.h"

#include <sstream>

namespace pk {

std::string Script::lineError(int line, const std::string& reason) {
    return "script:" + std::to_string(line) + ": " + reason;
}

// A quote opens a quoted word only at the start of a word: a"b is one plain word, while "a"b gives
// the two words a and b. Two quotes with nothing between them give an empty word.
bool Script::split(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') {
            break;
        }
        std::string word;
        if (c != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                word += line[i++];
            }
            words.push_back(std::move(word));
            continue;
        }
        // A quoted word keeps its spaces and '#'; \" and \\ stand for themselves.
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char q = line[i++];
            if (q == '"') {
                closed = true;
                break;
            }
            // A backslash before any other character stays in the word as it is.
            if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                q = line[i++];
            }
            word += q;
        }
        if (!closed) {
            error = "unclosed quote";
            return false;
        }
        words.push_back(std::move(word));
    }
    return true;
}

// All or nothing: a bad line also drops the steps read before it. Blank and comment lines are
// counted too, so the numbers in errors match the text.
bool Script::parse(const std::string& text, const ScriptVerbs& verbs, std::string& error) {
    m_steps.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.erase(0, 3); // a byte-order mark some editors write
        }
        std::vector<std::string> words;
        std::string reason;
        if (!split(line, words, reason)) {
            m_steps.clear();
            error = lineError(number, reason);
            return false;
        }
        if (words.empty()) {
            continue;
        }
        ScriptStep step;
        step.line = number;
        step.verb = words.front();
        step.args.assign(words.begin() + 1, words.end());
        if (reason = verbs.check(step); !reason.empty()) {
            m_steps.clear();
            error = lineError(number, reason);
            return false;
        }
        m_steps.push_back(std::move(step));
    }
    return true;
}

bool Script::load(const std::string& path, const ScriptVerbs& verbs, std::string& error) {
    std::string text;
    if (!FileUtils::readFile(path, text)) {
        error = "script: cannot read '" + path + "'";
        return false;
    }
    return parse(text, verbs, error);
}

bool Script::run(ScriptSession& session, const ScriptVerbs& verbs, std::string& error) const {
    return run(session, verbs, error, nullptr);
}

// With start-time, random, random, wait on top, end stops at 3: the two random steps move to the
// result, the start time goes into its m_startTime, and wait becomes the first step left. A random
// step further down stays in place.
Script Script::takePreamble() {
    Script preamble;
    if (m_steps.empty() || m_steps.front().verb != "start-time") {
        return preamble;
    }
    preamble.m_startTime = m_steps.front().integer(0);
    std::size_t end = 1;
    while (end < m_steps.size() && m_steps[end].verb == "random") {
        preamble.m_steps.push_back(m_steps[end]);
        ++end;
    }
    m_steps.erase(m_steps.begin(), m_steps.begin() + static_cast<std::ptrdiff_t>(end));
    return preamble;
}

bool Script::run(ScriptSession& session, const ScriptVerbs& verbs, std::string& error,
                 const StepCheck& check) const {
    for (const ScriptStep& step : m_steps) {
        const ScriptVerb* verb = verbs.find(step.verb);
        if (!verb || !verb->run) {
            error = lineError(step.line, "unknown step '" + step.verb + "'");
            return false;
        }
        if (std::string reason = verb->run(session, step); !reason.empty()) {
            error = lineError(step.line, reason);
            return false;
        }
        // The check runs only after the step itself succeeded, and its reason is reported under
        // that step's line.
        if (check) {
            if (std::string reason = check(step); !reason.empty()) {
                error = lineError(step.line, reason);
                return false;
            }
        }
    }
    return true;
}

} // namespace pk
