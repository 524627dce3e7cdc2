// The entry point of every test program. Each test process runs in a scratch
// folder of its own, whose game/ holds read-only copies of the build's assets
// and none of its saved files: the build's game/ is where a player's records
// live, so no test may read them (a player's full-screen setting or high
// scores would change what a test sees) or write over them (a game over in a
// test saves). The folder goes when the process ends.
#include "tests/common/test_folder.h"

#include <dirent.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#ifndef TEST_ASSET_DIR
#error "TEST_ASSET_DIR names the build's game/ folder"
#endif
#ifndef TEST_SCRATCH_ROOT
#error "TEST_SCRATCH_ROOT names the build's folder of test scratch folders"
#endif

namespace {

std::string g_processFolder;

// The sheet, the effects and the tracks; the saved files are .dat.
bool IsAsset(const char* name) {
    static const char* const EXTENSIONS[] = {".png", ".wav", ".mid"};
    size_t length = strlen(name);
    for (const char* extension : EXTENSIONS) {
        size_t size = strlen(extension);
        if (length > size && strcmp(name + length - size, extension) == 0) return true;
    }
    return false;
}

bool CopyFile(const std::string& from, const std::string& to) {
    FILE* in = fopen(from.c_str(), "rb");
    if (!in) return false;
    FILE* out = fopen(to.c_str(), "wb");
    bool copied = out != nullptr;
    char block[65536];
    size_t count;
    while (copied && (count = fread(block, 1, sizeof block, in)) > 0) {
        copied = fwrite(block, 1, count, out) == count;
    }
    copied = copied && !ferror(in);
    if (out && fclose(out) != 0) copied = false;
    fclose(in);
    return copied && chmod(to.c_str(), 0444) == 0;
}

// When this process started, in clock ticks since boot: the 22nd field of
// /proc/self/stat. The 2nd, the program's name, may hold spaces and
// brackets, so the fields are counted from its closing bracket.
bool ProcessStartTime(unsigned long long* start) {
    FILE* file = fopen("/proc/self/stat", "r");
    if (!file) return false;
    char line[1024];
    bool read = fgets(line, sizeof line, file) != nullptr;
    fclose(file);
    const char* field = read ? strrchr(line, ')') : nullptr;
    for (int i = 0; i < 20 && field; ++i) field = strchr(field + 1, ' ');
    if (!field) return false;
    char* end;
    *start = strtoull(field + 1, &end, 10);
    return end != field + 1;
}

// The inode of this process's pid namespace, from the link /proc/self/ns/pid
// ("pid:[4026531836]"): a run of the suite in another namespace (a container
// beside the host) gives the same numbers to other processes.
bool PidNamespace(unsigned long long* inode) {
    char link[64];
    ssize_t length = readlink("/proc/self/ns/pid", link, sizeof link - 1);
    if (length <= 0) return false;
    link[length] = '\0';
    const char* prefix = "pid:[";
    size_t size = strlen(prefix);
    if (strncmp(link, prefix, size) != 0) return false;
    char* end;
    *inode = strtoull(link + size, &end, 10);
    return end != link + size && strcmp(end, "]") == 0;
}

// Makes the scratch folder and its game/, and enters it. Whatever the tests
// start takes its temporary files there too. The folder's name gives this
// process's number, start and pid namespace, which tells a run of the suite
// clearing the folders of ended processes that this one is in use
// (tests/scratch_folders.sh).
bool EnterTestFolder(std::string* folder) {
    unsigned long long start;
    unsigned long long pidNamespace;
    if (!ProcessStartTime(&start) || !PidNamespace(&pidNamespace)) return false;
    if (mkdir(TEST_SCRATCH_ROOT, 0755) != 0 && errno != EEXIST) return false;
    std::string pattern = std::string(TEST_SCRATCH_ROOT) + "/process-" +
                          std::to_string(getpid()) + "-" + std::to_string(start) + "-ns" +
                          std::to_string(pidNamespace) + "-XXXXXX";
    if (!mkdtemp(&pattern[0])) return false;
    *folder = pattern;
    if (setenv("TMPDIR", folder->c_str(), 1) != 0) return false;
    std::string game = *folder + "/game";
    if (mkdir(game.c_str(), 0755) != 0) return false;
    DIR* assets = opendir(TEST_ASSET_DIR);
    if (!assets) {
        fprintf(stderr, "no assets at %s: build the game_assets target\n", TEST_ASSET_DIR);
        return false;
    }
    bool copied = true;
    while (struct dirent* entry = readdir(assets)) {
        if (!IsAsset(entry->d_name)) continue;
        std::string from = std::string(TEST_ASSET_DIR) + "/" + entry->d_name;
        copied = CopyFile(from, game + "/" + entry->d_name) && copied;
    }
    closedir(assets);
    return copied && chdir(folder->c_str()) == 0;
}

void RemoveTestFolder(const std::string& folder) {
    if (folder.empty()) return;
    if (chdir("/") != 0) return;
    std::string command = "rm -rf '" + folder + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", folder.c_str());
}

}  // namespace

const std::string& TestProcessFolder() { return g_processFolder; }

std::string MakeTestFolder(const char* word) {
    std::string pattern = g_processFolder + "/" + word + "-XXXXXX";
    return mkdtemp(&pattern[0]) ? pattern : std::string();
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!EnterTestFolder(&g_processFolder)) {
        fprintf(stderr, "could not make the test folder %s in %s\n", g_processFolder.c_str(),
                TEST_SCRATCH_ROOT);
        RemoveTestFolder(g_processFolder);
        return 1;
    }
    int result = RUN_ALL_TESTS();
    RemoveTestFolder(g_processFolder);
    return result;
}
