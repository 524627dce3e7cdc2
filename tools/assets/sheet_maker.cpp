// The sprite sheet.
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "tools/assets/assets.h"

static const int SHEET_SIZE = 2048;

static void FillRect(uint32_t* pixels, int x, int y, int w, int h, uint32_t argb) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) pixels[j * SHEET_SIZE + i] = argb;
}

bool MakeSheet(const char* gameDir) {
    std::string dir = gameDir;
    uint32_t* pixels = (uint32_t*)malloc(SHEET_SIZE * SHEET_SIZE * 4);
    // Opaque pure white: transparent once loaded.
    for (int i = 0; i < SHEET_SIZE * SHEET_SIZE; ++i) pixels[i] = 0xFFFFFFFFu;
    // The backdrop cell: a dark checker.
    for (int j = 0; j < 40; j += 10)
        for (int i = 0; i < 40; i += 10)
            FillRect(pixels, i, 376 + j, 10, 10, ((i + j) / 10) % 2 ? 0xFF202048u : 0xFF303060u);
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = SHEET_SIZE;
    image.height = SHEET_SIZE;
    image.format = PNG_FORMAT_BGRA;
    std::string path = dir + "/bitmap_chara.png";
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) {
        fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
        return false;
    }
    free(pixels);
    return true;
}
