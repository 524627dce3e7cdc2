// Effects and music through SDL2_mixer: effects are chunks mixed on their own
// channels; tracks are standard MIDI files, read and checked when they load,
// whose events a small sequencer sends to one FluidSynth synthesizer holding
// one General MIDI soundfont from the system for every track. The
// synthesizer's output fills the mixer's music stream, under the effects.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <vector>

#include "platform/file.h"
#include "platform/sdl/midi_file.h"
#include "platform/sound.h"

// Enough channels that rapid shots never cut each other off.
static const int CHANNEL_COUNT = 32;
static const int MIX_FREQUENCY = 44100;
static const int MIX_CHUNK_SIZE = 1024;
static const int STATE_POOL = 64;
static const int PATH_SIZE = 4096;
// The synthesizer renders at most this many frames a call.
static const int RENDER_FRAMES = 512;
// FluidSynth queues every change an event makes for its voices, and takes
// the queue in only as it starts rendering its next block of frames; what
// does not fit in the queue by then is dropped, with a message for each.
// Its queue holds 64 entries a voice of polyphony, and the polyphony is set
// here so that its size is known.
static const int SYNTH_POLYPHONY = 256;
static const int QUEUE_ENTRIES = 64 * SYNTH_POLYPHONY;
// The sequencer hands the synthesizer no more than that before it renders up
// to the start of the next block, charging each event the most it can put
// in the queue, as measured with the game's soundfont: a voice started
// takes 49 entries and one stopped to make room 2 more, and a note starts
// as many as six voices; each voice sounding takes up to 1.2 entries for a
// change of controller, pitch or pressure or for the end of a pass, 2 for a
// reset and 12 for a reset of all controllers. (Tried on mixes of every
// kind of event, what is queued stays under half of what is charged; the
// game's own tracks are charged at most some 60 % of the queue at once.)
static const int VOICE_START_ENTRIES = 56;
static const int VOICES_A_NOTE = 6;
static const int ENTRIES_A_VOICE = 2;
static const int RESET_ENTRIES_A_VOICE = 3;
static const int CONTROLLER_RESET_ENTRIES_A_VOICE = 16;
static const int EVENT_ENTRIES = 8;
static const int CC_RESET_ALL_CONTROLLERS = 121;
// The work the audio thread gives the sequencer in one buffer, counted in
// queue entries, which is about what an event costs to send and render; a
// song that asks for more in that time has the rest sent late, so the audio
// thread finishes each buffer in a fraction of its length and stop, play
// and volume never wait long for it. The game's own tracks ask for at most
// two thirds of it.
static const int BUFFER_WORK = QUEUE_ENTRIES;
// A system exclusive may be a reset, which sets all sixteen channels up
// again: some 30 microseconds, even with nothing sounding.
static const int SYSEX_WORK = 256;
// FluidSynth's messages are kept, each kind once, and shown on the
// program's thread: it would print every one on stderr as it comes, on the
// audio thread too, and as often as it comes.
static const int SYNTH_MESSAGE_KINDS = 8;
static const int SYNTH_MESSAGE_SIZE = 160;
// The gain SDL2_mixer gave FluidSynth at full volume (FluidSynth's own
// default of 0.2 is quiet next to the effects).
static const float SYNTH_GAIN = 1.2f;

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
    uint32_t trackPlay;                   // counts the plays of tracks
    uint32_t channelPlay[CHANNEL_COUNT];  // counts the plays on each channel
};

struct SoundAudioPath {
    bool isDefault;
};

struct SoundLoader {
    char directory[PATH_SIZE];
};

struct SoundSegment {
    Mix_Chunk* chunk;  // an effect
    MidiSong* song;    // a track
    uint32_t repeats;
};

struct SoundSegmentState {
    bool used;
    SoundSegment* segment;
    int channel;    // effects: the channel it plays on
    uint32_t play;  // the play count of that channel, or of the tracks
};

// The one track playing and the synthesizer it plays on. The audio thread
// renders under the lock; the program's thread takes it for each change.
struct MusicPlayer {
    SDL_mutex* lock;
    fluid_settings_t* settings;
    fluid_synth_t* synth;  // null without a soundfont: tracks then play as silence
    int frameRate;
    int outputChannels;
    SoundSegment* segment;  // the track playing, or null
    bool halted;            // stopped: nothing more is rendered until the next play
    uint32_t play;          // which play of the tracks it is
    size_t next;            // its next event
    uint64_t position;      // the frame of the pass it renders next
    uint32_t repeatsLeft;
    int queued;       // the entries sent since the synthesizer last took in its queue
    int blockFrames;  // the frames of the synthesizer's blocks
    int blockOffset;  // the frames rendered of its current block
    float volume;     // linear, 0..1
    float rendered[RENDER_FRAMES * 2];
};

// A message of FluidSynth's, kept to be shown once.
struct SynthMessage {
    int level;
    bool shown;
    char text[SYNTH_MESSAGE_SIZE];
};

static SoundPerformance* s_performance = nullptr;
static SoundSegmentState s_states[STATE_POOL];
static MusicPlayer s_music = {};
static SynthMessage s_synthMessages[SYNTH_MESSAGE_KINDS];
static int s_synthMessageCount = 0;
static std::atomic<bool> s_newSynthMessages{false};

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

static bool LoadSoundfont(fluid_synth_t* synth, const char* path) {
    // FluidSynth reports a missing file on stderr; a missing one is no news.
    FILE* file = fopen(path, "rb");
    if (!file) return false;
    fclose(file);
    return fluid_synth_sfload(synth, path, 1) != FLUID_FAILED;
}

// The first soundfont that loads, from SDL_SOUNDFONTS (a list separated by
// ':' or ';', as SDL2_mixer reads it) when set, else from Debian's.
static bool ChooseSoundfont(fluid_synth_t* synth) {
    const char* fromEnvironment = SDL_getenv("SDL_SOUNDFONTS");
    if (fromEnvironment && fromEnvironment[0] != '\0') {
        char* paths = SDL_strdup(fromEnvironment);
        if (!paths) return false;
        bool loaded = false;
        char* context = nullptr;
        for (char* path = SDL_strtokr(paths, ":;", &context); path && !loaded;
             path = SDL_strtokr(nullptr, ":;", &context)) {
            loaded = LoadSoundfont(synth, path);
        }
        SDL_free(paths);
        return loaded;
    }
    for (const char* path : SOUNDFONTS) {
        if (LoadSoundfont(synth, path)) return true;
    }
    return false;
}

// FluidSynth reads a soundfont's samples in OpenMP tasks, and the pool that
// runs them (a thread for every core but one) would sit idle for the rest of
// the run. The one small soundfont loads as fast on this thread alone. The
// pool's size is set through the runtime FluidSynth brought along; without
// one there is nothing to limit.
static void LoadSamplesOnThisThread() {
    typedef void (*SetThreadCount)(int);
    SetThreadCount set = (SetThreadCount)dlsym(RTLD_DEFAULT, "omp_set_num_threads");
    if (set) set(1);
}

// Messages of one kind read the same up to the first number they give (a
// channel, a bank, a voice).
static bool SameKind(const SynthMessage& kept, int level, const char* message) {
    if (kept.level != level) return false;
    const char* a = kept.text;
    const char* b = message;
    while (*a && *a == *b && !(*a >= '0' && *a <= '9')) ++a, ++b;
    return (*a >= '0' && *a <= '9' && *b >= '0' && *b <= '9') || (*a == '\0' && *b == '\0') ||
           a - kept.text == SYNTH_MESSAGE_SIZE - 1;
}

// FluidSynth's log handler. The synthesizer is only ever called under the
// music lock, or on the program's thread before the audio thread renders
// and after it has stopped, so the kept messages need no lock of their own.
// Informational messages (a voice taken over when all are in use, say) are
// passed over.
static void KeepSynthMessage(int level, const char* message, void*) {
    if (level > FLUID_WARN || !message) return;
    for (int i = 0; i < s_synthMessageCount; ++i) {
        if (SameKind(s_synthMessages[i], level, message)) return;
    }
    if (s_synthMessageCount == SYNTH_MESSAGE_KINDS) return;
    SynthMessage& kept = s_synthMessages[s_synthMessageCount++];
    kept.level = level;
    kept.shown = false;
    SDL_strlcpy(kept.text, message, sizeof kept.text);
    s_newSynthMessages = true;
}

// On the program's thread: a line on stderr for each message not yet shown.
static void ShowSynthMessages() {
    if (!s_newSynthMessages.exchange(false)) return;
    SynthMessage fresh[SYNTH_MESSAGE_KINDS];
    int count = 0;
    if (s_music.lock) SDL_LockMutex(s_music.lock);
    for (int i = 0; i < s_synthMessageCount; ++i) {
        if (s_synthMessages[i].shown) continue;
        s_synthMessages[i].shown = true;
        fresh[count++] = s_synthMessages[i];
    }
    if (s_music.lock) SDL_UnlockMutex(s_music.lock);
    for (int i = 0; i < count; ++i) {
        const char* kind = fresh[i].level == FLUID_WARN  ? "warning"
                           : fresh[i].level == FLUID_ERR ? "error"
                                                         : "panic";
        fprintf(stderr, "zurizuri: synthesizer %s (shown once): %s\n", kind, fresh[i].text);
    }
}

// Without a soundfont there is no synthesizer; the tracks still load and
// play, silently.
static void CreateSynth() {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
        fluid_set_log_function(level, KeepSynthMessage, nullptr);
    }
    LoadSamplesOnThisThread();
    s_music.settings = new_fluid_settings();
    if (!s_music.settings) return;
    fluid_settings_setnum(s_music.settings, "synth.sample-rate", s_music.frameRate);
    fluid_settings_setnum(s_music.settings, "synth.gain", SYNTH_GAIN);
    fluid_settings_setint(s_music.settings, "synth.polyphony", SYNTH_POLYPHONY);
    s_music.synth = new_fluid_synth(s_music.settings);
    if (s_music.synth && ChooseSoundfont(s_music.synth)) {
        s_music.blockFrames = fluid_synth_get_internal_bufsize(s_music.synth);
        if (s_music.blockFrames > 0) return;
    }
    if (s_music.synth) delete_fluid_synth(s_music.synth);
    s_music.synth = nullptr;
    delete_fluid_settings(s_music.settings);
    s_music.settings = nullptr;
}

static void SendEvent(const MidiSong* song, const MidiSongEvent& event) {
    fluid_synth_t* synth = s_music.synth;
    if (!synth) return;
    int channel = event.status & 0x0F;
    switch (event.status & 0xF0) {
        case 0x80: fluid_synth_noteoff(synth, channel, event.data1); break;
        case 0x90:
            if (event.data2 == 0) {
                fluid_synth_noteoff(synth, channel, event.data1);
            } else {
                fluid_synth_noteon(synth, channel, event.data1, event.data2);
            }
            break;
        case 0xA0: fluid_synth_key_pressure(synth, channel, event.data1, event.data2); break;
        case 0xB0: fluid_synth_cc(synth, channel, event.data1, event.data2); break;
        case 0xC0: fluid_synth_program_change(synth, channel, event.data1); break;
        case 0xD0: fluid_synth_channel_pressure(synth, channel, event.data1); break;
        case 0xE0: fluid_synth_pitch_bend(synth, channel, event.data1 | event.data2 << 7); break;
        case 0xF0:
            fluid_synth_sysex(synth, song->sysex.data() + event.sysexAt, (int)event.sysexLength,
                              nullptr, nullptr, nullptr, 0);
            break;
    }
}

static int VoicesSounding() {
    return s_music.synth ? fluid_synth_get_active_voice_count(s_music.synth) : 0;
}

// The most entries the event can put in the synthesizer's queue now.
static int QueueEntries(const MidiSongEvent& event) {
    if (!s_music.synth) return 0;
    int voices = VoicesSounding();
    switch (event.status & 0xF0) {
        // A note starts its voices and lets go those already on its key; on
        // a channel in mono mode letting a note go strikes the one held
        // before it again.
        case 0x80:
        case 0x90: return VOICES_A_NOTE * VOICE_START_ENTRIES + voices;
        case 0xB0:
            if (event.data1 == CC_RESET_ALL_CONTROLLERS) {
                return CONTROLLER_RESET_ENTRIES_A_VOICE * voices + EVENT_ENTRIES;
            }
            return ENTRIES_A_VOICE * voices + EVENT_ENTRIES;
        case 0xF0: return RESET_ENTRIES_A_VOICE * voices + EVENT_ENTRIES;  // maybe a reset
        default: return ENTRIES_A_VOICE * voices + EVENT_ENTRIES;
    }
}

// Letting go every note held, at the end of a pass.
static int PassEndEntries() {
    return s_music.synth ? ENTRIES_A_VOICE * VoicesSounding() + EVENT_ENTRIES : 0;
}

// Whether that many more entries may go to the synthesizer before it takes
// in its queue. One event alone always may.
static bool QueueTakes(int entries) {
    return s_music.queued == 0 || s_music.queued + entries <= QUEUE_ENTRIES;
}

// The frames to render until the synthesizer takes in its queue: it does
// as it starts a block.
static int FramesUntilQueueTaken(int maxFrames) {
    int frames = s_music.blockOffset == 0 ? 1 : s_music.blockFrames - s_music.blockOffset + 1;
    return frames < maxFrames ? frames : maxFrames;
}

// Under the lock: silence at once, and the synthesizer's channels back to
// their defaults for the next track. (A reset alone lets the notes ring out;
// cutting them off after it keeps them from sounding into the next track.)
static void HaltMusic() {
    s_music.segment = nullptr;
    s_music.halted = true;
    if (!s_music.synth) return;
    int voices = VoicesSounding();
    s_music.queued += (RESET_ENTRIES_A_VOICE + ENTRIES_A_VOICE) * voices + 2 * EVENT_ENTRIES;
    fluid_synth_system_reset(s_music.synth);
    fluid_synth_all_sounds_off(s_music.synth, -1);
}

// Sends the events due at the play's position and moves it on by as many
// frames as may be rendered before the next one, at most maxFrames; returns
// that count. Events that the synthesizer's queue or the buffer's work do
// not take come late, in order: the play's position waits while the frames
// returned are rendered. Under the lock, on the audio thread.
static int AdvanceMusic(int maxFrames, int* work) {
    const MidiSong* song = s_music.segment->song;
    for (;;) {
        while (s_music.next < song->events.size() &&
               song->events[s_music.next].frame <= s_music.position) {
            if (*work <= 0) return maxFrames;  // the rest comes in the next buffer
            const MidiSongEvent& event = song->events[s_music.next];
            int entries = QueueEntries(event);
            if (!QueueTakes(entries)) return FramesUntilQueueTaken(maxFrames);
            SendEvent(song, event);
            ++s_music.next;
            s_music.queued += entries;
            int cost = event.status == 0xF0 && entries < SYSEX_WORK ? SYSEX_WORK : entries;
            *work -= cost > 0 ? cost : 1;
        }
        if (s_music.next < song->events.size() || s_music.position < song->lengthFrames) break;
        // The end of a pass: the whole track again, or the end of the play.
        // Notes still held are let go; they would otherwise sound for ever.
        if (*work <= 0) return maxFrames;
        int entries = PassEndEntries();
        if (!QueueTakes(entries)) return FramesUntilQueueTaken(maxFrames);
        s_music.queued += entries;
        *work -= entries > 0 ? entries : 1;
        if (s_music.synth) fluid_synth_all_notes_off(s_music.synth, -1);
        if (s_music.repeatsLeft == 0) {
            s_music.segment = nullptr;  // its last notes ring out
            return maxFrames;
        }
        if (s_music.repeatsLeft != SOUND_REPEAT_INFINITE) --s_music.repeatsLeft;
        s_music.next = 0;
        s_music.position = 0;
    }
    uint64_t until = s_music.next < song->events.size() ? song->events[s_music.next].frame
                                                         : song->lengthFrames;
    uint64_t frames = until - s_music.position;
    if (frames > (uint64_t)maxFrames) frames = (uint64_t)maxFrames;
    s_music.position += frames;
    return (int)frames;
}

static int16_t ToSample(float value) {
    float scaled = value * 32768.0f;
    if (scaled >= 32767.0f) return 32767;
    if (scaled <= -32768.0f) return -32768;
    return (int16_t)lrintf(scaled);
}

// Renders frames of the synthesizer into the 16-bit stream, at the master
// volume; after a play has ended, only as long as its notes still ring.
static void RenderMusic(int16_t* out, int frames) {
    fluid_synth_t* synth = s_music.synth;
    if (!synth || s_music.halted) return;
    if (!s_music.segment && fluid_synth_get_active_voice_count(synth) == 0) return;
    int channels = s_music.outputChannels;
    while (frames > 0) {
        int count = frames < RENDER_FRAMES ? frames : RENDER_FRAMES;
        float* rendered = s_music.rendered;
        fluid_synth_write_float(synth, count, rendered, 0, 2, rendered, 1, 2);
        if (s_music.blockOffset == 0 || s_music.blockOffset + count > s_music.blockFrames) {
            s_music.queued = 0;  // a block was started, and the queue taken in
        }
        s_music.blockOffset = (s_music.blockOffset + count) % s_music.blockFrames;
        for (int i = 0; i < count; ++i) {
            float left = rendered[2 * i] * s_music.volume;
            float right = rendered[2 * i + 1] * s_music.volume;
            if (channels == 1) {
                out[0] = ToSample((left + right) * 0.5f);
            } else {
                out[0] = ToSample(left);
                out[1] = ToSample(right);
            }
            out += channels;
        }
        frames -= count;
    }
}

// The mixer's music hook, on the audio thread; the effects are mixed over it.
static void MixMusic(void*, Uint8* stream, int length) {
    memset(stream, 0, (size_t)length);
    SDL_LockMutex(s_music.lock);
    int frameBytes = (int)sizeof(int16_t) * s_music.outputChannels;
    int frames = length / frameBytes;
    int work = BUFFER_WORK;
    int16_t* out = (int16_t*)stream;
    for (int done = 0; done < frames;) {
        int count = frames - done;
        if (s_music.segment) count = AdvanceMusic(count, &work);
        RenderMusic(out + (size_t)done * s_music.outputChannels, count);
        done += count;
    }
    SDL_UnlockMutex(s_music.lock);
}

// The rate and layout the device opened with; the synthesizer renders in it.
static void StartMusic() {
    int frequency = MIX_FREQUENCY;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = 2;
    Mix_QuerySpec(&frequency, &format, &channels);
    s_music = MusicPlayer{};
    s_music.frameRate = frequency;
    s_music.outputChannels = channels;
    s_music.volume = 1.0f;
    s_music.halted = true;
    s_music.lock = SDL_CreateMutex();
    s_synthMessageCount = 0;  // each kind shown once in each opening of the sound
    // The mixer is opened in 16-bit samples and never changes that; music
    // in any other layout stays silent.
    if (!s_music.lock || format != AUDIO_S16SYS || channels < 1) return;
    CreateSynth();
    ShowSynthMessages();
    Mix_HookMusic(MixMusic, nullptr);
}

static void EndMusic() {
    Mix_HookMusic(nullptr, nullptr);  // waits for the audio thread to leave the hook
    if (s_music.synth) delete_fluid_synth(s_music.synth);
    if (s_music.settings) delete_fluid_settings(s_music.settings);
    ShowSynthMessages();
    if (s_music.lock) SDL_DestroyMutex(s_music.lock);
    s_music = MusicPlayer{};
}

int32_t SoundCreatePerformance(SoundPerformance** performance) {
    *performance = nullptr;
    if (s_performance || !OpenAudioOutput()) return SOUND_FAIL;
    Mix_AllocateChannels(CHANNEL_COUNT);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    StartMusic();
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

// Only a regular file is read: a pipe in place of a sound file is one that
// cannot be loaded, and start-up never waits on it.
static bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes) {
    FILE* file = PlatformOpenRegularFile(path);
    if (!file) return false;
    uint8_t block[16384];
    size_t count;
    while ((count = fread(block, 1, sizeof block, file)) > 0) {
        bytes->insert(bytes->end(), block, block + count);
    }
    bool ok = !ferror(file);
    fclose(file);
    return ok;
}

int32_t SoundLoadEffect(SoundLoader* loader, const char* fileName, SoundSegment** segment) {
    *segment = nullptr;
    if (!loader || !fileName) return SOUND_FAIL;
    char path[PATH_SIZE + 64];
    FullPath(loader, fileName, path, sizeof path);
    FILE* file = PlatformOpenRegularFile(path);
    if (!file) return SOUND_FAIL;
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) {
        fclose(file);
        return SOUND_FAIL;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (!chunk) return SOUND_FAIL;
    *segment = new SoundSegment{chunk, nullptr, 0};
    return SOUND_OK;
}

// A file that is not a playable standard MIDI file does not load.
int32_t SoundLoadTrack(SoundLoader* loader, const char* fileName, SoundSegment** segment) {
    *segment = nullptr;
    if (!loader || !fileName) return SOUND_FAIL;
    char path[PATH_SIZE + 64];
    FullPath(loader, fileName, path, sizeof path);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) return SOUND_FAIL;
    MidiSong* song = new MidiSong();
    int frameRate = s_performance ? s_music.frameRate : MIX_FREQUENCY;
    if (!ReadMidiSong(bytes.data(), bytes.size(), frameRate, song)) {
        delete song;
        return SOUND_FAIL;
    }
    *segment = new SoundSegment{nullptr, song, 0};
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
    ShowSynthMessages();
    if (segment->song) {
        if (flags & SOUND_PLAY_SECONDARY) return SOUND_FAIL;  // one track at a time
        SDL_LockMutex(s_music.lock);
        HaltMusic();
        s_music.segment = segment;
        s_music.halted = false;
        s_music.play = ++performance->trackPlay;
        s_music.next = 0;
        s_music.position = 0;
        s_music.repeatsLeft = segment->repeats;
        uint32_t play = s_music.play;
        SDL_UnlockMutex(s_music.lock);
        if (state) *state = NewState(segment, -1, play);
        return SOUND_OK;
    }
    // The mixer counts the plays of an effect after its first.
    int loops = segment->repeats == SOUND_REPEAT_INFINITE ? -1 : LoopCount(segment->repeats);
    int channel = Mix_PlayChannel(-1, segment->chunk, loops);
    if (channel < 0 || channel >= CHANNEL_COUNT) return SOUND_FAIL;
    uint32_t play = ++performance->channelPlay[channel];
    if (state) *state = NewState(segment, channel, play);
    return SOUND_OK;
}

bool SoundIsPlaying(SoundSegmentState* state) {
    if (!state || !state->used || !state->segment || !s_performance) return false;
    if (state->segment->song) {
        SDL_LockMutex(s_music.lock);
        bool playing = s_music.segment == state->segment && s_music.play == state->play;
        SDL_UnlockMutex(s_music.lock);
        return playing;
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

// Stops the track when it is the one playing (any track when null).
static void StopTrack(const SoundSegment* segment) {
    if (!s_performance) return;
    SDL_LockMutex(s_music.lock);
    if (!segment || s_music.segment == segment) HaltMusic();
    SDL_UnlockMutex(s_music.lock);
}

int32_t SoundStop(SoundPerformance* performance, SoundSegment* segment) {
    if (!performance) return SOUND_FAIL;
    ShowSynthMessages();
    if (!segment) {
        Mix_HaltChannel(-1);
        StopTrack(nullptr);
    } else if (segment->song) {
        StopTrack(segment);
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
    ShowSynthMessages();
    int volume = MixerVolume(hundredthsOfDecibel);
    Mix_Volume(-1, volume);
    SDL_LockMutex(s_music.lock);
    s_music.volume = (float)volume / MIX_MAX_VOLUME;
    SDL_UnlockMutex(s_music.lock);
    return SOUND_OK;
}

int32_t SoundCloseDown(SoundPerformance* performance) {
    if (!performance || performance != s_performance) return SOUND_FAIL;
    Mix_HaltChannel(-1);
    EndMusic();
    Mix_CloseAudio();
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
    if (segment->song) {
        StopTrack(segment);  // the audio thread is then done with its events
        delete segment->song;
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
