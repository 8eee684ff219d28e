/*
 * Drives the audio engine with a backend that records calls instead of playing sound, and compares
 * its state and event list with what was asked. The fixture writes stand-alone dummy files under a
 * temporary root, points the file lookup at their two folders and then puts in a recording
 * backend. The engine and the file lookup are shared objects, so settings made in one test would
 * otherwise reach the next. The last test instead lets the engine create its backend on demand,
 * under changed environment variables.
 */
#include "engine/io/AudioEngine.h"

#include "engine/io/FileUtils.h"
#include "engine/io/RecordingAudioBackend.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pk {
namespace {

using Texts = std::vector<std::string>;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.write("sound/BGM/main_bgm.mp3", "m");
        root.write("sound/BGM/jump_bgm.mp3", "j");
        root.write("sound/SE/ofuro.mp3", "o");
        FileUtils::sharedFileUtils()->setResourceRoot(root.path());
        FileUtils::sharedFileUtils()->setSearchPaths({"sound/BGM", "sound/SE"});
        recorder = AudioEngine::useRecordingBackend();
    }
    void TearDown() override {
        // The engine carries its volumes over to a new backend, so a value left here would show up
        // in the next test.
        audio->setBackgroundMusicVolume(1.0f);
        audio->setEffectsVolume(1.0f);
        FileUtils::sharedFileUtils()->setSearchPaths({});
    }

    test::TempDir root;
    AudioEngine* audio = AudioEngine::sharedEngine();
    RecordingAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, MusicStateFollowsTheCalls) {
    audio->preloadBackgroundMusic("main_bgm.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("main_bgm.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("jump_bgm.mp3", true);
    EXPECT_EQ(recorder->currentMusic(), "jump_bgm.mp3");

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(recorder->isMusicPaused());
    EXPECT_EQ(recorder->currentMusic(), "jump_bgm.mp3");
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->currentMusic(), "");
    audio->pauseBackgroundMusic(); // nothing to pause
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("main_bgm.mp3", false);
    EXPECT_FALSE(recorder->isMusicLooping());

    // Calls are listed even when they change nothing: the second pause and resume follow the stop
    // and still appear. Changing from one song to the next adds no stop event.
    EXPECT_EQ(recorder->eventTexts(),
              (Texts{"preloadBackgroundMusic main_bgm.mp3", "playBackgroundMusic main_bgm.mp3 loop",
                     "playBackgroundMusic jump_bgm.mp3 loop", "pauseBackgroundMusic", "resumeBackgroundMusic",
                     "stopBackgroundMusic", "pauseBackgroundMusic", "resumeBackgroundMusic",
                     "playBackgroundMusic main_bgm.mp3"}));
    // Names are looked up through the search folders.
    EXPECT_EQ(recorder->events()[0].path, root.file("sound/BGM/main_bgm.mp3"));
}

TEST_F(AudioEngineTest, EffectsAreStoppedByTheirIdentifier) {
    audio->preloadEffect("ofuro.mp3");
    unsigned first = audio->playEffect("ofuro.mp3");
    unsigned second = audio->playEffect("ofuro.mp3");
    // No such file was written, yet the effect gets an identifier and counts as playing; only its
    // recorded path is empty.
    unsigned missing = audio->playEffect("hiyoshi.mp3", true);
    EXPECT_NE(first, second);
    audio->stopEffect(first);
    EXPECT_EQ(recorder->playingEffects(),
              (std::map<unsigned, std::string>{{second, "ofuro.mp3"}, {missing, "hiyoshi.mp3"}}));
    audio->stopAllEffects();
    EXPECT_TRUE(recorder->playingEffects().empty());

    EXPECT_EQ(recorder->eventTexts(),
              (Texts{"preloadEffect ofuro.mp3", "playEffect ofuro.mp3 -> 1", "playEffect ofuro.mp3 -> 2",
                     "playEffect hiyoshi.mp3 loop -> 3", "stopEffect 1", "stopAllEffects"}));
    EXPECT_EQ(recorder->events()[3].path, "");
}

TEST_F(AudioEngineTest, VolumesAreClampedAndCarriedToANewBackend) {
    // Volumes are held between 0 and 1: 1.5 becomes 1, and -2 below becomes 0.
    audio->setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(-2.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_EQ(recorder->musicVolume(), 0.25f);

    audio->playBackgroundMusic("main_bgm.mp3");
    // The new backend takes the old one's place, so recorder is not used from here on. The volumes
    // come along without being listed as events, but the music does not go on.
    RecordingAudioBackend* fresh = AudioEngine::useRecordingBackend();
    EXPECT_EQ(fresh->musicVolume(), 0.25f);
    EXPECT_EQ(fresh->effectsVolume(), 0.0f);
    EXPECT_TRUE(fresh->events().empty());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// The engine reaches no sound device itself: the app's maker supplies one at each first use, unless
// the silent recorder is asked for; without a maker the engine is silent.
TEST_F(AudioEngineTest, TheAppsDeviceIsMadeAtTheFirstUseUnlessSilenceIsAsked) {
    // The values are copied into strings because changing the environment may invalidate what
    // getenv returned. The old pointers serve later only to tell whether a variable was set.
    const char* test = std::getenv("PEBBLEKIN_TEST");
    const std::string testValue = test ? test : "";
    const char* mode = std::getenv("PEBBLEKIN_AUDIO");
    const std::string modeValue = mode ? mode : "";
    unsetenv("PEBBLEKIN_TEST");
    unsetenv("PEBBLEKIN_AUDIO");
    int made = 0;
    RecordingAudioBackend* device = nullptr;
    // The maker refers to locals of this test, so it has to be replaced before they go.
    AudioEngine::setDeviceMaker([&] {
        ++made;
        auto backend = std::make_unique<RecordingAudioBackend>();
        device = backend.get();
        return backend;
    });
    // Ending the engine drops its backend, so the next request for one has to choose again.
    auto fresh = [&] {
        AudioEngine::end();
        return audio->backend();
    };

    // The macro takes device by reference, so it is compared after fresh() has run the maker that
    // sets it.
    EXPECT_EQ(fresh(), device);
    EXPECT_EQ(made, 1);
    setenv("PEBBLEKIN_AUDIO", "silent", 1);
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(fresh()), nullptr);
    // Still 1: in silent mode the maker is not called at all.
    EXPECT_EQ(made, 1);
    unsetenv("PEBBLEKIN_AUDIO");
    // A maker that returns null leads to the recorder as well, just as having no maker does.
    AudioEngine::setDeviceMaker([] { return std::unique_ptr<AudioBackend>(); }); // no device here
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(fresh()), nullptr);
    AudioEngine::setDeviceMaker(nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(fresh()), nullptr);

    // A variable that was unset before is unset again rather than left as an empty string.
    test ? setenv("PEBBLEKIN_TEST", testValue.c_str(), 1) : unsetenv("PEBBLEKIN_TEST");
    mode ? setenv("PEBBLEKIN_AUDIO", modeValue.c_str(), 1) : unsetenv("PEBBLEKIN_AUDIO");
    AudioEngine::end();
}

} // namespace
} // namespace pk
