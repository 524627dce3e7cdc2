#include "platform/png_image.h"

#include <errno.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/file.h"

// Only for sides already held to MAX_TEXTURE_SIDE, so the result cannot
// overflow.
static int32_t RoundUpToPowerOfTwo(int32_t value) {
    int32_t result = 1;
    while (result < value) result <<= 1;
    return result;
}

static bool DecodePngImage(FILE* file, uint32_t colorKey, PngImage* image,
                           int32_t maxTextureSide) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, file)) return false;
    // Told by the header alone, before any pixel memory is taken. The sides
    // are held to the limit before they are rounded up, so the rounding and
    // every pixel count after it stay in range.
    uint32_t limit = (uint32_t)MAX_TEXTURE_SIDE;
    if (maxTextureSide > 0 && (uint32_t)maxTextureSide < limit) limit = (uint32_t)maxTextureSide;
    if (png.width > limit || png.height > limit) {
        png_image_free(&png);
        return false;
    }
    int32_t width = (int32_t)png.width;
    int32_t height = (int32_t)png.height;
    int32_t textureWidth = RoundUpToPowerOfTwo(width);
    int32_t textureHeight = RoundUpToPowerOfTwo(height);
    if ((uint32_t)textureWidth > limit || (uint32_t)textureHeight > limit) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_BGRA;  // little-endian ARGB words
    uint32_t* decoded = (uint32_t*)malloc((size_t)width * height * 4);
    if (!decoded || !png_image_finish_read(&png, nullptr, decoded, 0, nullptr)) {
        free(decoded);
        png_image_free(&png);
        return false;
    }
    image->width = width;
    image->height = height;
    image->textureWidth = textureWidth;
    image->textureHeight = textureHeight;
    if (image->textureWidth == width && image->textureHeight == height) {
        image->pixels = decoded;
    } else {
        // The image is stretched over the texture, nearest pixel.
        image->pixels = (uint32_t*)malloc((size_t)textureWidth * textureHeight * 4);
        if (!image->pixels) {
            free(decoded);
            return false;
        }
        for (int32_t y = 0; y < textureHeight; ++y) {
            int32_t sy = (int32_t)((int64_t)y * height / textureHeight);
            for (int32_t x = 0; x < textureWidth; ++x) {
                int32_t sx = (int32_t)((int64_t)x * width / textureWidth);
                image->pixels[(size_t)y * textureWidth + x] = decoded[(size_t)sy * width + sx];
            }
        }
        free(decoded);
    }
    size_t count = (size_t)textureWidth * textureHeight;
    for (size_t i = 0; i < count; ++i) {
        if (image->pixels[i] == colorKey) image->pixels[i] = 0;
    }
    return true;
}

bool LoadPngImage(const char* path, uint32_t colorKey, PngImage* image, int32_t maxTextureSide) {
    memset(image, 0, sizeof *image);
    FILE* file = PlatformOpenRegularFile(path);
    if (!file) {
        image->openError = errno;
        return false;
    }
    bool decoded = DecodePngImage(file, colorKey, image, maxTextureSide);
    fclose(file);
    return decoded;
}

void FreePngImage(PngImage* image) {
    free(image->pixels);
    image->pixels = nullptr;
}
