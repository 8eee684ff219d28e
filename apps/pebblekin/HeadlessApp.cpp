#include "apps/pebblekin/HeadlessApp.h"

#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "engine/base/Clock.h"
#include "engine/io/AudioEngine.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace {

// How long a steady run waits for a request or download before going on without it.
constexpr double kAwaitWorkSeconds = 5;

pk::HeadlessRunner::Options runnerOptions(const std::string& writablePath,
                                          std::optional<std::int64_t> startTime, bool steady) {
    pk::HeadlessRunner::Options options;
    options.writablePath = writablePath;
    options.pinClock = true;
    options.pinnedTime = startTime.value_or(pk::Clock::now());
    // The game's draws stay random, as in a real run.
    options.resetRandom = false;
    if (steady) {
        options.awaitWorkSeconds = kAwaitWorkSeconds;
    }
    return options;
}

} // namespace

HeadlessApp::HeadlessApp(const std::string& writablePath, std::optional<std::int64_t> startTime, bool steady)
    : m_runner(std::make_unique<pk::HeadlessRunner>(runnerOptions(writablePath, startTime, steady))),
      m_canvas(std::make_unique<pk::Canvas>(640, 960)) {
    pk::AudioEngine::useRecordingBackend();
    m_canvas->setDesignSize({640, 960});
    m_canvas->clear({0, 0, 0, 255});
}

HeadlessApp::~HeadlessApp() {
    m_runner.reset();
    pk::AudioEngine::end();
}

bool HeadlessApp::launch(pk::Application& application) {
    if (application.run() != 0) {
        return false;
    }
    // The first scene becomes current at the next step; a step of no time makes it current now,
    // so a script that starts with a tap reaches it.
    pk::Director::sharedDirector()->mainLoop(0);
    return true;
}

bool HeadlessApp::runScript(const pk::Script& script, const pk::ScriptVerbs& verbs, std::string& error) {
    return script.run(*this, verbs, error);
}

void HeadlessApp::step() {
    m_runner->step();
    ++m_frames;
    m_clockRemainder += kFrameSeconds;
    if (m_clockRemainder >= 1.0 - 1e-9) {
        auto whole = static_cast<std::int64_t>(m_clockRemainder + 1e-9);
        pk::Clock::advance(whole);
        m_clockRemainder -= static_cast<double>(whole);
    }
}

void HeadlessApp::touchBegan(pk::Point location) {
    m_runner->touchBegan(location);
}

void HeadlessApp::touchMoved(pk::Point location) {
    m_runner->touchMoved(location);
}

void HeadlessApp::touchEnded(pk::Point location) {
    m_runner->touchEnded(location);
}

void HeadlessApp::tilt(double x, double y, double z) {
    m_runner->tilt(x, y, z);
}

void HeadlessApp::moveClock(std::int64_t seconds) {
    m_runner->moveClock(seconds);
    if (m_clockObserver) {
        m_clockObserver(seconds);
    }
}

// Frames are drawn only when one is saved: drawing every step would cost most of a headless run.
void HeadlessApp::drawFrame() {
    pk::Director* director = pk::Director::sharedDirector();
    // The game may change the design size at launch; the canvas follows it.
    pk::Size design = director->getDesignResolutionSize();
    if (!(m_canvas->designSize() == design)) {
        m_canvas->setDesignSize(design);
    }
    m_canvas->clear({0, 0, 0, 255});
    director->drawScene(*m_canvas);
}

std::string HeadlessApp::missingFolder(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (parent.empty() || std::filesystem::is_directory(parent, ignored)) {
        return "";
    }
    return parent.string();
}

std::string HeadlessApp::saveFrame(const std::string& path) {
    if (m_frames == 0) {
        step();
    }
    drawFrame();
    // A folder is never made on the way: a mistyped path would leave folders about.
    if (std::string folder = missingFolder(path); !folder.empty()) {
        return "cannot write the screenshot '" + path + "': no folder '" + folder + "'";
    }
    if (!m_canvas->savePng(path)) {
        return "cannot write the screenshot '" + path + "'";
    }
    return "";
}

} // namespace app
