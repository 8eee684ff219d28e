#pragma once

#include "engine/app/ScriptRecorder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class AppHost;

// `--record FILE`: the session as a script that replays headless to the same screen and the same
// store. Hears the player's input, the host's answers and the draws from before the launch; at
// the end writes the script with checks of what the session left (the screen, the coins, EXP,
// level, tutorial and the stock), so a replay checks itself.
class SessionRecording {
public:
    // `input` false: only the draws and the start time are heard (the monkey writes its own steps).
    SessionRecording(std::string path, std::int64_t startTime, AppHost& host, bool input = true);
    ~SessionRecording();
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    pk::ScriptRecorder& recorder() { return m_recorder; }
    // The options the replay needs besides its data folder and script (--start, --fixture, --set).
    void setReplayOptions(std::string options) { m_replayOptions = std::move(options); }
    // The checks of the state now, as script steps (the screen, then the store's values).
    static std::vector<std::string> closingChecks();
    // Writes the script; false (with `error`) when the file cannot be written.
    bool write(std::string& error);

private:
    std::string m_path;
    std::string m_replayOptions;
    std::int64_t m_startTime;
    AppHost& m_host;
    pk::ScriptRecorder m_recorder;
};

} // namespace app
