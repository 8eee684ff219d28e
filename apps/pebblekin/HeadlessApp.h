#pragma once

#include "engine/Forward.h"
#include "engine/app/ScriptSession.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {

// The app without window or sound device: the director on virtual time (frames of 1/60 s),
// drawing into an off-screen 640 x 960 canvas when a frame is saved, sound into the recording backend. The
// wall clock starts at the real time and follows virtual time; `clock` steps move it further.
class HeadlessApp : public pk::ScriptSession {
public:
    // `writablePath` empty: the writable folder is left as it is. The clock starts at
    // `startTime`, else at the real time. `steady`: a request or download in flight takes no
    // frames (unless it takes more than a few real seconds), so a recorded session, its replay
    // and the monkey play the same however busy the machine is; else it takes the frames that
    // run while it is under way, as in a real run.
    explicit HeadlessApp(const std::string& writablePath,
                         std::optional<std::int64_t> startTime = std::nullopt, bool steady = false);
    ~HeadlessApp() override;

    // Launches the application; false when its launch failed.
    bool launch(pk::Application& application);
    bool runScript(const pk::Script& script, const pk::ScriptVerbs& verbs, std::string& error);
    // The off-screen picture of the last saved frame.
    const pk::Canvas& canvas() const { return *m_canvas; }
    pk::HeadlessRunner& runner() { return *m_runner; }
    std::int64_t framesRun() const { return m_frames; }

    void step() override;
    void touchBegan(pk::Point location) override;
    void touchMoved(pk::Point location) override;
    void touchEnded(pk::Point location) override;
    void tilt(double x, double y, double z) override;
    void moveClock(std::int64_t seconds) override;
    // Told of every move of the clock by a step (a recording writes it).
    void setClockObserver(std::function<void(std::int64_t)> observer) {
        m_clockObserver = std::move(observer);
    }
    // Writes the last frame as a PNG (one frame is run first when none has been); the folder
    // must exist.
    std::string saveFrame(const std::string& path) override;
    // The folder `path` names that does not exist, or "" when it does (or none is named).
    static std::string missingFolder(const std::string& path);

private:
    void drawFrame();

    std::unique_ptr<pk::HeadlessRunner> m_runner;
    std::unique_ptr<pk::Canvas> m_canvas;
    std::int64_t m_frames = 0;
    // Virtual time not yet passed on to the wall clock.
    double m_clockRemainder = 0;
    std::function<void(std::int64_t)> m_clockObserver;
};

} // namespace app
