#include "shell/saved_data.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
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

// The name of a save's new file in game/: the record's, hidden behind a
// dot, then a mark no one gives a file of their own and six letters or
// digits of chance. A player's copies of a record (data_score.dat.backup,
// .data_score.dat.stage6) never have that form, so start-up may remove what
// has it.
static const char* const NEW_FILE_PATTERN = ".%s.saving-%s";
static const int NEW_FILE_RANDOM_LETTERS = 6;
static const int PATH_SIZE = 64;
// No save takes this long: a new file older than this is a killed save's.
static const time_t LEFTOVER_AGE_SECONDS = 3600;

enum RecordId { RECORD_WINDOW, RECORD_CONFIG, RECORD_SCORE, RECORD_COUNT };
static const char* const RECORD_FILES[RECORD_COUNT] = {WINDOW_DATA_FILE, CONFIG_DATA_FILE,
                                                       SCORE_DATA_FILE};

// The records that were there at start-up but could not be read. The game
// runs on the defaults in their place, so a save would write those over the
// stored progress and scores: each such record is kept at every save.
static bool s_recordNotRead[RECORD_COUNT];

// Who may read the values a record holds in memory: whoever could read the
// file (or files) they were read from, or last saved to. That file is held
// open, so that no other can take its place under its inode number. A save
// that writes the values to that very file again keeps the permissions its
// owner gave it; one that writes them to any other (game/ swapped for
// another folder, a record removed, renamed or replaced meanwhile, by
// whoever controls game/) gives the new record to its owner alone, and to no
// owner who could not read them. Who else could read them is not worked out
// from permission bits and ACLs, which can deny as well as give. The
// defaults and what the play adds are no one's secret.
static const uid_t NO_OWNER = (uid_t)-1;
struct RecordSource {
    bool known;    // false: the values are the defaults, read from no file
    int file;      // the one file they came from, held open; -1 for none or two
    uid_t owner;   // that file's, as it was read; NO_OWNER where two had two owners
    gid_t group;
    uid_t reader;  // whose rights they were read with; NO_OWNER for two
};
static const RecordSource NO_SOURCE = {false, -1, NO_OWNER, 0, NO_OWNER};
static RecordSource s_recordSource[RECORD_COUNT] = {NO_SOURCE, NO_SOURCE, NO_SOURCE};

static void ForgetSource(RecordId record) {
    RecordSource& source = s_recordSource[record];
    if (source.file >= 0) close(source.file);
    source = NO_SOURCE;
}

// The values of the record now come from the open file as well as from what
// they came from before, if anything.
static void AddSource(RecordId record, int file, const PlatformFolder& folder) {
    RecordSource& source = s_recordSource[record];
    struct stat info = {};
    if (fstat(file, &info) != 0) {
        // Not known whose they are: no one's but an owner's who read them.
        info.st_uid = NO_OWNER;
    }
    if (!source.known) {
        source = RecordSource{true, fcntl(file, F_DUPFD_CLOEXEC, 0), info.st_uid, info.st_gid,
                              folder.user};
        return;
    }
    if (source.file >= 0) close(source.file);
    source.file = -1;
    if (source.owner != info.st_uid) source.owner = NO_OWNER;
    if (source.reader != folder.user) source.reader = NO_OWNER;
}

// The record's name within game/.
static const char* NameInFolder(const char* fileName) { return strrchr(fileName, '/') + 1; }

// Where the work was done with another user's rights, the line says whose.
static void ReportFile(const char* fileName, const char* what, const char* reason,
                       const PlatformFolder& folder) {
    if (folder.rightsTaken) {
        fprintf(stderr,
                "zurizuri: %s was not %s: %s (working as %s, who controls game/ or the way to "
                "it)\n",
                fileName, what, reason, folder.userName);
    } else {
        fprintf(stderr, "zurizuri: %s was not %s: %s\n", fileName, what, reason);
    }
}

// Scores: 28 of 3 bytes each after the 4 progress bytes, character by
// character, column 0 to 6 within a character.
static const int SCORE_BYTES = 3;
static const int SCORES_OFFSET = CHARACTER_COUNT;

// Whatever the record holds, up to size bytes; 0 when it is not there or
// cannot be read. One that is there but does not read (one the player may
// not read, a pipe, a folder, a link to another user's file, a read error,
// or all of them in a game/ that does not open) is named on stderr and
// noted, so that no save writes over it; loading never waits on a pipe.
static int ReadRecord(const PlatformFolder& folder, RecordId record, uint8_t* bytes, int size) {
    const char* fileName = RECORD_FILES[record];
    s_recordNotRead[record] = false;
    ForgetSource(record);
    FILE* file = PlatformOpenRegularFileIn(folder, NameInFolder(fileName));
    int error = file ? 0 : errno;
    int length = 0;
    if (file) {
        length = (int)fread(bytes, 1, (size_t)size, file);
        // A failing disk: what came is not the record.
        if (ferror(file)) error = errno != 0 ? errno : EIO;
        if (error == 0) AddSource(record, fileno(file), folder);
        fclose(file);
    }
    if (error == 0) return length;
    if (error != ENOENT) {
        s_recordNotRead[record] = true;
        ReportFile(fileName, "read", PlatformFileErrorText(error), folder);
    }
    return 0;
}

// 1 is full screen; 0, and anything else, a window.
static int32_t DisplayModeFromByte(uint8_t value) { return value == 1 ? 1 : 0; }

static void LoadWindowData(const PlatformFolder& folder) {
    uint8_t bytes[WINDOW_DATA_SIZE];
    if (ReadRecord(folder, RECORD_WINDOW, bytes, WINDOW_DATA_SIZE) < WINDOW_DATA_SIZE) return;
    g_windowMode = DisplayModeFromByte(bytes[0]);
    g_windowModeAtStart = g_windowMode;
}

// Pad buttons index the pad's 32 buttons: one outside them is the slot's
// default. Key codes are bytes and always index the 256 key states.
static void LoadConfigData(const PlatformFolder& folder) {
    uint8_t bytes[CONFIG_DATA_SIZE];
    int length = ReadRecord(folder, RECORD_CONFIG, bytes, CONFIG_DATA_SIZE);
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
static void LoadScoreData(const PlatformFolder& folder) {
    uint8_t bytes[SCORE_DATA_SIZE];
    int length = ReadRecord(folder, RECORD_SCORE, bytes, SCORE_DATA_SIZE);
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

static bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the name is one a save gives its new file for the record: the
// pattern's, with six letters or digits at its end.
static bool IsNewFileName(const char* name, const char* record) {
    char fixed[PATH_SIZE];
    snprintf(fixed, sizeof fixed, NEW_FILE_PATTERN, record, "");
    size_t fixedLength = strlen(fixed);
    if (strlen(name) != fixedLength + NEW_FILE_RANDOM_LETTERS) return false;
    if (strncmp(name, fixed, fixedLength) != 0) return false;
    for (const char* c = name + fixedLength; *c != '\0'; ++c) {
        if (!IsLetterOrDigit(*c)) return false;
    }
    return true;
}

// A save killed between making its new file and renaming it leaves that file
// behind. Each such file last changed over an hour ago goes; a younger one
// may be another copy's save in progress. Only regular files of exactly that
// name go: a link or a folder of that name, and everything else in game/
// (a player's copies of the records among them), stay as they are.
void RemoveSaveLeftovers() {
    PlatformFolder folder;
    if (PlatformOpenFolder(SAVED_FOLDER, &folder)) {
        int listing = openat(folder.descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
        if (!entries && listing >= 0) close(listing);
        time_t now = time(nullptr);
        while (struct dirent* entry = entries ? readdir(entries) : nullptr) {
            bool leftover = false;
            for (const char* record : RECORD_FILES) {
                leftover = leftover || IsNewFileName(entry->d_name, NameInFolder(record));
            }
            struct stat info;
            if (!leftover ||
                fstatat(folder.descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            if (S_ISREG(info.st_mode) && info.st_mtime < now - LEFTOVER_AGE_SECONDS) {
                unlinkat(folder.descriptor, entry->d_name, 0);
            }
        }
        if (entries) closedir(entries);
    }
    PlatformCloseFolder(&folder);
}

void LoadData() {
    PlatformFolder folder;
    PlatformOpenFolder(SAVED_FOLDER, &folder);
    LoadWindowData(folder);
    LoadConfigData(folder);
    LoadScoreData(folder);
    PlatformCloseFolder(&folder);
}

void ReadDisplayModeOverride() {
    PlatformFolder folder;
    PlatformOpenFolder(SAVED_FOLDER, &folder);
    FILE* file = PlatformOpenRegularFileIn(folder, NameInFolder(DISPLAY_MODE_OVERRIDE_FILE));
    // What it holds is saved with the display mode.
    if (file) AddSource(RECORD_WINDOW, fileno(file), folder);
    PlatformCloseFolder(&folder);
    if (!file) return;
    // An empty file asks for a window, like any byte but 1.
    int value = fgetc(file);
    fclose(file);
    g_windowMode = value == EOF ? 0 : DisplayModeFromByte((uint8_t)value);
    g_windowModeAtStart = g_windowMode;
}

static const char* const READ_ONLY_REASON = "it is read-only";
static const char* const OTHER_OWNER_REASON = "it belongs to another user";
static const char* const NOT_READ_REASON = "it could not be read at start-up";
static const char* const OTHER_READER_REASON =
    "its owner may not read the file it was read from";

// What a save finds where the record is, and what the new record takes from
// it. A regular file gives it its permission bits and ACL, owner and group.
// Where there is none (a first save) or a link, the new record is the folder
// owner's, in the folder's group, as far as the saver may give them, with
// the permission bits of any new file of the saver's (0666 less the umask):
// a first save run as root in a player's folder leaves records the player
// can save over. A link is never followed: one planted in game/ would lead a
// save run as root anywhere.
struct OldRecord {
    bool regular;
    dev_t device;
    ino_t inode;
    mode_t mode;
    uid_t owner;
    gid_t group;
    PlatformAcl acl;
};

static void TakeNewRecordAttributes(const PlatformFolder& folder, OldRecord* old) {
    // Read by setting it back at once; no other thread creates files.
    mode_t mask = umask(0);
    umask(mask);
    old->mode = 0666 & ~mask;
    struct stat info;
    bool known = fstat(folder.descriptor, &info) == 0;
    old->owner = known ? info.st_uid : (uid_t)-1;
    old->group = known ? info.st_gid : (gid_t)-1;
}

// A record the player keeps as it is: anything but a regular file or a link;
// a record that no one may write (made read-only: root, who may write
// anything, keeps it too); one that was there at start-up but could not be
// read, until a save of it lands; one that does not open for writing
// (another user's). The rename below would replace it all the same, so it is
// asked first: the record is looked at as itself, never through a link, and
// only a regular file is opened, for writing without truncating, which
// changes nothing. False, with the reason in *reason, when the record is to
// be kept.
static bool MayReplace(const PlatformFolder& folder, RecordId record, OldRecord* old,
                       const char** reason) {
    const char* name = NameInFolder(RECORD_FILES[record]);
    *old = OldRecord{};
    int entry = openat(folder.descriptor, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0 && errno != ENOENT) {
        *reason = PlatformFileErrorText(errno);
        return false;
    }
    if (entry < 0) {
        TakeNewRecordAttributes(folder, old);
        return true;
    }
    struct stat info;
    bool looked = fstat(entry, &info) == 0;
    bool link = looked && S_ISLNK(info.st_mode);
    int kindError = looked && !link ? PlatformFileKindError(info.st_mode) : 0;
    if (!looked) {
        *reason = PlatformFileErrorText(errno);
    } else if (kindError != 0) {
        *reason = PlatformFileErrorText(kindError);
    } else if (!link && (info.st_mode & 0222) == 0) {
        *reason = READ_ONLY_REASON;
    } else if (s_recordNotRead[record]) {
        *reason = NOT_READ_REASON;
    } else {
        *reason = nullptr;
    }
    if (*reason || link) {
        close(entry);
        if (*reason) return false;
        TakeNewRecordAttributes(folder, old);
        return true;
    }
    int file = PlatformReopen(entry, folder.descriptor, name, O_WRONLY | O_NONBLOCK,
                              O_WRONLY | O_NONBLOCK | O_NOFOLLOW);
    close(entry);
    bool regular =
        file >= 0 && PlatformIsRegularFile(file, &info) && PlatformReadAcl(file, &old->acl);
    if (!regular) *reason = PlatformFileErrorText(errno);
    if (file >= 0) close(file);
    if (!regular) return false;
    old->regular = true;
    old->device = info.st_dev;
    old->inode = info.st_ino;
    old->mode = info.st_mode & 07777;
    old->owner = info.st_uid;
    old->group = info.st_gid;
    return true;
}

// The new record gets the old one's owner and group, so that a save run as
// root leaves a player's record theirs. A saver who may not give a record
// back to its owner (another user's, which it could open for writing) keeps
// the record; a record of the saver's own in a group the saver is not in
// gets the saver's group. A first record gets the folder's owner and group,
// or the group alone where the saver may give that but not the owner, or
// stays the saver's, as any file it makes.
static bool GiveOwner(int file, const OldRecord& old, const char** reason) {
    if (fchown(file, old.owner, old.group) == 0) return true;
    if (!old.regular) {
        if (errno == EPERM) fchown(file, (uid_t)-1, old.group);
        return true;
    }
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

// The new record's permissions, decided before it is given any, and the ACL
// to give it (acl->length -1: the one it has, which a first record takes
// from its folder, as any new file; 0: none). A record that still is the
// very file its values came from, or holds only the defaults and the play's,
// keeps the old one's, ACL and all. Otherwise, and where the record cannot
// keep its group (whose members its bits may have denied what they gave
// everyone), it is its owner's alone; and an owner who could not have read
// its values is given none of them: false, with the reason.
static bool FinalPermissions(RecordId record, const OldRecord& old, int file, mode_t* mode,
                             PlatformAcl* acl, const char** reason) {
    struct stat made;
    if (fstat(file, &made) != 0) {
        *reason = PlatformFileErrorText(errno);
        return false;
    }
    const RecordSource& source = s_recordSource[record];
    struct stat held;
    bool sameFile = old.regular && source.file >= 0 && fstat(source.file, &held) == 0 &&
                    held.st_dev == old.device && held.st_ino == old.inode &&
                    old.owner == source.owner && old.group == source.group;
    bool keepsGroup = !old.regular || made.st_gid == old.group;
    if (keepsGroup && (!source.known || sameFile)) {
        *mode = old.mode;
        if (old.regular) {
            *acl = old.acl;
        } else {
            acl->length = -1;
        }
        return true;
    }
    if (source.known && made.st_uid != source.owner && made.st_uid != source.reader) {
        *reason = OTHER_READER_REASON;
        return false;
    }
    *mode = old.mode & 0700;
    acl->length = 0;
    return true;
}

// Six letters or digits of chance for a new file's name. The game's own
// random generator is left alone: its sequence is the play's.
static void RandomLetters(char* letters) {
    static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static uint32_t s_counter = 0;
    uint8_t chance[NEW_FILE_RANDOM_LETTERS];
    if (getrandom(chance, sizeof chance, GRND_NONBLOCK) != (ssize_t)sizeof chance) {
        // Without the kernel's: the clock, the process and a count, mixed.
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        uint32_t mixed = (uint32_t)now.tv_nsec ^ ((uint32_t)getpid() << 16) ^ ++s_counter;
        for (uint8_t& c : chance) {
            mixed = mixed * 1664525u + 1013904223u;
            c = (uint8_t)(mixed >> 24);
        }
    }
    for (int i = 0; i < NEW_FILE_RANDOM_LETTERS; ++i) {
        letters[i] = ALPHABET[chance[i] % (sizeof ALPHABET - 1)];
    }
    letters[NEW_FILE_RANDOM_LETTERS] = '\0';
}

// Names that are taken before a save gives up on its new file.
static const int NEW_FILE_TRIES = 100;

// Makes the new file under a name of chance that no file has: created anew
// or not at all, never opening what is there nor following a link. -1, with
// errno set, when none could be made.
static int MakeNewFile(const PlatformFolder& folder, const char* record, char* name, size_t size) {
    for (int tries = 0; tries < NEW_FILE_TRIES; ++tries) {
        char letters[NEW_FILE_RANDOM_LETTERS + 1];
        RandomLetters(letters);
        snprintf(name, size, NEW_FILE_PATTERN, record, letters);
        int file = openat(folder.descriptor, name,
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file >= 0 || errno != EEXIST) return file;
    }
    return -1;
}

// Writes the bytes to a new file of its own beside the old one, and renames
// it over the old one only when every byte is on disk, so a crash or a full
// disk leaves the old record whole. The new file is always created anew
// under a name no other file has, so a link planted beside the record is
// never written through, and two copies of the game saving at once never
// share one. Every step is taken from the one descriptor of game/, so that
// nothing swapped in for it meanwhile is reached. A file that cannot be
// written is skipped, with one line on stderr; once one is written, a record
// that could not be read at start-up is the game's to save again.
static void WriteFile(const PlatformFolder& folder, RecordId record, const uint8_t* bytes,
                      int size) {
    const char* fileName = RECORD_FILES[record];
    const char* name = NameInFolder(fileName);
    if (folder.descriptor < 0) {
        ReportFile(fileName, "saved", PlatformFileErrorText(folder.error), folder);
        return;
    }
    OldRecord old;
    const char* reason = nullptr;
    if (!MayReplace(folder, record, &old, &reason)) {
        ReportFile(fileName, "saved", reason, folder);
        return;
    }
    char newName[PATH_SIZE];
    int file = MakeNewFile(folder, name, newName, sizeof newName);
    if (file < 0) {
        ReportFile(fileName, "saved", PlatformFileErrorText(errno), folder);
        return;
    }
    // Made for its maker alone (a default ACL of the folder's gives no one
    // anything under those bits), it is given its owner first, as a change of
    // owner may clear the set-id bits, then its final permissions at once,
    // and only then what it holds.
    mode_t mode = 0;
    PlatformAcl acl;
    bool written = GiveOwner(file, old, &reason) &&
                   FinalPermissions(record, old, file, &mode, &acl, &reason);
    if (written) {
        written = (acl.length < 0 || PlatformSetAcl(file, acl)) && fchmod(file, mode) == 0 &&
                  WriteAll(file, bytes, size) && fsync(file) == 0;
        if (!written) reason = PlatformFileErrorText(errno);
    }
    // Kept open, should it become the record's file.
    int kept = fcntl(file, F_DUPFD_CLOEXEC, 0);
    if (close(file) != 0 && written) {
        written = false;
        reason = PlatformFileErrorText(errno);
    }
    if (written && renameat(folder.descriptor, newName, folder.descriptor, name) != 0) {
        written = false;
        reason = PlatformFileErrorText(errno);
    }
    if (written) {
        // The record now holds the values, for those who may read it.
        s_recordNotRead[record] = false;
        ForgetSource(record);
        if (kept >= 0) AddSource(record, kept, folder);
    } else {
        unlinkat(folder.descriptor, newName, 0);
        ReportFile(fileName, "saved", reason, folder);
    }
    if (kept >= 0) close(kept);
}

static void SaveWindowData(const PlatformFolder& folder) {
    uint8_t bytes[WINDOW_DATA_SIZE] = {(uint8_t)g_windowMode};
    WriteFile(folder, RECORD_WINDOW, bytes, WINDOW_DATA_SIZE);
}

static void SaveConfigData(const PlatformFolder& folder) {
    uint8_t bytes[CONFIG_DATA_SIZE];
    for (int slot = 0; slot < PAD_SLOT_COUNT; ++slot) bytes[slot] = (uint8_t)g_padButton[slot];
    for (int slot = 0; slot < KEY_SLOT_COUNT; ++slot) {
        bytes[PAD_SLOT_COUNT + slot] = (uint8_t)g_keyCode[slot];
    }
    WriteFile(folder, RECORD_CONFIG, bytes, CONFIG_DATA_SIZE);
}

static void SaveScoreData(const PlatformFolder& folder) {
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
    WriteFile(folder, RECORD_SCORE, bytes, SCORE_DATA_SIZE);
}

void SaveData() {
    PlatformFolder folder;
    PlatformOpenFolder(SAVED_FOLDER, &folder);
    SaveWindowData(folder);
    SaveConfigData(folder);
    SaveScoreData(folder);
    PlatformCloseFolder(&folder);
}
