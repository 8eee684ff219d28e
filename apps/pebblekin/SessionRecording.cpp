/*
 * Ties a script recorder to the app's host for as long as the object lives. The constructor sets
 * the touch filter and the answer observer and then installs the recorder; the destructor takes
 * both hooks off again. In between, the host's answers are added as steps to the same recorder
 * that hears the session. At the end write() asks closingChecks() for the state of that moment and
 * puts the steps and the checks into one text file.
 */
#include "apps/pebblekin/SessionRecording.h"

#include "apps/pebblekin/AppHost.h"
#include "engine/app/TagPath.h"
#include "game/store/DatabaseFile.h"
#include "game/store/SQLiteWrapper.h"
#include "host/DialogPanel.h"
#include "host/WebViewPanel.h"

#include <ctime>
#include <fstream>
#include <optional>

namespace app {

namespace {

// What a replay must reach again: the player's main values and the stock.
const char* const kChecks[] = {
    "SELECT coin FROM UserModel WHERE ID = 1",
    "SELECT exp FROM UserModel WHERE ID = 1",
    "SELECT COUNT(*) + 1 FROM LevelModel WHERE maxExp <= (SELECT exp FROM UserModel WHERE ID = 1)",
    "SELECT tutorial FROM UserModel WHERE ID = 1",
    "SELECT heartCount FROM UserModel WHERE ID = 1",
    "SELECT IFNULL(group_concat(foodID || ':' || amount, ' '), '') FROM "
    "(SELECT foodID, amount FROM UserFoodModel WHERE amount > 0 ORDER BY foodID)",
    "SELECT IFNULL(group_concat(itemID || ':' || amount, ' '), '') FROM "
    "(SELECT itemID, amount FROM UserItemModel WHERE amount > 0 ORDER BY itemID)",
};

// "http://h.test:8080/p/q.html?x=1" gives "/p/q.html?x=1"; an address without a host is kept.
std::string pageOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t path = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(path);
}

std::string utcText(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The text takes 23 characters and the terminator, as in "2023-11-14 22:13:20 UTC" for
    // 1700000000.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buffer;
}

} // namespace

SessionRecording::SessionRecording(std::string path, std::int64_t startTime, AppHost& host, bool input)
    : m_path(std::move(path)), m_startTime(startTime), m_host(host), m_recorder(startTime) {
    // A touch on a host panel is heard as the host's answer ("answer", "web home"), not as a tap.
    m_recorder.setTouchFilter(
        [&host](pk::Point) { return host.panel().panel() != nullptr || host.webPanel().panel() != nullptr; });
    // Without input no observer is set, so the host's answers add no steps.
    if (input) {
        m_host.desktopHost().setAnswerObserver([this](const std::string& step) {
            // A page may open after an answer from the network, which a replay's frames do not
            // wait for: the replay waits for the page (its path, whatever the server's port).
            if (step.starts_with("web ")) {
                if (const std::optional<std::string>& url = m_host.desktopHost().webViewUrl()) {
                    // Added before the answer's own step, so the replay has the page open before
                    // it acts on it.
                    m_recorder.addStep("wait-web " + pk::ScriptRecorder::quote(pageOf(*url)) + " 30", 0);
                }
            }
            m_recorder.addStep(step, 1);
        });
    }
    // Comes last, so the filter and the observer are in place before the recorder hears anything.
    m_recorder.install(input);
}

SessionRecording::~SessionRecording() {
    // The observer holds `this`, so it must be gone before the object is. The host is kept by
    // reference and has to outlive the recording.
    m_host.desktopHost().setAnswerObserver(nullptr);
    m_recorder.uninstall();
}

std::vector<std::string> SessionRecording::closingChecks() {
    std::vector<std::string> lines;
    if (std::string screen = pk::TagPath::runningScreen(); !screen.empty()) {
        lines.push_back("expect-scene " + screen);
    }
    const std::string& database = SQLiteWrapper::sharedInstance()->getDatabasePath();
    // Without a store only the screen can be checked.
    if (database.empty()) {
        return lines;
    }
    for (const char* sql : kChecks) {
        std::string value, error;
        // A query that cannot be read is left out and the other checks are still written.
        if (DatabaseFile::readValue(database, sql, value, error)) {
            // An empty result, such as a stock with no amounts above 0, is written as a pair of
            // quotes so the step still has its expected value.
            lines.push_back("expect-db " + pk::ScriptRecorder::quote(sql) + " " +
                            (value.empty() ? std::string("\"\"") : pk::ScriptRecorder::quote(value)));
        }
    }
    return lines;
}

bool SessionRecording::write(std::string& error) {
    // The replay options are joined directly to FOLDER, so a non-empty string must bring its own
    // leading space.
    std::string comment =
        "Recorded by pebblekin --record; the session started at " + utcText(m_startTime) +
        ".\nReplay it on a copy of the data folder it started from (a new, empty one for a\n"
        "first launch): pebblekin --headless --writable FOLDER" +
        m_replayOptions + " --script THIS_FILE";
    std::string text = m_recorder.script(comment, closingChecks());
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    // The flush brings out errors that buffering would hide until the stream closes, such as a
    // full disk. The file was truncated on opening, so a failure here does not keep its earlier
    // content.
    if (!out || !(out << text) || !out.flush()) {
        error = "cannot write the recording '" + m_path + "'";
        return false;
    }
    return true;
}

} // namespace app
