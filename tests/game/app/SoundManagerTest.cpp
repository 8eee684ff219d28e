/*
 * Drives SoundManager against a recording audio backend and a settings file in a temporary folder,
 * so that both what is played and what is stored can be read back. The fixture redirects the
 * writable path, purges the loaded settings and swaps the backend in, and TearDown undoes this.
 * Tests write the on/off switch as raw text, call the manager, then inspect the event log or the
 * sounds still playing. Playing obeys the switch, while stopping everything works even with it
 * off.
 */
#include "game/app/SoundManager.h"

#include "engine/io/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using pk::AudioEvent;

class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        m_previousWritable = pk::FileUtils::sharedFileUtils()->getWritablePath();
        pk::FileUtils::sharedFileUtils()->setWritablePath(m_dir.path());
        // Drops settings loaded by an earlier test, so the next access starts from the file in
        // this test's folder.
        pk::UserDefault::purge();
        m_audio = pk::AudioEngine::useRecordingBackend();
    }
    void TearDown() override {
        pk::AudioEngine::end();
        pk::UserDefault::purge();
        pk::FileUtils::sharedFileUtils()->setWritablePath(m_previousWritable);
    }

    static void storeSwitch(const std::string& text) {
        pk::UserDefault::sharedUserDefault()->setStringForKey(SoundManager::kSoundStatusKey, text);
    }
    static std::string storedSwitch() {
        return pk::UserDefault::sharedUserDefault()->getStringForKey(SoundManager::kSoundStatusKey);
    }
    // What a fresh process would read: the file on disk, not the loaded settings.
    static std::string switchOnDisk() {
        pk::UserDefault::purge();
        return storedSwitch();
    }
    std::vector<std::string> events() const { return m_audio->eventTexts(); }

    pk::test::TempDir m_dir;
    std::string m_previousWritable;
    // Borrowed from AudioEngine and not deleted here; the tests use it only until TearDown calls
    // end().
    pk::RecordingAudioBackend* m_audio = nullptr;
    SoundManager m_sound;
};

TEST_F(SoundManagerTest, PreloadsInOrderAtFullVolumeAndCreatesTheSwitchOnDisk) {
    m_sound.preloadSounds();

    std::vector<std::pair<AudioEvent::Kind, std::string>> seen;
    for (const AudioEvent& event : m_audio->events()) {
        seen.emplace_back(event.kind, event.name);
    }
    using K = AudioEvent::Kind;
    // The lists are compared whole, so order counts: two tracks, six effects, then the volume
    // event, which carries no name.
    const std::vector<std::pair<AudioEvent::Kind, std::string>> expected = {
        {K::PreloadBackgroundMusic, "main_bgm.mp3"},
        {K::PreloadBackgroundMusic, "jump_bgm.mp3"},
        {K::PreloadEffect, "ofuro.mp3"},
        {K::PreloadEffect, "souji.mp3"},
        {K::PreloadEffect, "kira.mp3"},
        {K::PreloadEffect, "btn.mp3"},
        {K::PreloadEffect, "gohan.mp3"},
        {K::PreloadEffect, "levelup.mp3"},
        {K::SetBackgroundMusicVolume, ""},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_FLOAT_EQ(m_audio->events().back().volume, 1.0f);
    // The helper purges the loaded settings before reading, so this passes only if preloadSounds()
    // has already got the switch into the file.
    EXPECT_EQ(switchOnDisk(), "true");
}

TEST_F(SoundManagerTest, OnceSoundSettingOnlyFillsAMissingOrEmptySwitch) {
    struct Case {
        const char* stored; // nullptr: never written
        const char* after;
    };
    for (const Case& c :
         {Case{nullptr, "true"}, Case{"", "true"}, Case{"false", "false"}, Case{"TRUE", "TRUE"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // Purging and deleting belong together: after a purge alone the previous row's file would
        // be read again, and after a delete alone its value would still be in memory.
        pk::UserDefault::purge();
        std::remove(m_dir.file(pk::UserDefault::kFileName).c_str());
        if (c.stored) {
            storeSwitch(c.stored);
            // The purge inside switchOnDisk() discards loaded values, so the row's text has to
            // reach the file first.
            pk::UserDefault::sharedUserDefault()->flush();
        }
        m_sound.onceSoundSetting();
        EXPECT_EQ(switchOnDisk(), c.after);
    }
}

TEST_F(SoundManagerTest, OnlyTheExactTextTrueIsOn) {
    struct Case {
        const char* stored;
        bool on;
    };
    for (const Case& c : {Case{"true", true}, Case{"TRUE", false}, Case{"True", false}, Case{"1", false},
                          Case{"false", false}, Case{"", false}, Case{" true", false}}) {
        SCOPED_TRACE(c.stored);
        storeSwitch(c.stored);
        // The comparison is exact. A stored "TRUE" is therefore kept by onceSoundSetting(), being
        // neither missing nor empty, and still reads as off.
        EXPECT_EQ(m_sound.getSoundStatus(), c.on);
        // The log runs on across rows, so it is emptied to make the count below belong to this row
        // alone.
        m_audio->clearEvents();
        m_sound.playSound(SoundManager::kOfuro);
        EXPECT_EQ(m_audio->events().size(), c.on ? 1u : 0u);
    }
}

TEST_F(SoundManagerTest, SwitchWritesAreOnDiskAtOnce) {
    m_sound.setSoundStatusWithStatus(false);
    EXPECT_EQ(switchOnDisk(), "false");
    EXPECT_FALSE(m_sound.getSoundStatus());
    m_sound.setSoundStatusWithStatus(true);
    EXPECT_EQ(switchOnDisk(), "true");
    EXPECT_TRUE(m_sound.getSoundStatus());
}

TEST_F(SoundManagerTest, SwitchOffLeavesPlayingMusicAlone) {
    storeSwitch("true");
    m_sound.playSound(SoundManager::kMainBgm);
    // Writes the stored text directly instead of calling setSoundStatusWithStatus(), so anything
    // that happens to the music afterwards comes from the playSound() calls.
    storeSwitch("false");
    m_audio->clearEvents();

    m_sound.playSound(SoundManager::kJumpBgm);
    m_sound.playSound(SoundManager::kMainBgm);
    m_sound.playSound(SoundManager::kKira);

    EXPECT_TRUE(m_audio->events().empty());
    EXPECT_EQ(m_audio->currentMusic(), "main_bgm.mp3");
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, BackgroundTracksReplaceAndRestartLooping) {
    storeSwitch("true");
    m_sound.playSound(SoundManager::kMainBgm);
    m_sound.playSound(SoundManager::kJumpBgm);
    EXPECT_EQ(m_audio->currentMusic(), "jump_bgm.mp3");
    EXPECT_TRUE(m_audio->isMusicLooping());

    m_audio->clearEvents();
    m_sound.playSound(SoundManager::kJumpBgm);
    // Asking for the track that is already playing is not ignored: it is stopped and started again
    // from a fresh looping play.
    EXPECT_EQ(events(),
              (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic jump_bgm.mp3 loop"}));
    EXPECT_TRUE(m_audio->playingEffects().empty());
}

TEST_F(SoundManagerTest, EffectsPlayOnceAndStopOnlyTheirLatestPlaying) {
    storeSwitch("true");
    m_sound.playSound(SoundManager::kSouji);
    m_sound.playSound(SoundManager::kSouji);
    m_sound.playSound(SoundManager::kHiyoshi); // not preloaded, plays all the same
    ASSERT_EQ(m_audio->playingEffects().size(), 3u);
    for (const AudioEvent& event : m_audio->events()) {
        EXPECT_FALSE(event.loop) << event.text();
    }
    // Events 0 and 1 are the two kSouji plays, and their ids tell the copies apart. Stopping by
    // name hits the later one, which leaves the first copy and kHiyoshi, two effects in all.
    const unsigned first = m_audio->events()[0].id;
    const unsigned second = m_audio->events()[1].id;

    m_sound.stopSound(SoundManager::kSouji);
    EXPECT_EQ(m_audio->playingEffects().count(first), 1u);
    EXPECT_EQ(m_audio->playingEffects().count(second), 0u);
    EXPECT_EQ(m_audio->playingEffects().size(), 2u);
}

TEST_F(SoundManagerTest, StoppingAnEffectNeverPlayedStopsNothing) {
    storeSwitch("true");
    m_sound.playSound(SoundManager::kKira);
    m_audio->clearEvents();
    m_sound.stopSound(SoundManager::kOfuro);
    // An empty log shows that no stop request even reached the backend, which the count of playing
    // effects alone would not prove.
    EXPECT_TRUE(m_audio->events().empty());
    EXPECT_EQ(m_audio->playingEffects().size(), 1u);
}

TEST_F(SoundManagerTest, StoppingEitherTrackNameStopsWhicheverPlays) {
    storeSwitch("true");
    for (const char* playing : {SoundManager::kMainBgm, SoundManager::kJumpBgm}) {
        // The crossed pairs matter most: with kMainBgm playing, stopping kJumpBgm silences it too,
        // so both names act on one music channel.
        for (const char* stopped : {SoundManager::kMainBgm, SoundManager::kJumpBgm}) {
            SCOPED_TRACE(std::string(playing) + " stopped by " + stopped);
            m_sound.playSound(playing);
            m_sound.playSound(SoundManager::kKira);
            m_sound.stopSound(stopped);
            EXPECT_EQ(m_audio->currentMusic(), "");
            EXPECT_FALSE(m_audio->playingEffects().empty()); // effects are not music
            // Ends the kKira effect left over from this pair, so the next pair starts from
            // silence.
            m_sound.stopSoundAll();
        }
    }
}

TEST_F(SoundManagerTest, StopSoundAllStopsMusicAndEveryEffectEvenWithTheSwitchOff) {
    storeSwitch("true");
    m_sound.playSound(SoundManager::kMainBgm);
    m_sound.playSound(SoundManager::kOfuro);
    m_sound.playSound(SoundManager::kLevelUp);
    // playSound() does nothing in this state, but sounds begun earlier must still be stoppable, so
    // stopSoundAll() may not depend on the switch.
    storeSwitch("false");

    m_sound.stopSoundAll();
    EXPECT_EQ(m_audio->currentMusic(), "");
    EXPECT_TRUE(m_audio->playingEffects().empty());
}

} // namespace
