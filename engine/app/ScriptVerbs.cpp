/*
 * Fills and serves the table that turns a script line into action. Each entry pairs a verb with a
 * pattern for its arguments, an optional check and a handler. A step goes through check first,
 * which tests the word count, then the words covered by the pattern, then the verb's own check;
 * the handlers rely on that and read their arguments without testing them again. Handlers act on
 * the session they are given or on the application, random and audio classes, and return an empty
 * string for success or the reason for failure.
 */
#include "engine/app/ScriptVerbs.h"

#include "engine/app/Application.h"
#include "engine/app/NodeVerbs.h"
#include "engine/app/ScriptSession.h"
#include "engine/base/Random.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pk {

namespace {

// Reads the words at `first` and `first + 1` as X and Y, so "drag X1 Y1 X2 Y2 S" takes its points
// from 0 and 2. The caller must know that both words exist and are numbers.
Point pointAt(const ScriptStep& step, std::size_t first) {
    return {static_cast<float>(step.number(first)), static_cast<float>(step.number(first + 1))};
}

// A tap or a hold ends with one more frame, so what the release triggers has run when the next
// step starts.
void release(ScriptSession& session, Point location) {
    session.touchEnded(location);
    session.step();
}

// The verbs that need nothing but the session. A handler that should let time pass has to step the
// session itself, since nothing here does it afterwards.
void addBuiltIns(ScriptVerbs& verbs) {
    verbs.add("wait", {"wait S", "d", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                           session.runFor(step.number(0));
                           return std::string();
                       }});
    verbs.add("tap", {"tap X Y", "nn", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                          Point at = pointAt(step, 0);
                          session.touchBegan(at);
                          // The touch stays down for one frame before it is released, and release
                          // steps once more, so a tap takes two frames in all.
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
                   // At least one frame, so a drag of 0 s still moves and the division below never
                   // has a zero divisor. With S at 0.5 this gives 30 frames, and release adds a
                   // 31st.
                   std::int64_t frames = std::max<std::int64_t>(1, ScriptSession::framesFor(step.number(4)));
                   session.touchBegan(from);
                   for (std::int64_t i = 1; i <= frames; ++i) {
                       // The frame runs before the move, so the touch is seen at its starting
                       // point for one frame first. The last move has no frame of its own: the
                       // release follows at the same point and then steps.
                       session.step();
                       float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(frames));
                       // The last frame uses `to` itself, so float rounding in the interpolation
                       // cannot leave the finger slightly off the end.
                       session.touchMoved(i == frames ? to : from + (to - from) * t);
                   }
                   release(session, to);
                   return std::string();
               }});
    // The finger follows the path's corners at an even speed, one move per frame, as a recorded
    // stroke (a scrub back and forth) is replayed.
    verbs.add("drag-path",
              {"drag-path S X1 Y1 X2 Y2 ...", "d+",
               [](const ScriptStep& step) -> std::string {
                   // One word for S and two for each point: two points make 5 words, three make 7.
                   // With 6 words, 5 are left after S and a coordinate lacks its partner. The
                   // pattern "d+" alone would let 2 words through.
                   if (step.args.size() < 5 || (step.args.size() - 1) % 2 != 0) {
                       return "drag-path needs S and at least two points (X Y pairs)";
                   }
                   // The pattern's letter covers only S, so the coordinates are tested here; the
                   // handler would otherwise read a malformed one as 0.
                   for (std::size_t i = 1; i < step.args.size(); ++i) {
                       double number = 0;
                       if (!ScriptStep::parseNumber(step.args[i], number)) {
                           return ScriptVerbs::quoted(step.args[i]) + " is not a number";
                       }
                   }
                   return "";
               },
               [](ScriptSession& session, const ScriptStep& step) {
                   // The check above guarantees two corners or more, which front(), back() and the
                   // segment lookup below depend on.
                   std::vector<Point> corners;
                   for (std::size_t i = 1; i + 1 < step.args.size(); i += 2) {
                       corners.push_back(pointAt(step, i));
                   }
                   // The path length from the start to each corner. Corners (0,0), (30,40) and
                   // (30,100) give 0, 50 and 110.
                   std::vector<float> along(corners.size(), 0);
                   for (std::size_t i = 1; i < corners.size(); ++i) {
                       Point d = corners[i] - corners[i - 1];
                       along[i] = along[i - 1] + std::hypot(d.x, d.y);
                   }
                   // Finds the point that lies `distance` along the path, on the first segment
                   // that reaches that far. With the lengths 0, 50 and 110, a distance of 80 falls
                   // on the second segment at t = 30/60, halfway between (30,40) and (30,100), so
                   // at (30,70).
                   auto at = [&](float distance) {
                       for (std::size_t i = 1; i < corners.size(); ++i) {
                           // The last segment takes whatever is left, so a distance rounded
                           // slightly past the total still finds a segment, and the clamp below
                           // holds it at the end.
                           if (distance <= along[i] || i + 1 == corners.size()) {
                               float span = along[i] - along[i - 1];
                               // Two equal corners in a row make a segment of zero length; t = 1
                               // then avoids dividing by zero.
                               float t =
                                   span > 0 ? std::clamp((distance - along[i - 1]) / span, 0.0f, 1.0f) : 1.0f;
                               return corners[i - 1] + (corners[i] - corners[i - 1]) * t;
                           }
                       }
                       return corners.back();
                   };
                   std::int64_t frames = std::max<std::int64_t>(1, ScriptSession::framesFor(step.number(0)));
                   session.touchBegan(corners.front());
                   for (std::int64_t i = 1; i <= frames; ++i) {
                       session.step();
                       float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(frames));
                       // Time is shared out by distance and not by corner: after half the frames
                       // the finger has covered half the length, however many corners lie on the
                       // way.
                       session.touchMoved(i == frames ? corners.back() : at(along.back() * t));
                   }
                   release(session, corners.back());
                   return std::string();
               }});
    verbs.add("tilt", {"tilt AX AY AZ", "nnn", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                           // No frame runs here, so the sample is first felt in the frames of a
                           // later step. The clock verb below runs none either.
                           session.tilt(step.number(0), step.number(1), step.number(2));
                           return std::string();
                       }});
    verbs.add("clock", {"clock +S|-S", "i", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                            session.moveClock(step.integer(0));
                            return std::string();
                        }});
    verbs.add("shot", {"shot FILE", "w", nullptr, [](ScriptSession& session, const ScriptStep& step) {
                           // The session's reason for a failed save is passed on unchanged as the
                           // result of the step.
                           return session.saveFrame(step.word(0));
                       }});
}

// Goes through all recorded events, setting `found` if one of them bears the name and listing
// every effect and music start in order, repeats included. The list serves only the error message,
// so "no sound" in it never decides a match.
std::string soundsPlayed(const RecordingAudioBackend& audio, const std::string& name, bool& found) {
    std::string played;
    found = false;
    for (const AudioEvent& event : audio.events()) {
        if (event.kind != AudioEvent::Kind::PlayEffect &&
            event.kind != AudioEvent::Kind::PlayBackgroundMusic) {
            continue;
        }
        found = found || event.name == name;
        played += (played.empty() ? "" : ", ") + event.name;
    }
    return played.empty() ? "no sound" : played;
}

// The application's own background or foreground sequence, as the platform reports it.
std::string switchApplication(ScriptSession& session, bool background) {
    Application* application = Application::sharedApplication();
    if (!application) {
        return "no application is running";
    }
    // Asking for the state the application is already in fails the step, so neither sequence runs
    // twice in a row from a script.
    if (application->isInBackground() == background) {
        return std::string("the application is already in the ") + (background ? "background" : "foreground");
    }
    background ? application->enterBackground() : application->enterForeground();
    // One frame runs after the switch, so the next step starts with it already in effect.
    session.step();
    return "";
}

// The verbs that reach past the session, to the shared application, the random sources and the
// audio backend.
void addAppVerbs(ScriptVerbs& verbs) {
    verbs.add("random",
              {"random fractions R... | random lrand N...", "w+",
               [](const ScriptStep& step) -> std::string {
                   // The pattern "w+" demands two words or more, so the source name and at least
                   // one value are there.
                   const std::string& source = step.word(0);
                   if (source != "fractions" && source != "lrand") {
                       return ScriptVerbs::quoted(source) + " is not fractions or lrand";
                   }
                   for (std::size_t i = 1; i < step.args.size(); ++i) {
                       const std::string& word = step.args[i];
                       double number = 0;
                       std::int64_t whole = 0;
                       // The value is compared with its bounds only after it has parsed, as the
                       // conditions stop at the first that decides. 0 is accepted and 1 is
                       // refused.
                       if (source == "fractions" &&
                           (!ScriptStep::parseNumber(word, number) || number < 0 || number >= 1)) {
                           return ScriptVerbs::quoted(word) + " is not a fraction in [0, 1)";
                       }
                       // The upper bound keeps the value within 32 bits, so the cast to long in
                       // the handler loses nothing even where long is that narrow.
                       if (source == "lrand" && (!ScriptStep::parseInteger(word, whole) || whole < 0 ||
                                                 whole > std::numeric_limits<std::int32_t>::max())) {
                           return ScriptVerbs::quoted(word) + " is not a whole number from 0 to 2147483647";
                       }
                   }
                   return "";
               },
               [](ScriptSession&, const ScriptStep& step) {
                   if (step.word(0) == "fractions") {
                       std::vector<float> fractions;
                       for (std::size_t i = 1; i < step.args.size(); ++i) {
                           fractions.push_back(static_cast<float>(step.number(i)));
                       }
                       Random::scriptFractions(fractions);
                   } else {
                       std::vector<long> values;
                       for (std::size_t i = 1; i < step.args.size(); ++i) {
                           values.push_back(static_cast<long>(step.integer(i)));
                       }
                       Random::scriptLrand48(values);
                   }
                   return std::string();
               }});
    // Read before the game launches (the app takes it off the top of the script); anywhere else it
    // would come too late to set the clock the launch reads.
    verbs.add("start-time", {"start-time UNIX", "i", nullptr, [](ScriptSession&, const ScriptStep&) {
                                 return std::string("start-time belongs on the first line of the script");
                             }});
    verbs.add("background", {"background", "", nullptr, [](ScriptSession& session, const ScriptStep&) {
                                 return switchApplication(session, true);
                             }});
    verbs.add("foreground", {"foreground", "", nullptr, [](ScriptSession& session, const ScriptStep&) {
                                 return switchApplication(session, false);
                             }});
    verbs.add("expect-sound",
              {"expect-sound NAME", "w", nullptr, [](ScriptSession&, const ScriptStep& step) {
                   // The step can judge only a backend that records. With another one the cast
                   // gives null and the step fails, so a script cannot pass without its sounds
                   // having been compared.
                   auto* audio = dynamic_cast<RecordingAudioBackend*>(AudioEngine::sharedEngine()->backend());
                   if (!audio) {
                       return std::string("sounds are not recorded in this run");
                   }
                   bool found = false;
                   // The call sets `found`. A match anywhere in the list will do, so neither the
                   // order nor the number of plays matters.
                   std::string played = soundsPlayed(*audio, step.word(0), found);
                   return found ? std::string()
                                : "expected sound " + ScriptVerbs::quoted(step.word(0)) + ", got " + played;
               }});
    verbs.add("expect-music",
              {"expect-music NAME|none", "w", nullptr, [](ScriptSession&, const ScriptStep& step) {
                   auto* audio = dynamic_cast<RecordingAudioBackend*>(AudioEngine::sharedEngine()->backend());
                   if (!audio) {
                       return std::string("sounds are not recorded in this run");
                   }
                   // The word none is swapped out before the comparison, so a track of that very
                   // name cannot be expected.
                   const std::string wanted = step.word(0) == "none" ? "" : step.word(0);
                   const std::string& playing = audio->currentMusic();
                   return playing == wanted
                              ? std::string()
                              : "expected music " + ScriptVerbs::quoted(step.word(0)) + ", got " +
                                    (playing.empty() ? "none" : ScriptVerbs::quoted(playing));
               }});
}

} // namespace

// Sizes are in bytes. A word of 78 bytes still fits whole with its two quotes; from 79 on it is
// cut.
std::string ScriptVerbs::quoted(const std::string& word) {
    if (word.size() + 2 <= kMaxQuoted) {
        return "'" + word + "'";
    }
    // Cut on a character boundary of the UTF-8 text, leaving room for the quotes and "...".
    std::size_t cut = kMaxQuoted - 5;
    // `word[cut]` is the first byte left out. If it continues a character, the cut would split
    // that character, so it moves back to the lead byte. For a three-byte character at bytes 74 to
    // 76, the cut goes from 75 to 74 and the whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    std::string out = "'";
    out.append(word, 0, cut);
    out += "...'";
    return out;
}

// A later add replaces an earlier one of the same name, so the order of these calls decides which
// handler wins if two groups share a verb.
ScriptVerbs::ScriptVerbs() {
    addBuiltIns(*this);
    addAppVerbs(*this);
    NodeVerbs::addTo(*this);
}

// Built on the first call and kept until the program ends. Verbs added to it do not appear in
// tables constructed separately.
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

// Null for an unknown verb. The pointer leads into the map: adding or removing other verbs leaves
// it valid, removing this one does not, and replacing it changes what the pointer shows.
const ScriptVerb* ScriptVerbs::find(const std::string& name) const {
    auto it = m_verbs.find(name);
    return it == m_verbs.end() ? nullptr : &it->second;
}

// In alphabetical order, as the map keeps its keys sorted.
std::vector<std::string> ScriptVerbs::names() const {
    std::vector<std::string> names;
    for (const auto& [name, verb] : m_verbs) {
        names.push_back(name);
    }
    return names;
}

// Reports the first problem found and runs nothing.
std::string ScriptVerbs::check(const ScriptStep& step) const {
    const ScriptVerb* verb = find(step.verb);
    if (!verb) {
        return "unknown step " + quoted(step.verb);
    }
    // A copy, because the '+' is taken off below while the table must keep it.
    std::string kinds = verb->arguments;
    // A trailing '+': one or more further words, checked by the verb itself.
    bool rest = !kinds.empty() && kinds.back() == '+';
    if (rest) {
        kinds.pop_back();
    }
    // The '+' counts as one required word: "d+" leaves "d" and wants at least 2, while "nnd" wants
    // exactly 3.
    std::size_t wanted = kinds.size() + (rest ? 1 : 0);
    if (rest ? step.args.size() < wanted : step.args.size() != wanted) {
        return step.verb + " takes " + (rest ? "at least " : "") + std::to_string(wanted) +
               (wanted == 1 ? " argument" : " arguments") + ", got " + std::to_string(step.args.size()) +
               " (" + verb->usage + ")";
    }
    // Only words with a letter of their own are tested here; those taken by a '+' are left to the
    // verb's check.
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
            // Both ends are allowed, 0 and kMaxSeconds. The comparisons count on parseNumber
            // refusing nan, which would slip past both.
            if (number < 0) {
                return "negative duration " + quoted(word) + " (" + verb->usage + ")";
            }
            if (number > kMaxSeconds) {
                return "duration " + quoted(word) + " is above the maximum of " +
                       std::to_string(static_cast<long>(kMaxSeconds)) + " s (" + verb->usage + ")";
            }
            break;
        case 'i':
            if (!ScriptStep::parseInteger(word, integer)) {
                return quoted(word) + " is not a whole number (" + verb->usage + ")";
            }
            break;
        // 'w' ends up here, as any word will do. So would a letter not handled above, without an
        // error.
        default:
            break;
        }
    }
    // Runs last, so a verb's check may count on the number of words and on the lettered ones being
    // well formed.
    return verb->check ? verb->check(step) : std::string();
}

} // namespace pk
