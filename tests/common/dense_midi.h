// Well-formed standard MIDI files whose events come in dense bursts, for the
// tests that play them through the sound layer and through the whole program.
#pragma once

#include <stdint.h>

#include <vector>

struct DenseMidi {
    const char* what;
    std::vector<uint8_t> bytes;
};

// 400 General MIDI resets and 80 notes in a loop of one tick at a
// microsecond a quarter; all 128 keys on all 16 channels struck and let go
// in each pass of a tenth of a second; 65,535 tracks of one note each; and
// 2,000 notes struck together, never let go, in a loop of a quarter second.
// The last two play a layered instrument, several voices to a note.
std::vector<DenseMidi> DenseMidiFiles();
