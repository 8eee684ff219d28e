/*
 * Plays music and effects through SDL_mixer, opening the device at the first preload or play
 * rather than at construction. If opening fails, a RecordingAudioBackend takes over for good, so
 * callers need not care whether there is sound. The stop, pause, resume and volume calls never
 * open the device; they act on whichever of the two is in use. Loaded tracks and chunks are cached
 * by path until the destructor closes the mixer. Effects are known to callers by identifiers,
 * which are matched to mixer channels through channelOwner.
 */
#include "apps/pebblekin/SdlMixerAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/io/RecordingAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace pk {

namespace {
constexpr int kChannels = 16;

// Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 becomes 64. Clamping matters because SDL_mixer
// takes a negative volume as a query and would leave the old one in place.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// Whether this machine has anything to play sound on. Without a sound card or server, SDL's
// probing makes the ALSA library print a screenful of errors before it gives up, so it is not
// asked at all. A driver named in SDL_AUDIODRIVER is always tried.
bool mayHaveSoundDevice() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) {
        return true;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        for (const char* socket : {"/pulse/native", "/pipewire-0"}) {
            if (exists(std::string(runtime) + socket)) {
                return true;
            }
        }
    }
    // The error_code overload keeps a missing directory from throwing; a missing or empty one both
    // count as no device.
    std::error_code ignored;
    std::filesystem::directory_iterator cards("/dev/snd", ignored);
    return !ignored && cards != std::filesystem::directory_iterator();
}
} // namespace

// Holds one of three states: untouched (neither opened nor silent), opened, or silent. The calls
// below tell them apart by these two members.
struct SdlMixerAudioBackend::Impl {
    bool opened = false;
    // True only if this object started SDL's audio, so that it does not shut down a subsystem
    // someone else is using.
    bool startedSubsystem = false;
    // Set when the device could not be opened; every call goes here from then on.
    std::unique_ptr<RecordingAudioBackend> silent;
    std::map<std::string, Mix_Music*> music;
    std::map<std::string, Mix_Chunk*> chunks;
    // Zero means no owner. An entry is not cleared when a sound ends by itself; it stays until the
    // channel is used again or stopped.
    std::vector<unsigned> channelOwner; // effect identifier per mixer channel
    std::set<std::string> reportedMissing;
    unsigned nextId = 1;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    // Cheap to call before each play: both outcomes are remembered, so the device is tried at most
    // once until close. When it returns false, silent is set and callers may use it without a
    // check.
    bool open() {
        if (opened) {
            return true;
        }
        if (silent) {
            return false;
        }
        // Skipped when audio is already initialised, since the probing this avoids has then been
        // done.
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && !mayHaveSoundDevice()) {
            return fail("no sound card or sound server found");
        }
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                return fail(SDL_GetError());
            }
            startedSubsystem = true;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            return fail(Mix_GetError());
        }
        channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
        // Volumes may have been set before the device existed; they were only stored then and take
        // effect here.
        Mix_VolumeMusic(mixerVolume(musicVolume));
        Mix_Volume(-1, mixerVolume(effectsVolume));
        opened = true;
        return true;
    }

    // Switches to the silent backend and hands it the volumes set so far. It returns false so that
    // open can return its result directly.
    bool fail(const std::string& why) {
        Log::warning("AudioEngine: no sound device (" + why + "); sound stays silent");
        if (startedSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            startedSubsystem = false;
        }
        silent = std::make_unique<RecordingAudioBackend>();
        silent->setBackgroundMusicVolume(musicVolume);
        silent->setEffectsVolume(effectsVolume);
        return false;
    }

    // Playback is halted before the chunks and tracks are freed, and they are freed before the
    // mixer is closed, because SDL_mixer must not be left playing freed data or be asked to free
    // it after closing.
    void close() {
        if (!opened) {
            return;
        }
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks) {
            Mix_FreeChunk(chunk);
        }
        for (auto& [path, track] : music) {
            Mix_FreeMusic(track);
        }
        chunks.clear();
        music.clear();
        Mix_CloseAudio();
        Mix_Quit();
        if (startedSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        opened = false;
    }

    // An empty path means the name could not be resolved. The warning comes once per name, so a
    // sound asked for again and again does not flood the log.
    bool found(const std::string& name, const std::string& path) {
        if (!path.empty()) {
            return true;
        }
        if (reportedMissing.insert(name).second) {
            Log::warning("AudioEngine: missing sound " + name);
        }
        return false;
    }

    Mix_Music* loadMusic(const std::string& name, const std::string& path) {
        if (!found(name, path)) {
            return nullptr;
        }
        auto it = music.find(path);
        if (it != music.end()) {
            return it->second;
        }
        // Told apart by the file's first bytes, not its name: Mix_LoadMUS goes by the extension,
        // and the game's tracks keep their ".mp3" names whatever they hold.
        Mix_Music* track = Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (!track) {
            Log::warning("AudioEngine: cannot load " + path + ": " + Mix_GetError());
            return nullptr;
        }
        // Only successful loads are cached, so a file that failed is tried again at the next
        // request.
        music.emplace(path, track);
        return track;
    }

    Mix_Chunk* loadChunk(const std::string& name, const std::string& path) {
        if (!found(name, path)) {
            return nullptr;
        }
        auto it = chunks.find(path);
        if (it != chunks.end()) {
            return it->second;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            Log::warning("AudioEngine: cannot load " + path + ": " + Mix_GetError());
            return nullptr;
        }
        chunks.emplace(path, chunk);
        return chunk;
    }

    // Finds the channel last given to this playing, or -1 once another sound has taken it over. It
    // must not be asked for 0, which would match a channel without an owner.
    int channelOf(unsigned id) const {
        for (std::size_t channel = 0; channel < channelOwner.size(); ++channel) {
            if (channelOwner[channel] == id) {
                return static_cast<int>(channel);
            }
        }
        return -1;
    }
};

SdlMixerAudioBackend::SdlMixerAudioBackend() : m_impl(std::make_unique<Impl>()) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    m_impl->close();
}

// Also true before the first preload or play, as a missing device is only noticed when opening is
// tried.
bool SdlMixerAudioBackend::hasDevice() const {
    return !m_impl->silent;
}

void SdlMixerAudioBackend::preloadBackgroundMusic(const std::string& name, const std::string& path) {
    if (!m_impl->open()) {
        m_impl->silent->preloadBackgroundMusic(name, path);
        return;
    }
    // The game preloads before its search paths are set; such a miss is looked up again at play.
    if (!path.empty()) {
        m_impl->loadMusic(name, path);
    }
}

void SdlMixerAudioBackend::playBackgroundMusic(const std::string& name, const std::string& path, bool loop) {
    if (!m_impl->open()) {
        m_impl->silent->playBackgroundMusic(name, path, loop);
        return;
    }
    // Halted before the lookup, so the old track stops even when the new one is missing or cannot
    // be loaded.
    Mix_HaltMusic();
    Mix_Music* track = m_impl->loadMusic(name, path);
    // SDL_mixer counts -1 as endless looping; for music, 0 plays it once.
    if (track && Mix_PlayMusic(track, loop ? -1 : 0) != 0) {
        Log::warning("AudioEngine: cannot play " + name + ": " + Mix_GetError());
    }
}

void SdlMixerAudioBackend::stopBackgroundMusic() {
    if (m_impl->silent) {
        m_impl->silent->stopBackgroundMusic();
    } else if (m_impl->opened) {
        Mix_HaltMusic();
    }
}

void SdlMixerAudioBackend::pauseBackgroundMusic() {
    if (m_impl->silent) {
        m_impl->silent->pauseBackgroundMusic();
    } else if (m_impl->opened) {
        Mix_PauseMusic();
    }
}

void SdlMixerAudioBackend::resumeBackgroundMusic() {
    if (m_impl->silent) {
        m_impl->silent->resumeBackgroundMusic();
    } else if (m_impl->opened) {
        Mix_ResumeMusic();
    }
}

bool SdlMixerAudioBackend::isBackgroundMusicPlaying() const {
    if (m_impl->silent) {
        return m_impl->silent->isBackgroundMusicPlaying();
    }
    // SDL_mixer still reports paused music as playing, so the pause has to be ruled out
    // separately.
    return m_impl->opened && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioBackend::setBackgroundMusicVolume(float volume) {
    // Stored in every state, because open and fail both read it later.
    m_impl->musicVolume = volume;
    if (m_impl->silent) {
        m_impl->silent->setBackgroundMusicVolume(volume);
    } else if (m_impl->opened) {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

void SdlMixerAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    if (!m_impl->open()) {
        m_impl->silent->preloadEffect(name, path);
        return;
    }
    // The game preloads before its search paths are set; such a miss is looked up again at play.
    if (!path.empty()) {
        m_impl->loadChunk(name, path);
    }
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop) {
    if (!m_impl->open()) {
        return m_impl->silent->playEffect(name, path, loop);
    }
    // Returns 0 when nothing can be played; real identifiers start at 1, so stopEffect can ignore
    // a 0.
    Mix_Chunk* chunk = m_impl->loadChunk(name, path);
    if (!chunk) {
        return 0;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: make room rather than drop the sound.
        int count = Mix_AllocateChannels(static_cast<int>(m_impl->channelOwner.size()) + kChannels);
        m_impl->channelOwner.resize(static_cast<std::size_t>(count), 0);
        // New channels start at full volume, so the current effects volume is applied again.
        Mix_Volume(-1, mixerVolume(m_impl->effectsVolume));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_impl->channelOwner.size()) {
        Log::warning("AudioEngine: cannot play " + name + ": " + Mix_GetError());
        return 0;
    }
    unsigned id = m_impl->nextId++;
    // Overwrites the identifier of the sound that used this channel before, which makes stopping
    // that older one a no-op.
    m_impl->channelOwner[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    if (m_impl->silent) {
        m_impl->silent->stopEffect(id);
        return;
    }
    // Also covers a device not yet opened: the owner list is empty then, so no channel is found.
    int channel = id == 0 ? -1 : m_impl->channelOf(id);
    if (channel >= 0) {
        // The channel still belongs to this playing, so halting it cannot cut a later sound.
        Mix_HaltChannel(channel);
        m_impl->channelOwner[static_cast<std::size_t>(channel)] = 0;
    }
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (m_impl->silent) {
        m_impl->silent->stopAllEffects();
    } else if (m_impl->opened) {
        Mix_HaltChannel(-1);
        // Owners are cleared too, so identifiers handed out earlier no longer match a channel.
        std::fill(m_impl->channelOwner.begin(), m_impl->channelOwner.end(), 0);
    }
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    m_impl->effectsVolume = volume;
    if (m_impl->silent) {
        m_impl->silent->setEffectsVolume(volume);
    } else if (m_impl->opened) {
        Mix_Volume(-1, mixerVolume(volume));
    }
}

} // namespace pk
