// The saved display mode, key and pad assignment, progress and high scores,
// three small files of raw bytes in game/ under the current directory.
#pragma once

#include <stdint.h>

extern const char* const WINDOW_DATA_FILE;
extern const char* const CONFIG_DATA_FILE;
extern const char* const SCORE_DATA_FILE;
extern const char* const DISPLAY_MODE_OVERRIDE_FILE;

// The byte length of each file's format.
const int WINDOW_DATA_SIZE = 1;
const int CONFIG_DATA_SIZE = 12;
const int SCORE_DATA_SIZE = 88;

// A stored score above 10,000,000 becomes this, in the file and in memory.
const int32_t SCORE_SAVE_LIMIT = 10000000;
const int32_t SCORE_SAVE_CAP = 9999999;
const int32_t PROGRESS_MAX = 6;

// Each of the calls below opens game/ once and does all its work from
// there; run as root where one other user controls game/ or the way to it,
// it works with that user's rights (platform/file.h).

// Removes from game/ what saves killed long ago left behind: their new files,
// hidden, marked as a save's and never renamed over a record. Nothing else
// there is touched.
void RemoveSaveLeftovers();
// Reads the three files; a missing file, and any field a short file does not
// hold, keep the value in memory (the default at start-up). One that is there
// but cannot be read (a pipe, a folder, a file the player may not read, a
// link to a file of another user than the link's) keeps them too, is named on
// stderr with the reason, and is kept at every save of the run until one of
// it lands.
void LoadData();
// Writes all three files; each one replaces the old file only once it is
// completely written, keeping its permission bits, owner and group (a first
// one takes the folder's owner and group where the saver may give them), and
// one that is read-only, does not open for writing, cannot be given back to
// its owner or could not be read at start-up is left as it is. No record is
// made readable by anyone who could not read the file its values were read
// from. Each file not written is named on stderr with the reason; the game
// goes on with the values in memory.
void SaveData();
// Reads the display-mode override file, which decides this run's mode.
void ReadDisplayModeOverride();
