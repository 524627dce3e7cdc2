/*
 * Writes the image through libpng from a single zeroed row buffer, passing through one cleanup
 * path whether or not the writing succeeds.
 */
#include "tests/common/flat_png.h"

#include <png.h>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

bool WriteFlatPng(const char* path, uint32_t width, uint32_t height) {
    FILE* file = fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One row serves them all: a row of black pixels, eight to a byte.
    png_bytep row = (png_bytep)calloc(((size_t)width + 7) / 8, 1);
    volatile bool written = false;  // read after a longjmp
    // An error inside libpng jumps back here with a nonzero value, which skips the block and
    // leaves written false.
    if (png && info && row && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (uint32_t y = 0; y < height; ++y) png_write_row(png, row);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    free(row);
    // Closing comes first so that it happens even after a failed write, and a failed final flush
    // also returns false.
    return fclose(file) == 0 && written;
}
