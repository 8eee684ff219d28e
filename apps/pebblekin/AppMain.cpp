#include "apps/pebblekin/AppMain.h"

#include "apps/pebblekin/AppHost.h"
#include "apps/pebblekin/AppSettings.h"
#include "apps/pebblekin/CommandLine.h"
#include "apps/pebblekin/DataFolder.h"
#include "apps/pebblekin/DemoApp.h"
#include "apps/pebblekin/GameSettingsLoader.h"
#include "apps/pebblekin/HeadlessApp.h"
#include "apps/pebblekin/HostVerbs.h"
#include "apps/pebblekin/Monkey.h"
#include "apps/pebblekin/MonkeyChecks.h"
#include "apps/pebblekin/MonkeyShrinker.h"
#include "apps/pebblekin/SessionRecording.h"
#include "apps/pebblekin/StartScreens.h"
#include "apps/pebblekin/WindowApp.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextLayout.h"
#include "game/app/GameApp.h"
#include "game/app/UpdateLayer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef PEBBLEKIN_DEFAULT_RESOURCES
#define PEBBLEKIN_DEFAULT_RESOURCES "resources"
#endif

namespace app {

namespace {

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "pebblekin: %s\n", message.c_str());
    return status;
}

std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

bool isDirectory(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// Sets the writable and resource folders and reads the settings; false (with `error`) on a bad
// folder or an unreadable settings file that was asked for by name.
bool prepare(const AppOptions& options, AppSettings& settings, std::string& error) {
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    if (!options.writable.empty()) {
        std::string writable = withSeparator(std::filesystem::absolute(options.writable).string());
        if (!files->createDirectory(writable)) {
            error = "cannot make the writable folder '" + options.writable + "'";
            return false;
        }
        files->setWritablePath(writable);
        // Stored defaults read earlier in this process came from another folder.
        pk::UserDefault::purge();
    }
    std::string resources = options.resources.empty() ? PEBBLEKIN_DEFAULT_RESOURCES : options.resources;
    if (!isDirectory(resources)) {
        if (!options.resources.empty()) {
            error = "no resource folder '" + options.resources + "'";
            return false;
        }
        pk::Log::warning("no resource folder '" + resources + "': pictures and sounds will be missing");
    }
    files->setResourceRoot(withSeparator(std::filesystem::absolute(resources).string()));

    if (!options.settings.empty()) {
        return settings.load(options.settings, error);
    }
    std::string defaultSettings = files->getWritablePath() + AppSettings::kFileName;
    std::string ignored;
    if (!settings.load(defaultSettings, ignored)) {
        pk::Log::debug("no settings file at '" + defaultSettings + "': using the defaults");
    }
    return true;
}

constexpr const char* kLogKey = "log";

// The least level of the lines a run writes: info unless the settings ask for more or less.
bool logLevel(const AppSettings& settings, pk::Log::Level& level, std::string& error) {
    static const std::pair<const char*, pk::Log::Level> kLevels[] = {{"debug", pk::Log::Level::Debug},
                                                                     {"info", pk::Log::Level::Info},
                                                                     {"warning", pk::Log::Level::Warning},
                                                                     {"error", pk::Log::Level::Error}};
    const std::string value = settings.get(kLogKey, "info");
    for (const auto& [name, named] : kLevels) {
        if (value == name) {
            level = named;
            return true;
        }
    }
    error = settings.where(kLogKey) + ": setting 'log' must be debug, info, warning or error";
    return false;
}

// The run's log level, and the one before it back at the end (tests run the app in-process).
class LogLevelScope {
public:
    explicit LogLevelScope(pk::Log::Level level) : m_previous(pk::Log::setMinimumLevel(level)) {}
    ~LogLevelScope() { pk::Log::setMinimumLevel(m_previous); }
    LogLevelScope(const LogLevelScope&) = delete;
    LogLevelScope& operator=(const LogLevelScope&) = delete;

private:
    pk::Log::Level m_previous;
};

// Why the --start screen could not be made, for the launch's failure message.
std::string g_startError;

// A launch that failed because of --start or --fixture is bad input, not a failed run.
int launchFailed() {
    if (!g_startError.empty()) {
        return fail(CommandLine::kBadInput, g_startError);
    }
    return fail(CommandLine::kRunFailed, "the game did not start");
}

// At the end of a run no answer runs game code any more, and transfers still under way end at
// once, the pack update's too: quitting never waits for a request's time-out, and no worker is
// left writing while the process tears down.
struct SentRequestsGoOut {
    SentRequestsGoOut() = default;
    SentRequestsGoOut(const SentRequestsGoOut&) = delete;
    SentRequestsGoOut& operator=(const SentRequestsGoOut&) = delete;
    ~SentRequestsGoOut() {
        pk::HttpClient* client = pk::HttpClient::getInstance();
        client->cancelAll();
        client->shutdown();
        UpdateLayer::releaseDownloader();
    }
};

// The checks of the running headless run, for the expect-healthy step.
MonkeyChecks* g_checks = nullptr;

struct ChecksInUse {
    explicit ChecksInUse(MonkeyChecks* checks) { g_checks = checks; }
    ~ChecksInUse() { g_checks = nullptr; }
    ChecksInUse(const ChecksInUse&) = delete;
    ChecksInUse& operator=(const ChecksInUse&) = delete;
};

// How many replays the shrinking of a monkey's failure may try.
constexpr int kShrinkTrials = 120;
// A replay that runs longer than this is stopped and counts as not failing.
constexpr int kTrialSeconds = 120;

std::string failureKind(const std::string& failure) {
    return failure.substr(0, failure.find(':'));
}

std::string selfPath() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).string();
}

// The options a replay of this run needs, apart from the data folder and the script.
std::vector<std::string> replayOptions(const AppOptions& options) {
    std::vector<std::string> args;
    auto add = [&](const char* flag, const std::string& value) {
        if (!value.empty()) {
            args.push_back(flag);
            args.push_back(value);
        }
    };
    add("--resources", options.resources);
    add("--settings", options.settings);
    for (const auto& [key, value] : options.overrides) {
        args.push_back("--set");
        args.push_back(key + "=" + value);
    }
    if (!options.start.empty()) {
        args.push_back("--start");
        args.push_back(options.start);
        args.insert(args.end(), options.startArgs.begin(), options.startArgs.end());
    }
    add("--fixture", options.fixture);
    return args;
}

std::string replayOptionsText(const AppOptions& options) {
    std::string text;
    for (const std::string& arg : replayOptions(options)) {
        text += ' ';
        text += pk::ScriptRecorder::quote(arg);
    }
    return text;
}

// Runs this program on `script` from a fresh data folder with the monkey's checks; true when it
// fails with `kind`.
bool replayFails(const std::string& script, const std::string& folder, const AppOptions& options,
                 const std::string& kind) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::vector<std::string> args = {selfPath(),        "--headless", "--writable", folder,
                                     "--monkey-checks", "--script",   script};
    std::vector<std::string> more = replayOptions(options);
    args.insert(args.end(), more.begin(), more.end());
    const std::string output = folder + ".out";
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        FILE* out = std::freopen(output.c_str(), "w", stdout);
        if (out) {
            dup2(fileno(out), 2);
        }
        alarm(kTrialSeconds);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return false;
    }
    std::string text;
    pk::FileUtils::readFile(output, text);
    std::filesystem::remove(output, ignored);
    std::filesystem::remove_all(folder, ignored);
    bool failed = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return failed && text.find(kind) != std::string::npos;
}

std::string replayScript(const std::string& preamble, const std::vector<std::string>& steps) {
    std::string text = preamble;
    for (const std::string& step : steps) {
        text += step + "\n";
    }
    return text + "expect-healthy\n";
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out && (out << text) && out.flush();
}

int runMonkey(const AppOptions& options, HeadlessApp& headless, AppHost& appHost, MonkeyChecks& checks,
              const pk::ScriptRecorder& recorder) {
    const std::uint64_t seed = *options.monkey;
    Monkey monkey(seed, headless, pk::ScriptVerbs::shared(), appHost.desktopHost(), checks);
    Monkey::Summary summary = monkey.play(options.seconds.value_or(600),
                                          [&] { return static_cast<double>(headless.framesRun()) / 60.0; });
    summary.seed = seed;
    std::fputs(Monkey::printSummary(summary).c_str(), stdout);
    std::fflush(stdout);
    if (summary.failure.empty()) {
        return CommandLine::kOk;
    }
    const std::string path =
        options.record.empty() ? "monkey-" + std::to_string(seed) + "-failure.txt" : options.record;
    const std::string replay =
        "pebblekin --headless --writable NEW_FOLDER --monkey-checks" + replayOptionsText(options);
    const std::string preamble =
        recorder.preamble("The monkey's steps (seed " + std::to_string(seed) + ") up to: " + summary.failure +
                          "\nShrunk to the steps that still fail. Replay: " + replay + " --script THIS_FILE");
    const std::string kind = failureKind(summary.failure);
    // Being unable to leave a screen is the monkey's own finding: a replay cannot show it, so its
    // steps are kept whole.
    const bool shrinkable = !kind.starts_with("stuck");
    const std::string trialScript = path + ".trial";
    const std::string trialFolder = path + ".trial-data";
    int trial = 0;
    std::vector<std::string> shrunk = MonkeyShrinker::shrink(
        monkey.steps(),
        [&](const std::vector<std::string>& steps) {
            ++trial;
            return writeText(trialScript, replayScript(preamble, steps)) &&
                   replayFails(trialScript, trialFolder, options, kind);
        },
        shrinkable ? kShrinkTrials : 0);
    std::error_code ignored;
    std::filesystem::remove(trialScript, ignored);
    if (!writeText(path, replayScript(preamble, shrunk))) {
        return fail(CommandLine::kRunFailed, "monkey: cannot write the replay script '" + path + "'");
    }
    std::printf("monkey: replay script %s (%zu of %zu steps, %d replays tried)\n", path.c_str(),
                shrunk.size(), monkey.steps().size(), trial);
    return CommandLine::kRunFailed;
}

int runHeadless(const AppOptions& options, const AppSettings& settings) {
    SentRequestsGoOut requests;
    const pk::ScriptVerbs& verbs = pk::ScriptVerbs::shared();
    pk::Script script;
    std::string error;
    if (!options.script.empty() && !script.load(options.script, verbs, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    // A recorded session's start time and draws take effect before the launch.
    pk::Script preamble = script.takePreamble();
    std::optional<std::int64_t> startTime = preamble.startTime();
    if (options.monkey && !startTime) {
        startTime = Monkey::kStartTime;
    }
    // A recording (written now or replayed) and the monkey's runs must not hang on how soon a
    // worker thread gets the machine.
    const bool steady =
        options.monkey || options.monkeyChecks || !options.record.empty() || preamble.startTime().has_value();
    HeadlessApp headless(pk::FileUtils::sharedFileUtils()->getWritablePath(), startTime, steady);
    // After the headless director is set up, gone before it is torn down.
    AppHost appHost(AppHost::hostSettings(settings, true));
    // The checks hear every log line from the start (a missing picture at launch counts), so they
    // are made only when something will ask for them.
    const std::vector<pk::ScriptStep>& steps = script.steps();
    const bool checked = options.monkey || options.monkeyChecks ||
                         std::any_of(steps.begin(), steps.end(), [](const pk::ScriptStep& step) {
                             return step.verb == "expect-healthy";
                         });
    std::unique_ptr<MonkeyChecks> checks =
        checked ? std::make_unique<MonkeyChecks>(appHost.desktopHost()) : nullptr;
    ChecksInUse checksInUse(checks.get());
    if (options.monkey) {
        pk::Random::seedUniform(*options.monkey);
        pk::Random::srand48(static_cast<long>(*options.monkey));
    }
    std::unique_ptr<SessionRecording> recording;
    if (!options.record.empty() || options.monkey) {
        recording =
            std::make_unique<SessionRecording>(options.record, pk::Clock::now(), appHost, !options.monkey);
        recording->setReplayOptions(replayOptionsText(options));
        headless.setClockObserver(
            [&recording](std::int64_t seconds) { recording->recorder().clockMoved(seconds); });
    }
    if (!preamble.run(headless, verbs, error)) {
        return fail(CommandLine::kRunFailed, error);
    }
    std::unique_ptr<pk::Application> application = AppMain::makeApplication(options, settings);
    if (!headless.launch(*application)) {
        return launchFailed();
    }
    if (recording) {
        recording->recorder().startCounting();
    }
    if (options.monkey) {
        return runMonkey(options, headless, appHost, *checks, recording->recorder());
    }
    pk::Script::StepCheck check;
    if (options.monkeyChecks) {
        check = [&](const pk::ScriptStep& step) {
            std::string line = step.verb;
            for (const std::string& arg : step.args) {
                line += " " + arg;
            }
            // No frames of its own here: the monkey wrote the seconds it waited for a way out as
            // steps, and the script's expect-healthy waits out a dead end at the end.
            std::string failure = checks->afterStep(headless, line);
            return failure.empty() ? failure : "monkey check: " + failure;
        };
    }
    if (!script.run(headless, verbs, error, check)) {
        return fail(CommandLine::kRunFailed, error);
    }
    // What the last step set off (a dialog's answer handled on a timer) is heard before the end.
    if (!script.steps().empty()) {
        headless.step();
    }
    headless.runFor(options.seconds.value_or(0));
    if (!options.screenshot.empty()) {
        if (std::string reason = headless.saveFrame(options.screenshot); !reason.empty()) {
            return fail(CommandLine::kRunFailed, reason);
        }
    }
    if (recording && !recording->write(error)) {
        return fail(CommandLine::kRunFailed, error);
    }
    return CommandLine::kOk;
}

} // namespace

std::unique_ptr<pk::Application> AppMain::makeApplication(const AppOptions& options, const AppSettings&) {
    if (options.demo) {
        return std::make_unique<DemoApp>();
    }
    auto game = std::make_unique<GameApp>();
    g_startError.clear();
    StartScreen::Args args;
    const StartScreen* screen = StartScreens::find(options.start);
    if (screen && StartScreens::check(options.start, options.startArgs, args).empty()) {
        std::string sql;
        if (!options.fixture.empty() && !pk::FileUtils::readFile(options.fixture, sql)) {
            g_startError = "cannot read the fixture '" + options.fixture + "'";
        }
        game->setFirstSceneSource([screen, args, sql] {
            if (!g_startError.empty()) {
                return static_cast<pk::Scene*>(nullptr);
            }
            return StartScreens::start(*screen, args, sql, g_startError);
        });
    }
    return game;
}

int AppMain::run(int argc, char** argv) {
    return run(std::vector<std::string>(argv + 1, argv + argc));
}

int AppMain::run(const std::vector<std::string>& args) {
    // Before any script is read or the steps are listed.
    HostVerbs::addTo(pk::ScriptVerbs::shared());
    pk::ScriptVerbs::shared().add(
        "expect-healthy",
        {"expect-healthy", "", nullptr, [](pk::ScriptSession& session, const pk::ScriptStep&) {
             if (!g_checks) {
                 return std::string("expect-healthy needs a headless run");
             }
             std::string failure = g_checks->stateChecks(true);
             if (failure.empty() && !g_checks->somethingToPress()) {
                 failure = g_checks->waitOutDeadEnd(session, nullptr);
             }
             return failure.empty() ? failure : "monkey check: " + failure;
         }});
    AppOptions options;
    std::string error;
    if (!CommandLine::parse(args, options, error)) {
        return fail(CommandLine::kBadInput, error + " (see --help)");
    }
    if (options.help) {
        std::fputs(CommandLine::usage(pk::ScriptVerbs::shared()).c_str(), stdout);
        return CommandLine::kOk;
    }
    if (!options.start.empty()) {
        StartScreen::Args ignored;
        if (std::string reason = StartScreens::check(options.start, options.startArgs, ignored);
            !reason.empty()) {
            return fail(CommandLine::kBadInput, reason);
        }
    }
    // Refused before the run, not after it.
    if (std::string folder = HeadlessApp::missingFolder(options.screenshot); !folder.empty()) {
        return fail(CommandLine::kBadInput,
                    "no folder '" + folder + "' for the screenshot '" + options.screenshot + "'");
    }
    if (std::string sql; !options.fixture.empty() && !pk::FileUtils::readFile(options.fixture, sql)) {
        return fail(CommandLine::kBadInput, "cannot read the fixture '" + options.fixture + "'");
    }
    // Until the settings say otherwise.
    LogLevelScope logScope(pk::Log::Level::Info);
    AppSettings settings;
    if (!prepare(options, settings, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    for (const auto& [key, value] : options.overrides) {
        settings.set(key, value);
    }
    pk::Log::Level level = pk::Log::Level::Info;
    if (!logLevel(settings, level, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    pk::Log::setMinimumLevel(level);
    // Held until the run ends: a second instance on the folder would lose this one's writes. The
    // demo keeps no save, so it leaves the player's folder and database alone.
    DataFolder folder;
    const std::string writable = pk::FileUtils::sharedFileUtils()->getWritablePath();
    if (!options.demo && !folder.open(writable, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    std::string notice;
    if (!options.demo &&
        !DataFolder::checkDatabase(writable + GameApp::kDatabaseFileName, pk::Clock::now(), notice, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    if (!notice.empty()) {
        std::fprintf(stderr, "pebblekin: %s\n", notice.c_str());
    }
    settings.warnUnknownKeys([](const std::string& key) {
        return GameSettings::isKey(key) || AppHost::isSettingKey(key) || key == kLogKey;
    });
    GameSettings gameSettings;
    if (!GameSettingsLoader::load(settings, gameSettings, error) ||
        !AppHost::checkSettings(settings, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    GameApp::setSettings(gameSettings);
    // The first screen's labels should not wait for the font.
    pk::TextLayout::warmUp();
    if (options.headless) {
        return runHeadless(options, settings);
    }
    SentRequestsGoOut requests;
    AppHost appHost(AppHost::hostSettings(settings, false));
    std::unique_ptr<SessionRecording> recording;
    if (!options.record.empty()) {
        // The session's clock runs on its frames from here, as the replay's will.
        pk::Clock::pin(pk::Clock::now());
        recording = std::make_unique<SessionRecording>(options.record, pk::Clock::now(), appHost);
        recording->setReplayOptions(replayOptionsText(options));
    }
    std::unique_ptr<pk::Application> application = makeApplication(options, settings);
    int status = WindowApp::run(*application, error, recording.get());
    recording.reset();
    if (recording == nullptr && !options.record.empty()) {
        pk::Clock::unpin();
    }
    if (status != CommandLine::kOk && !g_startError.empty()) {
        return fail(CommandLine::kBadInput, g_startError);
    }
    if (status != CommandLine::kOk) {
        return fail(status, error);
    }
    return status;
}

} // namespace app
