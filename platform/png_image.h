// PNG decoding for the texture loaders of both backends.
#pragma once

#include <stdint.h>

struct PngImage {
    int32_t width;   // the file's size
    int32_t height;
    int32_t textureWidth;   // rounded up to powers of two
    int32_t textureHeight;
    uint32_t* pixels;  // textureWidth x textureHeight ARGB, malloc'ed
};

// Decodes the file into ARGB pixels, scaled up to power-of-two sides when
// the file's are not, with every opaque pixel equal to colorKey made
// transparent black. False when the file is missing or unreadable.
bool LoadPngImage(const char* path, uint32_t colorKey, PngImage* image);
void FreePngImage(PngImage* image);
