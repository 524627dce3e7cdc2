#include "shell/saved_data.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/game_state.h"
#include "platform/file.h"
#include "platform/input.h"

const char* const WINDOW_DATA_FILE = "game/data_window.dat";
const char* const CONFIG_DATA_FILE = "game/data_config.dat";
const char* const SCORE_DATA_FILE = "game/data_score.dat";
// Never written by the program; the player puts it there.
const char* const DISPLAY_MODE_OVERRIDE_FILE = "game/window.dat";

// mkstemp puts six letters of its own in place of the X's.
static const char* const NEW_FILE_PATTERN = ".XXXXXX";
static const int PATH_SIZE = 64;

// Scores: 28 of 3 bytes each after the 4 progress bytes, character by
// character, column 0 to 6 within a character.
static const int SCORE_BYTES = 3;
static const int SCORES_OFFSET = CHARACTER_COUNT;

// Whatever the file holds, up to size bytes; 0 when it does not open, or is
// not a regular file: a record that is a pipe counts as missing, and loading
// never waits on one.
static int ReadFile(const char* fileName, uint8_t* bytes, int size) {
    FILE* file = PlatformOpenRegularFile(fileName);
    if (!file) return 0;
    int length = (int)fread(bytes, 1, (size_t)size, file);
    fclose(file);
    return length;
}

// 1 is full screen; 0, and anything else, a window.
static int32_t DisplayModeFromByte(uint8_t value) { return value == 1 ? 1 : 0; }

static void LoadWindowData() {
    uint8_t bytes[WINDOW_DATA_SIZE];
    if (ReadFile(WINDOW_DATA_FILE, bytes, WINDOW_DATA_SIZE) < WINDOW_DATA_SIZE) return;
    g_windowMode = DisplayModeFromByte(bytes[0]);
    g_windowModeAtStart = g_windowMode;
}

// Pad buttons index the pad's 32 buttons: one outside them is the slot's
// default. Key codes are bytes and always index the 256 key states.
static void LoadConfigData() {
    uint8_t bytes[CONFIG_DATA_SIZE];
    int length = ReadFile(CONFIG_DATA_FILE, bytes, CONFIG_DATA_SIZE);
    for (int slot = 0; slot < PAD_SLOT_COUNT && slot < length; ++slot) {
        g_padButton[slot] =
            bytes[slot] < INPUT_PAD_BUTTON_COUNT ? bytes[slot] : DEFAULT_PAD_BUTTONS[slot];
    }
    for (int slot = 0; slot < KEY_SLOT_COUNT && PAD_SLOT_COUNT + slot < length; ++slot) {
        g_keyCode[slot] = bytes[PAD_SLOT_COUNT + slot];
    }
}

static int ScoreOffset(int character, int column) {
    return SCORES_OFFSET + (HISCORE_COLUMNS * character + column) * SCORE_BYTES;
}

// Progress beyond the six stages is no progress at all.
static void LoadScoreData() {
    uint8_t bytes[SCORE_DATA_SIZE];
    int length = ReadFile(SCORE_DATA_FILE, bytes, SCORE_DATA_SIZE);
    for (int c = 0; c < CHARACTER_COUNT && c < length; ++c) {
        g_progress[c] = bytes[c] <= PROGRESS_MAX ? bytes[c] : 0;
    }
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        for (int k = 0; k < HISCORE_COLUMNS; ++k) {
            int offset = ScoreOffset(c, k);
            if (offset + SCORE_BYTES > length) return;
            int32_t score = 65536 * bytes[offset] + 256 * bytes[offset + 1] + bytes[offset + 2];
            g_hiScores[c][k] = score > SCORE_SAVE_LIMIT ? SCORE_SAVE_CAP : score;
        }
    }
}

void LoadData() {
    LoadWindowData();
    LoadConfigData();
    LoadScoreData();
}

void ReadDisplayModeOverride() {
    FILE* file = PlatformOpenRegularFile(DISPLAY_MODE_OVERRIDE_FILE);
    if (!file) return;
    // An empty file asks for a window, like any byte but 1.
    int value = fgetc(file);
    fclose(file);
    g_windowMode = value == EOF ? 0 : DisplayModeFromByte((uint8_t)value);
    g_windowModeAtStart = g_windowMode;
}

static void ReportNotSaved(const char* fileName, int error) {
    fprintf(stderr, "zurizuri: %s was not saved: %s\n", fileName, PlatformFileErrorText(error));
}

// A record that is there but does not open for writing (made read-only by the
// player, or another user's), or that is not a file at all, is one the player
// keeps as it is: the rename below would replace it all the same, so it is
// asked first. Opening without truncating changes nothing, and without
// blocking never waits on a pipe. The new record takes the old one's
// permission bits (*mode); a first record those of any new file, 0666 less
// the umask. False, with errno set, when the record is to be kept.
static bool MayReplace(const char* fileName, mode_t* mode) {
    int file = open(fileName, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno != ENOENT) return false;
        // Read by setting it back at once; no other thread creates files.
        mode_t mask = umask(0);
        umask(mask);
        *mode = 0666 & ~mask;
        return true;
    }
    bool regular = PlatformIsRegularFile(file, mode);
    int error = errno;
    close(file);
    errno = error;
    return regular;
}

// Writes all of the bytes, however many calls that takes.
static bool WriteAll(int file, const uint8_t* bytes, int size) {
    while (size > 0) {
        ssize_t written = write(file, bytes, (size_t)size);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;
        if (written <= 0) return false;
        bytes += written;
        size -= (int)written;
    }
    return true;
}

// Writes the bytes to a new file of its own beside the old one, and renames
// it over the old one only when every byte is on disk, so a crash or a full
// disk leaves the old record whole. The new file is always created anew
// under a name no other file has (mkstemp never opens a file that is there,
// nor follows a link), so a link planted beside the record is never written
// through, and two copies of the game saving at once never share one. A file
// that cannot be written is skipped, with one line on stderr.
static void WriteFile(const char* fileName, const uint8_t* bytes, int size) {
    mode_t mode = 0;
    if (!MayReplace(fileName, &mode)) {
        ReportNotSaved(fileName, errno);
        return;
    }
    char newName[PATH_SIZE];
    snprintf(newName, sizeof newName, "%s%s", fileName, NEW_FILE_PATTERN);
    int file = mkostemp(newName, O_CLOEXEC);
    if (file < 0) {
        ReportNotSaved(fileName, errno);
        return;
    }
    bool written = fchmod(file, mode) == 0 && WriteAll(file, bytes, size) && fsync(file) == 0;
    int error = errno;
    if (close(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(newName, fileName) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(newName);
        ReportNotSaved(fileName, error);
    }
}

static void SaveWindowData() {
    uint8_t bytes[WINDOW_DATA_SIZE] = {(uint8_t)g_windowMode};
    WriteFile(WINDOW_DATA_FILE, bytes, WINDOW_DATA_SIZE);
}

static void SaveConfigData() {
    uint8_t bytes[CONFIG_DATA_SIZE];
    for (int slot = 0; slot < PAD_SLOT_COUNT; ++slot) bytes[slot] = (uint8_t)g_padButton[slot];
    for (int slot = 0; slot < KEY_SLOT_COUNT; ++slot) {
        bytes[PAD_SLOT_COUNT + slot] = (uint8_t)g_keyCode[slot];
    }
    WriteFile(CONFIG_DATA_FILE, bytes, CONFIG_DATA_SIZE);
}

static void SaveScoreData() {
    uint8_t bytes[SCORE_DATA_SIZE];
    for (int c = 0; c < CHARACTER_COUNT; ++c) bytes[c] = (uint8_t)g_progress[c];
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        for (int k = 0; k < HISCORE_COLUMNS; ++k) {
            // The cap holds in memory too, so the game shows what was stored.
            if (g_hiScores[c][k] > SCORE_SAVE_LIMIT) g_hiScores[c][k] = SCORE_SAVE_CAP;
            int32_t v = g_hiScores[c][k];
            int32_t b0 = v / 65536;
            int32_t b1 = (v - 65536 * b0) / 256;
            int32_t b2 = v - 65536 * b0 - 256 * b1;
            int offset = ScoreOffset(c, k);
            bytes[offset] = (uint8_t)b0;
            bytes[offset + 1] = (uint8_t)b1;
            bytes[offset + 2] = (uint8_t)b2;
        }
    }
    WriteFile(SCORE_DATA_FILE, bytes, SCORE_DATA_SIZE);
}

void SaveData() {
    SaveWindowData();
    SaveConfigData();
    SaveScoreData();
}
