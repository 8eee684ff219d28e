#include "engine/app/ScriptVerbs.h"

#include "engine/app/ScriptSession.h"

#include <algorithm>

namespace pk {

namespace {

Point pointAt(const ScriptStep& step, std::size_t first) {
    return {static_cast<float>(step.number(first)), static_cast<float>(step.number(first + 1))};
}

// A tap or a hold ends with one more frame, so what the release triggers has run when the next
// step starts.
void release(ScriptSession& session, Point location) {
    session.touchEnded(location);
    session.step();
}

void addBuiltIns(ScriptVerbs& verbs) {
    verbs.add("wait", {"wait S", "d", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                           session.runFor(step.number(0));
                           return std::string();
                       }});
    verbs.add("tap", {"tap X Y", "nn", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                          Point at = pointAt(step, 0);
                          session.touchBegan(at);
                          session.step();
                          release(session, at);
                          return std::string();
                      }});
    verbs.add("hold", {"hold X Y S", "nnd", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                           Point at = pointAt(step, 0);
                           session.touchBegan(at);
                           session.runFor(step.number(2));
                           release(session, at);
                           return std::string();
                       }});
    // The finger moves once per frame along the straight line, reaching the end on the last frame.
    verbs.add("drag",
              {"drag X1 Y1 X2 Y2 S", "nnnnd", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                   Point from = pointAt(step, 0);
                   Point to = pointAt(step, 2);
                   std::int64_t frames = std::max<std::int64_t>(1, ScriptSession::framesFor(step.number(4)));
                   session.touchBegan(from);
                   for (std::int64_t i = 1; i <= frames; ++i) {
                       session.step();
                       float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(frames));
                       session.touchMoved(i == frames ? to : from + (to - from) * t);
                   }
                   release(session, to);
                   return std::string();
               }});
    verbs.add("tilt", {"tilt AX AY AZ", "nnn", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                           session.tilt(step.number(0), step.number(1), step.number(2));
                           return std::string();
                       }});
    verbs.add("clock", {"clock +S|-S", "i", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                            session.moveClock(step.integer(0));
                            return std::string();
                        }});
    verbs.add("shot", {"shot FILE", "w", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                           return session.saveFrame(step.word(0));
                       }});
}

std::string quoted(const std::string& word) {
    return "'" + word + "'";
}

} // namespace

ScriptVerbs::ScriptVerbs() {
    addBuiltIns(*this);
}

ScriptVerbs& ScriptVerbs::shared() {
    static ScriptVerbs verbs;
    return verbs;
}

void ScriptVerbs::add(const std::string& name, ScriptVerb verb) {
    m_verbs[name] = std::move(verb);
}

bool ScriptVerbs::remove(const std::string& name) {
    return m_verbs.erase(name) > 0;
}

const ScriptVerb* ScriptVerbs::find(const std::string& name) const {
    auto it = m_verbs.find(name);
    return it == m_verbs.end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptVerbs::names() const {
    std::vector<std::string> names;
    for (const auto& [name, verb] : m_verbs) {
        names.push_back(name);
    }
    return names;
}

std::string ScriptVerbs::check(const ScriptStep& step) const {
    const ScriptVerb* verb = find(step.verb);
    if (!verb) {
        return "unknown step " + quoted(step.verb);
    }
    const std::string& kinds = verb->arguments;
    if (step.args.size() != kinds.size()) {
        return step.verb + " takes " + std::to_string(kinds.size()) +
               (kinds.size() == 1 ? " argument" : " arguments") + ", got " +
               std::to_string(step.args.size()) + " (" + verb->usage + ")";
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string& word = step.args[i];
        double number = 0;
        std::int64_t integer = 0;
        switch (kinds[i]) {
        case 'n':
            if (!ScriptStep::parseNumber(word, number)) {
                return quoted(word) + " is not a number (" + verb->usage + ")";
            }
            break;
        case 'd':
            if (!ScriptStep::parseNumber(word, number)) {
                return quoted(word) + " is not a number (" + verb->usage + ")";
            }
            if (number < 0) {
                return "negative duration " + quoted(word) + " (" + verb->usage + ")";
            }
            break;
        case 'i':
            if (!ScriptStep::parseInteger(word, integer)) {
                return quoted(word) + " is not a whole number (" + verb->usage + ")";
            }
            break;
        default:
            break;
        }
    }
    return verb->check ? verb->check(step) : std::string();
}

} // namespace pk
