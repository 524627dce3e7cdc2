// Composes 640 × 480 pictures from the sprite sheet the way the game lays
// its screens out (title, a stage-0 field with its status panel, the stage-3
// corridor, a conversation, the pause window, the result tally, an ending),
// so a person can judge the stand-in sheet without running the game.
//
// usage: sheet_preview SHEET.png OUT_DIR
#include <math.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "platform/png_image.h"

// Filled once by main before the first scene; Blit indexes its pixels directly, so a scene drawn
// before loading or after FreePngImage has nothing valid to read.
static PngImage g_sheet;
// Row-major picture with 0xAARRGGBB pixels, shared by the scenes. Each scene overwrites the last
// one, so Save has to run before the next scene is drawn.
static uint32_t g_screen[640 * 480];

static void Clear(uint32_t argb) {
    for (uint32_t& p : g_screen) p = argb;
}

// Draws the sheet rectangle (sx, sy, w, h) at (dx, dy), scaled by `scale` about its top-left
// corner and turned by `turn` about its centre, with an alpha 0..255.
static void Blit(int sx, int sy, int w, int h, double dx, double dy, int alpha = 255, double scale = 1, double turn = 0) {
    // The centre is where the scaled picture's middle lands, so scaling grows it right and down
    // from (dx, dy). A 160-pixel square at (0, 0) with scale 3 has its centre at (240, 240) and
    // covers 0 to 480.
    double cx = dx + w * scale / 2, cy = dy + h * scale / 2;
    // The full longer side is taken as the half-width of the search box. A rectangle's half
    // diagonal is at most about 0.71 of that side, so no turn can push a corner outside it.
    double reach = (w > h ? w : h) * scale;
    int x0 = (int)floor(cx - reach), x1 = (int)ceil(cx + reach), y0 = (int)floor(cy - reach), y1 = (int)ceil(cy + reach);
    double c = cos(turn), s = sin(turn);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (x < 0 || y < 0 || x >= 640 || y >= 480) continue;
            double px = x + 0.5 - cx, py = y + 0.5 - cy;
            // Works backwards from the screen: undoes the turn, then the scale, to find the sheet
            // pixel under this pixel's centre. That leaves no holes when enlarging. With y
            // pointing down, a positive turn is clockwise.
            double u = (c * px + s * py) / scale + w / 2.0, v = (-s * px + c * py) / scale + h / 2.0;
            // Tested before the casts to int, because a cast rounds -0.5 to 0 and would smear the
            // first row and column outwards.
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            uint32_t t = g_sheet.pixels[(sy + (int)v) * g_sheet.textureWidth + sx + (int)u];
            // Sheet alpha and the caller's alpha multiply: an opaque sheet pixel drawn with 128
            // gives 255 * 128 / 255 = 128.
            int a = (int)((t >> 24) * alpha / 255);
            if (!a) continue;
            uint32_t& d = g_screen[y * 640 + x];
            uint32_t out = 0xFF000000u;
            // Blends the three colour bytes over what is already there; the result stays opaque.
            // With a = 128, 200 over 100 gives (25600 + 12700) / 255 = 150.
            for (int sh = 0; sh < 24; sh += 8) {
                int sc = (t >> sh) & 255, dc = (d >> sh) & 255;
                out |= (uint32_t)((sc * a + dc * (255 - a)) / 255) << sh;
            }
            d = out;
        }
}

// Twelve rows of 40 fill the height of 480. Sixteen columns fill all 640 pixels, while twelve stop
// at 480, where the panel begins.
static void Backdrop(int columns, int alpha) {
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < columns; ++c) Blit(0, 376, 40, 40, 40 * c, 40 * r, alpha);
}

static void Digits(int sheetRow, int value, int x0, int y) {  // eight cells, ten times the value
    for (int i = 0; i < 8; ++i) {
        // Cells run from right to left and cell 0 is a fixed zero, so 123450 shows as 01234500.
        // The last cell takes no remainder, so value must stay below 10,000,000 or the digit index
        // passes 9.
        int d = i == 0 ? 0 : i == 7 ? value / 1000000 : (value / (int)pow(10, i - 1)) % 10;
        Blit(656 + 16 * d, sheetRow, 16, 16, x0 - 16 * i, y);
    }
}

static void Panel(int character, int stage, int score, int lives, double energy, bool boss) {
    // Character 3 borrows the panel art and standing picture of character 0, but the life icons
    // below still use the real character number.
    int p = character == 3 ? 0 : character;
    Blit(864 + 160 * p, 0, 160, 480, 480, 0);
    Blit(528, 96, 104, 24, 496, 16);
    Blit(632 + 24 * stage, 96, 24, 24, 600, 16);
    Digits(120, 1234567, 608, 72);
    Digits(136, score, 608, 120);
    Blit(528, 120, 128, 16, 496, 56);
    Blit(528, 136, 128, 16, 496, 104);
    Blit(528, 152, 128, 16, 496, 152);
    for (int i = 0; i < 8; ++i) Blit(784, 152, 16, 16, 496 + 16 * i, 168);
    // Centres the icons on x = 560, the middle of the eight 16-pixel cells. Three lives start at
    // 536 and end at 584.
    for (int i = 0; i < lives; ++i) Blit(656 + 16 * character, 152, 16, 16, 560 - 8 * lives + 16 * i, 168);
    Blit(528, 168, 128, 16, 496, 200);
    for (int i = 0; i < 8; ++i) Blit(784, 152, 16, 16, 496 + 16 * i, 216);
    // Cuts the bar's width instead of scaling it, at 16 pixels per unit: 5.5 gives 88 pixels, or
    // five and a half cells.
    Blit(656, 168, (int)(energy * 16), 16, 496, 216);
    Blit(1024 + 104 * p, 480, 104, 224, 496, 256);
    // Comes after the standing picture because the boss rows lie over its top part.
    if (boss) {
        Blit(528, 184, 128, 16, 496, 264);
        for (int i = 0; i < 8; ++i) Blit(824, 152, 16, 16, 496 + 16 * i, 280);
        Blit(656, 184, 90, 16, 496, 280);
    }
}

// Enlarges a 160-pixel square three times to 480 × 480, leaving the right 160 columns for Panel.
static void Field(int viewX, int viewY) { Blit(viewX, viewY, 160, 160, 0, 0, 255, 3); }

static bool Save(const std::string& dir, const char* name) {
    png_image image;
    // The simplified libpng API expects a zeroed structure with its version set before use.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 640;
    image.height = 480;
    // On a little-endian machine a 0xAARRGGBB word lies in memory as B, G, R, A, so the screen can
    // be written without conversion.
    image.format = PNG_FORMAT_BGRA;
    std::string path = dir + "/" + name;
    if (!png_image_write_to_file(&image, path.c_str(), 0, g_screen, 0, nullptr)) {
        fprintf(stderr, "sheet_preview: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

static void Title() {
    Clear(0xFF0000FF);
    Backdrop(16, 255);
    Blit(0, 1152, 136, 104, 480, 24);
    Blit(136, 1152, 136, 104, 16, 128);
    Blit(0, 968, 192, 184, 224, 256);
    Blit(272, 1152, 24, 24, 200, 264 + 36 * 1);
    Blit(0, 736, 328, 128, 80, 8);
    Blit(0, 864, 408, 104, 144, 112);
    Blit(0, 1288, 224, 32, 400, 396);
    const int keys[7] = {203, 205, 200, 208, 44, 45, 1};
    for (int i = 0; i < 7; ++i) {
        // Picks the glyph's column; the next line picks its row. Key 44 gives x = 464 in the row
        // at 1256, while key 1 matches no case and gives 560 in the row at 1288.
        int k = keys[i], x = k == 203 ? 496 : k == 205 ? 512 : k == 200 ? 528 : k == 208 ? 544 : k < 51 && k >= 44 ? 464 + 16 * (k - 44) : 560;
        Blit(x, k >= 200 || k < 2 ? 1288 : 1256, 16, 32, 404 + 32 * i, 424);
    }
}

static void CharacterSelect() {
    Clear(0xFF0000FF);
    Backdrop(16, 255);
    Blit(0, 1152, 136, 104, 480, 24);
    Blit(136, 1152, 136, 104, 16, 128);
    Blit(192, 968, 96, 128, 256, 276);
    // The factor 2 appears in both the source and the target, so the chosen entry's picture and
    // its line move together. The next line places the pointer by the same step.
    Blit(272 + 32 * 2, 1176, 32, 32, 368, 276 + 32 * 2);
    Blit(272, 1152, 24, 24, 220, 284 + 32 * 2);
    Blit(192, 1096, 64, 16, 150, 286);
    Blit(192, 1096, 64, 16, 150, 286 + 32);
    Blit(0, 736, 328, 128, 80, 8);
    Blit(0, 864, 408, 104, 144, 112);
    for (int s = 0; s < 6; ++s) Blit(296, 968 + 28 * s, 88, 28, 440, 262 + 28 * s, s < 3 ? 255 : 127);
    Blit(528, 120, 128, 16, 16, 404);
    Digits(120, 45678, 128, 420);
}

static void Stage0() {
    // Dialogue and Pause call this scene first and draw over it, so changes here show in three
    // pictures.
    Clear(0xFF0000FF);
    Field(1888, 1500);
    Blit(1256, 728, 144, 672, 336, -200, 100);  // hazard zone, half pulse
    int row = 0;
    for (int k = 0; k < 8; ++k) Blit(144 + 32 * k, row + (k % 3) * 32, 32, 32, 40 + 52 * k, 60 + (k % 2) * 40);
    Blit(144, 160, 32, 32, 100, 200, 255, 1, 0.7);  // ring and its ricochet
    Blit(144, 96, 32, 32, 100, 200);
    Blit(336, 128, 32, 32, 300, 210, 128);          // a phantom
    Blit(144, 128, 32, 32, 380, 160, 192);          // a turret
    Blit(176, 160, 32, 32, 200, 150, 255, 2);       // a splitter at 2x
    for (int i = 0; i < 8; ++i) Blit(208, 160, 16, 16, 180 + 30 * cos(i * 0.785), 280 + 30 * sin(i * 0.785));
    Blit(240, 160, 24, 24, 300, 300, 128);
    Blit(0, 0, 32, 40, 224, 380);
    for (int i = 0; i < 3; ++i) Blit(0, 240, 24, 24, 228, 300 - 40 * i);
    Blit(0, 264, 24, 24, 200, 360, 128, 1, -0.785);
    Blit(400, 96, 24, 24, 456, 240);
    Blit(528, 0, 240, 48, 80, 120, 230);
    Blit(528, 48, 48, 48, 328, 120, 230);
    Panel(0, 0, 123450, 3, 5.5, false);
}

static void Stage3() {
    Clear(0xFF0000FF);
    Field(1200, 1728);
    // Multiplying by 97 and wrapping at 460 scatters the specks while keeping the picture
    // identical on each run: i = 5 gives 485 % 460 = 25. Scales cycle from 0.4 to 1.0.
    for (int i = 0; i < 20; ++i) Blit(40, 392, 16, 16, 20 + 23 * i, (i * 97) % 460, 150, 0.4 + (i % 5) * 0.15);
    Blit(352, 200, 40, 56, 340, 180, 255, 4);  // the boss grown to 4x
    Blit(136, 296, 80, 80, 300, 140, 80, 1.6);
    Blit(160, 392, 32, 32, 300, 40, 255, 4);
    Blit(192, 392, 32, 32, 80, 60, 255, 3);
    Blit(176, 96, 32, 32, 200, 8);
    Blit(480, 0, 24, 200, 204, 24);
    Blit(64, 80, 40, 32, 120, 224);
    Blit(64, 160, 40, 32, 80, 180);
    for (int i = 0; i < 3; ++i) Blit(48, 240, 24, 24, 180 + 50 * i, 228, 255, 1, 1.57);
    // Drawn after the field objects because the enlarged boss reaches x = 340 + 160 = 500, which
    // is 20 pixels into the panel.
    Panel(2, 3, 2345670, 2, 9.5, true);
}

static void Dialogue() {
    Stage0();
    Blit(328, 736, 480, 128, 0, 352, 175);
    // Portraits lie eight to a row of 1024 pixels, so number 8 wraps to x = 0 in the second row,
    // at y = 608.
    Blit(128 * 8 % 1024, 608, 128, 128, 496, 352, 250);
}

static void Pause() {
    Stage0();
    Backdrop(16, 128);
    Blit(808, 736, 168, 40, 156, 104);
    Blit(808, 776, 104, 32, 164, 192);
    Blit(808, 808, 152, 32, 164, 240);
    Blit(808, 840, 88, 24, 332, 244);
    Blit(896, 840, 72, 24, 340, 272);
    Blit(912, 776, 24, 24, 332, 288);
}

static void Result() {
    Clear(0xFF0000FF);
    Field(1408, 768);
    Panel(1, 5, 4567890, 2, 8, false);
    Backdrop(12, 255);
    Blit(528, 200, 328, 40, 76, 112);
    Blit(528, 240, 160, 24, 86, 222);
    Blit(688, 240, 160, 24, 86, 282);
    int values[2] = {280000, 3000000};
    for (int line = 0; line < 2; ++line)
        for (int i = 0; i < 8; ++i) {
            int v = values[line], d = i == 0 ? 0 : i == 7 ? v / 1000000 : (v / (int)pow(10, i - 1)) % 10;
            // Unlike Digits, a zero in the leading cell is left blank: 280000 shows as 2800000 and
            // 3000000 as 30000000.
            if (i == 7 && d == 0) continue;
            Blit(528 + 16 * d, 264, 16, 24, 382 - 16 * i, line ? 282 : 222);
        }
}

static void Ending() {
    Clear(0xFF0000FF);
    Blit(300, 1568, 214, 160, 0, 0, 255, 3);
    Blit(104, 40, 40, 32, 300, 224);
    Blit(0, 288, 40, 40, 120, 216);
    Blit(352, 160, 56, 40, 580, 424);
    Blit(408, 1176, 192, 32, 580 - 192, 424 - 24);
    Blit(608, 1176, 8, 24, 160, 212);
    Blit(328, 736, 480, 128, 0, 352, 175);
    Blit(384, 480, 128, 128, 496, 352, 250);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: sheet_preview SHEET.png OUT_DIR\n");
        return 2;
    }
    // The scenes use fixed sheet coordinates and Blit does not check them against the sheet, so
    // another size is refused here.
    if (!LoadPngImage(argv[1], 0xFFFFFFFFu, &g_sheet) || g_sheet.textureWidth != 2048 || g_sheet.textureHeight != 2048) {
        fprintf(stderr, "sheet_preview: cannot read a 2048 x 2048 sheet from %s\n", argv[1]);
        return 1;
    }
    std::string dir = argv[2];
    // Saves are joined with &=, which still calls Save after a failure. The remaining pictures are
    // written and the exit code is 1 if one failed.
    bool ok = true;
    Title();
    ok &= Save(dir, "preview_title.png");
    CharacterSelect();
    ok &= Save(dir, "preview_select.png");
    Stage0();
    ok &= Save(dir, "preview_stage0.png");
    Stage3();
    ok &= Save(dir, "preview_stage3.png");
    Dialogue();
    ok &= Save(dir, "preview_dialogue.png");
    Pause();
    ok &= Save(dir, "preview_pause.png");
    Result();
    ok &= Save(dir, "preview_result.png");
    Ending();
    ok &= Save(dir, "preview_ending.png");
    FreePngImage(&g_sheet);
    return ok ? 0 : 1;
}
