/*
 * Adds script steps that inspect the running desktop host or answer what the game has asked of it.
 * addTo() registers each verb with its usage text, its argument kinds, an optional check of the
 * words and the action itself. Checks and actions both return a reason, and an empty string means
 * success. The actions rely on their check having passed: they narrow integers and dereference
 * table lookups without testing again. Answering steps go through withHost(), which runs one frame
 * after a success; expectations and waits go through withHostCheck(), which runs none of its own.
 */
#include "apps/pebblekin/HostVerbs.h"

#include "apps/pebblekin/AppHost.h"
#include "engine/app/ScriptSession.h"
#include "engine/app/ScriptVerbs.h"
#include "game/store/DatabaseFile.h"
#include "game/store/SQLiteWrapper.h"

#include <algorithm>

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

namespace app {

namespace {

using host::DesktopHost;
using Request = DesktopHost::SocialRequest;
using Outcome = DesktopHost::SocialOutcome;
using WebButton = DesktopHost::WebButton;

// These words also stand in the usage text of `social`, so a change here needs the same change
// there.
constexpr std::array<std::pair<const char*, Request>, 5> kRequests = {{
    {"facebook-login", Request::FacebookLogin},
    {"facebook-send", Request::FacebookSend},
    {"facebook-friends", Request::FacebookFriends},
    {"twitter-login", Request::TwitterLogin},
    {"twitter-send", Request::TwitterSend},
}};
constexpr std::array<std::pair<const char*, Outcome>, 3> kOutcomes = {{
    {"success", Outcome::Success},
    {"failure", Outcome::Failure},
    {"cancel", Outcome::Cancel},
}};
// Empty: the page fails to load.
constexpr std::array<std::pair<const char*, std::optional<WebButton>>, 4> kWebAnswers = {{
    {"home", WebButton::Home},
    {"play", WebButton::Play},
    {"download", WebButton::DownLoad},
    {"error", std::nullopt},
}};

// The outer optional says whether the word is known. In kWebAnswers the value is an optional too,
// so "error" gives a filled outer one around an empty inner one, while an unknown word gives an
// empty outer one.
template <class Table> auto lookUp(const Table& table, const std::string& word) {
    using Value = typename Table::value_type::second_type;
    for (const auto& [name, value] : table) {
        if (word == name) {
            return std::optional<Value>(value);
        }
    }
    return std::optional<Value>();
}

// Joins the table's words in table order for an error text, as in "success, failure, cancel".
template <class Table> std::string choices(const Table& table) {
    std::string out;
    for (const auto& entry : table) {
        out += (out.empty() ? "" : ", ") + std::string(entry.first);
    }
    return out;
}

// Tests only the outer optional of lookUp(), so "error" counts as a known web answer although its
// value is empty.
template <class Table> std::string checkWord(const Table& table, const std::string& word, const char* what) {
    return lookUp(table, word)
               ? ""
               : pk::ScriptVerbs::quoted(word) + " is not " + what + " (" + choices(table) + ")";
}

// Script integers have 64 bits but dialog tags are int. Without this test a narrowing cast could
// turn 4294967297 into 1 and address the wrong dialog.
bool fitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Runs `answer` against the running host; the step fails when there is none or nothing to answer.
template <class Answer> std::string withHost(pk::ScriptSession& session, Answer answer) {
    AppHost* appHost = AppHost::current();
    if (!appHost) {
        return "no desktop host is running";
    }
    // A reason ends the step before the frame below, so a failed answer does not move the game on.
    if (std::string reason = answer(appHost->desktopHost()); !reason.empty()) {
        return reason;
    }
    // Gives the game one frame to react to the answer before the script's next step looks at it.
    session.step();
    return "";
}

// Describes the open dialogs for an error text: tags 1 and 7 give "open: 1, 7".
std::string openTags(const DesktopHost& host) {
    std::string out;
    for (const DesktopHost::Dialog& dialog : host.pendingDialogs()) {
        out += (out.empty() ? "" : ", ") + std::to_string(dialog.tag);
    }
    return out.empty() ? "no dialog is open" : "open: " + out;
}

// Answers the first open dialog with this tag. The button stays 64 bits wide until it is known to
// lie within the dialog's buttons, so the cast below cannot change it; with two buttons, 0 and 1
// pass and 2 is refused.
std::string answerDialog(DesktopHost& host, int tag, std::int64_t button) {
    for (const DesktopHost::Dialog& dialog : host.pendingDialogs()) {
        if (dialog.tag != tag) {
            continue;
        }
        auto buttons = static_cast<std::int64_t>(dialog.buttons.size());
        if (button < 0 || button >= buttons) {
            return "dialog " + std::to_string(tag) + " has no button " + std::to_string(button) +
                   " (buttons 0 to " + std::to_string(buttons - 1) + ")";
        }
        host.answerDialog(tag, static_cast<int>(button));
        // Leaves at once: answering may change the list this loop walks, so the loop must not go
        // on.
        return "";
    }
    return "no dialog with tag " + std::to_string(tag) + " is open (" + openTags(host) + ")";
}

// A check only reads what the host holds, so unlike the answering steps it runs no frame.
template <class Check> std::string withHostCheck(Check check) {
    AppHost* appHost = AppHost::current();
    return appHost ? check(appHost->desktopHost()) : "no desktop host is running";
}

// "GrumboDialog.show" or "jp/tk/zel/pebblekin/GrumboDialog.show" (dots allowed for slashes).
bool splitCall(const std::string& word, std::string& classPath, std::string& method) {
    // Splits at the last dot, so earlier dots can belong to the class path: "a.b.Dialog.show"
    // gives "a/b/Dialog" and "show".
    std::size_t dot = word.rfind('.');
    // Refuses a word without a dot, without a class (".show") or without a method ("Dialog."), and
    // leaves both outputs as they were.
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
        return false;
    }
    classPath = word.substr(0, dot);
    std::replace(classPath.begin(), classPath.end(), '.', '/');
    method = word.substr(dot + 1);
    return true;
}

// Passes when a recorded call matches, wherever it stands in the list. The result of splitCall()
// is not looked at, since the verb's check has already refused words that do not split.
std::string expectCall(const DesktopHost& host, const std::string& word) {
    std::string classPath, method;
    splitCall(word, classPath, method);
    std::string seen;
    for (const DesktopHost::Call& call : host.calls()) {
        // The slash in front makes a short name match a whole path element: "Dialog" fits
        // "a/Dialog" but not "a/MyDialog".
        bool sameClass = call.classPath == classPath || call.classPath.ends_with("/" + classPath);
        if (sameClass && call.method == method) {
            return "";
        }
        // For a path without a slash, rfind() gives npos and adding 1 wraps to 0, so the whole
        // path is kept as the name.
        std::string name = call.classPath.substr(call.classPath.rfind('/') + 1) + "." + call.method;
        seen += (seen.empty() ? "" : ", ") + name;
    }
    return "expected a call of " + word + ", got " + (seen.empty() ? "no call" : seen);
}

// Only reads, so `wait-dialog` can call it before each frame and take an empty result as its sign
// to stop.
std::string expectDialog(const DesktopHost& host, int tag) {
    for (const DesktopHost::Dialog& dialog : host.pendingDialogs()) {
        if (dialog.tag == tag) {
            return "";
        }
    }
    return "expected dialog " + std::to_string(tag) + " to be open, got " + openTags(host);
}

// Reads from the file whose path the game's database wrapper holds, so it needs no desktop host.
// The value is compared as text: "5" and "05" differ.
std::string expectDatabase(const std::string& sql, const std::string& wanted) {
    const std::string& path = SQLiteWrapper::sharedInstance()->getDatabasePath();
    if (path.empty()) {
        return "this run has no database";
    }
    std::string value, error;
    if (!DatabaseFile::readValue(path, sql, value, error)) {
        return "expected " + pk::ScriptVerbs::quoted(wanted) + " from the database, got " + error;
    }
    return value == wanted ? ""
                           : "expected " + pk::ScriptVerbs::quoted(wanted) + " from the database, got " +
                                 pk::ScriptVerbs::quoted(value);
}

// Compares the whole address, where waitWeb() compares only its end.
std::string expectWeb(const DesktopHost& host, const std::string& wanted) {
    // Addresses are long and differ at the end: both are given whole.
    const std::string expected = "expected the web view to show '" + wanted + "', got ";
    if (!host.webViewUrl()) {
        return expected + "no web view";
    }
    return *host.webViewUrl() == wanted ? "" : expected + "'" + *host.webViewUrl() + "'";
}

// A web view opened after an answer from the network (the information page waits for its app
// list): frames run, each with a little real time, until the view shows an address that ends in
// `ending`. Only the end is given, since the start holds the server's address.
std::string waitWeb(pk::ScriptSession& session, const DesktopHost& host, const std::string& ending,
                    double seconds) {
    // Asks the host anew on each call, so it sees a view that was opened or closed by the frame
    // just run.
    auto shows = [&] { return host.webViewUrl() && host.webViewUrl()->ends_with(ending); };
    const std::int64_t frames = pk::ScriptSession::framesFor(seconds);
    // The test comes before the frame, so a view that already shows the address costs no frame and
    // no waiting.
    for (std::int64_t i = 0; i < frames && !shows(); ++i) {
        session.step();
        // The limit counts frames, not real time: 300 frames sleep for at least 600 ms in total,
        // on top of the work they do.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Tested once more because the loop may have ended on its count just as the last frame brought
    // the address.
    if (shows()) {
        return "";
    }
    return "expected the web view to show an address ending in '" + ending + "', got " +
           (host.webViewUrl() ? "'" + *host.webViewUrl() + "'" : std::string("no web view"));
}

// expectLogin() depends on this check, since it takes a network other than "facebook" as twitter
// and a state other than "yes" as "no".
std::string checkLogin(const pk::ScriptStep& step) {
    const std::string& network = step.word(0);
    const std::string& state = step.word(1);
    if (network != "facebook" && network != "twitter") {
        return pk::ScriptVerbs::quoted(network) + " is not facebook or twitter";
    }
    return state == "yes" || state == "no" ? "" : pk::ScriptVerbs::quoted(state) + " is not yes or no";
}

std::string expectLogin(const DesktopHost& host, const std::string& network, const std::string& state) {
    const bool in = network == "facebook" ? host.facebookLoggedIn() : host.twitterLoggedIn();
    // The message is built only on a mismatch, where the wanted state is the opposite of `in`, so
    // `in` alone gives both halves. Logged in with "no" wanted reads "expected ... to be logged
    // out, it is logged in".
    return in == (state == "yes") ? ""
                                  : "expected " + network + " to be " + (in ? "logged out" : "logged in") +
                                        ", it is " + (in ? "logged in" : "logged out");
}

} // namespace

// The inner lambdas capture `step` and `session` by reference, which holds because withHost() and
// withHostCheck() call them before they return. A verb without a check has nullptr in its place.
void HostVerbs::addTo(pk::ScriptVerbs& verbs) {
    verbs.add("expect-call",
              {"expect-call CLASS.METHOD", "w",
               [](const pk::ScriptStep& step) {
                   std::string classPath, method;
                   return splitCall(step.word(0), classPath, method)
                              ? ""
                              : pk::ScriptVerbs::quoted(step.word(0)) +
                                    " is not CLASS.METHOD (e.g. GrumboDialog.show)";
               },
               [](pk::ScriptSession&, const pk::ScriptStep& step) {
                   return withHostCheck([&](DesktopHost& host) { return expectCall(host, step.word(0)); });
               }});
    verbs.add("expect-dialog",
              {"expect-dialog TAG", "i",
               [](const pk::ScriptStep& step) {
                   return fitsInt(step.integer(0)) ? "" : "tag " + step.word(0) + " is out of range";
               },
               [](pk::ScriptSession&, const pk::ScriptStep& step) {
                   return withHostCheck([&](DesktopHost& host) {
                       // The cast keeps the value because the check above has let only int-sized
                       // tags through.
                       return expectDialog(host, static_cast<int>(step.integer(0)));
                   });
               }});
    // A dialog opened by an answer from the network: frames run, each with a little real time,
    // until it is open.
    verbs.add("wait-dialog",
              {"wait-dialog TAG S", "id",
               [](const pk::ScriptStep& step) {
                   return fitsInt(step.integer(0)) ? "" : "tag " + step.word(0) + " is out of range";
               },
               [](pk::ScriptSession& session, const pk::ScriptStep& step) {
                   return withHostCheck([&](DesktopHost& host) {
                       const int tag = static_cast<int>(step.integer(0));
                       const std::int64_t frames = pk::ScriptSession::framesFor(step.number(1));
                       // An already open dialog ends the wait before a frame is run. The frames
                       // come from this loop, not from withHostCheck().
                       for (std::int64_t i = 0; i < frames && !expectDialog(host, tag).empty(); ++i) {
                           session.step();
                           std::this_thread::sleep_for(std::chrono::milliseconds(2));
                       }
                       // Covers a dialog that the last allowed frame opened, and otherwise gives
                       // the reason with the tags that are open.
                       return expectDialog(host, tag);
                   });
               }});
    verbs.add("network", {"network on|off", "w",
                          [](const pk::ScriptStep& step) {
                              const std::string& word = step.word(0);
                              return word == "on" || word == "off"
                                         ? ""
                                         : pk::ScriptVerbs::quoted(word) + " is not on or off";
                          },
                          [](pk::ScriptSession&, const pk::ScriptStep& step) {
                              // Changes a setting instead of answering a request, so it uses the
                              // helper that runs no frame; the game meets the new state in a later
                              // step.
                              return withHostCheck([&](DesktopHost& host) {
                                  host.settings().network = step.word(0) == "on"
                                                                ? host::DesktopHostSettings::Network::Online
                                                                : host::DesktopHostSettings::Network::Offline;
                                  return std::string();
                              });
                          }});
    // Has no check, so a faulty statement shows only when the step runs. The SQL is one argument
    // and needs its quotes when it contains spaces.
    verbs.add("expect-db",
              {"expect-db \"SQL\" VALUE", "ww", nullptr, [](pk::ScriptSession&, const pk::ScriptStep& step) {
                   return expectDatabase(step.word(0), step.word(1));
               }});
    verbs.add("answer",
              {"answer TAG BUTTON", "ii",
               [](const pk::ScriptStep& step) {
                   // Only the tag is checked here; which buttons are valid depends on the dialog
                   // that is open, so answerDialog() tests the button.
                   return fitsInt(step.integer(0)) ? "" : "tag " + step.word(0) + " is out of range";
               },
               [](pk::ScriptSession& session, const pk::ScriptStep& step) {
                   return withHost(session, [&](DesktopHost& host) {
                       return answerDialog(host, static_cast<int>(step.integer(0)), step.integer(1));
                   });
               }});
    verbs.add("purchase", {"purchase success|cancel", "w",
                           [](const pk::ScriptStep& step) {
                               const std::string& word = step.word(0);
                               return word == "success" || word == "cancel"
                                          ? ""
                                          : pk::ScriptVerbs::quoted(word) + " is not success or cancel";
                           },
                           [](pk::ScriptSession& session, const pk::ScriptStep& step) {
                               return withHost(session, [&](DesktopHost& host) {
                                   // The check has left only two words, so a word other than
                                   // "success" means cancel. The step fails when the host reports
                                   // that no purchase was waiting.
                                   return host.completePurchase(step.word(0) == "success")
                                              ? ""
                                              : "no purchase is waiting";
                               });
                           }});
    verbs.add("social", {"social facebook-login|facebook-send|facebook-friends|twitter-login|twitter-send "
                         "success|failure|cancel",
                         "ww",
                         [](const pk::ScriptStep& step) {
                             // The outcome is checked only when the request is known, so the step
                             // reports one reason, the first.
                             std::string reason = checkWord(kRequests, step.word(0), "a social request");
                             return reason.empty() ? checkWord(kOutcomes, step.word(1), "an outcome")
                                                   : reason;
                         },
                         [](pk::ScriptSession& session, const pk::ScriptStep& step) {
                             return withHost(session, [&](DesktopHost& host) {
                                 // Both lookups are dereferenced untested; they hold a value
                                 // because the check has found the same words in the same tables.
                                 bool answered = host.answerSocial(*lookUp(kRequests, step.word(0)),
                                                                   *lookUp(kOutcomes, step.word(1)));
                                 return answered ? "" : "no " + step.word(0) + " request is waiting";
                             });
                         }});
    verbs.add("expect-web",
              {"expect-web URL", "w", nullptr, [](pk::ScriptSession&, const pk::ScriptStep& step) {
                   return withHostCheck([&](DesktopHost& host) { return expectWeb(host, step.word(0)); });
               }});
    verbs.add("wait-web", {"wait-web ENDING S", "wd", nullptr,
                           [](pk::ScriptSession& session, const pk::ScriptStep& step) {
                               // The outer helper only finds the host; waitWeb() runs the frames
                               // through `session`.
                               return withHostCheck([&](DesktopHost& host) {
                                   return waitWeb(session, host, step.word(0), step.number(1));
                               });
                           }});
    verbs.add("expect-login", {"expect-login facebook|twitter yes|no", "ww", checkLogin,
                               [](pk::ScriptSession&, const pk::ScriptStep& step) {
                                   return withHostCheck([&](DesktopHost& host) {
                                       return expectLogin(host, step.word(0), step.word(1));
                                   });
                               }});
    verbs.add("web", {"web home|play|download|error", "w",
                      [](const pk::ScriptStep& step) {
                          return checkWord(kWebAnswers, step.word(0), "a web answer");
                      },
                      [](pk::ScriptSession& session, const pk::ScriptStep& step) {
                          return withHost(session, [&](DesktopHost& host) {
                              // The star removes only the outer optional. "play" leaves a button
                              // to press, while "error" leaves an empty optional and so takes the
                              // branch to failWebView().
                              std::optional<WebButton> button = *lookUp(kWebAnswers, step.word(0));
                              bool answered = button ? host.pressWebButton(*button) : host.failWebView();
                              return answered ? "" : "no web view is open";
                          });
                      }});
}

} // namespace app
