// The sheet loader: a sheet too large for any texture is refused from its
// header, before its pixels cost memory; damaged files, and files that are
// not regular files, are refused cleanly.
#include <errno.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/png_image.h"
#include "tests/common/flat_png.h"
#include "tests/common/test_folder.h"

namespace {

const uint32_t COLOR_KEY = 0xFFFFFFFFu;
const uint32_t OPAQUE_BLACK = 0xFF000000u;

class PngImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeTestFolder("png");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        for (const std::string& file : files_) unlink(file.c_str());
        rmdir(folder_.c_str());
    }
    std::string Flat(uint32_t width, uint32_t height) {
        std::string path = Path(std::to_string(width) + "x" + std::to_string(height) + ".png");
        EXPECT_TRUE(WriteFlatPng(path.c_str(), width, height)) << path;
        return path;
    }
    std::string Path(const std::string& name) {
        files_.push_back(folder_ + "/" + name);
        return files_.back();
    }

    std::string folder_;
    std::vector<std::string> files_;
};

long PeakResidentKb() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct SizeCase {
    const char* name;
    uint32_t width, height;
    int32_t rendererLimit;  // 0: the renderer states none
    bool loads;
    int32_t textureWidth, textureHeight;
};

const SizeCase SIZE_CASES[] = {
    {"modest, rounded up", 100, 60, 0, true, 128, 64},
    {"wide at the limit", 16384, 8, 0, true, 16384, 8},
    {"tall at the limit", 8, 16384, 0, true, 8, 16384},
    {"one over, wide", 16385, 8, 0, false, 0, 0},
    {"one over, tall", 8, 16385, 0, false, 0, 0},
    // Without the limit this would be a 32768 x 32768 texture, 4 GiB.
    {"one over on both sides", 16385, 16385, 0, false, 0, 0},
    {"at a renderer's smaller limit", 2048, 8, 2048, true, 2048, 8},
    {"over a renderer's smaller limit", 2049, 8, 2048, false, 0, 0},
    {"rounded up past a renderer's limit", 3000, 8, 3000, false, 0, 0},
    {"a renderer taking more still gets the limit", 16385, 8, 32768, false, 0, 0},
};

TEST_F(PngImageTest, TexturesNeverExceedTheRendererOrTheLimit) {
    for (const SizeCase& c : SIZE_CASES) {
        SCOPED_TRACE(c.name);
        std::string path = Flat(c.width, c.height);
        long peakBefore = PeakResidentKb();
        PngImage image;
        bool loaded = LoadPngImage(path.c_str(), COLOR_KEY, &image, c.rendererLimit);
        EXPECT_EQ(loaded, c.loads);
        if (!c.loads) {
            EXPECT_EQ(image.pixels, nullptr);
            // Refused from the header: no pixel memory was ever touched.
            EXPECT_LT(PeakResidentKb() - peakBefore, 64 * 1024);
        } else if (loaded) {
            EXPECT_EQ(image.width, (int32_t)c.width);
            EXPECT_EQ(image.height, (int32_t)c.height);
            EXPECT_EQ(image.textureWidth, c.textureWidth);
            EXPECT_EQ(image.textureHeight, c.textureHeight);
            size_t last = (size_t)image.textureWidth * image.textureHeight - 1;
            EXPECT_EQ(image.pixels[0], OPAQUE_BLACK);
            EXPECT_EQ(image.pixels[last], OPAQUE_BLACK);
        }
        FreePngImage(&image);
    }
}

void PutBigEndian(std::vector<unsigned char>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = (unsigned char)(value >> (24 - 8 * i));
}

TEST_F(PngImageTest, DamagedFilesAreRefused) {
    std::string good = Flat(1024, 1024);
    PngImage image;
    ASSERT_TRUE(LoadPngImage(good.c_str(), COLOR_KEY, &image));
    FreePngImage(&image);
    std::vector<unsigned char> bytes;
    FILE* file = fopen(good.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    for (int c; (c = fgetc(file)) != EOF;) bytes.push_back((unsigned char)c);
    fclose(file);

    // The header chunk follows the 8-byte signature: length, "IHDR", width
    // at 16, height at 20, and its CRC over type and data at 29.
    const size_t WIDTH_AT = 16;
    const size_t HEIGHT_AT = 20;
    const size_t CRC_AT = 29;
    auto withSide = [&](size_t at) {
        std::vector<unsigned char> patched = bytes;
        PutBigEndian(patched, at, 0);
        PutBigEndian(patched, CRC_AT, (uint32_t)crc32(0, &patched[12], 17));
        return patched;
    };
    struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"width 0", withSide(WIDTH_AT)},
        {"height 0", withSide(HEIGHT_AT)},
        {"cut off in its image data", std::vector<unsigned char>(bytes.begin(),
                                                                 bytes.begin() + bytes.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Path(std::string("damaged_") + std::to_string(&c - cases) + ".png");
        file = fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        fclose(file);
        EXPECT_FALSE(LoadPngImage(path.c_str(), COLOR_KEY, &image));
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_EQ(image.openError, 0);  // it opened; it is what it holds that fails
    }
}

// A sheet that does not open says why; a pipe in its place is refused at
// once instead of being waited on.
TEST_F(PngImageTest, ASheetThatDoesNotOpenSaysWhyAndAPipeIsNeverWaitedOn) {
    std::string pipe = Path("pipe.png");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::string folder = Path("folder.png");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const struct {
        std::string path;
        int error;
    } cases[] = {{folder_ + "/missing.png", ENOENT},
                 {pipe, FILE_ERROR_NOT_REGULAR},
                 {folder, EISDIR}};
    for (const auto& c : cases) {
        PngImage image;
        alarm(10);  // a wait on the pipe ends the test here
        EXPECT_FALSE(LoadPngImage(c.path.c_str(), COLOR_KEY, &image)) << c.path;
        alarm(0);
        EXPECT_EQ(image.openError, c.error) << c.path;
        EXPECT_EQ(image.pixels, nullptr);
    }
    rmdir(folder.c_str());
}

}  // namespace
