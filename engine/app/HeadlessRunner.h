#pragma once

#include "engine/app/ScriptSession.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pk {

class Node;

// The director without a window, on virtual time: every step is one frame of kFrameSeconds.
// Construction gives a fresh director (640 x 960 design, show-all, frame of the given size),
// optionally a writable folder (the settings are then read afresh from it), a pinned wall clock
// and unscripted random sources; destruction ends the running scene, drops callbacks, actions,
// delegates, observers and queued work (and the settings of the folder it was given, unflushed
// changes included), drains the pool and unpins the clock. Input is given in design points.
class HeadlessRunner : public ScriptSession {
public:
    // 2023-11-14 22:13:20 UTC: any fixed moment serves, this one is easy to spot in logs.
    static constexpr std::int64_t kDefaultPinnedTime = 1700000000;

    struct Options {
        float frameWidth = 640;
        float frameHeight = 960;
        // Empty: the writable folder is left as it is.
        std::string writablePath;
        bool pinClock = true;
        std::int64_t pinnedTime = kDefaultPinnedTime;
        bool resetRandom = true;
        // Above 0: before each frame, background work (requests, downloads) is waited for up to
        // this many real seconds, so it ends at the same frame however busy the machine is.
        double awaitWorkSeconds = 0;
    };

    HeadlessRunner();
    explicit HeadlessRunner(const Options& options);
    ~HeadlessRunner() override;
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // --- time
    void step() override;
    void steps(int frames);
    void moveClock(std::int64_t seconds) override;
    // Virtual seconds run so far.
    double elapsed() const { return m_elapsed; }

    // --- touch (one finger, id 0)
    void touchBegan(Point location) override;
    void touchMoved(Point location) override;
    void touchEnded(Point location) override;
    void touchCancelled(Point location);
    // Down and up at one point, one frame apart.
    void tap(Point location);
    // Down at `from`, a move every frame along the line for `seconds`, up at `to`.
    void drag(Point from, Point to, double seconds);
    // Down, `seconds` of frames without moving, up.
    void hold(Point location, double seconds);
    // Taps the centre of a node's box on screen; false when the node is null.
    bool tapNode(const Node* node);

    // --- tilt: the sample is delivered now and again at the accelerometer's interval until the
    // next one, like a phone held still.
    void tilt(double x, double y, double z) override;
    void stopTilt() { m_tilting = false; }

    // --- looking things up in the running scene
    Node* findByTag(int tag) const;
    std::vector<Node*> findAllByTag(int tag) const;
    // The node's position, its box's centre and its box, in design points.
    static Point worldPosition(const Node* node);
    static Point worldCenter(const Node* node);
    static Rect worldBox(const Node* node);

    // --- frames: how saveFrame draws and writes a picture (installed by whoever owns a canvas).
    using FrameSaver = std::function<std::string(const std::string& path)>;
    void setFrameSaver(FrameSaver saver) { m_frameSaver = std::move(saver); }
    std::string saveFrame(const std::string& path) override;

private:
    void deliverTilt(double dt);

    Options m_options;
    double m_elapsed = 0;
    bool m_tilting = false;
    double m_tiltX = 0, m_tiltY = 0, m_tiltZ = 0;
    double m_sinceTilt = 0;
    FrameSaver m_frameSaver;
};

} // namespace pk
