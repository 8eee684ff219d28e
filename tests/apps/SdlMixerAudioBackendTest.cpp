/*
 * Runs the audio backend in three environments chosen through SDL_AUDIODRIVER: SDL's dummy driver,
 * a driver name that does not exist, and no driver named on a machine without /dev/snd. The
 * variable belongs to the whole process, so the fixture saves it before each test and puts it back
 * after. Each test sets its environment before it makes a backend, then judges the backend by its
 * return values, its playing state and the lines a LogCapture holds. Sound files are built in
 * memory and written to the fixture's temporary directory.
 */
#include "apps/pebblekin/SdlMixerAudioBackend.h"

#include "engine/base/LogCapture.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace pk {
namespace {

// A short silent 16-bit mono WAV file.
std::string silentWav(int samples) {
    // Lowest byte first, as WAV needs: 22050 is 0x5622, so four bytes come out as 22 56 00 00.
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((value >> (8 * i)) & 0xff);
        }
        return out;
    };
    // Two bytes a sample: 22050 samples make 44100 bytes, one second at the 22050 Hz written
    // below.
    std::uint32_t dataSize = static_cast<std::uint32_t>(samples) * 2;
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header give the 36.
    return "RIFF" + le(36 + dataSize, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
           le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(dataSize, 4) + std::string(dataSize, '\0');
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        m_hadDriver = driver != nullptr;
        m_driver = driver ? driver : "";
    }
    // Runs after a failed ASSERT or a skip too, so a test may return early without restoring the
    // driver itself.
    void TearDown() override {
        if (m_hadDriver) {
            setenv("SDL_AUDIODRIVER", m_driver.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    test::TempDir dir;

private:
    // Tells an unset variable from one set to an empty string, which m_driver alone could not.
    bool m_hadDriver = false;
    std::string m_driver;
};

TEST_F(SdlMixerAudioBackendTest, PlaysThroughTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string music = dir.write("main_bgm.wav", silentWav(22050));
    std::string effect = dir.write("ofuro.wav", silentWav(2205));
    SdlMixerAudioBackend backend;

    backend.playBackgroundMusic("main_bgm.wav", music, true);
    ASSERT_TRUE(backend.hasDevice());
    EXPECT_TRUE(backend.isBackgroundMusicPlaying());
    backend.pauseBackgroundMusic();
    EXPECT_FALSE(backend.isBackgroundMusicPlaying());
    backend.resumeBackgroundMusic();
    EXPECT_TRUE(backend.isBackgroundMusicPlaying());
    backend.stopBackgroundMusic();
    EXPECT_FALSE(backend.isBackgroundMusicPlaying());

    // One file played twice must give two ids, both nonzero, since 0 is the answer for an effect
    // that could not be played.
    unsigned first = backend.playEffect("ofuro.wav", effect, true);
    unsigned second = backend.playEffect("ofuro.wav", effect, false);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    backend.stopEffect(first);
    backend.stopEffect(first); // already stopped
    backend.stopAllEffects();

    LogCapture log;
    EXPECT_EQ(backend.playEffect("none.wav", "", false), 0u);
    EXPECT_EQ(backend.playEffect("none.wav", "", false), 0u);
    EXPECT_EQ(log.count("none.wav"), 1u); // reported once, not at every try
}

// The game's tracks are named ".mp3" whatever they hold: the music is read by what the file is.
// A file that holds no sound is named in the log and plays nothing, as music or as an effect.
TEST_F(SdlMixerAudioBackendTest, ReadsSoundByItsContentAndNamesAFileThatHoldsNone) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 draw(5);
    std::string noise(4096, '\0');
    for (char& c : noise) {
        c = static_cast<char>(draw());
    }
    const std::string wav = silentWav(22050);
    SdlMixerAudioBackend backend;
    LogCapture log;
    backend.playBackgroundMusic("main_bgm.mp3", dir.write("main_bgm.mp3", wav), true);
    ASSERT_TRUE(backend.hasDevice());
    EXPECT_TRUE(backend.isBackgroundMusicPlaying());
    EXPECT_NE(backend.playEffect("ofuro.mp3", dir.write("ofuro.mp3", wav), false), 0u);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];

    // The 20 bytes of header.mp3 end just after the format chunk's size, before any of its fields.
    const std::pair<const char*, std::string> damaged[] = {
        {"noise.mp3", noise}, {"empty.mp3", ""}, {"header.mp3", wav.substr(0, 20)}};
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        const std::string path = dir.write(name, bytes);
        // Drops the previous file's lines; the two counted below are one from the music and one
        // from the effect.
        log.clear();
        backend.playBackgroundMusic(name, path, true);
        // On the first pass main_bgm.mp3 was started earlier, so a failed load must also leave the
        // old track not playing.
        EXPECT_FALSE(backend.isBackgroundMusicPlaying());
        EXPECT_EQ(backend.playEffect(name, path, false), 0u);
        EXPECT_EQ(log.count("AudioEngine: cannot load " + path), 2u);
    }
}

TEST_F(SdlMixerAudioBackendTest, WithoutADeviceItStaysSilentButKeepsState) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    SdlMixerAudioBackend backend;
    // This test writes neither file, yet the one log line allowed at the end has to cover every
    // call.
    backend.preloadBackgroundMusic("main_bgm.mp3", dir.file("main_bgm.mp3"));
    backend.playBackgroundMusic("main_bgm.mp3", dir.file("main_bgm.mp3"), true);
    EXPECT_NE(backend.playEffect("ofuro.mp3", dir.file("ofuro.mp3"), false), 0u);
    EXPECT_FALSE(backend.hasDevice());
    EXPECT_TRUE(backend.isBackgroundMusicPlaying());
    backend.pauseBackgroundMusic();
    EXPECT_FALSE(backend.isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines().size(), 1u);
}

// Without a sound card or server the device is not even probed: one line, nothing on stderr.
TEST_F(SdlMixerAudioBackendTest, WithNothingToPlayOnItFallsBackQuietly) {
    // With an error code exists() does not throw; a failed lookup counts as no card and the test
    // goes on.
    std::error_code ignored;
    if (std::filesystem::exists("/dev/snd", ignored)) {
        GTEST_SKIP() << "this machine has a sound card";
    }
    unsetenv("SDL_AUDIODRIVER");
    // Copied into strings before the variables change, because getenv's pointer may not outlive
    // that.
    std::string pulse = std::getenv("PULSE_SERVER") ? std::getenv("PULSE_SERVER") : "";
    std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    unsetenv("PULSE_SERVER");
    // An empty directory, so no sound server's socket can be found through it.
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    LogCapture log;
    testing::internal::CaptureStderr();
    {
        // The inner block destroys the backend before stderr is read, so output from its
        // destructor would be caught too.
        SdlMixerAudioBackend backend;
        EXPECT_NE(backend.playEffect("ofuro.mp3", dir.file("ofuro.mp3"), false), 0u);
        EXPECT_FALSE(backend.hasDevice());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no sound card or sound server found"), std::string::npos)
        << log.lines()[0];
    pulse.empty() ? unsetenv("PULSE_SERVER") : setenv("PULSE_SERVER", pulse.c_str(), 1);
    runtime.empty() ? unsetenv("XDG_RUNTIME_DIR") : setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

} // namespace
} // namespace pk
