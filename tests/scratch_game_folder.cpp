/*
 * Moves the process into a scratch folder and back, so relative paths given to the byte helpers
 * land there in between. The `previous` string carries the state: non-empty means there is a
 * directory to return to.
 */
#include "tests/scratch_game_folder.h"

#include "tests/common/test_folder.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

bool EnterScratchGameFolder(ScratchGameFolder* folder) {
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) return false;
    folder->previous = here;
    folder->root = MakeTestFolder("saved");
    if (folder->root.empty()) return false;
    std::string game = folder->root + "/game";
    if (mkdir(game.c_str(), 0755) != 0) return false;
    // Absolute, since getcwd() gave the prefix; a relative target would resolve from the link's
    // own folder.
    std::string sheet = folder->previous + "/game/bitmap_chara.png";
    if (symlink(sheet.c_str(), (game + "/bitmap_chara.png").c_str()) != 0) return false;
    return chdir(folder->root.c_str()) == 0;
}

void LeaveScratchGameFolder(ScratchGameFolder* folder) {
    if (folder->previous.empty()) return;
    if (chdir(folder->previous.c_str()) != 0) abort();
    std::string command = "rm -rf '" + folder->root + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", folder->root.c_str());
    // Makes a second call return at once.
    folder->previous.clear();
}

void WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    FILE* file = fopen(path, "wb");
    if (!file) return;
    // An empty vector still leaves a zero-length file, as "wb" creates or truncates it.
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

bool ReadBytes(const char* path, std::vector<uint8_t>* bytes) {
    bytes->clear();
    FILE* file = fopen(path, "rb");
    if (!file) return false;
    // An int keeps byte 0xFF (255) distinct from EOF, which is negative.
    int c;
    while ((c = fgetc(file)) != EOF) bytes->push_back((uint8_t)c);
    fclose(file);
    return true;
}

bool FileExists(const char* path) { return access(path, F_OK) == 0; }
