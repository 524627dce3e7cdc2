// Standard MIDI file output.
#include "tools/assets/midi_writer.h"

#include <stdio.h>

#include <algorithm>

namespace {

// Events may be added in any tick order, because WriteMidiFile sorts each track before writing it.
void AddEvent(MidiTrack& track, uint32_t tick, int order, std::initializer_list<uint8_t> bytes) {
    MidiEvent e;
    e.tick = tick;
    e.order = order;
    e.bytes.assign(bytes.begin(), bytes.end());
    track.events.push_back(e);
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((uint8_t)(v >> shift));
}

void PutBe16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back((uint8_t)(v >> 8));
    out.push_back((uint8_t)v);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A data byte must keep its high bit clear, or a MIDI reader would take it for a status byte.
uint8_t Clamp7(int v) {
    return (uint8_t)(v < 0 ? 0 : v > 127 ? 127 : v);
}

}  // namespace

// Splits off 7-bit groups from the low end, then emits them highest first: 480 gives groups 0x60
// and 3, written as 0x83 0x60. Five groups cover 32 bits, and the do loop makes zero come out as
// one 0x00 byte.
void PutMidiVarLength(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = (uint8_t)(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 1) out.push_back(groups[--n] | 0x80);
    out.push_back(groups[0]);
}

// The event stores microseconds per quarter note in three bytes: 132 beats gives 454545, or 06 EF
// 91. beatsPerMinute must be at least 4, since 3 gives 20000000, which no longer fits 24 bits.
void AddMidiTempo(MidiTrack& track, uint32_t tick, int beatsPerMinute) {
    uint32_t microsPerQuarter = 60000000u / (uint32_t)beatsPerMinute;
    AddEvent(track, tick, MIDI_ORDER_SETUP,
             {0xFF, 0x51, 0x03, (uint8_t)(microsPerQuarter >> 16), (uint8_t)(microsPerQuarter >> 8),
              (uint8_t)microsPerQuarter});
}

void AddMidiTimeSignature(MidiTrack& track, uint32_t tick, int beatsPerBar) {
    // Quarter-note beats, a click every quarter, eight 32nds to a quarter.
    AddEvent(track, tick, MIDI_ORDER_SETUP, {0xFF, 0x58, 0x04, (uint8_t)beatsPerBar, 2, 24, 8});
}

void AddMidiText(MidiTrack& track, uint32_t tick, uint8_t metaType, const std::string& text) {
    MidiEvent e;
    e.tick = tick;
    e.order = MIDI_ORDER_SETUP;
    e.bytes = {0xFF, metaType};
    // The length counts bytes, not characters, so UTF-8 text is measured by its encoded size.
    PutMidiVarLength(e.bytes, (uint32_t)text.size());
    e.bytes.insert(e.bytes.end(), text.begin(), text.end());
    track.events.push_back(e);
}

void AddMidiProgram(MidiTrack& track, uint32_t tick, int channel, int program) {
    AddEvent(track, tick, MIDI_ORDER_SETUP, {(uint8_t)(0xC0 | channel), Clamp7(program)});
}

void AddMidiController(MidiTrack& track, uint32_t tick, int channel, int controller, int value) {
    // Controllers from 120 up are channel mode messages such as all-notes-off (123); they sort
    // after the note events of their tick.
    int order = controller >= 120 ? MIDI_ORDER_CLOSE : MIDI_ORDER_SETUP;
    AddEvent(track, tick, order, {(uint8_t)(0xB0 | channel), Clamp7(controller), Clamp7(value)});
}

void AddMidiNote(MidiTrack& track, uint32_t tick, uint32_t duration, int channel, int pitch,
                 int velocity) {
    // With no duration both events would share a tick, where the off sorts before the on and the
    // note would keep sounding.
    if (duration == 0) duration = 1;
    // Velocity is at least 1 because a note-on with velocity 0 means note-off. The channel is not
    // clamped and must be 0..15.
    AddEvent(track, tick, MIDI_ORDER_NOTE_ON,
             {(uint8_t)(0x90 | channel), Clamp7(pitch), Clamp7(velocity < 1 ? 1 : velocity)});
    AddEvent(track, tick + duration, MIDI_ORDER_NOTE_OFF,
             {(uint8_t)(0x80 | channel), Clamp7(pitch), 0x40});
}

bool WriteMidiFile(const std::string& path, int ticksPerQuarter, std::vector<MidiTrack>& tracks,
                   uint32_t endTick) {
    std::vector<uint8_t> out;
    PutTag(out, "MThd");
    PutBe32(out, 6);
    PutBe16(out, 1);
    PutBe16(out, (uint32_t)tracks.size());
    PutBe16(out, (uint32_t)ticksPerQuarter);
    for (MidiTrack& track : tracks) {
        // Sorts the caller's tracks in place. Being stable, it keeps events of equal tick and
        // order as they were added.
        std::stable_sort(track.events.begin(), track.events.end(),
                         [](const MidiEvent& a, const MidiEvent& b) {
                             return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
                         });
        std::vector<uint8_t> body;
        uint32_t now = 0;
        for (const MidiEvent& e : track.events) {
            // An event exactly at endTick is allowed. This check also keeps the unsigned endTick -
            // now below from wrapping.
            if (e.tick > endTick) {
                fprintf(stderr, "make_assets: %s: event at %u beyond the end %u\n", path.c_str(),
                        e.tick, endTick);
                return false;
            }
            PutMidiVarLength(body, e.tick - now);
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            now = e.tick;
        }
        PutMidiVarLength(body, endTick - now);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        PutTag(out, "MTrk");
        // The chunk length precedes the data, so the body is built in its own buffer first.
        PutBe32(out, (uint32_t)body.size());
        out.insert(out.end(), body.begin(), body.end());
    }
    // Opened only once all tracks have passed, so a rejected event leaves an existing file
    // untouched.
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so that it runs even after a short write; its own failure to flush also
    // counts.
    return fclose(f) == 0 && ok;
}
