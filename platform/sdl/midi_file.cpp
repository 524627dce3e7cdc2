// Reading and checking standard MIDI files. Every read is bounded by the
// chunk it belongs to, whatever the lengths inside the file say.
#include "platform/sdl/midi_file.h"

#include <math.h>
#include <string.h>

#include <algorithm>

static const size_t HEADER_SIZE = 14;  // "MThd", its length, format, tracks, division
static const size_t CHUNK_HEAD = 8;
static const double DEFAULT_MICROS_PER_QUARTER = 500000.0;
// Far past any song, and small enough that frame counts never overflow.
static const double MAX_FRAMES = 1e18;
// Only inside the reader: a tempo change, its microseconds a quarter in sysexAt.
static const uint8_t STATUS_TEMPO = 0xFF;

struct ByteReader {
    const uint8_t* bytes;
    size_t at;
    size_t end;
};

struct TimedEvent {
    uint64_t tick;
    MidiSongEvent event;
};

static uint32_t Be32(const uint8_t* p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

static uint32_t Be16(const uint8_t* p) { return (uint32_t)p[0] << 8 | p[1]; }

static bool ReadByte(ByteReader* reader, uint8_t* value) {
    if (reader->at >= reader->end) return false;
    *value = reader->bytes[reader->at++];
    return true;
}

// A variable-length quantity: at most four bytes of seven bits each.
static bool ReadVarLength(ByteReader* reader, uint32_t* value) {
    *value = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t byte;
        if (!ReadByte(reader, &byte)) return false;
        *value = *value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) return true;
    }
    return false;
}

static bool Skip(ByteReader* reader, uint32_t count) {
    if (count > reader->end - reader->at) return false;
    reader->at += count;
    return true;
}

static void AddEvent(std::vector<TimedEvent>* events, uint64_t tick, uint8_t status,
                     uint8_t data1, uint8_t data2, uint32_t sysexAt, uint32_t sysexLength) {
    TimedEvent timed;
    timed.tick = tick;
    timed.event = {0, status, data1, data2, sysexAt, sysexLength};
    events->push_back(timed);
}

// A system exclusive as the synthesizer takes it: without its closing F7.
static bool AddSysex(std::vector<TimedEvent>* events, std::vector<char>* sysex, uint64_t tick,
                     const uint8_t* data, uint32_t length) {
    if (length > 0 && data[length - 1] == 0xF7) --length;
    if (length == 0) return true;
    if (sysex->size() > UINT32_MAX - length) return false;
    AddEvent(events, tick, 0xF0, 0, 0, (uint32_t)sysex->size(), length);
    sysex->insert(sysex->end(), data, data + length);
    return true;
}

// The events of one track chunk up to its end of track; *endTick is the time
// of the last event read.
static bool ReadTrack(ByteReader track, std::vector<TimedEvent>* events,
                      std::vector<char>* sysex, uint64_t* endTick) {
    uint64_t tick = 0;
    uint8_t running = 0;
    while (track.at < track.end) {
        uint32_t delta;
        uint8_t status;
        if (!ReadVarLength(&track, &delta) || !ReadByte(&track, &status)) return false;
        tick += delta;
        *endTick = tick;
        if (status < 0xF0) {
            uint8_t data1;
            if (status < 0x80) {
                if (running == 0) return false;
                data1 = status;
                status = running;
            } else {
                running = status;
                if (!ReadByte(&track, &data1)) return false;
            }
            uint8_t data2 = 0;
            uint8_t kind = status & 0xF0;
            bool twoBytes = kind != 0xC0 && kind != 0xD0;
            if (twoBytes && !ReadByte(&track, &data2)) return false;
            if ((data1 | data2) & 0x80) return false;
            AddEvent(events, tick, status, data1, data2, 0, 0);
        } else if (status == 0xF0 || status == 0xF7) {
            // F7 packets carry raw bytes for a device; the synthesizer has no use for them.
            uint32_t length;
            if (!ReadVarLength(&track, &length)) return false;
            const uint8_t* data = track.bytes + track.at;
            if (!Skip(&track, length)) return false;
            if (status == 0xF0 && !AddSysex(events, sysex, tick, data, length)) return false;
        } else if (status == 0xFF) {
            uint8_t type;
            uint32_t length;
            if (!ReadByte(&track, &type) || !ReadVarLength(&track, &length)) return false;
            const uint8_t* data = track.bytes + track.at;
            if (!Skip(&track, length)) return false;
            if (type == 0x2F) return true;  // end of track
            uint32_t micros = length == 3 ? (uint32_t)data[0] << 16 | data[1] << 8 | data[2] : 0;
            if (type == 0x51 && micros > 0) AddEvent(events, tick, STATUS_TEMPO, 0, 0, micros, 0);
        } else {
            return false;  // system common and real-time messages have no place in a file
        }
    }
    return true;
}

// Ticks to frames through the tempo changes met so far.
struct SongClock {
    double framesPerTick;
    double frames;
    uint64_t tick;
};

static uint64_t FrameAt(SongClock* clock, uint64_t tick) {
    clock->frames += (double)(tick - clock->tick) * clock->framesPerTick;
    clock->tick = tick;
    if (clock->frames >= MAX_FRAMES) return (uint64_t)MAX_FRAMES;
    return (uint64_t)llround(clock->frames);
}

bool ReadMidiSong(const uint8_t* bytes, size_t size, int frameRate, MidiSong* song) {
    if (!bytes || size < HEADER_SIZE || frameRate <= 0 || memcmp(bytes, "MThd", 4) != 0) {
        return false;
    }
    uint32_t headerLength = Be32(bytes + 4);
    if (headerLength < HEADER_SIZE - CHUNK_HEAD || headerLength > size - CHUNK_HEAD) return false;
    uint32_t format = Be16(bytes + 8);
    uint32_t trackCount = Be16(bytes + 10);
    uint32_t division = Be16(bytes + 12);
    if (format > 1 || trackCount == 0 || (format == 0 && trackCount != 1)) return false;
    bool smpte = (division & 0x8000) != 0;
    double smpteFramesPerTick = 0.0;
    if (smpte) {
        int framesPerSecond = -(int)(int8_t)(division >> 8);
        int ticksPerFrame = (int)(division & 0xFF);
        if (framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 &&
            framesPerSecond != 30) {
            return false;
        }
        if (ticksPerFrame == 0) return false;
        double rate = framesPerSecond == 29 ? 30000.0 / 1001.0 : framesPerSecond;
        smpteFramesPerTick = frameRate / (rate * ticksPerFrame);
    } else if (division == 0) {
        return false;
    }

    std::vector<TimedEvent> timed;
    std::vector<char> sysex;
    uint64_t endTick = 0;
    uint32_t tracksRead = 0;
    size_t at = CHUNK_HEAD + headerLength;
    while (size - at >= CHUNK_HEAD) {
        uint32_t length = Be32(bytes + at + 4);
        if (length > size - at - CHUNK_HEAD) return false;
        if (memcmp(bytes + at, "MTrk", 4) == 0 && tracksRead < trackCount) {
            ByteReader track = {bytes, at + CHUNK_HEAD, at + CHUNK_HEAD + length};
            uint64_t trackEnd = 0;
            if (!ReadTrack(track, &timed, &sysex, &trackEnd)) return false;
            endTick = std::max(endTick, trackEnd);
            ++tracksRead;
        }
        at += CHUNK_HEAD + length;
    }
    if (tracksRead < trackCount || endTick == 0) return false;

    // The tracks play together: one list in time order, each track's
    // events after the earlier tracks' at the same tick.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.tick < b.tick; });
    SongClock clock = {smpte ? smpteFramesPerTick
                             : frameRate * DEFAULT_MICROS_PER_QUARTER / 1e6 / division,
                       0.0, 0};
    std::vector<MidiSongEvent> events;
    events.reserve(timed.size());
    for (const TimedEvent& t : timed) {
        uint64_t frame = FrameAt(&clock, t.tick);
        if (t.event.status == STATUS_TEMPO) {
            if (!smpte) clock.framesPerTick = frameRate * (t.event.sysexAt / 1e6) / division;
            continue;
        }
        events.push_back(t.event);
        events.back().frame = frame;
    }
    uint64_t length = FrameAt(&clock, endTick);
    song->events.swap(events);
    song->sysex.swap(sysex);
    song->lengthFrames = length > 0 ? length : 1;
    return true;
}
