/*
 * Each file is built in memory as a vector of bytes. A track body grows event by event through
 * PutEvent, then PutChunk wraps it with a type and a length taken from the body's size, so a track
 * has to be complete before it is wrapped. The header chunk goes first and states how many track
 * chunks follow. The delta of the end-of-track event decides how long one pass of a single-track
 * file lasts.
 */
#include "tests/common/dense_midi.h"

#include <initializer_list>

namespace {

using Bytes = std::vector<uint8_t>;

// Ticks of 96 a quarter, at 120 beats a minute unless a track says otherwise.
const uint32_t DIVISION = 96;
// A tempo of one microsecond a quarter: a tick far shorter than a frame.
const Bytes FASTEST_TEMPO = {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x01};

// Shifts run from the top byte down: 96 in two bytes gives 0x00, then 0x60.
void PutBigEndian(Bytes* out, uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) {
        out->push_back((uint8_t)(value >> shift));
    }
}

// The type must hold at least four characters; the length written counts the body alone, not these
// eight leading bytes.
void PutChunk(Bytes* out, const char* type, const Bytes& body) {
    out->insert(out->end(), type, type + 4);
    PutBigEndian(out, (uint32_t)body.size(), 4);
    out->insert(out->end(), body.begin(), body.end());
}

Bytes Header(uint32_t format, uint32_t tracks) {
    Bytes body;
    PutBigEndian(&body, format, 2);
    PutBigEndian(&body, tracks, 2);
    PutBigEndian(&body, DIVISION, 2);
    Bytes out;
    PutChunk(&out, "MThd", body);
    return out;
}

Bytes SingleTrack(const Bytes& track) {
    Bytes out = Header(0, 1);
    PutChunk(&out, "MTrk", track);
    return out;
}

// One event: a delta time of up to 127 ticks and its bytes.
void PutEvent(Bytes* track, uint8_t delta, std::initializer_list<uint8_t> bytes) {
    // A set top bit would announce another delta byte, hence the limit of 127.
    track->push_back(delta);
    track->insert(track->end(), bytes);
}

Bytes ResetsInAOneTickLoop() {
    Bytes track = FASTEST_TEMPO;
    for (int i = 0; i < 400; ++i) {
        PutEvent(&track, 0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});  // General MIDI on
    }
    // Keys run from 30 to 109, each struck once, with the channels taken in turn.
    for (int i = 0; i < 80; ++i) {
        PutEvent(&track, 0, {(uint8_t)(0x90 | i % 16), (uint8_t)(30 + i), 100});
    }
    // The single tick here is the only time that passes in the track.
    PutEvent(&track, 1, {0xFF, 0x2F, 0x00});
    return SingleTrack(track);
}

Bytes EveryNoteEachPass() {
    Bytes track;
    for (int channel = 0; channel < 16; ++channel) {
        // Channel 9 keeps the drum kit the soundfont has.
        if (channel != 9) PutEvent(&track, 0, {(uint8_t)(0xC0 | channel), (uint8_t)(channel * 8)});
        for (int key = 0; key < 128; ++key) {
            PutEvent(&track, 0, {(uint8_t)(0x90 | channel), (uint8_t)key, 100});
        }
    }
    for (int channel = 0; channel < 16; ++channel) {
        for (int key = 0; key < 128; ++key) {
            // Only the first release waits, 10 ticks after the strikes; the others follow at delta
            // 0 and so share its tick. With the 10 before the end, a pass is 20 ticks, about 104
            // ms.
            uint8_t delta = channel == 0 && key == 0 ? 10 : 0;
            PutEvent(&track, delta, {(uint8_t)(0x80 | channel), (uint8_t)key, 64});
        }
    }
    PutEvent(&track, 10, {0xFF, 0x2F, 0x00});
    return SingleTrack(track);
}

// A channel other than the drums'.
uint8_t MelodicChannel(int i) { return (uint8_t)(i % 15 < 9 ? i % 15 : i % 15 + 1); }

// The string ensemble: every note of it starts several voices.
const uint8_t LAYERED_PROGRAM = 48;

Bytes OneNoteTracks() {
    // The largest count the header's two-byte field can hold.
    const int tracks = 0xFFFF;
    Bytes file = Header(1, tracks);
    for (int i = 0; i < tracks; ++i) {
        uint8_t channel = MelodicChannel(i);
        uint8_t key = (uint8_t)(24 + i % 80);
        Bytes track;
        PutEvent(&track, 0, {(uint8_t)(0xC0 | channel), LAYERED_PROGRAM});
        PutEvent(&track, 0, {(uint8_t)(0x90 | channel), key, 100});
        PutEvent(&track, 48, {(uint8_t)(0x80 | channel), key, 64});
        PutEvent(&track, 0, {0xFF, 0x2F, 0x00});
        PutChunk(&file, "MTrk", track);
    }
    return file;
}

Bytes NotesAtOneInstant() {
    Bytes track;
    for (int i = 0; i < 15; ++i) {
        PutEvent(&track, 0, {(uint8_t)(0xC0 | MelodicChannel(i)), LAYERED_PROGRAM});
    }
    // Channel and key repeat together every 240 notes, so the same key is struck again up to nine
    // times while still held.
    for (int i = 0; i < 2000; ++i) {
        PutEvent(&track, 0, {(uint8_t)(0x90 | MelodicChannel(i)), (uint8_t)(24 + i % 80), 100});
    }
    PutEvent(&track, 48, {0xFF, 0x2F, 0x00});
    return SingleTrack(track);
}

}  // namespace

std::vector<DenseMidi> DenseMidiFiles() {
    return {
        {"400 resets and 80 notes in a loop of one tick", ResetsInAOneTickLoop()},
        {"every note struck each pass of a short loop", EveryNoteEachPass()},
        {"65,535 tracks of one note", OneNoteTracks()},
        {"2,000 notes at one instant in a loop", NotesAtOneInstant()},
    };
}
