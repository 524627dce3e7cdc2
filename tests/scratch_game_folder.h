// A temporary current directory with an empty game/ folder, for tests that
// read or write the saved files; the build folder is the current directory
// again once it is left.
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
