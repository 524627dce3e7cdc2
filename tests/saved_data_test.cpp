// The saved files: layouts, defaults, the score cap, the display-mode
// override, damaged files and files of other kinds, and saving without ever
// leaving half a record, writing through a link, losing a permission or an
// owner, or leaving the new files of killed saves about for long.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "platform/file.h"
#include "shell/saved_data.h"
#include "tests/input_test_support.h"
#include "tests/scratch_game_folder.h"
#include "tests/test_support.h"

namespace {

// Checks the saved records from both sides: tests put values in the game's globals and look at the
// bytes SaveData leaves on disk, or plant bytes with WriteBytes and look at the globals after
// LoadData. The fixture enters a scratch folder and resets those globals around each test, because
// the whole process shares them and paths such as "game" are relative. ReadDisplayModeOverride
// runs after LoadData, so that it has the last word on the display mode. Saves that need a
// resource limit, another user or a sudden kill run in a forked child, which starts with a copy of
// the globals and leaves the test process as it was.
typedef std::vector<uint8_t> Bytes;

// Besides framing each test, this is called between a save and a load, so that a value found
// afterwards must have come from the file and not be left over in memory.
void ResetSavedValues() {
    g_windowMode = 0;
    g_windowModeAtStart = 0;
    memcpy(g_keyCode, DEFAULT_KEY_CODES, sizeof g_keyCode);
    memcpy(g_padButton, DEFAULT_PAD_BUTTONS, sizeof g_padButton);
    memset(g_progress, 0, sizeof g_progress);
    memset(g_hiScores, 0, sizeof g_hiScores);
}

class SavedData : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSavedValues();
        ASSERT_TRUE(EnterScratchGameFolder(&folder));
        // As at a first start: no record read, and none kept for it.
        LoadData();
    }
    void TearDown() override {
        LeaveScratchGameFolder(&folder);
        ResetSavedValues();
    }
    ScratchGameFolder folder;
};

// Builds a score record by hand, independently of SaveData: 4 progress bytes, then 28 scores of 3
// bytes, 88 bytes in all. The scores run character by character, 7 columns each, and scores28 must
// point to 28 values. Bits above the low 24 are dropped, so a score must stay below 16777216.
Bytes ScoreFile(const int32_t* scores28, const uint8_t progress[4]) {
    Bytes bytes(progress, progress + 4);
    for (int i = 0; i < 28; ++i) {
        int32_t v = scores28[i];
        bytes.push_back((uint8_t)(v >> 16));
        bytes.push_back((uint8_t)(v >> 8));
        bytes.push_back((uint8_t)v);
    }
    return bytes;
}

// What game/ holds, sorted: a save leaves no file of its own behind.
std::vector<std::string> GameFolder() {
    std::vector<std::string> names;
    DIR* folder = opendir("game");
    // A folder that does not open gives an empty list, which matches no expected listing, so the
    // comparison fails instead of crashing.
    if (!folder) return names;
    while (struct dirent* entry = readdir(folder)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) {
            names.push_back(entry->d_name);
        }
    }
    closedir(folder);
    // readdir promises no order, and the callers compare whole vectors.
    std::sort(names.begin(), names.end());
    return names;
}

// Must stay in sorted order, because it is compared element by element with what GameFolder
// returns. The sheet is listed although no test here writes it.
const std::vector<std::string> SHEET_AND_RECORDS = {"bitmap_chara.png", "data_config.dat",
                                                    "data_score.dat", "data_window.dat"};

// Uses lstat so that a symbolic link is reported as a link and not as its target. A missing file
// gives 0, which is neither a regular file, a directory nor a link, so the checks on it fail.
mode_t ModeOf(const char* path) {
    struct stat info;
    return lstat(path, &info) == 0 ? info.st_mode : 0;
}

TEST_F(SavedData, FirstRunKeepsTheDefaultsAndTheFirstSaveWritesEachFormat) {
    // No record exists yet, so this load has to leave the values that the fixture set.
    LoadData();
    ReadDisplayModeOverride();
    EXPECT_EQ(g_windowMode, 0);
    EXPECT_EQ(memcmp(g_keyCode, DEFAULT_KEY_CODES, sizeof g_keyCode), 0);
    EXPECT_EQ(memcmp(g_padButton, DEFAULT_PAD_BUTTONS, sizeof g_padButton), 0);
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        EXPECT_EQ(g_progress[c], 0);
        for (int k = 0; k < HISCORE_COLUMNS; ++k) EXPECT_EQ(g_hiScores[c][k], 0);
    }

    // A file created with 0666 under umask 027 ends up as 0640, the mode expected below. The mask
    // belongs to the whole process, so it is put back right after the save.
    mode_t mask = umask(027);
    SaveData();
    umask(mask);
    Bytes window, config, score;
    ASSERT_TRUE(ReadBytes(WINDOW_DATA_FILE, &window));
    ASSERT_TRUE(ReadBytes(CONFIG_DATA_FILE, &config));
    ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score));
    EXPECT_EQ(window, Bytes{0});
    // One byte per field: the four pad buttons come first, then the eight key codes.
    EXPECT_EQ(config, (Bytes{0, 1, 2, 3, 203, 205, 200, 208, 44, 45, 46, 47}));
    // Four progress bytes and 4 * 7 scores of three bytes make 88.
    EXPECT_EQ(score, Bytes(88, 0));
    // Made as any new file is, under the umask.
    for (const char* file : {WINDOW_DATA_FILE, CONFIG_DATA_FILE, SCORE_DATA_FILE}) {
        EXPECT_EQ(ModeOf(file), (mode_t)(S_IFREG | 0640)) << file;
    }
    // Only the three records: no new file left beside them, no override.
    EXPECT_EQ(GameFolder(), SHEET_AND_RECORDS);
}

TEST_F(SavedData, EveryFieldSitsAtItsOffsetAndReadsBack) {
    g_windowMode = 1;
    // The values differ from the defaults and from each other, so a swapped or skipped field shows
    // up. 31 is the highest pad button that loading accepts.
    int32_t pads[4] = {9, 0, 31, 4};
    int32_t keys[8] = {2, 11, 16, 25, 30, 38, 50, 208};
    memcpy(g_padButton, pads, sizeof pads);
    memcpy(g_keyCode, keys, sizeof keys);
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        // Gives 3 to 6, ending on the highest progress value that loading accepts.
        g_progress[c] = c + 3;
        // Each score is unique, and the largest, 306007 for character 3 in column 6, is well below
        // the cap, so all of them come back unchanged.
        for (int k = 0; k < HISCORE_COLUMNS; ++k) g_hiScores[c][k] = 100000 * c + 1000 * k + 7;
    }
    SaveData();
    Bytes score;
    ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score));
    ASSERT_EQ(score.size(), 88u);
    EXPECT_EQ((Bytes(score.begin(), score.begin() + 4)), (Bytes{3, 4, 5, 6}));
    // Character 2, column 5 starts at 4 + (7 * 2 + 5) * 3 = 61: 205007.
    EXPECT_EQ((Bytes(score.begin() + 61, score.begin() + 64)), (Bytes{0x03, 0x20, 0xCF}));

    ResetSavedValues();
    LoadData();
    EXPECT_EQ(g_windowMode, 1);
    EXPECT_EQ(g_windowModeAtStart, 1);
    EXPECT_EQ(memcmp(g_padButton, pads, sizeof pads), 0);
    EXPECT_EQ(memcmp(g_keyCode, keys, sizeof keys), 0);
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        EXPECT_EQ(g_progress[c], c + 3);
        for (int k = 0; k < HISCORE_COLUMNS; ++k) {
            EXPECT_EQ(g_hiScores[c][k], 100000 * c + 1000 * k + 7);
        }
    }
}

// The limit and the cap are different numbers: a score above 10000000 becomes 9999999, while
// exactly 10000000 is kept. Saving applies this to the score in memory as well as to the file, so
// the game and its record agree afterwards.
TEST_F(SavedData, ScoresAreThreeBytesMostSignificantFirstWithTheCapAboveTenMillion) {
    struct Case {
        int32_t inMemory;
        uint8_t b0, b1, b2;
        int32_t afterSave;  // in memory, and as read back
    };
    const Case cases[] = {
        {0, 0x00, 0x00, 0x00, 0},
        {9999999, 0x98, 0x96, 0x7F, 9999999},
        {10000000, 0x98, 0x96, 0x80, 10000000},
        {10000001, 0x98, 0x96, 0x7F, 9999999},
        {12345678, 0x98, 0x96, 0x7F, 9999999},
        {65536 * 3 + 256 * 2 + 1, 0x03, 0x02, 0x01, 65536 * 3 + 256 * 2 + 1},
    };
    for (const Case& c : cases) {
        g_hiScores[1][HISCORE_STORY] = c.inMemory;
        SaveData();
        EXPECT_EQ(g_hiScores[1][HISCORE_STORY], c.afterSave) << c.inMemory;
        Bytes score;
        ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score));
        // Gives 25: the 4 progress bytes, then the 7 three-byte scores of character 0. Character
        // 1's story score is the first field after them.
        int offset = 4 + 7 * 3;
        EXPECT_EQ((Bytes(score.begin() + offset, score.begin() + offset + 3)),
                  (Bytes{c.b0, c.b1, c.b2}))
            << c.inMemory;
        // No three-byte field can load as -1, so if it is still there after LoadData, the score
        // was not read.
        g_hiScores[1][HISCORE_STORY] = -1;
        LoadData();
        EXPECT_EQ(g_hiScores[1][HISCORE_STORY], c.afterSave) << c.inMemory;
    }
}

// Loading applies the same rule as saving, for records that SaveData would not produce. The bytes
// 98 96 81 are 10000001, one above the limit, and load as 9999999; 98 96 80 are 10000000 and load
// unchanged.
TEST_F(SavedData, StoredScoresAboveTheLimitLoadAsTheCap) {
    struct Case {
        uint8_t b0, b1, b2;
        int32_t loaded;
    };
    const Case cases[] = {
        {0xFF, 0xFF, 0xFF, 9999999},
        {0x98, 0x96, 0x81, 9999999},
        {0x98, 0x96, 0x80, 10000000},
        {0x98, 0x96, 0x7F, 9999999},
    };
    for (const Case& c : cases) {
        Bytes score(88, 0);
        // Gives 85, so the field takes up bytes 85 to 87, the end of the 88-byte record.
        int offset = 4 + (7 * 3 + 6) * 3;  // the last field: character 3, column 6
        score[offset] = c.b0;
        score[offset + 1] = c.b1;
        score[offset + 2] = c.b2;
        WriteBytes(SCORE_DATA_FILE, score);
        LoadData();
        EXPECT_EQ(g_hiScores[3][6], c.loaded);
    }
}

// An override that exists decides alone: a first byte of 1 means full screen, and anything else,
// even an empty file, means a window. Only when it is absent does the saved byte count, and there
// too only 1 means full screen.
TEST_F(SavedData, TheOverrideFileDecidesTheDisplayMode) {
    struct Case {
        const char* name;
        bool present;
        Bytes content;
        uint8_t saved;
        int32_t mode;
    };
    const Case cases[] = {
        {"1 over a saved window", true, {1}, 0, 1},
        {"0 over a saved full screen", true, {0}, 1, 0},
        {"2", true, {2}, 1, 0},
        {"7", true, {7}, 1, 0},
        {"empty", true, {}, 1, 0},
        {"only the first byte counts", true, {1, 0, 0}, 0, 1},
        {"absent: the saved full screen", false, {}, 1, 1},
        {"absent: a saved 5 is a window", false, {}, 5, 0},
    };
    for (const Case& c : cases) {
        ResetSavedValues();
        // Removes the override of the case before, or the absent cases would still find one. The
        // result is ignored, since there may be nothing to remove.
        unlink(DISPLAY_MODE_OVERRIDE_FILE);
        WriteBytes(WINDOW_DATA_FILE, Bytes{c.saved});
        if (c.present) WriteBytes(DISPLAY_MODE_OVERRIDE_FILE, c.content);
        LoadData();
        // Has to follow LoadData, which would otherwise put the saved mode back over the
        // override's. Both the current mode and the mode at start must follow it.
        ReadDisplayModeOverride();
        EXPECT_EQ(g_windowMode, c.mode) << c.name;
        EXPECT_EQ(g_windowModeAtStart, c.mode) << c.name;
    }
    // Saving writes the saved mode and leaves the override alone.
    WriteBytes(DISPLAY_MODE_OVERRIDE_FILE, Bytes{1});
    // The opposite of the override's 1, so a save that also wrote the mode there would change the
    // byte checked below.
    g_windowMode = 0;
    SaveData();
    Bytes override_;
    ASSERT_TRUE(ReadBytes(DISPLAY_MODE_OVERRIDE_FILE, &override_));
    EXPECT_EQ(override_, Bytes{1});
}

TEST_F(SavedData, ValuesThatWouldIndexOutsideTheirArraysFallBackToTheDefault) {
    // The first four bytes are pad buttons, valid from 0 to 31, and each is judged by itself: the
    // 31 between two bad values survives. The last eight are key codes.
    WriteBytes(CONFIG_DATA_FILE, Bytes{32, 255, 31, 200, 0, 1, 255, 128, 44, 45, 46, 47});
    // Progress is valid from 0 to 6, so 7 and 255 become 0 and 6 stays.
    uint8_t progress[4] = {7, 6, 255, 0};
    int32_t scores[28] = {};
    WriteBytes(SCORE_DATA_FILE, ScoreFile(scores, progress));
    LoadData();
    EXPECT_EQ(g_padButton[0], 0);  // 32: the default
    EXPECT_EQ(g_padButton[1], 1);  // 255: the default
    EXPECT_EQ(g_padButton[2], 31);
    EXPECT_EQ(g_padButton[3], 3);  // 200: the default
    // Key codes are bytes: every one indexes the 256 key states.
    int32_t keys[8] = {0, 1, 255, 128, 44, 45, 46, 47};
    EXPECT_EQ(memcmp(g_keyCode, keys, sizeof keys), 0);
    EXPECT_EQ(g_progress[0], 0);
    EXPECT_EQ(g_progress[1], 6);
    EXPECT_EQ(g_progress[2], 0);
}

TEST_F(SavedData, AShortFileKeepsTheValuesOfTheFieldsItDoesNotHold) {
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        // A marker that differs from both the reset value 0 and anything in the short file, so a
        // field that was cleared can be told from one that was kept.
        for (int k = 0; k < HISCORE_COLUMNS; ++k) g_hiScores[c][k] = 4242;
    }
    // Six bytes hold the four pad buttons and the first two key codes; the other six key codes
    // must keep their values.
    WriteBytes(CONFIG_DATA_FILE, Bytes{5, 6, 7, 8, 16, 17});
    // Progress, the first score whole, and two of the second's three bytes.
    WriteBytes(SCORE_DATA_FILE, Bytes{1, 2, 3, 4, 0x00, 0x01, 0x00, 0x00, 0x02});
    // An empty record holds no field at all, so the mode 1 set next must survive the load.
    WriteBytes(WINDOW_DATA_FILE, Bytes{});
    g_windowMode = 1;
    LoadData();
    EXPECT_EQ(g_windowMode, 1);
    int32_t pads[4] = {5, 6, 7, 8};
    int32_t keys[8] = {16, 17, 200, 208, 44, 45, 46, 47};
    EXPECT_EQ(memcmp(g_padButton, pads, sizeof pads), 0);
    EXPECT_EQ(memcmp(g_keyCode, keys, sizeof keys), 0);
    EXPECT_EQ(g_progress[3], 4);
    // The bytes 00 01 00 give 256. The next score has only two of its bytes, 00 02, and is left
    // alone as a whole instead of being put together from part of a field.
    EXPECT_EQ(g_hiScores[0][0], 256);
    EXPECT_EQ(g_hiScores[0][1], 4242);
    EXPECT_EQ(g_hiScores[3][6], 4242);
}

TEST_F(SavedData, DamagedFilesOfAnyLengthLeaveEveryValueInRange) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(20240611u);
    const char* files[] = {WINDOW_DATA_FILE, CONFIG_DATA_FILE, SCORE_DATA_FILE,
                           DISPLAY_MODE_OVERRIDE_FILE};
    for (int round = 0; round < 4; ++round) {
        // Runs from empty past the longest record, 88 bytes, so files end inside fields, exactly
        // on field borders and beyond the last one.
        for (size_t length = 0; length <= 100; ++length) {
            for (const char* file : files) {
                Bytes bytes(length);
                for (uint8_t& b : bytes) b = (uint8_t)random();
                // Some rounds lean to the extremes where faults hide.
                if (round == 1) std::fill(bytes.begin(), bytes.end(), 0xFF);
                WriteBytes(file, bytes);
            }
            // Nothing is reset between passes. A field that a short file lacks keeps what an
            // earlier pass loaded, and that too must be in range.
            LoadData();
            ReadDisplayModeOverride();
            ASSERT_TRUE(g_windowMode == 0 || g_windowMode == 1) << length;
            ASSERT_EQ(g_windowModeAtStart, g_windowMode) << length;
            for (int32_t b : g_padButton) ASSERT_TRUE(b >= 0 && b < 32) << length;
            for (int32_t k : g_keyCode) ASSERT_TRUE(k >= 0 && k < 256) << length;
            for (int c = 0; c < CHARACTER_COUNT; ++c) {
                ASSERT_TRUE(g_progress[c] >= 0 && g_progress[c] <= 6) << length;
                for (int k = 0; k < HISCORE_COLUMNS; ++k) {
                    ASSERT_TRUE(g_hiScores[c][k] >= 0 && g_hiScores[c][k] <= 10000000) << length;
                }
            }
        }
    }
}

// The users a test run as root saves as; run as anyone else, it saves as
// itself.
const uid_t ROOT = 0;
const uid_t NOBODY = 65534;
const gid_t NOGROUP = 65534;
// A user who is neither the test's nor the player, and one the user
// database knows (daemon, on every Debian).
const uid_t ANOTHER = 4242;
const uid_t KNOWN_OTHER = 1;
// A group of neither.
const gid_t SHARED = 4343;

// An access ACL as the kernel keeps it: version 2, then each entry's tag,
// permissions and user or group, in the order of their tags.
struct AclEntry {
    uint16_t tag, permissions;
    uint32_t id;
};
const uint16_t ACL_OWNER = 0x01, ACL_NAMED_USER = 0x02, ACL_OWNING_GROUP = 0x04, ACL_MASK = 0x10,
               ACL_OTHERS = 0x20;
const uint32_t NO_ID = 0xFFFFFFFFu;

std::vector<char> AclBytes(const std::vector<AclEntry>& entries) {
    const uint32_t VERSION = 2;
    std::vector<char> bytes(4 + entries.size() * sizeof(AclEntry));
    memcpy(bytes.data(), &VERSION, 4);
    memcpy(bytes.data() + 4, entries.data(), entries.size() * sizeof(AclEntry));
    return bytes;
}

// The owner may read and write, the user given read; the owning group
// nothing, the mask read; others nothing: 0640.
std::vector<char> AclOfAUserReading(uint32_t user) {
    return AclBytes({{ACL_OWNER, 6, NO_ID}, {ACL_NAMED_USER, 4, user}, {ACL_OWNING_GROUP, 0, NO_ID},
                     {ACL_MASK, 4, NO_ID}, {ACL_OTHERS, 0, NO_ID}});
}

bool SetAcl(const char* path, const std::vector<char>& acl, const char* kind = "access") {
    std::string name = std::string("system.posix_acl_") + kind;
    return setxattr(path, name.c_str(), acl.data(), acl.size(), 0) == 0;
}

std::vector<char> AccessAcl(const char* path) {
    char bytes[1024];
    ssize_t length = getxattr(path, "system.posix_acl_access", bytes, sizeof bytes);
    return length > 0 ? std::vector<char>(bytes, bytes + length) : std::vector<char>();
}

// What a line on stderr adds where root worked with that user's rights.
std::string WorkingAs(const char* user) {
    return std::string(" (working as ") + user + ", who controls game/ or the way to it)";
}
// Root of a user namespace of its own in which only root is mapped: every
// other user's file belongs to an owner it cannot name.
const uid_t ROOT_OF_OWN_NAMESPACE = (uid_t)-2;
const char* const NO_NAMESPACE = "no user namespace here";

bool WriteProcFile(const char* path, const char* text) {
    int file = open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0) return false;
    bool written = write(file, text, strlen(text)) == (ssize_t)strlen(text);
    return close(file) == 0 && written;
}

bool EnterOwnUserNamespace() {
    return unshare(CLONE_NEWUSER) == 0 && WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", "0 0 1") &&
           WriteProcFile("/proc/self/gid_map", "0 0 1");
}

const gid_t NO_EXTRA_GROUP = (gid_t)-1;

// Makes this process the user, in the user's own group (numbered as the
// user) and the extra group where one is given, and no other.
bool BecomeUser(uid_t user, gid_t extraGroup = NO_EXTRA_GROUP) {
    return setgroups(extraGroup == NO_EXTRA_GROUP ? 0 : 1, &extraGroup) == 0 &&
           setgid(user) == 0 && setuid(user) == 0;
}

// Runs a step of the game in a child process and gives what it wrote on
// stderr; a file-size limit (RLIMIT_FSIZE) stands for a full disk. The child
// runs as the user given, in that user's own group (and the extra group,
// where one is given) and no other, where that is not the test's own user
// (the folder must let that user in). A step that stops itself (SIGSTOP)
// goes on once whileStopped has run in the test, given the count of stops
// before.
std::string RunInChild(int (*step)(), rlim_t fileSizeLimit, uid_t user,
                       gid_t extraGroup = NO_EXTRA_GROUP,
                       void (*whileStopped)(int stop) = nullptr) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    fflush(stderr);
    // Time enough for the longest step on a busy machine; it only guards
    // against a child that hangs.
    pid_t child = ForkTestChild(120);
    if (child < 0) return "no child";
    if (child == 0) {
        if (dup2(pipeEnds[1], 2) < 0) _exit(2);
        if (user == ROOT_OF_OWN_NAMESPACE) {
            if (!EnterOwnUserNamespace()) _exit(5);
        } else if (user != geteuid() && !BecomeUser(user, extraGroup)) {
            _exit(4);
        }
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        struct rlimit limit = {fileSizeLimit, fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        _exit(step());
    }
    close(pipeEnds[1]);
    // What it writes fits in the pipe while it stops.
    int status = 0;
    for (int stop = 0; waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status);
         ++stop) {
        if (whileStopped) whileStopped(stop);
        kill(child, SIGCONT);
    }
    std::string written;
    char block[256];
    ssize_t count;
    while ((count = read(pipeEnds[0], block, sizeof block)) > 0) written.append(block, (size_t)count);
    close(pipeEnds[0]);
    if (!WIFEXITED(status)) return "the child failed";
    if (WEXITSTATUS(status) == 5) return NO_NAMESPACE;
    if (WEXITSTATUS(status) != 0) return "the child failed";
    return written;
}

int Save() {
    SaveData();
    return 0;
}

std::string SaveInChild(rlim_t fileSizeLimit = RLIM_INFINITY, uid_t saver = geteuid()) {
    return RunInChild(Save, fileSizeLimit, saver);
}

// Whatever stands in the way of one record, the save skips that one, says so
// in one line on stderr, writes the others, and leaves no file of its own.
// Nothing planted beside a record is opened or followed.
TEST_F(SavedData, ARecordThatCannotBeWrittenIsNamedOnStderrAndTheOthersAreWritten) {
    const Bytes oldWindow = {0};
    const Bytes oldConfig = {9, 8, 7, 6, 16, 17, 18, 19, 20, 21, 22, 23};
    const Bytes oldScore(88, 0x11);
    const Bytes newWindow = {1};
    const Bytes newConfig = {0, 1, 2, 3, 203, 205, 200, 208, 44, 45, 46, 47};
    const Bytes newScore(88, 0);
    const Bytes victim = {'k', 'e', 'e', 'p'};
    enum Plant { NONE, SCORE_DIRECTORY, LINKS_AT_NEW_NAMES, SCORE_LINK, FULL_DISK };
    struct Case {
        const char* name;
        Plant plant;
        bool windowSaved, configSaved, scoreSaved;
        const char* stderrHolds;  // every line names its file and the reason
    };
    const Case cases[] = {
        {"nothing in the way", NONE, true, true, true, ""},
        {"a directory in place of the score record", SCORE_DIRECTORY, true, true, false,
         "zurizuri: game/data_score.dat was not saved: Is a directory\n"},
        {"links at the names of the new files beside each record", LINKS_AT_NEW_NAMES, true, true,
         true, ""},
        {"a link to a read-only file in place of the score record", SCORE_LINK, true, true, true,
         ""},
        {"a disk that takes only 4 bytes", FULL_DISK, true, false, false,
         "zurizuri: game/data_config.dat was not saved: File too large\n"
         "zurizuri: game/data_score.dat was not saved: File too large\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf game/data_* victim"), 0);
        WriteBytes(WINDOW_DATA_FILE, oldWindow);
        WriteBytes(CONFIG_DATA_FILE, oldConfig);
        std::vector<std::string> expectedFolder = SHEET_AND_RECORDS;
        if (c.plant == SCORE_DIRECTORY) {
            ASSERT_EQ(mkdir(SCORE_DATA_FILE, 0755), 0);
        } else if (c.plant == SCORE_LINK) {
            WriteBytes("victim", victim);
            ASSERT_EQ(chmod("victim", 0444), 0);
            ASSERT_EQ(symlink("../victim", SCORE_DATA_FILE), 0);
        } else {
            WriteBytes(SCORE_DATA_FILE, oldScore);
        }
        if (c.plant == LINKS_AT_NEW_NAMES) {
            WriteBytes("victim", victim);
            for (const char* link : {"data_window.dat.new", "data_config.dat.new",
                                     "data_score.dat.new"}) {
                ASSERT_EQ(symlink("../victim", (std::string("game/") + link).c_str()), 0);
                expectedFolder.push_back(link);
            }
            std::sort(expectedFolder.begin(), expectedFolder.end());
        }
        ResetSavedValues();
        g_windowMode = 1;
        std::string lines = SaveInChild(c.plant == FULL_DISK ? 4 : RLIM_INFINITY);

        Bytes window, config, score;
        ASSERT_TRUE(ReadBytes(WINDOW_DATA_FILE, &window)) << c.name;
        EXPECT_EQ(window, c.windowSaved ? newWindow : oldWindow) << c.name;
        ASSERT_TRUE(ReadBytes(CONFIG_DATA_FILE, &config)) << c.name;
        EXPECT_EQ(config, c.configSaved ? newConfig : oldConfig) << c.name;
        if (c.plant == SCORE_DIRECTORY) {
            EXPECT_TRUE(S_ISDIR(ModeOf(SCORE_DATA_FILE))) << c.name;
        } else {
            ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score)) << c.name;
            EXPECT_EQ(score, c.scoreSaved ? newScore : oldScore) << c.name;
        }
        for (const char* file : {WINDOW_DATA_FILE, CONFIG_DATA_FILE}) {
            EXPECT_TRUE(S_ISREG(ModeOf(file))) << c.name << ": " << file;
        }
        EXPECT_EQ(lines, c.stderrHolds) << c.name;
        EXPECT_EQ(GameFolder(), expectedFolder) << c.name;
        if (c.plant == LINKS_AT_NEW_NAMES || c.plant == SCORE_LINK) {
            Bytes kept;
            ASSERT_TRUE(ReadBytes("victim", &kept));
            EXPECT_EQ(kept, victim) << c.name;
        }
        if (c.plant == LINKS_AT_NEW_NAMES) {
            EXPECT_TRUE(S_ISLNK(ModeOf("game/data_score.dat.new"))) << c.name;
        }
        if (c.plant == SCORE_LINK) {
            EXPECT_TRUE(S_ISREG(ModeOf(SCORE_DATA_FILE))) << c.name;
        }
    }
}

// A record replaced by a save keeps the permission bits, the owner and the
// group the player gave it, whoever saves: a game run once as root leaves a
// player's records the player's. A record of the saver's own in a group the
// saver is not in gets the saver's group, and is then the owner's alone: its
// bits may have denied members of its group what they gave everyone. Only a
// test run as root can make records of other users.
TEST_F(SavedData, ASavedRecordKeepsItsPermissionBitsOwnerAndGroup) {
    const uid_t self = geteuid();
    const gid_t selfGroup = getegid();
    struct Record {
        const char* file;
        mode_t mode;
        uid_t owner;
        gid_t group, groupAfter;
    };
    struct Case {
        const char* name;
        uid_t saver;
        bool onlyAsRoot;
        Record records[3];
    };
    const Case cases[] = {
        {"the owner saves",
         self,
         false,
         {{WINDOW_DATA_FILE, 0644, self, selfGroup, selfGroup},
          {CONFIG_DATA_FILE, 0600, self, selfGroup, selfGroup},
          {SCORE_DATA_FILE, 0640, self, selfGroup, selfGroup}}},
        {"root saves another user's records",
         ROOT,
         true,
         {{WINDOW_DATA_FILE, 0600, NOBODY, NOGROUP, NOGROUP},
          {CONFIG_DATA_FILE, 0600, NOBODY, NOGROUP, NOGROUP},
          {SCORE_DATA_FILE, 0640, ROOT, NOGROUP, NOGROUP}}},
        {"a user saves records of its own in a group it is not in",
         NOBODY,
         true,
         {{WINDOW_DATA_FILE, 0660, NOBODY, 0, NOGROUP},
          {CONFIG_DATA_FILE, 0600, NOBODY, NOGROUP, NOGROUP},
          {SCORE_DATA_FILE, 0664, NOBODY, 0, NOGROUP}}},
    };
    // A record that took another group is its owner's alone.
    const mode_t MODE_AFTER[] = {0600, 0600, 0600};
    if (self == ROOT) {
        ASSERT_EQ(chmod(folder.root.c_str(), 0777), 0);
        ASSERT_EQ(chmod("game", 0777), 0);
    }
    for (const Case& c : cases) {
        if (c.onlyAsRoot && self != ROOT) continue;
        for (const Record& record : c.records) {
            WriteBytes(record.file, Bytes{7});
            ASSERT_EQ(chown(record.file, record.owner, record.group), 0) << c.name;
            ASSERT_EQ(chmod(record.file, record.mode), 0);
        }
        ResetSavedValues();
        g_windowMode = 1;
        g_progress[1] = 4;
        EXPECT_EQ(SaveInChild(RLIM_INFINITY, c.saver), "") << c.name;
        for (const Record& record : c.records) {
            struct stat info;
            ASSERT_EQ(lstat(record.file, &info), 0) << c.name;
            mode_t mode = record.group == record.groupAfter ? record.mode
                                                            : MODE_AFTER[&record - c.records];
            EXPECT_EQ(info.st_mode, S_IFREG | mode) << c.name << ": " << record.file;
            EXPECT_EQ(info.st_uid, record.owner) << c.name << ": " << record.file;
            EXPECT_EQ(info.st_gid, record.groupAfter) << c.name << ": " << record.file;
        }
        Bytes window, score;
        ASSERT_TRUE(ReadBytes(WINDOW_DATA_FILE, &window));
        EXPECT_EQ(window, Bytes{1}) << c.name;
        ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score));
        ASSERT_EQ(score.size(), 88u);
        EXPECT_EQ(score[1], 4) << c.name;
        EXPECT_EQ(GameFolder(), SHEET_AND_RECORDS) << c.name;
    }
}

// The values of one of the race's states, each state's records different.
void SetRaceState(int state) {
    ResetSavedValues();
    g_windowMode = state == 1 ? 1 : 0;
    for (int slot = 0; slot < 4; ++slot) g_padButton[slot] = 10 * state + slot;
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        g_progress[c] = state;
        for (int k = 0; k < HISCORE_COLUMNS; ++k) g_hiScores[c][k] = 1000000 * state + c + k;
    }
}

// Two copies of the game saving into one folder at once, each killed at a
// moment of chance many times over: at every read between and after, every
// record is whole, the one or the other copy's or the one before.
TEST_F(SavedData, TwoCopiesSavingAtOnceAlwaysLeaveWholeRecords) {
    const char* files[] = {WINDOW_DATA_FILE, CONFIG_DATA_FILE, SCORE_DATA_FILE};
    // The records each state writes: 0 before the race, 1 and 2 the copies'.
    std::vector<Bytes> written[3];
    for (int state = 0; state < 3; ++state) {
        SetRaceState(state);
        SaveData();
        for (const char* file : files) {
            Bytes bytes;
            ASSERT_TRUE(ReadBytes(file, &bytes));
            written[state].push_back(bytes);
        }
    }
    ASSERT_NE(written[1], written[2]);
    // The race starts from state 0's records.
    for (size_t i = 0; i < 3; ++i) WriteBytes(files[i], written[0][i]);

    int torn = 0;
    auto check = [&](int round) {
        for (size_t i = 0; i < 3; ++i) {
            Bytes bytes;
            if (!ReadBytes(files[i], &bytes)) {
                ADD_FAILURE() << files[i] << " is gone in round " << round;
                ++torn;
                continue;
            }
            if (bytes != written[0][i] && bytes != written[1][i] && bytes != written[2][i]) {
                ADD_FAILURE() << files[i] << " holds " << bytes.size() << " bytes of no save in round "
                              << round;
                ++torn;
            }
        }
    };
    std::mt19937 random(77u);
    const int ROUNDS = 300;
    for (int round = 0; round < ROUNDS && torn == 0; ++round) {
        pid_t savers[2];
        for (int copy = 0; copy < 2; ++copy) {
            savers[copy] = ForkTestChild();
            ASSERT_GE(savers[copy], 0);
            if (savers[copy] == 0) {
                // The copy's state, saved over and over until killed.
                SetRaceState(copy + 1);
                for (;;) SaveData();
            }
        }
        // Reads while they race, then a kill at a moment of chance.
        int reads = (int)(random() % 40);
        for (int read = 0; read < reads; ++read) check(round);
        usleep((useconds_t)(random() % 3000));
        for (pid_t saver : savers) kill(saver, SIGKILL);
        for (pid_t saver : savers) waitpid(saver, nullptr, 0);
        check(round);
    }
    EXPECT_EQ(torn, 0);
}

// Each record is written to a hidden new file of its own in game/ (a dot, the
// record's name, ".saving-" and six letters or digits), which is then
// renamed over the record.
TEST_F(SavedData, EachRecordIsWrittenToAHiddenNewFileThenRenamedOverIt) {
    SaveData();
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, "game", IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO), 0);
    SaveData();
    std::vector<std::string> events;
    alignas(struct inotify_event) char buffer[4096];
    ssize_t length;
    while ((length = read(watch, buffer, sizeof buffer)) > 0) {
        for (char* at = buffer; at < buffer + length;) {
            const struct inotify_event* event = (const struct inotify_event*)at;
            const char* what = (event->mask & IN_CREATE)       ? "made "
                               : (event->mask & IN_MOVED_FROM) ? "renamed "
                                                               : "to ";
            events.push_back(what + std::string(event->name));
            at += sizeof(struct inotify_event) + event->len;
        }
    }
    close(watch);
    ASSERT_EQ(events.size(), 9u) << ::testing::PrintToString(events);
    const char* records[] = {"data_window.dat", "data_config.dat", "data_score.dat"};
    for (int i = 0; i < 3; ++i) {
        std::string newFile = events[3 * i].substr(strlen("made "));
        std::string record = records[i];
        std::regex form("\\." + record + "\\.saving-[A-Za-z0-9]{6}");
        EXPECT_TRUE(std::regex_match(newFile, form)) << events[3 * i];
        EXPECT_EQ(events[3 * i], "made " + newFile);
        EXPECT_EQ(events[3 * i + 1], "renamed " + newFile);
        EXPECT_EQ(events[3 * i + 2], "to " + record);
    }
    EXPECT_EQ(GameFolder(), SHEET_AND_RECORDS);
}

// A first save, with no record to take an owner from (or a link in its
// place), makes records of the folder's owner and group where the saver may
// give them: one run as root in a player's folder leaves records the player
// saves over later. A saver who may not give the owner (a player in another
// user's folder) makes records of its own, in the folder's group where it may
// give that. Their permission bits are those of any new file. Only a test run
// as root can make folders of other users.
TEST_F(SavedData, AFirstSaveMakesRecordsOfTheFolderOwnerWhereTheSaverMayGiveThem) {
    if (geteuid() != ROOT) GTEST_SKIP() << "only root can make folders of other users";
    const gid_t USERS = 100;
    struct Case {
        const char* name;
        uid_t folderOwner;
        gid_t folderGroup;
        mode_t folderMode;
        bool scoreLink;
        uid_t saver;
        gid_t saverGroup;  // a group the saver is in besides its own
        gid_t groupAfter;  // the records' owner is the player's
    };
    const Case cases[] = {
        {"root saves in a player's folder", NOBODY, NOGROUP, 0755, false, ROOT, NO_EXTRA_GROUP,
         NOGROUP},
        {"root saves over a link in a player's folder", NOBODY, NOGROUP, 0755, true, ROOT,
         NO_EXTRA_GROUP, NOGROUP},
        {"root saves in a player's set-group-ID folder", NOBODY, USERS, 02775, false, ROOT,
         NO_EXTRA_GROUP, USERS},
        {"the player saves in root's folder", ROOT, 0, 0777, false, NOBODY, NO_EXTRA_GROUP,
         NOGROUP},
        {"the player saves in a folder of another user's group the player is in", ANOTHER, SHARED,
         0775, false, NOBODY, SHARED, SHARED},
    };
    const Bytes victim = {'k', 'e', 'e', 'p'};
    // The player finds game/ through the scratch folder.
    ASSERT_EQ(chmod(folder.root.c_str(), 0755), 0);
    mode_t mask = umask(022);
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf game/data_* victim"), 0);
        if (c.scoreLink) {
            WriteBytes("victim", victim);
            ASSERT_EQ(symlink("../victim", SCORE_DATA_FILE), 0);
        }
        ASSERT_EQ(chown("game", c.folderOwner, c.folderGroup), 0);
        ASSERT_EQ(chmod("game", c.folderMode), 0);
        ResetSavedValues();
        g_windowMode = 1;
        EXPECT_EQ(RunInChild(Save, RLIM_INFINITY, c.saver, c.saverGroup), "") << c.name;
        for (const char* file : {WINDOW_DATA_FILE, CONFIG_DATA_FILE, SCORE_DATA_FILE}) {
            struct stat info;
            ASSERT_EQ(lstat(file, &info), 0) << c.name;
            EXPECT_EQ(info.st_mode, (mode_t)(S_IFREG | 0644)) << c.name << ": " << file;
            EXPECT_EQ(info.st_uid, NOBODY) << c.name << ": " << file;
            EXPECT_EQ(info.st_gid, c.groupAfter) << c.name << ": " << file;
        }
        if (c.scoreLink) {
            Bytes kept;
            ASSERT_TRUE(ReadBytes("victim", &kept));
            EXPECT_EQ(kept, victim) << c.name;
        }
        // The player's own saves go on with nothing to say.
        g_progress[2] = 5;
        gid_t playerGroup = c.saver == NOBODY ? c.saverGroup : NO_EXTRA_GROUP;
        EXPECT_EQ(RunInChild(Save, RLIM_INFINITY, NOBODY, playerGroup), "") << c.name;
        Bytes score;
        ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score));
        ASSERT_EQ(score.size(), 88u);
        EXPECT_EQ(score[2], 5) << c.name;
        EXPECT_EQ(GameFolder(), SHEET_AND_RECORDS) << c.name;
    }
    umask(mask);
}

int LoadThenSaveTwice() {
    LoadData();
    SaveData();
    SaveData();
    return 0;
}

// A record that is there at start-up but cannot be read (one the player may
// not read, a pipe, a socket, a folder) is named on stderr with the reason,
// and kept at every save of the run, named again: the game runs on the
// defaults in its place, which a save would write over the stored progress
// and scores. The other two are written. A missing record, and a short one
// that reads, are written with nothing to say.
TEST_F(SavedData, ARecordThatCannotBeReadAtStartUpIsNamedAndKeptAtEverySave) {
    // Root reads any file: where the test runs as root, a player starts.
    const uid_t player = geteuid() == ROOT ? NOBODY : geteuid();
    enum Kind { MISSING, SHORT, UNREADABLE, PIPE, SOCKET, FOLDER };
    struct Case {
        const char* name;
        Kind kind;
        const char* readReason;  // null where it reads
        const char* saveReason;
    };
    const Case cases[] = {
        {"missing", MISSING, nullptr, nullptr},
        {"short", SHORT, nullptr, nullptr},
        {"not readable by the player (0200)", UNREADABLE, "Permission denied",
         "it could not be read at start-up"},
        {"a pipe", PIPE, "not a regular file", "not a regular file"},
        {"a socket", SOCKET, "not a regular file", "not a regular file"},
        {"a folder", FOLDER, "Is a directory", "Is a directory"},
    };
    Bytes stored(88, 0x05);
    for (int c = 0; c < 4; ++c) stored[c] = 6;  // every stage cleared
    if (geteuid() == ROOT) {
        ASSERT_EQ(chmod(folder.root.c_str(), 0755), 0);
        ASSERT_EQ(chown("game", player, player), 0);
    }
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf game/data_*"), 0);
        if (c.kind == SHORT) {
            WriteBytes(SCORE_DATA_FILE, Bytes(stored.begin(), stored.begin() + 5));
        } else if (c.kind == UNREADABLE) {
            WriteBytes(SCORE_DATA_FILE, stored);
            ASSERT_EQ(chmod(SCORE_DATA_FILE, 0200), 0);
        } else if (c.kind == PIPE) {
            ASSERT_EQ(mkfifo(SCORE_DATA_FILE, 0644), 0);
        } else if (c.kind == SOCKET) {
            int socketFile = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ASSERT_GE(socketFile, 0);
            struct sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            strcpy(address.sun_path, SCORE_DATA_FILE);
            ASSERT_EQ(bind(socketFile, (struct sockaddr*)&address, sizeof address), 0);
            close(socketFile);
        } else if (c.kind == FOLDER) {
            ASSERT_EQ(mkdir(SCORE_DATA_FILE, 0755), 0);
        }
        if (c.kind != MISSING) {
            ASSERT_EQ(lchown(SCORE_DATA_FILE, player, player), 0);
        }
        struct stat before = {};
        lstat(SCORE_DATA_FILE, &before);

        ResetSavedValues();
        g_windowMode = 1;
        std::string expected;
        if (c.readReason) {
            const std::string notSaved =
                std::string("zurizuri: game/data_score.dat was not saved: ") + c.saveReason + "\n";
            expected = std::string("zurizuri: game/data_score.dat was not read: ") + c.readReason +
                       "\n" + notSaved + notSaved;
        }
        EXPECT_EQ(RunInChild(LoadThenSaveTwice, RLIM_INFINITY, player), expected) << c.name;

        Bytes window, config, score;
        ASSERT_TRUE(ReadBytes(WINDOW_DATA_FILE, &window)) << c.name;
        EXPECT_EQ(window, Bytes{1}) << c.name;
        ASSERT_TRUE(ReadBytes(CONFIG_DATA_FILE, &config)) << c.name;
        EXPECT_EQ(config, (Bytes{0, 1, 2, 3, 203, 205, 200, 208, 44, 45, 46, 47})) << c.name;
        struct stat after = {};
        ASSERT_EQ(lstat(SCORE_DATA_FILE, &after), 0) << c.name;
        if (c.readReason) {
            EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
            EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        }
        if (c.kind == UNREADABLE) {
            ASSERT_EQ(chmod(SCORE_DATA_FILE, 0600), 0);
            ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score));
            EXPECT_EQ(score, stored) << c.name;
        } else if (!c.readReason) {
            // What was read, with the defaults in place of what was not.
            Bytes written(88, 0);
            if (c.kind == SHORT) std::copy(stored.begin(), stored.begin() + 4, written.begin());
            ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score));
            EXPECT_EQ(score, written) << c.name;
        }
    }
}

// What kept a record from being read at start-up goes while the game runs:
// the unreadable record, or the folder in its place, is removed, or game/,
// which could not be searched, now can be. The next save writes the record
// anew, and so does every later save of the run.
enum Hindrance { UNREADABLE_RECORD, FOLDER_RECORD, UNSEARCHABLE_GAME };
Hindrance s_hindrance;

int LoadSaveThenSaveTwiceOnceTheHindranceIsGone() {
    LoadData();
    SaveData();
    if (s_hindrance == UNREADABLE_RECORD && unlink(SCORE_DATA_FILE) != 0) return 1;
    if (s_hindrance == FOLDER_RECORD && rmdir(SCORE_DATA_FILE) != 0) return 1;
    if (s_hindrance == UNSEARCHABLE_GAME && chmod("game", 0755) != 0) return 1;
    for (int32_t progress : {3, 4}) {
        g_progress[1] = progress;
        SaveData();
    }
    return 0;
}

TEST_F(SavedData, ARecordNotReadAtStartUpIsSavedOnceASaveOfItHasLanded) {
    const uid_t player = geteuid() == ROOT ? NOBODY : geteuid();
    struct Case {
        const char* name;
        Hindrance hindrance;
        const char* lines;
    };
    const Case cases[] = {
        {"an unreadable record, removed", UNREADABLE_RECORD,
         "zurizuri: game/data_score.dat was not read: Permission denied\n"
         "zurizuri: game/data_score.dat was not saved: it could not be read at start-up\n"},
        {"a folder in its place, removed", FOLDER_RECORD,
         "zurizuri: game/data_score.dat was not read: Is a directory\n"
         "zurizuri: game/data_score.dat was not saved: Is a directory\n"},
        {"game/ could not be searched, now can", UNSEARCHABLE_GAME,
         "zurizuri: game/data_window.dat was not read: Permission denied\n"
         "zurizuri: game/data_config.dat was not read: Permission denied\n"
         "zurizuri: game/data_score.dat was not read: Permission denied\n"
         "zurizuri: game/data_window.dat was not saved: Permission denied\n"
         "zurizuri: game/data_config.dat was not saved: Permission denied\n"
         "zurizuri: game/data_score.dat was not saved: Permission denied\n"},
    };
    if (geteuid() == ROOT) {
        ASSERT_EQ(chmod(folder.root.c_str(), 0755), 0);
        ASSERT_EQ(chown("game", player, player), 0);
    }
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf game/data_*"), 0);
        if (c.hindrance == UNREADABLE_RECORD) {
            WriteBytes(SCORE_DATA_FILE, Bytes(88, 0x05));
            ASSERT_EQ(chmod(SCORE_DATA_FILE, 0200), 0);
            ASSERT_EQ(lchown(SCORE_DATA_FILE, player, player), 0);
        } else if (c.hindrance == FOLDER_RECORD) {
            ASSERT_EQ(mkdir(SCORE_DATA_FILE, 0755), 0);
            ASSERT_EQ(lchown(SCORE_DATA_FILE, player, player), 0);
        } else {
            ASSERT_EQ(chmod("game", 0), 0);
        }
        ResetSavedValues();
        s_hindrance = c.hindrance;
        EXPECT_EQ(RunInChild(LoadSaveThenSaveTwiceOnceTheHindranceIsGone, RLIM_INFINITY, player),
                  c.lines)
            << c.name;
        ASSERT_EQ(chmod("game", 0755), 0);
        Bytes score;
        ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score)) << c.name;
        ASSERT_EQ(score.size(), 88u) << c.name;
        EXPECT_EQ(score[1], 4) << c.name;
        EXPECT_EQ(GameFolder(), SHEET_AND_RECORDS) << c.name;
    }
}

// A link in place of a record is read only where the link's owner owns the
// file it leads to, and root reads with the rights of the player whose
// folder it is: the player's link to a file only root may read gives root
// nothing, nor does another user's link to a player's own file give that
// user the player's bytes. Such a link is named on stderr as not read and
// kept at every save. Only a test run as root can make files of other users.
TEST_F(SavedData, ALinkInPlaceOfARecordIsReadOnlyToAFileOfTheLinksOwner) {
    if (geteuid() != ROOT) GTEST_SKIP() << "only root can make files of other users";
    struct Case {
        const char* name;
        uid_t folderOwner;  // of game/ and of the folder that holds it
        uid_t linkOwner, targetOwner;
        mode_t targetMode;
        uid_t runner;
        const char* readReason;  // null where the link is read
    };
    const Case cases[] = {
        {"root, the player's link to a file only root may read", NOBODY, NOBODY, ROOT, 0600, ROOT,
         "it is a link to another user's file"},
        {"root, the player's link to a file of the player's the player may not read", NOBODY,
         NOBODY, NOBODY, 0200, ROOT, "Permission denied"},
        {"root, the player's link to a file of the player's", NOBODY, NOBODY, NOBODY, 0600, ROOT,
         nullptr},
        {"a player, another user's link to the player's own file", ANOTHER, ANOTHER, NOBODY, 0600,
         NOBODY, "it is a link to another user's file"},
        {"a player, another user's link to a file of that user's", ANOTHER, ANOTHER, ANOTHER, 0644,
         NOBODY, nullptr},
    };
    // Progress and scores that a load keeps as they are and a save writes back.
    Bytes target(88);
    for (size_t i = 0; i < target.size(); ++i) target[i] = (uint8_t)(i < 4 ? i + 1 : 0x40 + i % 16);
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf game/data_* target"), 0);
        WriteBytes("target", target);
        ASSERT_EQ(chown("target", c.targetOwner, c.targetOwner), 0);
        ASSERT_EQ(chmod("target", c.targetMode), 0);
        ASSERT_EQ(symlink("../target", SCORE_DATA_FILE), 0);
        ASSERT_EQ(lchown(SCORE_DATA_FILE, c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(chown(folder.root.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod(folder.root.c_str(), 0755), 0);
        // Open to every saver, so that only the link decides.
        ASSERT_EQ(chown("game", c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod("game", 0777), 0);
        ResetSavedValues();
        std::string expected;
        const std::string as = c.runner == ROOT ? WorkingAs("nobody") : "";
        if (c.readReason) {
            const std::string notSaved =
                "zurizuri: game/data_score.dat was not saved: it could not be read at start-up" +
                as + "\n";
            expected = std::string("zurizuri: game/data_score.dat was not read: ") + c.readReason +
                       as + "\n" + notSaved + notSaved;
        }
        EXPECT_EQ(RunInChild(LoadThenSaveTwice, RLIM_INFINITY, c.runner), expected) << c.name;
        Bytes bytes;
        ASSERT_TRUE(ReadBytes("target", &bytes));
        EXPECT_EQ(bytes, target) << c.name << ": the link's target";
        if (c.readReason) {
            char kept[16] = "";
            EXPECT_EQ(readlink(SCORE_DATA_FILE, kept, sizeof kept - 1), 9) << c.name;
            EXPECT_STREQ(kept, "../target") << c.name;
        } else {
            EXPECT_TRUE(S_ISREG(ModeOf(SCORE_DATA_FILE))) << c.name;
            ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &bytes));
            EXPECT_EQ(bytes, target) << c.name << ": read, then saved";
        }
    }
}

// Where another user controls game/ or the way to it (owns game/, the folder
// that holds it, or the link that game/ is), the game makes there only what
// that user could. Root works with that user's rights: a first save leaves
// that user's records, and where that user may not write (root's game/ in a
// player's folder, or behind a player's link) nothing is made; a user the
// user database does not know has no rights root could take. A player, who
// cannot take them, saves only in a folder of that user's own. Where two
// other users control them, nothing is done there at all.
TEST_F(SavedData, SavingWhereAnotherUserControlsGameIsDoneOnlyAsThatUserCould) {
    if (geteuid() != ROOT) GTEST_SKIP() << "only root can make folders of other users";
    enum Game { FOLDER, LINK };
    struct Case {
        const char* name;
        uid_t saver;
        uid_t holderOwner;   // of the folder that holds game/
        Game game;
        uid_t gameOwner;     // of game/, or of the link that game/ is
        uid_t realOwner;     // of the folder the link leads to
        mode_t realMode;     // of game/, or of the folder the link leads to
        uid_t recordsOwner;
        const char* reason;  // why nothing is saved
    };
    const std::string several = "its folder or the way to it belongs to more than one other user";
    const std::string ledBy = "another user controls the way to its folder, which is not theirs";
    const std::string unknown =
        "another user controls its folder or the way to it, whose rights cannot be taken";
    const std::string deniedToPlayer = "Permission denied" + WorkingAs("nobody");
    const Case cases[] = {
        {"root: the player's game/ in the player's folder", ROOT, NOBODY, FOLDER, NOBODY, 0, 0755,
         NOBODY, nullptr},
        {"root: the player's game/ in root's folder", ROOT, ROOT, FOLDER, NOBODY, 0, 0755, NOBODY,
         nullptr},
        {"root: root's link to the player's folder", ROOT, ROOT, LINK, ROOT, NOBODY, 0755, NOBODY,
         nullptr},
        {"root: root's game/ in the player's folder", ROOT, NOBODY, FOLDER, ROOT, 0, 0755, 0,
         deniedToPlayer.c_str()},
        {"root: the player's link to root's folder", ROOT, ROOT, LINK, NOBODY, ROOT, 0755, 0,
         deniedToPlayer.c_str()},
        {"root: the player's game/ in another user's folder", ROOT, KNOWN_OTHER, FOLDER, NOBODY, 0,
         0755, 0, several.c_str()},
        {"root: the folder of a user unknown to the user database", ROOT, ROOT, FOLDER, ANOTHER, 0,
         0777, 0, unknown.c_str()},
        {"a player: another user's game/ in that user's folder", NOBODY, ANOTHER, FOLDER, ANOTHER,
         0, 0777, NOBODY, nullptr},
        {"a player: the player's link to the player's folder in root's", NOBODY, ROOT, LINK,
         NOBODY, NOBODY, 0755, NOBODY, nullptr},
        {"a player: the player's game/ in another user's folder", NOBODY, ANOTHER, FOLDER, NOBODY,
         0, 0755, 0, ledBy.c_str()},
        {"a player: another user's link to the player's folder", NOBODY, ROOT, LINK, ANOTHER,
         NOBODY, 0755, 0, ledBy.c_str()},
        {"a player: another user's link to root's folder open to all", NOBODY, ROOT, LINK, ANOTHER,
         ROOT, 0777, 0, ledBy.c_str()},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf game real"), 0);
        ASSERT_EQ(chown(folder.root.c_str(), c.holderOwner, c.holderOwner), 0);
        ASSERT_EQ(chmod(folder.root.c_str(), 0755), 0);
        const char* real = c.game == FOLDER ? "game" : "real";
        ASSERT_EQ(mkdir(real, 0755), 0);
        ASSERT_EQ(chown(real, c.game == FOLDER ? c.gameOwner : c.realOwner, NOGROUP), 0);
        ASSERT_EQ(chmod(real, c.realMode), 0);
        if (c.game == LINK) {
            ASSERT_EQ(symlink("real", "game"), 0);
            ASSERT_EQ(lchown("game", c.gameOwner, NOGROUP), 0);
        }
        ResetSavedValues();
        g_windowMode = 1;
        std::string expected;
        for (const char* file : {WINDOW_DATA_FILE, CONFIG_DATA_FILE, SCORE_DATA_FILE}) {
            if (!c.reason) break;
            expected += std::string("zurizuri: ") + file + " was not saved: " + c.reason + "\n";
        }
        EXPECT_EQ(SaveInChild(RLIM_INFINITY, c.saver), expected) << c.name;
        if (c.reason) {
            EXPECT_EQ(GameFolder(), std::vector<std::string>{}) << c.name;
            continue;
        }
        for (const char* file : {WINDOW_DATA_FILE, CONFIG_DATA_FILE, SCORE_DATA_FILE}) {
            struct stat info;
            ASSERT_EQ(lstat(file, &info), 0) << c.name << ": " << file;
            EXPECT_TRUE(S_ISREG(info.st_mode)) << c.name << ": " << file;
            EXPECT_EQ(info.st_uid, c.recordsOwner) << c.name << ": " << file;
        }
    }
}

// How many times the step below saves, each time after it has stopped.
int s_savesAfterStops = 1;

int LoadThenStopAndSave() {
    LoadData();
    for (int i = 0; i < s_savesAfterStops; ++i) {
        raise(SIGSTOP);
        SaveData();
    }
    return 0;
}

// What a record holds in memory was read from a file that not everyone may
// read; a save gives it to no one who could not read that file, wherever it
// lands. Another user whose folder the player's records lie in, and who
// turns the way to game/ to another folder of theirs, or removes, renames or
// swaps the player's records there (so that a file of the player's own comes
// under a number a record had), gets records of the player's that only the
// player reads, also where the record's permission bits or ACL denied that
// user what they gave everyone. Root, which read the records with one
// player's rights, makes no record of another user's out of them, nor lets
// another user have one given to them meanwhile. A record that still is the
// file it was read from keeps the permission bits its owner gave it
// meanwhile. Only a test run as root can make files of other users.
TEST_F(SavedData, ASavedRecordGoesToNoOneWhoCouldNotReadTheFileItWasReadFrom) {
    if (geteuid() != ROOT) GTEST_SKIP() << "only root can make files of other users";
    struct Case {
        const char* name;
        uid_t holder;  // owner of the folder that holds game/
        mode_t holderMode;
        void (*makeGame)();
        uid_t recordsOwner;  // of the records at start-up
        void (*markScore)();
        uid_t runner;
        int saves;
        void (*whileStopped)(int stop);
        std::string lines;  // on stderr
        const char* game;   // where the records are looked at, afterwards
        mode_t modes[3];    // of the window, config and score records there (0: none)
        uid_t owners[3];
    };
    auto playersGame = [] {
        ASSERT_EQ(mkdir("game", 0700), 0);
        ASSERT_EQ(chown("game", NOBODY, NOGROUP), 0);
    };
    auto anothersGame = [] {
        ASSERT_EQ(mkdir("game", 0777), 0);
        ASSERT_EQ(chown("game", ANOTHER, ANOTHER), 0);
        ASSERT_EQ(chmod("game", 0777), 0);
    };
    auto rootsGame = [] { ASSERT_EQ(mkdir("game", 0755), 0); };
    auto anothersLinkToTheirFolder = [] {
        ASSERT_EQ(mkdir("first", 0777), 0);
        ASSERT_EQ(chown("first", ANOTHER, ANOTHER), 0);
        ASSERT_EQ(chmod("first", 0777), 0);
        ASSERT_EQ(symlink("first", "game"), 0);
        ASSERT_EQ(lchown("game", ANOTHER, ANOTHER), 0);
    };
    auto noMark = [] {};
    auto denyAnotherByAcl = [] {
        ASSERT_TRUE(SetAcl(SCORE_DATA_FILE,
                           AclBytes({{ACL_OWNER, 6, NO_ID}, {ACL_NAMED_USER, 0, ANOTHER},
                                     {ACL_OWNING_GROUP, 4, NO_ID}, {ACL_MASK, 4, NO_ID},
                                     {ACL_OTHERS, 4, NO_ID}})));
    };
    auto denyTheGroup = [] {
        ASSERT_EQ(chown(SCORE_DATA_FILE, NOBODY, SHARED), 0);
        ASSERT_EQ(chmod(SCORE_DATA_FILE, 0604), 0);
    };
    auto turnTheLinkToTheirOtherFolder = [](int) {
        ASSERT_EQ(mkdir("second", 0777), 0);
        ASSERT_EQ(chown("second", ANOTHER, ANOTHER), 0);
        ASSERT_EQ(chmod("second", 0777), 0);
        ASSERT_EQ(unlink("game"), 0);
        ASSERT_EQ(symlink("second", "game"), 0);
        ASSERT_EQ(lchown("game", ANOTHER, ANOTHER), 0);
    };
    auto removeTheScore = [](int) { ASSERT_EQ(unlink(SCORE_DATA_FILE), 0); };
    auto renameTheConfigOverTheScore = [](int) {
        ASSERT_EQ(rename(CONFIG_DATA_FILE, SCORE_DATA_FILE), 0);
    };
    // The score moves over the window, whose save gives the number the score
    // had free, to be taken by the next new file (the config's); then the
    // config comes in the score's place.
    auto swapRecordsAcrossSaves = [](int stop) {
        if (stop == 0) {
            ASSERT_EQ(rename(SCORE_DATA_FILE, WINDOW_DATA_FILE), 0);
            ASSERT_EQ(mkdir(SCORE_DATA_FILE, 0755), 0);
        } else {
            ASSERT_EQ(rmdir(SCORE_DATA_FILE), 0);
            ASSERT_EQ(rename(CONFIG_DATA_FILE, SCORE_DATA_FILE), 0);
        }
    };
    auto widenTheScore = [](int) { ASSERT_EQ(chmod(SCORE_DATA_FILE, 0644), 0); };
    auto giveTheScoreAway = [](int) {
        ASSERT_EQ(chown(SCORE_DATA_FILE, ANOTHER, ANOTHER), 0);
        ASSERT_EQ(chmod(SCORE_DATA_FILE, 0666), 0);
    };
    // The player's game/ goes, and another user makes one in its place.
    auto replaceGameByAnothers = [](int) {
        ASSERT_EQ(rename("game", "game.player"), 0);
        ASSERT_EQ(mkdir("game", 0755), 0);
        ASSERT_EQ(chown("game", KNOWN_OTHER, KNOWN_OTHER), 0);
    };
    const std::string notTheirs =
        " was not saved: its owner may not read the file it was read from";
    const std::string asKnown = WorkingAs("daemon") + "\n";
    const Case cases[] = {
        {"another user's way to game/ turned from one folder of theirs to another", ANOTHER,
         0777, anothersLinkToTheirFolder, NOBODY, noMark, NOBODY, 1,
         turnTheLinkToTheirOtherFolder, "", "second", {0600, 0600, 0600}, {NOBODY, NOBODY, NOBODY}},
        {"the player's score removed in another user's folder", ANOTHER, 0777, anothersGame,
         NOBODY, noMark, NOBODY, 1, removeTheScore, "", "game", {0600, 0644, 0600},
         {NOBODY, NOBODY, NOBODY}},
        {"the player's score, which its ACL kept from another user, removed in their folder",
         ANOTHER, 0777, anothersGame, NOBODY, denyAnotherByAcl, NOBODY, 1, removeTheScore, "",
         "game", {0600, 0644, 0600}, {NOBODY, NOBODY, NOBODY}},
        {"the player's score, which its bits kept from its group, removed in another's folder",
         ANOTHER, 0777, anothersGame, NOBODY, denyTheGroup, NOBODY, 1, removeTheScore, "", "game",
         {0600, 0644, 0600}, {NOBODY, NOBODY, NOBODY}},
        {"the player's config renamed over the score in another user's folder", ANOTHER, 0777,
         anothersGame, NOBODY, noMark, NOBODY, 1, renameTheConfigOverTheScore, "", "game",
         {0600, 0600, 0600}, {NOBODY, NOBODY, NOBODY}},
        {"the player's records swapped across two saves in another user's folder", ANOTHER, 0777,
         anothersGame, NOBODY, noMark, NOBODY, 2, swapRecordsAcrossSaves,
         std::string("zurizuri: ") + SCORE_DATA_FILE + " was not saved: Is a directory\n", "game",
         {0600, 0600, 0600}, {NOBODY, NOBODY, NOBODY}},
        {"the player widens the score's permissions", NOBODY, 0755, playersGame, NOBODY, noMark,
         NOBODY, 1, widenTheScore, "", "game", {0600, 0644, 0644}, {NOBODY, NOBODY, NOBODY}},
        {"root: the player's game/ replaced by another user's", ROOT, 01777, playersGame, NOBODY,
         noMark, ROOT, 1, replaceGameByAnothers,
         std::string("zurizuri: ") + WINDOW_DATA_FILE + notTheirs + asKnown + "zurizuri: " +
             CONFIG_DATA_FILE + notTheirs + asKnown + "zurizuri: " + SCORE_DATA_FILE + notTheirs +
             asKnown,
         "game", {0, 0, 0}, {0, 0, 0}},
        {"root: its own score given to another user meanwhile", ROOT, 0755, rootsGame, ROOT,
         noMark, ROOT, 1, giveTheScoreAway,
         std::string("zurizuri: ") + SCORE_DATA_FILE + notTheirs + "\n", "game",
         {0600, 0644, 0666}, {ROOT, ROOT, ANOTHER}},
    };
    mode_t mask = umask(022);
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf game game.player first second"), 0);
        c.makeGame();
        WriteBytes(WINDOW_DATA_FILE, Bytes{1});
        WriteBytes(CONFIG_DATA_FILE, Bytes{9, 8, 7, 6, 16, 17, 18, 19, 20, 21, 22, 23});
        WriteBytes(SCORE_DATA_FILE, Bytes(88, 0x03));
        for (const char* file : {WINDOW_DATA_FILE, CONFIG_DATA_FILE, SCORE_DATA_FILE}) {
            ASSERT_EQ(chown(file, c.recordsOwner, c.recordsOwner), 0);
            ASSERT_EQ(chmod(file, file == CONFIG_DATA_FILE ? 0644 : 0600), 0);
        }
        c.markScore();
        ASSERT_EQ(chown(folder.root.c_str(), c.holder, c.holder), 0);
        ASSERT_EQ(chmod(folder.root.c_str(), c.holderMode), 0);
        ResetSavedValues();
        s_savesAfterStops = c.saves;
        EXPECT_EQ(RunInChild(LoadThenStopAndSave, RLIM_INFINITY, c.runner, NO_EXTRA_GROUP,
                             c.whileStopped),
                  c.lines)
            << c.name;
        const char* records[] = {"data_window.dat", "data_config.dat", "data_score.dat"};
        for (int i = 0; i < 3; ++i) {
            std::string path = std::string(c.game) + "/" + records[i];
            struct stat info;
            bool there = lstat(path.c_str(), &info) == 0;
            EXPECT_EQ(there ? info.st_mode : 0, c.modes[i] ? S_IFREG | c.modes[i] : 0)
                << c.name << ": " << path;
            if (there) {
                EXPECT_EQ(info.st_uid, c.owners[i]) << c.name << ": " << path;
                EXPECT_EQ(AccessAcl(path.c_str()), std::vector<char>()) << c.name << ": " << path;
            }
        }
    }
    umask(mask);
}

// A save's new file is its maker's alone until it has its final permissions,
// and holds nothing until then: another user whom the record it replaces let
// in by its ACL never opens a new file that ends up the player's alone (one
// opened in between would read what the save then writes). The other user
// watches for each new file and tries to open it while the player saves over
// such a record, again and again. Only a test run as root can make files of
// other users.
int SaveOverRecordsOpenToAnother() {
    LoadData();
    for (int i = 0; i < 50; ++i) {
        WriteBytes("game/bait", Bytes(88, 0x07));
        if (!SetAcl("game/bait", AclOfAUserReading(ANOTHER))) return 1;
        if (rename("game/bait", SCORE_DATA_FILE) != 0) return 1;
        g_hiScores[0][0] = i;
        SaveData();
    }
    return 0;
}

TEST_F(SavedData, ANewFileIsItsMakersAloneUntilItHasItsFinalPermissions) {
    if (geteuid() != ROOT) GTEST_SKIP() << "only root can make files of other users";
    WriteBytes("game/probe", Bytes{});
    if (!SetAcl("game/probe", AclOfAUserReading(ANOTHER))) {
        GTEST_SKIP() << "no ACLs here: " << strerror(errno);
    }
    ASSERT_EQ(unlink("game/probe"), 0);
    // The player's own score, which the player's game reads at start-up.
    WriteBytes(SCORE_DATA_FILE, Bytes(88, 0x03));
    ASSERT_EQ(chown(SCORE_DATA_FILE, NOBODY, NOGROUP), 0);
    ASSERT_EQ(chmod(SCORE_DATA_FILE, 0600), 0);
    ASSERT_EQ(chown("game", ANOTHER, ANOTHER), 0);
    ASSERT_EQ(chmod("game", 0777), 0);
    ASSERT_EQ(chmod(folder.root.c_str(), 0755), 0);
    int opened[2];
    ASSERT_EQ(pipe(opened), 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Several watchers, so that one is on a processor whenever a file is new.
    const int WATCHERS = 4;
    pid_t watchers[WATCHERS];
    for (pid_t& watcher : watchers) {
    watcher = ForkTestChild(60);
    ASSERT_GE(watcher, 0);
    if (watcher == 0) {
        if (!BecomeUser(ANOTHER)) _exit(4);
        int watch = inotify_init1(IN_CLOEXEC);
        if (watch < 0 || inotify_add_watch(watch, "game", IN_CREATE) < 0) _exit(5);
        if (write(ready[1], "r", 1) != 1) _exit(6);
        alignas(struct inotify_event) char buffer[4096];
        for (;;) {
            ssize_t length = read(watch, buffer, sizeof buffer);
            for (char* at = buffer; length > 0 && at < buffer + length;) {
                const struct inotify_event* event = (const struct inotify_event*)at;
                at += sizeof(struct inotify_event) + event->len;
                if (strncmp(event->name, ".data_score.dat.saving-", 23) != 0) continue;
                std::string path = std::string("game/") + event->name;
                for (int tries = 0; tries < 20000; ++tries) {
                    int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
                    if (file >= 0) {
                        if (write(opened[1], "o", 1) != 1) _exit(7);
                        close(file);
                        break;
                    }
                    if (errno == ENOENT) break;
                }
            }
        }
    }
    }
    close(opened[1]);
    char byte;
    for (int i = 0; i < WATCHERS; ++i) {
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "a watcher did not start";
    }
    EXPECT_EQ(RunInChild(SaveOverRecordsOpenToAnother, RLIM_INFINITY, NOBODY), "");
    for (pid_t watcher : watchers) kill(watcher, SIGKILL);
    for (pid_t watcher : watchers) waitpid(watcher, nullptr, 0);
    int opens = 0;
    while (read(opened[0], &byte, 1) == 1) ++opens;
    close(opened[0]);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(opens, 0) << "new files opened by another user";
    EXPECT_EQ(ModeOf(SCORE_DATA_FILE), (mode_t)(S_IFREG | 0600));
}

int SaveOverAndOver() {
    for (int i = 0; i < 100; ++i) {
        g_progress[0] = i % 7;
        SaveData();
    }
    return 0;
}

// A player who swaps game/ for a link to a folder of root's over and over
// while root saves in the player's folder never leads a save there, whatever
// the moment of the swap: nothing is made in root's folder, and all that the
// saves make in the player's is the player's.
TEST_F(SavedData, APlayerSwappingGameForALinkNeverLeadsRootsSaveOutOfThePlayersFolder) {
    if (geteuid() != ROOT) GTEST_SKIP() << "only root can make folders of other users";
    ASSERT_EQ(chown(folder.root.c_str(), NOBODY, NOGROUP), 0);
    ASSERT_EQ(chmod(folder.root.c_str(), 0755), 0);
    ASSERT_EQ(chown("game", NOBODY, NOGROUP), 0);
    ASSERT_EQ(mkdir("roots", 0755), 0);
    ASSERT_EQ(symlink("roots", "elsewhere"), 0);
    ASSERT_EQ(lchown("elsewhere", NOBODY, NOGROUP), 0);
    pid_t swapper = ForkTestChild(60);
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        if (!BecomeUser(NOBODY)) _exit(4);
        // Now and then, at moments of chance: a swapper that never rests
        // would hold the folder from the saver on a busy machine.
        for (unsigned chance = 1;; chance = chance * 1103515245u + 12345u) {
            renameat2(AT_FDCWD, "game", AT_FDCWD, "elsewhere", RENAME_EXCHANGE);
            usleep(chance >> 24);
        }
    }
    // Many a save fails, led to root's folder with the player's rights.
    std::string lines = RunInChild(SaveOverAndOver, RLIM_INFINITY, ROOT);
    EXPECT_NE(lines, "the child failed");
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);

    DIR* roots = opendir("roots");
    ASSERT_NE(roots, nullptr);
    std::vector<std::string> made;
    while (struct dirent* entry = readdir(roots)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) {
            made.push_back(entry->d_name);
        }
    }
    closedir(roots);
    EXPECT_EQ(made, std::vector<std::string>{}) << "made in root's folder";
    const char* players = S_ISDIR(ModeOf("game")) ? "game" : "elsewhere";
    ASSERT_TRUE(S_ISDIR(ModeOf(players)));
    for (const char* record : {"data_window.dat", "data_config.dat", "data_score.dat"}) {
        struct stat info;
        std::string path = std::string(players) + "/" + record;
        if (lstat(path.c_str(), &info) != 0) continue;  // no save landed there
        EXPECT_TRUE(S_ISREG(info.st_mode)) << path;
        EXPECT_EQ(info.st_uid, NOBODY) << path;
    }
}

// A record that is a pipe (or any other kind of file but a regular one)
// counts as missing: loading never waits on it.
TEST_F(SavedData, ARecordThatIsNotARegularFileCountsAsMissingAndIsNeverWaitedOn) {
    const char* files[] = {WINDOW_DATA_FILE, CONFIG_DATA_FILE, SCORE_DATA_FILE,
                           DISPLAY_MODE_OVERRIDE_FILE};
    for (bool pipes : {true, false}) {
        for (const char* file : files) {
            // One of the two calls removes whatever is there, a file or pipe by unlink and a
            // directory by rmdir; the other fails and is ignored. This lets the directory pass
            // replace the pipes of the first.
            unlink(file);
            rmdir(file);
            ASSERT_EQ(pipes ? mkfifo(file, 0644) : mkdir(file, 0755), 0) << file;
        }
        ResetSavedValues();
        // Mode 1 and key code 57 mark values that must survive. An override that was merely empty
        // would set the mode to 0, so keeping 1 shows that a pipe or directory is treated as
        // absent.
        g_windowMode = 1;
        g_windowModeAtStart = 1;
        g_keyCode[KEYSLOT_PAUSE] = 57;
        // A wait on a pipe would end the test process here.
        alarm(10);
        LoadData();
        ReadDisplayModeOverride();
        // Cancels the alarm once both loads have returned; left running, it could end the process
        // during a later test.
        alarm(0);
        EXPECT_EQ(g_windowMode, 1) << (pipes ? "pipes" : "directories");
        EXPECT_EQ(g_keyCode[KEYSLOT_PAUSE], 57);
        EXPECT_EQ(g_padButton[0], 0);
        EXPECT_EQ(g_progress[0], 0);
    }
}

// Whether the process sleeps: a writer opening a pipe that no one reads.
bool Sleeping(pid_t process) {
    std::string path = "/proc/" + std::to_string(process) + "/stat";
    FILE* file = fopen(path.c_str(), "r");
    if (!file) return false;
    char line[512] = "";
    bool read = fgets(line, sizeof line, file) != nullptr;
    fclose(file);
    const char* state = read ? strrchr(line, ')') : nullptr;
    return state && strncmp(state, ") S", 3) == 0;
}

// Nothing but a regular file is opened for reading, through a link or not:
// opening a pipe would let a writer waiting on it go on (and lose what it
// writes), and opening a device does things of its own. A writer waits on a
// pipe that stands for an asset and, through links, for a record and the
// override: it still waits after each has been read, and after a save.
TEST_F(SavedData, NothingButARegularFileIsOpenedForReading) {
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    ASSERT_EQ(symlink("../pipe", SCORE_DATA_FILE), 0);
    ASSERT_EQ(symlink("../pipe", DISPLAY_MODE_OVERRIDE_FILE), 0);
    pid_t writer = ForkTestChild(30);
    ASSERT_GE(writer, 0);
    if (writer == 0) _exit(open("pipe", O_WRONLY) >= 0 ? 0 : 1);
    for (int i = 0; i < 1000 && !Sleeping(writer); ++i) usleep(10000);
    ASSERT_TRUE(Sleeping(writer)) << "the writer never waited on the pipe";
    struct Case {
        const char* name;
        void (*read)();
    };
    const Case cases[] = {
        {"an asset", [] {
             EXPECT_EQ(PlatformOpenRegularFile("pipe"), nullptr);
             EXPECT_EQ(errno, FILE_ERROR_NOT_REGULAR);
         }},
        {"a link in place of a record", [] { LoadData(); }},
        {"a link in place of the override", [] { ReadDisplayModeOverride(); }},
        {"a save over the link", [] { SaveData(); }},
    };
    for (const Case& c : cases) {
        c.read();
        EXPECT_TRUE(Sleeping(writer)) << c.name;
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

// A record's ACL is part of its permissions: a save keeps it, and gives a
// record that had none none, also where game/ gives its new files one (a
// default ACL) that would let another user read it.
TEST_F(SavedData, ASavedRecordKeepsItsAclAndTakesNoneFromTheFolder) {
    const std::vector<char> acl = AclOfAUserReading(7777);
    WriteBytes(SCORE_DATA_FILE, Bytes(88, 0x02));
    if (!SetAcl(SCORE_DATA_FILE, acl)) GTEST_SKIP() << "no ACLs here: " << strerror(errno);
    WriteBytes(CONFIG_DATA_FILE, Bytes{0, 1, 2, 3, 203, 205, 200, 208, 44, 45, 46, 47});
    ASSERT_EQ(chmod(CONFIG_DATA_FILE, 0600), 0);
    ASSERT_TRUE(SetAcl("game", acl, "default"));
    LoadData();
    g_progress[0] = 3;
    SaveData();
    EXPECT_EQ(AccessAcl(SCORE_DATA_FILE), acl);
    EXPECT_EQ(ModeOf(SCORE_DATA_FILE), (mode_t)(S_IFREG | 0640));
    EXPECT_EQ(AccessAcl(CONFIG_DATA_FILE), std::vector<char>());
    EXPECT_EQ(ModeOf(CONFIG_DATA_FILE), (mode_t)(S_IFREG | 0600));
    Bytes score;
    ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score));
    ASSERT_EQ(score.size(), 88u);
    EXPECT_EQ(score[0], 3);
}

// A record that no one may write (made read-only), that the saver may not
// write (another user's), or that the saver could write but not give back to
// its owner, stays as it is, the same file with the same bytes, named on
// stderr with the reason, while the other two are written. Root keeps a
// read-only record too. Only a test run as root can make records of other
// users.
TEST_F(SavedData, ARecordTheSaverMayNotReplaceIsLeftAsItIsAndTheOthersAreWritten) {
    const uid_t self = geteuid();
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner, saver;
        bool onlyAsRoot;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only, its owner saves", 0444, self, self, false, "it is read-only"},
        {"read-only, root saves", 0444, NOBODY, ROOT, true, "it is read-only"},
        {"another user's, read-only to the saver", 0644, ROOT, NOBODY, true, "Permission denied"},
        {"another user's, writable by the saver", 0666, ROOT, NOBODY, true,
         "it belongs to another user"},
        {"another user's, saved where that user has no name", 0666, NOBODY, ROOT_OF_OWN_NAMESPACE,
         true, "Invalid argument"},
    };
    if (self == ROOT) {
        ASSERT_EQ(chmod(folder.root.c_str(), 0777), 0);
        ASSERT_EQ(chmod("game", 0777), 0);
    }
    const Bytes oldScore(88, 0x22);
    for (const Case& c : cases) {
        if (c.onlyAsRoot && self != ROOT) continue;
        unlink(WINDOW_DATA_FILE);
        unlink(CONFIG_DATA_FILE);
        unlink(SCORE_DATA_FILE);
        WriteBytes(SCORE_DATA_FILE, oldScore);
        ASSERT_EQ(chown(SCORE_DATA_FILE, c.owner, (gid_t)-1), 0) << c.name;
        ASSERT_EQ(chmod(SCORE_DATA_FILE, c.mode), 0);
        struct stat before;
        ASSERT_EQ(stat(SCORE_DATA_FILE, &before), 0);

        ResetSavedValues();
        g_windowMode = 1;
        g_padButton[PADSLOT_CANCEL] = 7;
        g_progress[2] = 5;
        g_hiScores[0][HISCORE_STORY] = 123456;
        std::string lines = SaveInChild(RLIM_INFINITY, c.saver);
        if (lines == NO_NAMESPACE) {
            printf("not tried: %s (%s)\n", c.name, NO_NAMESPACE);
            continue;
        }
        const std::string line = "zurizuri: game/data_score.dat was not saved: ";
        EXPECT_EQ(lines, line + c.reason + "\n") << c.name;

        struct stat after;
        ASSERT_EQ(stat(SCORE_DATA_FILE, &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
        Bytes window, config, score;
        ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &score));
        EXPECT_EQ(score, oldScore) << c.name;
        ASSERT_TRUE(ReadBytes(WINDOW_DATA_FILE, &window)) << c.name;
        EXPECT_EQ(window, Bytes{1}) << c.name;
        ASSERT_TRUE(ReadBytes(CONFIG_DATA_FILE, &config)) << c.name;
        EXPECT_EQ(config, (Bytes{0, 7, 2, 3, 203, 205, 200, 208, 44, 45, 46, 47})) << c.name;
        EXPECT_EQ(GameFolder(), SHEET_AND_RECORDS) << c.name;
    }
}

// The whole program over damaged files: it starts, runs and closes with
// Escape, and writes nothing.
void EscapeAtFrame5(uint32_t frame) {
    // Frames are counted from 0 and the frame that gets the key is still run, so the program
    // closes after 6 frames.
    if (frame == 5) HeadlessPostToWindow(MSG_KEYDOWN, PLATFORM_VK_ESCAPE);
}

TEST_F(SavedData, TheProgramStartsOverDamagedFilesAndClosingWritesNothing) {
    const Bytes window = {0xEE};
    // Seven bytes: four pad buttons, of which 200, 77 and 255 are out of range, and three of the
    // eight key codes.
    const Bytes config = {200, 77, 1, 255, 255, 0, 3};
    // Progress 9 is above the limit of 6, the first score FF FF FF is above the cap, and one stray
    // byte begins a score that is not complete.
    const Bytes score = {9, 9, 9, 9, 0xFF, 0xFF, 0xFF, 0x98};
    WriteBytes(WINDOW_DATA_FILE, window);
    WriteBytes(CONFIG_DATA_FILE, config);
    WriteBytes(SCORE_DATA_FILE, score);
    ResetProgramForTest();
    ResetInputStateForTest();
    EXPECT_EQ(RunProgram(EscapeAtFrame5), 0);
    EXPECT_EQ(g_headlessWindow.messageBoxCount, 0);
    EXPECT_EQ(g_headlessWindow.framesRun, 6u);
    EXPECT_EQ(g_padButton[0], 0);
    EXPECT_EQ(g_padButton[1], 1);
    EXPECT_EQ(g_hiScores[0][0], 9999999);
    Bytes after;
    ASSERT_TRUE(ReadBytes(WINDOW_DATA_FILE, &after));
    EXPECT_EQ(after, window);
    ASSERT_TRUE(ReadBytes(CONFIG_DATA_FILE, &after));
    // A save would have written the full 12 bytes here and 88 for the score, so the unchanged
    // short files show that closing did not save.
    EXPECT_EQ(after, config);
    ASSERT_TRUE(ReadBytes(SCORE_DATA_FILE, &after));
    EXPECT_EQ(after, score);
    EXPECT_FALSE(FileExists(DISPLAY_MODE_OVERRIDE_FILE));
    // The Escape key went through input state that outlives this test, so it is cleared for the
    // next one.
    ResetInputStateForTest();
}

TEST_F(SavedData, AnOverrideOfOneStartsTheRunFullScreen) {
    // The saved mode is a window, so only the override can lead to the full-screen style checked
    // below.
    WriteBytes(WINDOW_DATA_FILE, Bytes{0});
    WriteBytes(DISPLAY_MODE_OVERRIDE_FILE, Bytes{1});
    ResetProgramForTest();
    EXPECT_EQ(RunProgram(EscapeAtFrame5), 0);
    // The style shows that the override was applied before the window was created, not just stored
    // in the globals.
    EXPECT_EQ(g_headlessWindow.style, WINDOW_STYLE_POPUP);
    EXPECT_EQ(g_windowModeAtStart, 1);
    ResetInputStateForTest();
}

// Sets a file's (or a link's own) times to that many seconds ago.
void MakeOld(const char* path, int seconds) {
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path, times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

int StartAndClose() {
    ResetProgramForTest();
    return RunProgram(EscapeAtFrame5);
}

// At start-up the new files that killed saves left behind, an hour old or
// more, are gone, whoever starts the game; nothing else in game/ is touched:
// not a younger one (a save in progress), a name of another form, a folder
// or a link, nor a player's copies of the records, whatever their names and
// ages (among them those of the forms that saves once gave their new files,
// hidden or not).
// Run as root, the test starts the game as root and as the player who owns
// the folder.
TEST_F(SavedData, StartUpRemovesTheOldNewFilesOfKilledSavesAndNothingElse) {
    const int HOURS_2 = 2 * 3600;
    struct Plant {
        const char* name;
        enum { FILE, FOLDER, LINK } kind;
        int age;
        bool removed;
    };
    const Plant plants[] = {
        {"data_config.dat.before", Plant::FILE, HOURS_2, false},
        {"data_window.dat.stage6", Plant::FILE, HOURS_2, false},
        {"data_score.dat.Zz99Yy", Plant::FILE, HOURS_2, false},
        {"data_score.dat.BACKUP", Plant::FILE, 60, false},
        {".data_score.dat.backup", Plant::FILE, HOURS_2, false},
        {".data_config.dat.before", Plant::FILE, HOURS_2, false},
        {".data_window.dat.012345", Plant::FILE, HOURS_2, false},
        {".data_score.dat.stage6", Plant::FILE, HOURS_2, false},
        {".data_score.dat.saving-Ab12Cd", Plant::FILE, HOURS_2, true},
        {".data_window.dat.saving-zz09QX", Plant::FILE, HOURS_2, true},
        {".data_config.dat.saving-012345", Plant::FILE, HOURS_2, true},
        {".data_config.dat.saving-Minute", Plant::FILE, 60, false},
        {".data_config.dat.saving-AbC1234", Plant::FILE, HOURS_2, false},
        {".data_config.dat.saving-AbC12", Plant::FILE, HOURS_2, false},
        {".data_score.dat.saving-Ab-123", Plant::FILE, HOURS_2, false},
        {".data_score.dat.saving_AbC123", Plant::FILE, HOURS_2, false},
        {".data_score.dat.Saving-AbC123", Plant::FILE, HOURS_2, false},
        {"data_score.dat.saving-AbC123", Plant::FILE, HOURS_2, false},
        {"..data_score.dat.saving-AbC123", Plant::FILE, HOURS_2, false},
        {".notes.dat.saving-AbC123", Plant::FILE, HOURS_2, false},
        {".data_score.dat.saving-Folder", Plant::FOLDER, HOURS_2, false},
        {".data_window.dat.saving-Link00", Plant::LINK, HOURS_2, false},
    };
    const char* const BACKUP = "game/data_score.dat.backup";
    std::vector<std::string> expected = {"bitmap_chara.png", "data_score.dat",
                                         "data_score.dat.backup"};
    for (const Plant& plant : plants) {
        if (!plant.removed) expected.push_back(plant.name);
    }
    std::sort(expected.begin(), expected.end());

    std::vector<uid_t> starters = {geteuid()};
    if (geteuid() == ROOT) {
        starters.push_back(NOBODY);
        ASSERT_EQ(chmod(folder.root.c_str(), 0755), 0);
        // The player reads the sheet through a link of its own: the build's
        // folders are not the player's to enter.
        std::string sheet = folder.previous + "/game/bitmap_chara.png";
        ASSERT_EQ(unlink("game/bitmap_chara.png"), 0);
        ASSERT_EQ(link(sheet.c_str(), "game/bitmap_chara.png"), 0);
    }
    for (uid_t starter : starters) {
        for (const std::string& name : GameFolder()) {
            if (name == "bitmap_chara.png") continue;
            ASSERT_EQ(system(("rm -rf 'game/" + name + "'").c_str()), 0);
        }
        WriteBytes(SCORE_DATA_FILE, Bytes(88, 0x31));
        MakeOld(SCORE_DATA_FILE, HOURS_2);
        // A player's backup keeps the record's time.
        ASSERT_EQ(system("cp -p game/data_score.dat game/data_score.dat.backup"), 0);
        std::vector<Bytes> contents;
        for (const Plant& plant : plants) {
            std::string path = std::string("game/") + plant.name;
            contents.push_back(Bytes(plant.name, plant.name + strlen(plant.name)));
            if (plant.kind == Plant::FOLDER) {
                ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
            } else if (plant.kind == Plant::LINK) {
                ASSERT_EQ(symlink("data_score.dat", path.c_str()), 0);
            } else {
                WriteBytes(path.c_str(), contents.back());
            }
            MakeOld(path.c_str(), plant.age);
        }
        // Run as root, every file in game/ is the player's.
        if (geteuid() == ROOT) {
            for (const std::string& name : GameFolder()) {
                if (name == "bitmap_chara.png") continue;
                ASSERT_EQ(lchown(("game/" + name).c_str(), NOBODY, NOGROUP), 0);
            }
            ASSERT_EQ(chown("game", NOBODY, NOGROUP), 0);
        }

        EXPECT_EQ(RunInChild(StartAndClose, RLIM_INFINITY, starter), "")
            << "started by " << starter;
        EXPECT_EQ(GameFolder(), expected) << "started by " << starter;
        Bytes kept;
        ASSERT_TRUE(ReadBytes(BACKUP, &kept));
        EXPECT_EQ(kept, Bytes(88, 0x31)) << "started by " << starter;
        for (size_t i = 0; i < sizeof plants / sizeof plants[0]; ++i) {
            if (plants[i].removed || plants[i].kind != Plant::FILE) continue;
            ASSERT_TRUE(ReadBytes((std::string("game/") + plants[i].name).c_str(), &kept));
            EXPECT_EQ(kept, contents[i]) << plants[i].name << ", started by " << starter;
        }
    }
}

}  // namespace
