#include "engine/app/Script.h"

#include "engine/app/ScriptSession.h"
#include "engine/app/ScriptVerbs.h"

#include <fstream>
#include <sstream>

namespace pk {

std::string Script::lineError(int line, const std::string& reason) {
    return "script:" + std::to_string(line) + ": " + reason;
}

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
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        ScriptStep step;
        step.line = number;
        if (!(words >> step.verb)) {
            continue;
        }
        for (std::string word; words >> word;) {
            step.args.push_back(word);
        }
        if (std::string reason = verbs.check(step); !reason.empty()) {
            m_steps.clear();
            error = lineError(number, reason);
            return false;
        }
        m_steps.push_back(std::move(step));
    }
    return true;
}

bool Script::load(const std::string& path, const ScriptVerbs& verbs, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "script: cannot read '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), verbs, error);
}

bool Script::run(ScriptSession& session, const ScriptVerbs& verbs, std::string& error) const {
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
    }
    return true;
}

} // namespace pk
