// A minimal standard MIDI file writer: tracks of timed events, written as a
// format-1 file with delta times as variable-length quantities.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct MidiEvent {
    uint32_t tick;
    // Orders events that share a tick: set-up first, then note-offs before
    // note-ons so a repeated pitch is never cut by its own release, and the
    // closing all-notes-off last.
    int order;
    std::vector<uint8_t> bytes;  // the whole event without its delta time
};

struct MidiTrack {
    std::vector<MidiEvent> events;
};

const int MIDI_ORDER_SETUP = 0;
const int MIDI_ORDER_NOTE_OFF = 1;
const int MIDI_ORDER_NOTE_ON = 2;
const int MIDI_ORDER_CLOSE = 3;

void AddMidiTempo(MidiTrack& track, uint32_t tick, int beatsPerMinute);
void AddMidiTimeSignature(MidiTrack& track, uint32_t tick, int beatsPerBar);
void AddMidiText(MidiTrack& track, uint32_t tick, uint8_t metaType, const std::string& text);
void AddMidiProgram(MidiTrack& track, uint32_t tick, int channel, int program);
void AddMidiController(MidiTrack& track, uint32_t tick, int channel, int controller, int value);
// A note as its on and off pair; the off comes duration ticks after the on.
void AddMidiNote(MidiTrack& track, uint32_t tick, uint32_t duration, int channel, int pitch,
                 int velocity);

// Appends the variable-length quantity of value (7 bits a byte, high bit set
// on all but the last).
void PutMidiVarLength(std::vector<uint8_t>& out, uint32_t value);

// Writes the tracks (the first being the tempo track) with every track's
// end-of-track at endTick. False when the file cannot be written or an event
// lies beyond endTick.
bool WriteMidiFile(const std::string& path, int ticksPerQuarter,
                   std::vector<MidiTrack>& tracks, uint32_t endTick);
