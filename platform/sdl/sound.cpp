// Effects and music through SDL2_mixer: effects are chunks mixed on their own
// channels, tracks are MIDI music rendered by FluidSynth with a General MIDI
// soundfont from the system.
#include <SDL.h>
#include <SDL_mixer.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "platform/sound.h"

// Enough channels that rapid shots never cut each other off.
static const int CHANNEL_COUNT = 32;
static const int MIX_FREQUENCY = 44100;
static const int MIX_CHUNK_SIZE = 1024;
static const int STATE_POOL = 64;
static const int PATH_SIZE = 4096;

// The soundfonts Debian installs, the small one the game depends on first.
// SDL_SOUNDFONTS, when set, overrides the list.
static const char* const SOUNDFONTS[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf3/MuseScore_General.sf3",
};

struct SoundSegment;

struct SoundPerformance {
    SoundSegment* track;     // the track playing, or null
    uint32_t trackPlay;      // counts the plays of tracks
    uint32_t channelPlay[CHANNEL_COUNT];  // counts the plays on each channel
    uint32_t playCount;
};

struct SoundAudioPath {
    bool isDefault;
};

struct SoundLoader {
    char directory[PATH_SIZE];
};

struct SoundSegment {
    Mix_Chunk* chunk;  // an effect
    Mix_Music* music;  // a track
    uint32_t repeats;
};

struct SoundSegmentState {
    bool used;
    SoundSegment* segment;
    int channel;    // effects: the channel it plays on
    uint32_t play;  // the play count of that channel, or of the tracks
};

static SoundPerformance* s_performance = nullptr;
static SoundSegmentState s_states[STATE_POOL];

static bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_FREQUENCY, MIX_DEFAULT_FORMAT, 2, MIX_CHUNK_SIZE) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Without a sound card (common on servers and in containers) the game still
// runs, silently, on SDL's dummy driver.
static bool OpenAudioOutput() {
    if (OpenMixer()) return true;
    const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (driver && strcmp(driver, "dummy") == 0) return false;
    fprintf(stderr, "zurizuri: no audio device (%s); playing without sound\n", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return OpenMixer();
}

static void ChooseSoundfont() {
    const char* fromEnvironment = SDL_getenv("SDL_SOUNDFONTS");
    if (fromEnvironment && fromEnvironment[0] != '\0') {
        Mix_SetSoundFonts(nullptr);  // the mixer then reads the variable itself
        return;
    }
    for (const char* path : SOUNDFONTS) {
        FILE* file = fopen(path, "rb");
        if (!file) continue;
        fclose(file);
        Mix_SetSoundFonts(path);
        return;
    }
    // None: tracks fail to load and their slots stay silent.
}

int32_t SoundCreatePerformance(SoundPerformance** performance) {
    *performance = nullptr;
    if (s_performance || !OpenAudioOutput()) return SOUND_FAIL;
    Mix_Init(MIX_INIT_MID);
    ChooseSoundfont();
    Mix_AllocateChannels(CHANNEL_COUNT);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    memset(s_states, 0, sizeof s_states);
    s_performance = new SoundPerformance();
    *performance = s_performance;
    return SOUND_OK;
}

int32_t SoundGetDefaultAudioPath(SoundPerformance* performance, SoundAudioPath** path) {
    *path = nullptr;
    if (!performance) return SOUND_FAIL;
    *path = new SoundAudioPath{true};
    return SOUND_OK;
}

// All plays share the mixer's channels; a path only says where the game
// meant them to go.
int32_t SoundCreateAudioPath(SoundPerformance* performance, int32_t channels,
                             SoundAudioPath** path) {
    *path = nullptr;
    if (!performance || channels <= 0) return SOUND_FAIL;
    *path = new SoundAudioPath{false};
    return SOUND_OK;
}

int32_t SoundCreateLoader(SoundLoader** loader) {
    *loader = new SoundLoader();
    return SOUND_OK;
}

int32_t SoundSetSearchDirectory(SoundLoader* loader, const char* directory) {
    if (!loader || !directory || strlen(directory) >= sizeof loader->directory) return SOUND_FAIL;
    SDL_strlcpy(loader->directory, directory, sizeof loader->directory);
    return SOUND_OK;
}

static void FullPath(const SoundLoader* loader, const char* fileName, char* path, size_t size) {
    if (fileName[0] == '/' || loader->directory[0] == '\0') {
        snprintf(path, size, "%s", fileName);
    } else {
        snprintf(path, size, "%s/%s", loader->directory, fileName);
    }
}

int32_t SoundLoadEffect(SoundLoader* loader, const char* fileName, SoundSegment** segment) {
    *segment = nullptr;
    if (!loader || !fileName) return SOUND_FAIL;
    char path[PATH_SIZE + 64];
    FullPath(loader, fileName, path, sizeof path);
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    if (!chunk) return SOUND_FAIL;
    *segment = new SoundSegment{chunk, nullptr, 0};
    return SOUND_OK;
}

int32_t SoundLoadTrack(SoundLoader* loader, const char* fileName, SoundSegment** segment) {
    *segment = nullptr;
    if (!loader || !fileName) return SOUND_FAIL;
    char path[PATH_SIZE + 64];
    FullPath(loader, fileName, path, sizeof path);
    Mix_Music* music = Mix_LoadMUS(path);
    if (!music) return SOUND_FAIL;
    *segment = new SoundSegment{nullptr, music, 0};
    return SOUND_OK;
}

int32_t SoundSetRepeats(SoundSegment* segment, uint32_t repeats) {
    if (!segment) return SOUND_FAIL;
    segment->repeats = repeats;
    return SOUND_OK;
}

static SoundSegmentState* NewState(SoundSegment* segment, int channel, uint32_t play) {
    for (SoundSegmentState& state : s_states) {
        if (state.used) continue;
        state.used = true;
        state.segment = segment;
        state.channel = channel;
        state.play = play;
        return &state;
    }
    return nullptr;  // the play goes on; only its state is not kept
}

static int LoopCount(uint32_t repeats) {
    return repeats > 0x7FFFFFFEu ? 0x7FFFFFFE : (int)repeats;
}

int32_t SoundPlay(SoundPerformance* performance, SoundSegment* segment, uint32_t flags,
                  SoundAudioPath* path, SoundSegmentState** state) {
    if (state) *state = nullptr;
    if (!performance || !segment) return SOUND_FAIL;
    if (segment->music) {
        if (flags & SOUND_PLAY_SECONDARY) return SOUND_FAIL;  // one track at a time
        // The mixer counts whole plays of a track; -1 is forever.
        int loops =
            segment->repeats == SOUND_REPEAT_INFINITE ? -1 : LoopCount(segment->repeats) + 1;
        if (Mix_PlayMusic(segment->music, loops) != 0) return SOUND_FAIL;
        performance->track = segment;
        uint32_t play = ++performance->trackPlay;
        if (state) *state = NewState(segment, -1, play);
        return SOUND_OK;
    }
    // ...and the plays of an effect after its first.
    int loops = segment->repeats == SOUND_REPEAT_INFINITE ? -1 : LoopCount(segment->repeats);
    int channel = Mix_PlayChannel(-1, segment->chunk, loops);
    if (channel < 0 || channel >= CHANNEL_COUNT) return SOUND_FAIL;
    uint32_t play = ++performance->channelPlay[channel];
    if (state) *state = NewState(segment, channel, play);
    return SOUND_OK;
}

bool SoundIsPlaying(SoundSegmentState* state) {
    if (!state || !state->used || !state->segment || !s_performance) return false;
    if (state->segment->music) {
        return s_performance->track == state->segment && s_performance->trackPlay == state->play &&
               Mix_PlayingMusic();
    }
    int channel = state->channel;
    return s_performance->channelPlay[channel] == state->play && Mix_Playing(channel) &&
           Mix_GetChunk(channel) == state->segment->chunk;
}

static void HaltChunk(const Mix_Chunk* chunk) {
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
    }
}

int32_t SoundStop(SoundPerformance* performance, SoundSegment* segment) {
    if (!performance) return SOUND_FAIL;
    if (!segment) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        performance->track = nullptr;
        return SOUND_OK;
    }
    if (segment->music) {
        if (performance->track == segment) {
            Mix_HaltMusic();
            performance->track = nullptr;
        }
    } else {
        HaltChunk(segment->chunk);
    }
    return SOUND_OK;
}

// The mixer's linear 0..128 for a level in hundredths of a decibel.
static int MixerVolume(int32_t hundredthsOfDecibel) {
    double linear = MIX_MAX_VOLUME * pow(10.0, hundredthsOfDecibel / 2000.0);
    if (linear >= MIX_MAX_VOLUME) return MIX_MAX_VOLUME;
    if (linear <= 0.0) return 0;
    return (int)lround(linear);
}

int32_t SoundSetMasterVolume(SoundPerformance* performance, int32_t hundredthsOfDecibel) {
    if (!performance) return SOUND_FAIL;
    int volume = MixerVolume(hundredthsOfDecibel);
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
    return SOUND_OK;
}

int32_t SoundCloseDown(SoundPerformance* performance) {
    if (!performance || performance != s_performance) return SOUND_FAIL;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_performance = nullptr;
    return SOUND_OK;
}

void SoundReleaseSegmentState(SoundSegmentState* state) {
    if (state) memset(state, 0, sizeof *state);
}

void SoundReleaseSegment(SoundSegment* segment) {
    if (!segment) return;
    for (SoundSegmentState& state : s_states) {
        if (state.segment == segment) state.segment = nullptr;
    }
    if (segment->music) {
        if (s_performance && s_performance->track == segment) s_performance->track = nullptr;
        Mix_FreeMusic(segment->music);  // halts it first when it plays
    }
    if (segment->chunk) Mix_FreeChunk(segment->chunk);  // halts its channels first
    delete segment;
}

void SoundReleaseAudioPath(SoundAudioPath* path) { delete path; }

void SoundReleaseLoader(SoundLoader* loader) { delete loader; }

void SoundReleasePerformance(SoundPerformance* performance) {
    if (!performance) return;
    if (performance == s_performance) SoundCloseDown(performance);
    delete performance;
}
