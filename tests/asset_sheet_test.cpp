// The stand-in sprite sheet the build writes into game/: every rectangle of
// its manifest holds a picture, the backgrounds are opaque and seamless
// where the view jumps, and every rectangle the game draws from fixed
// numbers lies inside a manifest rectangle.
#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>

#include <vector>

#include "platform/png_image.h"
#include "tools/assets/sheet_manifest.h"

namespace {

const char* const SHEET_PATH = "game/bitmap_chara.png";

// Decodes the sheet once per suite and shares the pixels among the tests, which only read them.
// The load's outcome is kept in loaded_ and judged in SetUp, so a missing file fails the tests
// with a message before any of them reads a pixel.
class AssetSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loaded_ = LoadPngImage(SHEET_PATH, 0xFFFFFFFFu, &sheet_);  // white keyed to transparent, as the game does
    }
    static void TearDownTestSuite() {
        // Only a successful load left an image to give back; clearing the flag keeps it in step
        // with the freed pixels.
        if (loaded_) FreePngImage(&sheet_);
        loaded_ = false;
    }
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the bodies may index the pixels
        // without checking the load or the size again.
        ASSERT_TRUE(loaded_) << "cannot read " << SHEET_PATH << " (run from the build folder)";
        ASSERT_EQ(SHEET_SIZE, sheet_.width);
        ASSERT_EQ(SHEET_SIZE, sheet_.height);
        ASSERT_EQ(SHEET_SIZE, sheet_.textureWidth);  // power-of-two sides: sheet and texture pixels coincide
    }
    // Rows are textureWidth pixels apart, so that is the stride, not the picture's width. Nothing
    // here checks x and y: callers keep them within the sheet.
    static uint32_t At(int x, int y) { return sheet_.pixels[y * sheet_.textureWidth + x]; }
    // The top byte is alpha. Any value above 0 counts as shown, so a half-transparent pixel is
    // shown too.
    static bool Shown(int x, int y) { return (At(x, y) >> 24) != 0; }

    static PngImage sheet_;
    static bool loaded_;
};

PngImage AssetSheetTest::sheet_;
bool AssetSheetTest::loaded_ = false;

// Right and bottom edges are exclusive, so a rectangle that exactly fills the region counts as
// inside: with x 0 and w 32, a region 32 wide still holds it.
bool Inside(int x, int y, int w, int h, const SheetRegion& r) {
    return x >= r.x && y >= r.y && x + w <= r.x + r.w && y + h <= r.y + r.h;
}

// One row must hold the whole rectangle. A rectangle lying across two adjoining rows is refused
// even if the two cover it together; the course test below counts pixels instead because its
// windows may do that.
bool InsideSomeRow(int x, int y, int w, int h) {
    for (int i = 0; i < SHEET_REGION_COUNT; ++i)
        if (Inside(x, y, w, h, SHEET_REGIONS[i])) return true;
    return false;
}

TEST_F(AssetSheetTest, EveryManifestRowLiesInTheSheetAndShowsAPicture) {
    for (int i = 0; i < SHEET_REGION_COUNT; ++i) {
        const SheetRegion& r = SHEET_REGIONS[i];
        SCOPED_TRACE(r.what);
        // Checked before the pixel loops, which would otherwise read outside the image. Being an
        // ASSERT it ends the test at the first bad row, while the picture check below only records
        // its failure and goes on.
        ASSERT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= SHEET_SIZE && r.y + r.h <= SHEET_SIZE);
        int shown = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) shown += Shown(x, y);
        // A picture, not a stray pixel: at least a tenth of the rectangle (thin glyphs included).
        EXPECT_GE(shown * 10, r.w * r.h) << "too little picture in (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h
                                         << ")";
    }
}

TEST_F(AssetSheetTest, ManifestRowsDoNotOverlapExceptSharedOnesInsideTheirHost) {
    for (int i = 0; i < SHEET_REGION_COUNT; ++i) {
        const SheetRegion& a = SHEET_REGIONS[i];
        // A shared row reuses part of another picture, so it has to lie wholly within one row that
        // is not shared itself; lying within another shared row does not count. It then skips the
        // overlap check, which it would fail against its own host.
        if (a.style == STYLE_SHARED) {
            bool hosted = false;
            for (int j = 0; j < SHEET_REGION_COUNT; ++j)
                if (j != i && SHEET_REGIONS[j].style != STYLE_SHARED && Inside(a.x, a.y, a.w, a.h, SHEET_REGIONS[j]))
                    hosted = true;
            EXPECT_TRUE(hosted) << a.what;
            continue;
        }
        // Starting after i compares a pair once and never a row with itself. Shared rows are
        // passed over here as well, since they get their own check when the outer loop reaches
        // them.
        for (int j = i + 1; j < SHEET_REGION_COUNT; ++j) {
            const SheetRegion& b = SHEET_REGIONS[j];
            if (b.style == STYLE_SHARED) continue;
            // The strict comparisons let neighbours touch: a row ending at x 32 and one starting
            // at x 32 do not overlap, because 32 < 32 is false.
            bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
            EXPECT_FALSE(overlap) << a.what << " overlaps " << b.what;
        }
    }
}

TEST_F(AssetSheetTest, OpaquePicturesHaveNoTransparentPixel) {
    // The field background covers the whole play field, the panel art the whole panel: a hole would
    // show the clear colour. Portraits are whole plates too.
    for (int i = 0; i < SHEET_REGION_COUNT; ++i) {
        const SheetRegion& r = SHEET_REGIONS[i];
        // Only these four styles must be solid; rows of other styles may have transparent ground
        // around their figures and are skipped.
        if (r.style != STYLE_BACKGROUND && r.style != STYLE_PANEL_ART && r.style != STYLE_FACE &&
            r.style != STYLE_BACKDROP)
            continue;
        int holes = 0;
        // White is keyed out on loading, so a pure white pixel painted in one of these pictures is
        // a hole as well, not just one saved with zero alpha.
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) holes += !Shown(x, y);
        EXPECT_EQ(0, holes) << r.what;
    }
}

TEST_F(AssetSheetTest, WindowsOnBothSidesOfEachViewJumpShowTheSamePicture) {
    for (int i = 0; i < SHEET_WINDOW_MATCH_COUNT; ++i) {
        // The two windows have the same size and are compared pixel by pixel from their top-left
        // corners. Both must lie within the sheet, as At does not check.
        const SheetWindowMatch& m = SHEET_WINDOW_MATCHES[i];
        SCOPED_TRACE(m.why);
        int differ = 0;
        // Whole 32-bit pixels are compared, alpha included, and no tolerance is given: a
        // difference of one step in one channel would already show as a flicker when the view
        // jumps.
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x) differ += At(m.fromX + x, m.fromY + y) != At(m.toX + x, m.toY + y);
        EXPECT_EQ(0, differ);
    }
}

TEST_F(AssetSheetTest, CopiedWindowsJoinTheirSurroundingsWithoutASeam) {
    // A copy pasted among different ground would show an edge as the view slides off it: compare
    // the columns (or rows) on both sides of each copy's edge with the difference between neighbouring
    // columns inside the picture.
    struct Edge {
        // The top pixel just right of the edge, and how many pixels the check follows it downward.
        int x, y, length;
        bool vertical;  // an edge between columns x − 1 and x
        const char* what;
    };
    // The x values follow from the 160-pixel view window and the fork's corners in COURSES. The
    // fork window starts at 928 and ends at 1088; the left branch ends with its corner at 608, so
    // its window's right edge is 608 + 160 = 768; the right branch's last window begins at 1248.
    // The second strip uses the same four columns. If a corner moves there, its edge moves here.
    const Edge EDGES[] = {
        {160, 1728, 160, true, "stage-3 corridor start, right edge of the copied end"},
        {1400, 1728, 160, true, "stage-3 first repeated lap"},
        {768, 1568, 160, true, "stage-2 fork strip, left branch end"},
        {928, 1568, 160, true, "stage-2 fork strip, fork window"},
        {1088, 1568, 160, true, "stage-2 fork strip, fork window right"},
        {1248, 1568, 160, true, "stage-2 fork strip, right branch end"},
        {768, 1408, 160, true, "stage-2 second strip, left start"},
        {928, 1408, 160, true, "stage-2 second strip, end window"},
        {1088, 1408, 160, true, "stage-2 second strip, end window right"},
        {1248, 1408, 160, true, "stage-2 second strip, right start"},
    };
    for (const Edge& e : EDGES) {
        SCOPED_TRACE(e.what);
        // Adds up the differences of the three colour bytes, at shifts 0, 8 and 16, and ignores
        // alpha. Bytes differing by 10, 0 and 5 give 15; black against white gives 765.
        auto Distance = [](uint32_t a, uint32_t b) {
            int d = 0;
            for (int s = 0; s < 24; s += 8) d += abs((int)((a >> s) & 255) - (int)((b >> s) & 255));
            return d;
        };
        long across = 0, inside = 0;
        for (int k = 0; k < e.length; ++k) {
            // The first pair straddles the edge (x − 1 and x); the second lies wholly to the right
            // of it (x + 1 and x + 2) and measures how much neighbouring columns differ there
            // anyway.
            across += Distance(At(e.x - 1, e.y + k), At(e.x, e.y + k));
            inside += Distance(At(e.x + 1, e.y + k), At(e.x + 2, e.y + k));
        }
        // The limit grows with the ground's own roughness, so busy ground may differ more at the
        // edge. The fixed part, 40 per pixel pair, keeps flat ground from failing on slight
        // shading. With length 160 and an inside sum of 3000, the sum across may reach 6000 + 6400
        // = 12400.
        EXPECT_LE(across, inside * 2 + 40 * e.length) << "seam " << across << " against " << inside;
    }
}

// Each leg of a course: the view's corner moves from (fromX, fromY) to (toX, toY); the window of
// w × h sheet pixels at every corner on the way must lie inside the stage's rows of the manifest.
struct CourseLeg {
    int fromX, fromY, toX, toY, w, h;
    const char* what;
};

// The first corner of stages 0 to 5 repeats STAGE_STARTS in stage/stage_setup.cpp, so a changed
// start there must be changed here too. Consecutive legs need not join: stage 2's first climb ends
// at (1728, 1248) and the fork begins at (928, 1568), and the jump between them is not walked.
const CourseLeg COURSES[] = {
    {1888, 1888, 1888, 0, 160, 160, "stage 0 climb"},
    {0, 1888, 1568, 1888, 160, 160, "stage 1 run right"},
    {1728, 1888, 1728, 1248, 160, 160, "stage 2 first climb"},
    {928, 1568, 608, 1568, 160, 160, "stage 2 fork, left branch"},
    {928, 1568, 1248, 1568, 160, 160, "stage 2 fork, right branch"},
    {1728, 1088, 1728, 448, 160, 160, "stage 2 second climb"},
    {608, 1408, 928, 1408, 160, 160, "stage 2 turn right"},
    {1248, 1408, 928, 1408, 160, 160, "stage 2 turn left"},
    {1728, 288, 1728, 0, 160, 160, "stage 2 last climb"},
    {0, 1728, 1568, 1728, 160, 160, "stage 3 corridor, laps included"},
    {0, 1728, 0, 1408, 160, 160, "stage 3 final climb"},
    {1568, 1568, 1568, 0, 160, 160, "stage 4 climb"},
    {1408, 1568, 1408, 768, 160, 160, "stage 5 climb"},
    {394, 1568, 160, 1568, 214, 160, "ending pan"},
};

TEST(AssetSheetLayout, EveryViewWindowOfEveryCourseLiesInsideTheBackgroundRows) {
    // Counts of background pixels above and left of each point, so a window's coverage is four reads
    // (a window may span two rows, as the stage-3 climb out of the corridor does).
    const int N = SHEET_SIZE + 1;
    // The table has one row and one column more than the sheet, left at 0, so windows touching the
    // top or left border need no special case.
    std::vector<int> covered((size_t)N * N, 0);
    // A pixel is marked, not counted, so one lying in two background rows would still add just 1
    // and could not hide a gap elsewhere in a window.
    std::vector<unsigned char> mask((size_t)SHEET_SIZE * SHEET_SIZE, 0);
    for (int i = 0; i < SHEET_REGION_COUNT; ++i) {
        const SheetRegion& r = SHEET_REGIONS[i];
        if (r.style != STYLE_BACKGROUND) continue;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) mask[(size_t)y * SHEET_SIZE + x] = 1;
    }
    // The total at a point is its own pixel plus the totals above and to the left, less the part
    // above-left that both contain. Going down and rightward makes sure those three are ready when
    // they are read.
    for (int y = 0; y < SHEET_SIZE; ++y)
        for (int x = 0; x < SHEET_SIZE; ++x)
            covered[(size_t)(y + 1) * N + x + 1] = mask[(size_t)y * SHEET_SIZE + x] + covered[(size_t)y * N + x + 1] +
                                                    covered[(size_t)(y + 1) * N + x] - covered[(size_t)y * N + x];
    // Takes the total at the window's bottom-right corner, subtracts what lies above and what lies
    // to the left, and adds back the above-left block subtracted twice. The window must lie in the
    // sheet, or the reads leave the table.
    auto Count = [&](int x, int y, int w, int h) {
        return covered[(size_t)(y + h) * N + x + w] - covered[(size_t)y * N + x + w] - covered[(size_t)(y + h) * N + x] +
               covered[(size_t)y * N + x];
    };
    for (const CourseLeg& leg : COURSES) {
        SCOPED_TRACE(leg.what);
        // The legs in COURSES move along one axis only, which makes this sum the exact number of
        // one-pixel steps. On a diagonal leg both coordinates would advance by s and run past the
        // end corner, so such a path has to be split into straight legs.
        int steps = abs(leg.toX - leg.fromX) + abs(leg.toY - leg.fromY);
        // Both end corners are included: the left fork branch runs from x 928 to 608, 320 steps,
        // and tests 321 windows.
        for (int s = 0; s <= steps; ++s) {
            int x = leg.fromX + (leg.toX > leg.fromX ? s : leg.toX < leg.fromX ? -s : 0);
            int y = leg.fromY + (leg.toY > leg.fromY ? s : leg.toY < leg.fromY ? -s : 0);
            // Has to come before Count, which does no range check of its own.
            ASSERT_TRUE(x >= 0 && y >= 0 && x + leg.w <= SHEET_SIZE && y + leg.h <= SHEET_SIZE);
            // The count equals the area only when no pixel of the window lacks background: 160 ×
            // 160 needs all 25600. An ASSERT stops at the first gap instead of reporting it again
            // for the windows that follow.
            ASSERT_EQ(leg.w * leg.h, Count(x, y, leg.w, leg.h)) << "window at (" << x << ", " << y << ")";
        }
    }
}

// The rectangles the game draws with fixed numbers, as the drawing and behaviour rules give them
// (largest extent where a size varies), `count` of them `dx`, `dy` apart.
struct DrawnRect {
    int x, y, w, h, count, dx, dy;
    const char* what;
};

// These numbers repeat, as literals, those the game code draws with: the 40-pixel character rows,
// sideways sprites at x 64 and 104, shots at y 240 and the orb at y 264 also stand in
// stage/stage_setup.cpp and stage/story_script.cpp. Nothing ties the two together, so a rectangle
// changed in the game must be changed here as well, or the test goes on checking the old place.
const DrawnRect GAME_RECTS[] = {
    // Characters, partners, shots, orb.
    {0, 0, 32, 40, 6, 0, 40, "upright sprites (characters 0..3, partners at 160 and 200)"},
    {64, 0, 40, 32, 6, 0, 40, "sideways sprites facing right"},
    {104, 0, 40, 32, 6, 0, 40, "sideways sprites facing left"},
    {0, 240, 24, 24, 6, 24, 0, "shots: 24 × character, partners 96 and 120"},
    {0, 264, 24, 24, 4, 24, 0, "orb: 24 × character"},
    {40, 392, 16, 16, 1, 0, 0, "stage-3 particle"},
    // Play field decorations and markers.
    {0, 376, 40, 40, 1, 0, 0, "backdrop cell"},
    {144, 160, 32, 32, 1, 0, 0, "ring at the ringed enemies' 32 × 32"},
    {136, 296, 80, 80, 1, 0, 0, "shield aura"},
    {208, 176, 32, 8, 1, 0, 0, "minion marker"},
    {400, 96, 24, 24, 1, 0, 0, "chaser off-field marker"},
    {528, 0, 240, 48, 1, 0, 0, "banner title strip, whole"},
    {528, 48, 48, 48, 6, 48, 0, "banner stage numbers"},
    // Object images with their frame offsets.
    {144, 0, 32, 32, 8, 32, 0, "small enemies 0..7 level (and large enemies 90..94)"},
    {144, 32, 32, 32, 8, 32, 0, "small enemies banking left (srcY + 32)"},
    {144, 64, 32, 32, 8, 32, 0, "small enemies banking right (srcY + 64)"},
    {144, 96, 32, 32, 8, 32, 0, "ringed enemies 10..17 and beam caster 75"},
    {336, 128, 32, 32, 4, 32, 0, "phantoms with the + 32 and + 64 columns"},
    {144, 128, 32, 32, 6, 32, 0, "turrets 95..97 with their + 32 blink columns"},
    {176, 160, 32, 32, 1, 0, 0, "faller, splitter, halves, stage-3 splitter"},
    {432, 0, 32, 32, 1, 0, 0, "bomber and minion"},
    {240, 160, 24, 24, 1, 0, 0, "bomb and large aimed bullet"},
    {208, 160, 16, 16, 1, 0, 0, "common bullets"},
    {480, 0, 24, 480, 1, 0, 0, "downward beam at full length"},
    {0, 432, 480, 24, 1, 0, 0, "sideways beam at full length"},
    {280, 160, 40, 40, 1, 0, 0, "stage-0 mid-boss"},
    {320, 160, 32, 40, 1, 0, 0, "recurring mid-boss facing"},
    {352, 160, 56, 40, 2, 56, 0, "recurring mid-boss dashing left and right"},
    {144, 200, 40, 48, 1, 0, 0, "stage-0 boss"},
    {184, 200, 40, 48, 1, 0, 0, "stage-0 boss firing"},
    {408, 864, 480, 224, 1, 0, 0, "stage-0 overlay"},
    {432, 96, 32, 32, 1, 0, 0, "satellite"},
    {408, 1088, 112, 56, 1, 0, 0, "armour piece"},
    {520, 1088, 112, 56, 1, 0, 0, "armour piece broken"},
    {216, 296, 64, 64, 1, 0, 0, "stage-0 boss shot"},
    {224, 200, 40, 48, 1, 0, 0, "stage-1 boss open, double"},
    {264, 200, 40, 48, 1, 0, 0, "stage-1 boss shielded"},
    {280, 296, 64, 64, 1, 0, 0, "stage-1 ball"},
    {144, 248, 40, 48, 1, 0, 0, "stage-2 boss"},
    {216, 360, 32, 32, 4, 32, 0, "stage-2 boss shots 69..72"},
    {312, 200, 40, 56, 3, 40, 0, "stage-3 boss at 312, 352 (+ 40 at its return) and 392"},
    {160, 392, 32, 32, 1, 0, 0, "stage-3 block"},
    {192, 392, 32, 32, 1, 0, 0, "stage-3 burst"},
    {224, 248, 48, 48, 1, 0, 0, "sphere caster"},
    {408, 296, 64, 64, 1, 0, 0, "stage-4 sphere"},
    {344, 296, 64, 64, 1, 0, 0, "stage-4 boss"},
    {272, 248, 40, 48, 1, 0, 0, "last boss"},
    {896, 872, 48, 208, 1, 0, 0, "pillar at its full height"},
    {344, 360, 32, 32, 4, 32, 0, "debris 344 + 32 × image"},
    {344, 392, 32, 32, 4, 32, 0, "ring shots 344, 376, 408, 440"},
    {252, 392, 16, 24, 4, 24, 0, "orbiters 252, 276, 300, 324"},
    {1256, 728, 144, 672, 1, 0, 0, "stage-0 hazard zone"},
    {8, 1352, 744, 48, 1, 0, 0, "stage-1 hazard zone"},
    {1008, 1244, 240, 156, 1, 0, 0, "stage-4 hazard zone, params 0 and 1"},
    {1032, 1128, 216, 108, 1, 0, 0, "stage-4 hazard zone, params 2 and 4"},
    {1152, 1012, 96, 108, 1, 0, 0, "stage-4 hazard zone, params 3 and 5"},
    // Status panel.
    {864, 0, 160, 480, 3, 160, 0, "panel art"},
    {528, 96, 104, 24, 1, 0, 0, "stage label"},
    {632, 96, 24, 24, 6, 24, 0, "stage numbers"},
    {528, 120, 128, 16, 1, 0, 0, "high-score label"},
    {656, 120, 16, 16, 10, 16, 0, "high-score digits"},
    {528, 136, 128, 16, 1, 0, 0, "score label"},
    {656, 136, 16, 16, 13, 16, 0, "score digits, the leftmost cell up to 12"},
    {528, 152, 128, 16, 1, 0, 0, "lives label"},
    {784, 152, 16, 16, 1, 0, 0, "empty slot"},
    {656, 152, 16, 16, 4, 16, 0, "life icons"},
    {528, 168, 128, 16, 1, 0, 0, "energy label"},
    {656, 168, 128, 16, 1, 0, 0, "energy strip, whole"},
    {1024, 480, 104, 224, 3, 104, 0, "panel portraits"},
    {528, 184, 128, 16, 1, 0, 0, "boss label"},
    {824, 152, 16, 16, 1, 0, 0, "boss empty slot"},
    {656, 184, 182, 16, 1, 0, 0, "boss fill of the stage-4 boss raised to 100 against 70"},
    // Result, pause, dialogue.
    {528, 200, 328, 40, 1, 0, 0, "result title"},
    {528, 240, 160, 24, 1, 0, 0, "clear-bonus label"},
    {688, 240, 160, 24, 1, 0, 0, "all-clear label"},
    {528, 264, 16, 24, 10, 16, 0, "bonus digits"},
    {808, 736, 168, 40, 1, 0, 0, "pause title"},
    {808, 776, 104, 32, 1, 0, 0, "resume item"},
    {808, 808, 152, 32, 1, 0, 0, "return-to-title item"},
    {808, 840, 88, 24, 1, 0, 0, "confirmation question"},
    {896, 840, 72, 24, 1, 0, 0, "yes and no"},
    {912, 776, 24, 24, 1, 0, 0, "pause cursor"},
    {0, 480, 128, 128, 8, 128, 0, "portraits 0..7"},
    {0, 608, 128, 128, 8, 128, 0, "portraits 8..15"},
    {328, 736, 480, 128, 1, 0, 0, "dialogue window"},
    // Title.
    {0, 1152, 136, 104, 2, 136, 0, "title art"},
    {0, 968, 192, 184, 1, 0, 0, "main menu"},
    {192, 968, 96, 128, 1, 0, 0, "character list with the fourth unlocked"},
    {272, 1176, 32, 32, 4, 32, 0, "character pictures"},
    {192, 1096, 64, 16, 1, 0, 0, "cleared mark"},
    {296, 968, 88, 28, 6, 0, 28, "stage rows"},
    {272, 1152, 24, 24, 1, 0, 0, "title cursor"},
    {0, 736, 328, 128, 1, 0, 0, "logo"},
    {0, 864, 408, 104, 1, 0, 0, "subtitle"},
    {0, 1288, 224, 32, 1, 0, 0, "key configuration panel"},
    {128, 1288, 96, 32, 1, 0, 0, "pad configuration panel"},
    {0, 1256, 16, 32, 10, 16, 0, "glyphs of the digit keys 1..0 (codes 2..11), also pad buttons"},
    {160, 1256, 16, 32, 10, 16, 0, "glyphs Q..P (codes 16..25)"},
    {320, 1256, 16, 32, 9, 16, 0, "glyphs A..L (codes 30..38)"},
    {464, 1256, 16, 32, 7, 16, 0, "glyphs Z..M (codes 44..50)"},
    {496, 1288, 16, 32, 5, 16, 0, "arrow glyphs and the glyph of any other key"},
    // Endings.
    {64, 120, 40, 32, 1, 0, 0, "character 3 walking on (character 0's ending)"},
    {0, 288, 40, 40, 1, 0, 0, "figure walking in (character 1's ending)"},
    {184, 200, 40, 48, 1, 0, 0, "figure rising (character 2's ending)"},
    {408, 1176, 192, 32, 1, 0, 0, "ending balloon"},
    {608, 1176, 8, 24, 1, 0, 0, "ending exclamation"},
};

TEST(AssetSheetLayout, EveryRectangleTheGameDrawsLiesInsideAManifestRow) {
    for (const DrawnRect& d : GAME_RECTS)
        for (int k = 0; k < d.count; ++k) {
            // Repeats are laid out from the first rectangle: the upright sprites, 6 of them 40
            // apart, are checked at y 0, 40 and so on to 200.
            int x = d.x + k * d.dx, y = d.y + k * d.dy;
            // An EXPECT, so one run lists all rectangles that fall outside the manifest. Adjoining
            // rows do not help each other here: a repeat must fit within a single one.
            EXPECT_TRUE(InsideSomeRow(x, y, d.w, d.h))
                << d.what << ": (" << x << ", " << y << ", " << d.w << ", " << d.h << ")";
        }
}

TEST(AssetSheetLayout, EveryAcceptedKeyAndPadButtonHasAGlyphCell) {
    // The glyph rule by key code, for the keys the configuration accepts.
    const int KEYS[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 16, 17, 18, 19, 20,  21,  22,  23,  24,  25,
                        30, 31, 32, 33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50, 203, 205, 200, 208};
    // Works out each key's cell and asks only that the manifest covers it; whether the right glyph
    // is painted there is not checked.
    for (int k : KEYS) {
        int x, y = 1256;
        // Four groups of codes share the strip at y 1256, 16 pixels a cell: 2 to 11 take x 0 to
        // 144, 16 to 25 take 160 to 304, 30 to 38 take 320 to 448, and 44 to 50 take 464 to 560.
        // The chain tests upper limits only, so it relies on KEYS leaving out the codes between
        // groups: code 12 would come out at x 96, on a digit's cell.
        if (k < 12) x = 16 * (k - 2);
        else if (k < 26) x = 160 + 16 * (k - 16);
        else if (k < 39) x = 320 + 16 * (k - 30);
        else if (k < 51) x = 464 + 16 * (k - 44);
        else {
            y = 1288;
            // Codes 203, 205 and 200 are matched by value and whatever remains takes x 544. In
            // KEYS that is only 208; another code above 50 added there would be checked against
            // 208's cell.
            x = k == 203 ? 496 : k == 205 ? 512 : k == 200 ? 528 : 544;
        }
        EXPECT_TRUE(InsideSomeRow(x, y, 16, 32)) << "key code " << k;
    }
    // Pad buttons borrow the digit cells, with button 0 last as on the keyboard's digit row:
    // button 1 is at x 0, button 9 at 128 and button 0 at 144, the cell of key code 11.
    for (int b = 0; b <= 9; ++b) EXPECT_TRUE(InsideSomeRow(b == 0 ? 144 : 16 * b - 16, 1256, 16, 32)) << "button " << b;
}

}  // namespace
