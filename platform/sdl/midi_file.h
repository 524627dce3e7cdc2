// Standard MIDI files read and checked for the music player: the events the
// synthesizer needs, timed in output frames, and the length of one pass.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

struct MidiSongEvent {
    uint64_t frame;  // from the start of the song
    uint8_t status;  // a channel message's status byte, or 0xF0 for a system exclusive
    uint8_t data1;
    uint8_t data2;
    uint32_t sysexAt;  // system exclusive: its bytes in MidiSong::sysex, without F0 and F7
    uint32_t sysexLength;
};

struct MidiSong {
    std::vector<MidiSongEvent> events;  // in playing order
    std::vector<char> sysex;
    uint64_t lengthFrames;  // one whole pass, never 0
};

// Fills *song from the bytes of a standard MIDI file, its times in frames of
// frameRate a second. False, leaving *song as it was, when the bytes are not
// a playable file: anything but a format 0 file of one track or a format 1
// file; a division of 0 or an unknown SMPTE rate; a chunk that runs past the
// end; fewer track chunks than the header names; a track event cut off by
// the end of its chunk, a running status with no status before it, a data
// byte with its top bit set, a system message other than an exclusive or a
// meta event; or no event (the end of a track included) after time 0, which
// would give a loop with no length. Chunks of unknown types, bytes after the
// end of a track and fewer than eight bytes after the last chunk are passed
// over.
bool ReadMidiSong(const uint8_t* bytes, size_t size, int frameRate, MidiSong* song);
