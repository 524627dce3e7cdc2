// PNG decoding for the texture loaders of both backends.
#pragma once

#include <stdint.h>

struct PngImage {
    int32_t width;   // the file's size
    int32_t height;
    int32_t textureWidth;   // rounded up to powers of two
    int32_t textureHeight;
    uint32_t* pixels;  // textureWidth x textureHeight ARGB, malloc'ed
    int openError;     // errno when the file did not open, otherwise 0
};

// The largest texture side either backend makes, whatever a renderer takes:
// past it a sheet costs gigabytes and a long stall before it is drawn, if
// it can be at all.
const int32_t MAX_TEXTURE_SIDE = 16384;

// Decodes the file into ARGB pixels, scaled up to power-of-two sides when
// the file's are not, with every opaque pixel equal to colorKey made
// transparent black. False when the file is missing or unreadable (or not a
// regular file: one that is a pipe is never waited on), or when
// a texture side would exceed maxTextureSide (0: the renderer states no
// limit) or MAX_TEXTURE_SIDE; that is found from the file's header, before
// any pixel memory is taken. When the file does not open, openError says why.
bool LoadPngImage(const char* path, uint32_t colorKey, PngImage* image,
                  int32_t maxTextureSide = 0);
void FreePngImage(PngImage* image);
