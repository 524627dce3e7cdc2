// Writes PNG files of any size in one flat colour, a row at a time, so a
// sheet far larger than memory allows still costs the writer next to none.
#pragma once

#include <stdint.h>

// A one-bit grey image, black throughout. False when the file cannot be
// written.
bool WriteFlatPng(const char* path, uint32_t width, uint32_t height);
