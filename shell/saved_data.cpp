#include "shell/saved_data.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "common/game_state.h"
#include "platform/file.h"
#include "platform/input.h"

static const char* const SAVED_FOLDER = "game";
const char* const WINDOW_DATA_FILE = "game/data_window.dat";
const char* const CONFIG_DATA_FILE = "game/data_config.dat";
const char* const SCORE_DATA_FILE = "game/data_score.dat";
// Never written by the program; the player puts it there.
const char* const DISPLAY_MODE_OVERRIDE_FILE = "game/window.dat";

// mkstemp puts six letters or digits of its own in place of the X's.
static const char* const NEW_FILE_PATTERN = ".XXXXXX";
static const int PATH_SIZE = 64;
// No save takes this long: a new file older than this is a killed save's.
static const time_t LEFTOVER_AGE_SECONDS = 3600;

static const char* const RECORD_FILES[] = {WINDOW_DATA_FILE, CONFIG_DATA_FILE, SCORE_DATA_FILE};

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

// The record's name within game/.
static const char* NameInFolder(const char* fileName) { return strrchr(fileName, '/') + 1; }

// Whether the name is one a save gives its new file: the record's name, then
// the pattern with a letter or digit in place of each X.
static bool IsNewFileName(const char* name, const char* record) {
    size_t length = strlen(record);
    size_t patternLength = strlen(NEW_FILE_PATTERN);
    if (strncmp(name, record, length) != 0 || strlen(name) != length + patternLength) return false;
    if (name[length] != NEW_FILE_PATTERN[0]) return false;
    for (size_t i = 1; i < patternLength; ++i) {
        char c = name[length + i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

// A save killed between making its new file and renaming it leaves that file
// behind. Each such file last changed over an hour ago goes; a younger one
// may be another copy's save in progress. Only regular files go: a link or a
// folder of that name, and everything else in game/, stay as they are.
void RemoveSaveLeftovers() {
    DIR* folder = opendir(SAVED_FOLDER);
    if (!folder) return;
    int descriptor = dirfd(folder);
    time_t now = time(nullptr);
    while (struct dirent* entry = readdir(folder)) {
        bool leftover = false;
        for (const char* record : RECORD_FILES) {
            leftover = leftover || IsNewFileName(entry->d_name, NameInFolder(record));
        }
        if (!leftover) continue;
        struct stat info;
        if (fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(info.st_mode) && info.st_mtime < now - LEFTOVER_AGE_SECONDS) {
            unlinkat(descriptor, entry->d_name, 0);
        }
    }
    closedir(folder);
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

static void ReportNotSaved(const char* fileName, const char* reason) {
    fprintf(stderr, "zurizuri: %s was not saved: %s\n", fileName, reason);
}

static const char* const READ_ONLY_REASON = "it is read-only";
static const char* const OTHER_OWNER_REASON = "it belongs to another user";

// What a save finds where the record is, and what the new record takes from
// it: the old record's permission bits, owner and group, or, where there was
// none (a first save) or a link, those of any new file of the saver's (0666
// less the umask). A link is never followed: one planted in game/ would lead
// a save run as root anywhere.
struct OldRecord {
    bool keepsAttributes;
    mode_t mode;
    uid_t owner;
    gid_t group;
};

// A record the player keeps as it is: anything but a regular file or a link;
// a record that no one may write (made read-only: root, who may write
// anything, keeps it too); one that does not open for writing (another
// user's). The rename below would replace it all the same, so it is asked
// first. Opening without truncating changes nothing, and without blocking or
// following a link never waits on a pipe or leaves the folder. False, with
// the reason in *reason, when the record is to be kept.
static bool MayReplace(const char* fileName, OldRecord* old, const char** reason) {
    struct stat info;
    bool missing = lstat(fileName, &info) != 0;
    if (missing && errno != ENOENT) {
        *reason = PlatformFileErrorText(errno);
        return false;
    }
    *old = OldRecord{};
    if (missing || S_ISLNK(info.st_mode)) {
        // Read by setting it back at once; no other thread creates files.
        mode_t mask = umask(0);
        umask(mask);
        old->mode = 0666 & ~mask;
        return true;
    }
    if (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0) {
        *reason = READ_ONLY_REASON;
        return false;
    }
    int file = open(fileName, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    bool regular = file >= 0 && PlatformIsRegularFile(file, &info);
    if (!regular) *reason = PlatformFileErrorText(errno);
    if (file >= 0) close(file);
    if (!regular) return false;
    old->keepsAttributes = true;
    old->mode = info.st_mode & 07777;
    old->owner = info.st_uid;
    old->group = info.st_gid;
    return true;
}

// The new record gets the old one's owner and group, so that a save run as
// root leaves a player's record theirs. A saver who may not give a record
// back to its owner (another user's, which it could open for writing) keeps
// the record; a record of the saver's own in a group the saver is not in
// gets the saver's group.
static bool GiveOwner(int file, const OldRecord& old, const char** reason) {
    if (!old.keepsAttributes || fchown(file, old.owner, old.group) == 0) return true;
    if (errno == EPERM && fchown(file, old.owner, (gid_t)-1) == 0) return true;
    *reason = errno == EPERM ? OTHER_OWNER_REASON : PlatformFileErrorText(errno);
    return false;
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
    OldRecord old;
    const char* reason = nullptr;
    if (!MayReplace(fileName, &old, &reason)) {
        ReportNotSaved(fileName, reason);
        return;
    }
    char newName[PATH_SIZE];
    snprintf(newName, sizeof newName, "%s%s", fileName, NEW_FILE_PATTERN);
    int file = mkostemp(newName, O_CLOEXEC);
    if (file < 0) {
        ReportNotSaved(fileName, PlatformFileErrorText(errno));
        return;
    }
    // The owner first: a change of owner may clear the set-id bits.
    bool written = GiveOwner(file, old, &reason);
    if (written) {
        written = fchmod(file, old.mode) == 0 && WriteAll(file, bytes, size) && fsync(file) == 0;
        if (!written) reason = PlatformFileErrorText(errno);
    }
    if (close(file) != 0 && written) {
        written = false;
        reason = PlatformFileErrorText(errno);
    }
    if (written && rename(newName, fileName) != 0) {
        written = false;
        reason = PlatformFileErrorText(errno);
    }
    if (!written) {
        unlink(newName);
        ReportNotSaved(fileName, reason);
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
