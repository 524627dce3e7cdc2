// A folder of its own in the test process's scratch folder, with an empty
// game/, made the current directory for tests that read or write the saved
// files; once it is left, the directory before it is the current one again
// and the folder is gone.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct ScratchGameFolder {
    std::string previous;  // the directory to return to
    std::string root;      // the scratch directory, the current one while entered
};

// Also links game/bitmap_chara.png from the build, so the whole program can start.
bool EnterScratchGameFolder(ScratchGameFolder* folder);
void LeaveScratchGameFolder(ScratchGameFolder* folder);

// Files relative to the current directory.
void WriteBytes(const char* path, const std::vector<uint8_t>& bytes);
// False when the file does not exist.
bool ReadBytes(const char* path, std::vector<uint8_t>* bytes);
bool FileExists(const char* path);
