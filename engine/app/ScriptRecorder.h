#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/InputObserver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pk {

// Writes what the player did as a script of the ordinary steps, so a session in the window (or a
// headless run) replays headless to the same state. Touches on a tagged control become tap-tag,
// hold-tag or press-tag ... release on its tag path, other touches tap, hold or drag-path; typed
// text, keys, tilts, the background and foreground become their steps, with the waits between
// them counted in frames. The draws of both random sources and the start time go at the top, so
// the replay draws what the session drew. Steps that other code hears (the host's answers, clock
// moves) are handed in already written.
class ScriptRecorder : public InputObserver {
public:
    // A touch that moves further than this (design points) from where it began is a drag.
    static constexpr float kTapSlop = 10;
    // Touches held longer than this (frames) are holds.
    static constexpr unsigned kTapFrames = 12;
    // Drag paths keep the points that stray further than this from a straight line.
    static constexpr float kPathTolerance = 2;

    explicit ScriptRecorder(std::int64_t startTime);
    ~ScriptRecorder() override;
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Starts hearing the draws, and the input unless `input` is false (a player that writes its
    // own steps); the destructor stops.
    void install(bool input = true);
    void uninstall();
    // The replay's first step runs from here: call once the game has launched.
    void startCounting();

    // Touches for which this answers true are not written (the host writes what they meant).
    void setTouchFilter(std::function<bool(Point designPoint)> ignore) { m_ignore = std::move(ignore); }
    // A step heard elsewhere, written now; `frames` is how many frames it runs when replayed.
    void addStep(const std::string& line, unsigned frames);
    void clockMoved(std::int64_t seconds);

    // The whole script: the header comment, the start time and draws, the steps, a wait up to
    // now and the closing lines (the checks of the state at the end).
    std::string script(const std::string& comment, const std::vector<std::string>& closing) const;
    // The comment, the start time and the draws alone.
    std::string preamble(const std::string& comment) const;

    void touch(TouchPhase phase, Point viewLocation, bool dispatched) override;
    void text(const std::string& utf8) override;
    void key(EditKey key) override;
    void accelerate(const Acceleration& sample) override;
    void lifecycle(bool background) override;

    // Quoted for a script when it holds anything but plain characters.
    static std::string quote(const std::string& word);
    static std::string number(double value);
    // Every digit the value needs to read back the same (points and tilts: a jump run is
    // chaotic enough that a rounded tilt ends it elsewhere).
    static std::string exact(double value);
    // Frames as the seconds of a wait, precise enough to round back to the same frames.
    static std::string seconds(unsigned frames);
    // Keeps the points of `path` that matter to its shape (the ends always).
    static std::vector<Point> thin(const std::vector<Point>& path, float tolerance);

private:
    struct Touch {
        bool active = false;
        bool ignored = false;
        unsigned began = 0;
        std::string path;
        bool pressedDown = false;
        std::vector<Point> points;
        std::vector<unsigned> frames;
    };

    unsigned frameNow() const;
    void emit(const std::string& line, unsigned atFrame, unsigned frames);
    void endTouch(Point at);
    // Another event while the finger is down: a tagged touch turns into press-tag.
    void interleave();

    std::int64_t m_startTime;
    bool m_installed = false;
    std::function<bool(Point)> m_ignore;
    std::vector<std::string> m_lines;
    // The frames the replay will have run once the written steps have run.
    unsigned m_replayFrame = 0;
    unsigned m_firstFrame = 0;
    Touch m_touch;
    std::vector<std::pair<unsigned, std::string>> m_deferred;
    std::optional<Acceleration> m_lastTilt;
    std::vector<float> m_fractions;
    std::vector<long> m_lrand;
};

} // namespace pk
