/*
 * Writes live input as a script that repeats the session frame by frame. Callbacks turn touches,
 * text, keys and tilt into lines through emit, which tracks in m_replayFrame the frame a replay
 * will have reached and adds waits to close gaps. A touch is gathered in m_touch and written when
 * it ends, unless another step arrives meanwhile and interleave splits it into press-tag and
 * release. Random draws are gathered apart and go on top, where Script::takePreamble looks for
 * them. Call install first, then startCounting if frame 0 should be a later moment.
 */
#include "engine/app/ScriptRecorder.h"

#include "engine/app/NodeHit.h"
#include "engine/app/ScriptSession.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace pk {

namespace {

// Draws per line at the top of the script.
constexpr std::size_t kDrawsPerLine = 16;

// Projects p on the segment and clamps to its ends. For a = (0,0) and b = (10,0), p = (5,3) gives
// t = 0.5 and distance 3, while p = (13,4) is clamped to t = 1 and gives 5. When a equals b, t is
// 0, which avoids dividing by zero.
float distanceToSegment(Point p, Point a, Point b) {
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float length2 = dx * dx + dy * dy;
    float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    float ex = a.x + t * dx - p.x;
    float ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// The Ramer-Douglas-Peucker method: keeps the point farthest from the segment between the ends if
// it lies beyond the tolerance, then treats both halves alike. The caller must mark the two ends
// itself.
void keepFarthest(const std::vector<Point>& path, std::size_t first, std::size_t last, float tolerance,
                  std::vector<bool>& keep) {
    if (last <= first + 1) {
        return;
    }
    float farthest = 0;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        float d = distanceToSegment(path[i], path[first], path[last]);
        if (d > farthest) {
            farthest = d;
            at = i;
        }
    }
    if (farthest > tolerance) {
        keep[at] = true;
        keepFarthest(path, first, at, tolerance, keep);
        keepFarthest(path, at, last, tolerance, keep);
    }
}

std::string point(Point p) {
    return ScriptRecorder::exact(p.x) + " " + ScriptRecorder::exact(p.y);
}

} // namespace

ScriptRecorder::ScriptRecorder(std::int64_t startTime) : m_startTime(startTime) {}

ScriptRecorder::~ScriptRecorder() {
    uninstall();
}

void ScriptRecorder::install(bool input) {
    if (m_installed) {
        return;
    }
    m_installed = true;
    m_firstFrame = Director::sharedDirector()->getTotalFrames();
    if (input) {
        InputObserver::set(this);
    }
    // The observer holds this, so it must be removed before the recorder dies; the destructor does
    // so through uninstall. Draws are gathered even when input is false.
    Random::setDrawObserver([this](Random::Draw kind, double value) {
        if (kind == Random::Draw::Fraction) {
            m_fractions.push_back(static_cast<float>(value));
        } else {
            m_lrand.push_back(static_cast<long>(value));
        }
    });
}

void ScriptRecorder::uninstall() {
    if (!m_installed) {
        return;
    }
    m_installed = false;
    // Another observer may have been set since; that one is left in place.
    if (InputObserver::current() == this) {
        InputObserver::set(nullptr);
    }
    Random::setDrawObserver(nullptr);
}

// Both counters restart together because emit compares frames counted from one with the other.
// Lines and draws gathered so far are kept.
void ScriptRecorder::startCounting() {
    m_firstFrame = Director::sharedDirector()->getTotalFrames();
    m_replayFrame = 0;
}

unsigned ScriptRecorder::frameNow() const {
    return Director::sharedDirector()->getTotalFrames() - m_firstFrame;
}

// 12.50 becomes 12.5, 3.00 becomes 3, and -0.001 prints as -0.00 and ends as 0.
std::string ScriptRecorder::number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        bool dot = text.back() == '.';
        text.pop_back();
        if (dot) {
            break;
        }
    }
    return text == "-0" ? "0" : text;
}

// 17 significant digits are enough to read back the same double, so no precision is lost in the
// text.
std::string ScriptRecorder::exact(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return std::strcmp(buffer, "-0") == 0 ? "0" : buffer;
}

std::string ScriptRecorder::seconds(unsigned frames) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6f", frames * ScriptSession::kFrameSeconds);
    std::string text = buffer;
    // The six decimals guarantee a point, where the stripping stops: 10.000000 ends as 10, not as
    // 1.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The counterpart of Script::split: a"b #1 is written as "a\"b #1", and an empty word as a pair of
// quotes, since it would otherwise vanish from the line.
std::string ScriptRecorder::quote(const std::string& word) {
    bool plain = !word.empty();
    for (char c : word) {
        if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '#') {
            plain = false;
        }
    }
    if (plain) {
        return word;
    }
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::vector<Point> ScriptRecorder::thin(const std::vector<Point>& path, float tolerance) {
    if (path.size() <= 2) {
        return path;
    }
    std::vector<bool> keep(path.size(), false);
    keep.front() = keep.back() = true;
    keepFarthest(path, 0, path.size() - 1, tolerance, keep);
    std::vector<Point> out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (keep[i]) {
            out.push_back(path[i]);
        }
    }
    return out;
}

// frames is how many frames the step itself takes in the replay. At replay frame 10, a step for
// frame 25 that takes 2 gets a wait of 15 frames and leaves the count at 27. A step for frame 26
// then gets no wait, and the next wait is shorter by the overrun.
void ScriptRecorder::emit(const std::string& line, unsigned atFrame, unsigned frames) {
    if (atFrame > m_replayFrame) {
        m_lines.push_back("wait " + seconds(atFrame - m_replayFrame));
        m_replayFrame = atFrame;
    }
    m_lines.push_back(line);
    m_replayFrame += frames;
}

// interleave comes first so that a finger already down is written before this step.
void ScriptRecorder::addStep(const std::string& line, unsigned frames) {
    interleave();
    emit(line, frameNow(), frames);
}

// The plus is added by hand, as in clock +3600; a negative number brings its own minus. The step
// takes no frame.
void ScriptRecorder::clockMoved(std::int64_t seconds) {
    addStep(std::string("clock ") + (seconds >= 0 ? "+" : "") + std::to_string(seconds), 0);
}

// Only a touch with a node path can be split, since press-tag takes a path. The line carries the
// frame the touch began, and pressedDown keeps it from being written twice.
void ScriptRecorder::interleave() {
    if (m_touch.active && !m_touch.ignored && !m_touch.pressedDown && !m_touch.path.empty()) {
        m_touch.pressedDown = true;
        emit("press-tag " + m_touch.path, m_touch.began, 1);
    }
}

void ScriptRecorder::touch(TouchPhase phase, Point viewLocation, bool dispatched) {
    Point at = Director::sharedDirector()->convertToGL(viewLocation);
    switch (phase) {
    case TouchPhase::Began: {
        if (m_touch.active) {
            return;
        }
        m_touch = Touch{};
        m_touch.active = true;
        m_touch.began = frameNow();
        m_touch.ignored = m_ignore && m_ignore(at);
        if (dispatched && !m_touch.ignored) {
            // Looked up now and not at the lift, when the node may have moved or gone.
            m_touch.path = NodeHit::at(at).path;
        }
        m_touch.points.push_back(at);
        m_touch.frames.push_back(m_touch.began);
        break;
    }
    case TouchPhase::Moved:
        if (m_touch.active) {
            m_touch.points.push_back(at);
            m_touch.frames.push_back(frameNow());
        }
        break;
    case TouchPhase::Ended:
        if (m_touch.active) {
            m_touch.points.push_back(at);
            m_touch.frames.push_back(frameNow());
            endTouch(at);
        }
        break;
    case TouchPhase::Cancelled:
        // A scene change took the finger away: what it began (a screen that reacts to the touch
        // going down) must still happen, and the replay's own lift goes unheard the same way.
        if (m_touch.active) {
            // Repeats the last known point, so a cancel adds no movement that could turn a tap
            // into a drag.
            m_touch.points.push_back(m_touch.points.back());
            m_touch.frames.push_back(frameNow());
            endTouch(at);
        }
        break;
    }
}

void ScriptRecorder::endTouch(Point at) {
    Touch touch = m_touch;
    m_touch = Touch{};
    if (touch.ignored) {
        return;
    }
    const unsigned ended = touch.frames.back();
    const unsigned held = ended - touch.began;
    if (touch.pressedDown) {
        emit("release", ended, 1);
    } else {
        float farthest = 0;
        for (Point p : touch.points) {
            // Measured from the first point to every other, so a finger that goes out and comes
            // back still counts as a drag.
            farthest =
                std::max(farthest, std::hypot(p.x - touch.points.front().x, p.y - touch.points.front().y));
        }
        if (farthest > kTapSlop) {
            std::vector<Point> path = thin(touch.points, kPathTolerance);
            unsigned moves = std::max(1u, held);
            std::string line = "drag-path " + seconds(moves);
            for (Point p : path) {
                line += ' ';
                line += point(p);
            }
            emit(line, touch.began, moves + 1);
        } else if (!touch.path.empty()) {
            // A tap takes 2 frames, one with the finger down and one after the lift; a hold takes
            // its own length plus the one after the lift. For the tag forms this must match press
            // in NodeVerbs.cpp, or later steps drift.
            emit(held <= kTapFrames ? "tap-tag " + touch.path
                                    : "hold-tag " + touch.path + " " + seconds(held),
                 touch.began, held <= kTapFrames ? 2 : held + 1);
        } else {
            Point p = touch.points.front();
            emit(held <= kTapFrames ? "tap " + point(p) : "hold " + point(p) + " " + seconds(held),
                 touch.began, held <= kTapFrames ? 2 : held + 1);
        }
    }
    (void)at;
    // Readings put off during the touch keep their own frame; those the replay has already passed
    // follow without a wait.
    for (const auto& [frame, line] : m_deferred) {
        emit(line, frame, 0);
    }
    m_deferred.clear();
}

void ScriptRecorder::text(const std::string& utf8) {
    addStep("type " + quote(utf8), 1);
}

void ScriptRecorder::key(EditKey key) {
    switch (key) {
    case EditKey::Return:
        addStep("key return", 1);
        break;
    case EditKey::Backspace:
        addStep("key backspace", 1);
        break;
    case EditKey::Escape:
        addStep("key escape", 1);
        break;
    }
}

void ScriptRecorder::accelerate(const Acceleration& sample) {
    // A reading heard again changes nothing; any other does (a run's fall turns on the last bit),
    // and the replay's tilt step delivers it at the same frame.
    if (m_lastTilt && sample.x == m_lastTilt->x && sample.y == m_lastTilt->y && sample.z == m_lastTilt->z) {
        return;
    }
    m_lastTilt = sample;
    std::string line = "tilt " + exact(sample.x) + " " + exact(sample.y) + " " + exact(sample.z);
    if (m_touch.active) {
        // Written after the touch, so a tap is not split by the phone's tilt.
        m_deferred.emplace_back(frameNow(), line);
        return;
    }
    emit(line, frameNow(), 0);
}

void ScriptRecorder::lifecycle(bool background) {
    addStep(background ? "background" : "foreground", 1);
}

std::string ScriptRecorder::script(const std::string& comment,
                                   const std::vector<std::string>& closing) const {
    std::string out = preamble(comment);
    for (const std::string& line : m_lines) {
        out += line + "\n";
    }
    unsigned now = frameNow();
    // Works on the returned text and leaves m_lines alone, so the script can be asked for while
    // recording goes on. The wait brings the replay to the present frame before the closing lines.
    if (now > m_replayFrame) {
        out += "wait " + seconds(now - m_replayFrame) + "\n";
    }
    for (const std::string& line : closing) {
        out += line + "\n";
    }
    return out;
}

std::string ScriptRecorder::preamble(const std::string& comment) const {
    std::string out;
    std::size_t start = 0;
    while (start < comment.size()) {
        std::size_t end = comment.find('\n', start);
        if (end == std::string::npos) {
            end = comment.size();
        }
        out += "# ";
        out.append(comment, start, end - start);
        out += '\n';
        start = end + 1;
    }
    // start-time must be the first step and the random lines must follow at once, because
    // takePreamble stops at the first other step. 40 fractions make lines of 16, 16 and 8.
    out += "start-time " + std::to_string(m_startTime) + "\n";
    for (std::size_t i = 0; i < m_fractions.size(); i += kDrawsPerLine) {
        out += "random fractions";
        for (std::size_t j = i; j < std::min(m_fractions.size(), i + kDrawsPerLine); ++j) {
            char buffer[32];
            // Nine significant digits are enough to restore a float exactly.
            std::snprintf(buffer, sizeof buffer, " %.9g", static_cast<double>(m_fractions[j]));
            out += buffer;
        }
        out += "\n";
    }
    for (std::size_t i = 0; i < m_lrand.size(); i += kDrawsPerLine) {
        out += "random lrand";
        for (std::size_t j = i; j < std::min(m_lrand.size(), i + kDrawsPerLine); ++j) {
            out += ' ';
            out += std::to_string(m_lrand[j]);
        }
        out += "\n";
    }
    return out;
}

} // namespace pk
