#include "apps/pebblekin/AppMain.h"

#include "apps/pebblekin/AppHost.h"
#include "apps/pebblekin/AppSettings.h"
#include "apps/pebblekin/CommandLine.h"
#include "apps/pebblekin/DataFolder.h"
#include "apps/pebblekin/DemoApp.h"
#include "apps/pebblekin/GameSettingsLoader.h"
#include "apps/pebblekin/HeadlessApp.h"
#include "apps/pebblekin/HostVerbs.h"
#include "apps/pebblekin/StartScreens.h"
#include "apps/pebblekin/WindowApp.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextLayout.h"
#include "game/app/GameApp.h"

#include <cstdio>
#include <filesystem>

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

// Why the --start screen could not be made, for the launch's failure message.
std::string g_startError;

// A launch that failed because of --start or --fixture is bad input, not a failed run.
int launchFailed() {
    if (!g_startError.empty()) {
        return fail(CommandLine::kBadInput, g_startError);
    }
    return fail(CommandLine::kRunFailed, "the game did not start");
}

// At the end of a run: what the game has sent still reaches the server (each request has its own
// time-out), but no answer runs game code any more.
struct SentRequestsGoOut {
    SentRequestsGoOut() = default;
    SentRequestsGoOut(const SentRequestsGoOut&) = delete;
    SentRequestsGoOut& operator=(const SentRequestsGoOut&) = delete;
    ~SentRequestsGoOut() {
        pk::HttpClient* client = pk::HttpClient::getInstance();
        client->cancelAll();
        client->shutdown();
    }
};

int runHeadless(const AppOptions& options, const AppSettings& settings) {
    SentRequestsGoOut requests;
    const pk::ScriptVerbs& verbs = pk::ScriptVerbs::shared();
    pk::Script script;
    std::string error;
    if (!options.script.empty() && !script.load(options.script, verbs, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    HeadlessApp headless(pk::FileUtils::sharedFileUtils()->getWritablePath());
    // After the headless director is set up, gone before it is torn down.
    AppHost appHost(AppHost::hostSettings(settings, true));
    std::unique_ptr<pk::Application> application = AppMain::makeApplication(options, settings);
    if (!headless.launch(*application)) {
        return launchFailed();
    }
    if (!headless.runScript(script, verbs, error)) {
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
    if (std::string sql; !options.fixture.empty() && !pk::FileUtils::readFile(options.fixture, sql)) {
        return fail(CommandLine::kBadInput, "cannot read the fixture '" + options.fixture + "'");
    }
    AppSettings settings;
    if (!prepare(options, settings, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    // Held until the run ends: a second instance on the folder would lose this one's writes.
    DataFolder folder;
    const std::string writable = pk::FileUtils::sharedFileUtils()->getWritablePath();
    if (!folder.open(writable, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    std::string notice;
    if (!DataFolder::checkDatabase(writable + GameApp::kDatabaseFileName, pk::Clock::now(), notice, error)) {
        return fail(CommandLine::kBadInput, error);
    }
    if (!notice.empty()) {
        std::fprintf(stderr, "pebblekin: %s\n", notice.c_str());
    }
    for (const auto& [key, value] : options.overrides) {
        settings.set(key, value);
    }
    settings.warnUnknownKeys(
        [](const std::string& key) { return GameSettings::isKey(key) || AppHost::isSettingKey(key); });
    GameSettings gameSettings;
    if (!GameSettingsLoader::load(settings, gameSettings, error)) {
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
    std::unique_ptr<pk::Application> application = makeApplication(options, settings);
    int status = WindowApp::run(*application, error);
    if (status != CommandLine::kOk && !g_startError.empty()) {
        return fail(CommandLine::kBadInput, g_startError);
    }
    if (status != CommandLine::kOk) {
        return fail(status, error);
    }
    return status;
}

} // namespace app
