// Pictures of the screens around play: the backdrop tile, the banner, the
// status panel, the result tally, the pause window, the title's logo,
// menus, lists and configuration glyphs, the dialogue window and the
// endings' small pictures. Words come from an installed font.
#include <math.h>
#include <stdio.h>

#include "tools/assets/draw_kit.h"
#include "tools/assets/sheet_painters.h"

// Draws interface pictures into regions of a shared sheet. A painter takes a SheetRegion, offsets
// its shapes from r.x and r.y, and uses r.variant to pick among several pictures where it has
// them. Plate lays down framed boxes, Style packs text settings and GradientText shades larger
// words, while wording and character colours come from shared tables. The transform and the clip
// are state that outlives a call, so painters reset the transform before placing shapes and
// GradientText puts the clip back to the region. Later shapes cover earlier ones, so the order of
// calls runs from back to front.
static const uint32_t INK = 0xFF201820;
static const uint32_t GOLD = 0xFFF0C840;
static const uint32_t PLATE = 0xFF1C2448;
static const uint32_t PLATE_RIM = 0xFF8898D8;

// Draws the rim as a full box and covers it with a fill inset by 1.5, so the order matters. The
// inner radius shrinks by the same 1.5 to keep the rim even round the corners (6 becomes 4.5) and
// stops at 0 for sharp boxes. Painters such as PaintPanelNumber rely on the transform reset made
// here.
static void Plate(double x, double y, double w, double h, double round, uint32_t fill, uint32_t rim) {
    ResetTransform();
    FillRoundBox(x, y, w, h, round, rim);
    FillRoundBox(x + 1.5, y + 1.5, w - 3, h - 3, round > 1.5 ? round - 1.5 : 0, fill);
}

// The defaults give bold text with a one-pixel dark outline. Callers wanting bare glyphs pass 0, 0
// for the outline colour and width, as PaintKeyGlyph does.
static TextStyle Style(int size, uint32_t fill, uint32_t outline = INK, int outlineWidth = 1, bool bold = true) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = outlineWidth;
    return s;
}

// Text filled with a vertical gradient, drawn in bands through the clip.
static void GradientText(const SheetRegion& r, const char* text, double cx, double cy, int size, uint32_t top,
                         uint32_t bottom, int outlineWidth) {
    // The height covers the letters, the outline on both sides and 4 spare rows. Size 14 with
    // outline 1 gives 20 rows starting 10 above cy, cut into 7 bands.
    int height = size + 2 * outlineWidth + 4, y0 = (int)(cy - height / 2.0);
    for (int band = 0; band * 3 < height; ++band) {
        int by = y0 + band * 3, bh = 3;
        // A band that starts above the region loses its outside rows. Starting 2 rows too high
        // leaves bh = 1 at r.y; 5 rows too high gives -2 and the band is skipped. bh has to be
        // reduced before by is overwritten.
        if (by < r.y) bh -= r.y - by, by = r.y;
        if (by + bh > r.y + r.h) bh = r.y + r.h - by;
        if (bh <= 0) continue;
        SetClip(r.x, by, r.w, bh);
        // The whole text is drawn again at the same place for each band, and the clip lets through
        // just that band's rows. The ratio stays below 1 (18 / 20 = 0.9 in the last of 7 bands),
        // so the bottom colour is approached but not reached.
        DrawText(text, cx, cy, ALIGN_CENTER, Style(size, Mix(top, bottom, (double)band * 3 / height), INK, outlineWidth),
                 r.w - 2);
    }
    // Without this, text drawn next, as in PaintLogo and PaintSubtitle, would be cut to the last
    // band.
    SetClip(r.x, r.y, r.w, r.h);
}

void PaintBackdrop(const SheetRegion& r) {
    // Navy tiles with a diamond in each quarter: it tiles seamlessly every 40 pixels.
    for (int j = 0; j < 40; ++j)
        for (int i = 0; i < 40; ++i) {
            int u = i % 20, v = j % 20;
            // The centre 9.5 lies between two pixels, so d takes whole values from 1 to 19. The
            // diamond fills 1 to 4 and its softer edge is exactly the ring where d is 5.
            double d = fabs(u - 9.5) + fabs(v - 9.5);
            uint32_t c = ((i / 20 + j / 20) % 2) ? 0xFF1C1C44 : 0xFF24245A;
            if (d < 5) c = 0xFF34347A;
            if (d >= 5 && d < 6) c = 0xFF2C2C68;
            Plot(r.x + i, r.y + j, c);
        }
}

struct WordLook {
    int size;
    // Gradient ends for centred words. A left-aligned label has no gradient: top fills the word
    // and bottom colours its bar.
    uint32_t top, bottom;
    int outline;
    bool left;  // left-aligned label, else centred
    bool plate;
};

// The braces fill WordLook in field order, so a field added in the middle shifts the values of
// every entry. Words without a case get small grey centred text.
static WordLook LookOf(int word) {
    switch (word) {
        case WORD_BANNER_STAGE: return {42, 0xFFFCF0B0, 0xFFE09020, 2, false, false};
        case WORD_PANEL_STAGE: return {21, 0xFFD8F4FC, 0xFF60B0E8, 1, false, false};
        case WORD_HISCORE: return {14, 0xFFF8E080, 0xFFF0B030, 1, true, false};
        case WORD_SCORE: return {14, 0xFFC8F0FC, 0xFF70C0F0, 1, true, false};
        case WORD_LIVES: return {14, 0xFFF8C8D8, 0xFFF08098, 1, true, false};
        case WORD_ENERGY: return {14, 0xFFC8F8C0, 0xFF60D060, 1, true, false};
        case WORD_BOSS: return {14, 0xFFF8B0A0, 0xFFE04030, 1, true, false};
        case WORD_RESULT_TITLE: return {34, 0xFFFCF0B0, 0xFFE09020, 2, false, false};
        case WORD_CLEAR_BONUS:
        case WORD_ALL_CLEAR_BONUS: return {18, 0xFFF8F0D0, 0xFFF0B850, 1, false, true};
        case WORD_PAUSE_TITLE: return {32, 0xFFE8F4FC, 0xFF80B8F0, 2, false, false};
        case WORD_RESUME:
        case WORD_TO_TITLE: return {20, 0xFFF8F4E8, 0xFFD8D0B0, 1, false, true};
        case WORD_ARE_YOU_SURE: return {16, 0xFFF8E8C0, 0xFFF0C060, 1, false, true};
        default: return {14, 0xFFF0F0F0, 0xFFC0C0C0, 1, false, false};
    }
}

void PaintWords(const SheetRegion& r) {
    WordLook look = LookOf(r.variant);
    if (look.plate) Plate(r.x, r.y, r.w, r.h, r.h / 3.0, PLATE, PLATE_RIM);
    const char* text = WORD_TEXT[r.variant];
    if (look.left) {
        // Labels carry a little bar of their colour before the word.
        ResetTransform();
        // The bar covers x + 1 to x + 5 and the word starts at x + 8, leaving a gap of 3. Its
        // height needs a region taller than 8.
        FillRoundBox(r.x + 1, r.y + 4, 4, r.h - 8, 1.5, look.bottom);
        DrawText(text, r.x + 8, r.y + r.h / 2.0, ALIGN_LEFT, Style(look.size, look.top, INK, look.outline), r.w - 8);
        return;
    }
    GradientText(r, text, r.x + r.w / 2.0, r.y + r.h / 2.0, look.size, look.top, look.bottom, look.outline);
}

void PaintBannerNumber(const SheetRegion& r) {
    char text[16];
    // Variants count from 0 but stages are shown from 1, so variant 0 reads "1".
    snprintf(text, sizeof text, "%d", r.variant + 1);
    ResetTransform();
    FillCircle(r.x + 24, r.y + 24, 22, 0xFF802818);
    FillCircle(r.x + 24, r.y + 24, 19.5, 0xFFC84828);
    GradientText(r, text, r.x + 24, r.y + 23, 36, 0xFFFCF0B0, 0xFFF0A020, 2);
}

void PaintPanelNumber(const SheetRegion& r) {
    char text[16];
    snprintf(text, sizeof text, "%d", r.variant + 1);
    Plate(r.x, r.y, r.w, r.h, 5, 0xFF283878, PLATE_RIM);
    DrawText(text, r.x + 12, r.y + 12, ALIGN_CENTER, Style(19, 0xFFF8F0C0), r.w);
}

void PaintDigit(const SheetRegion& r) {
    // The variant packs the colour row and the value: 35 is row 2, value 3, and 26 is row 1, value
    // 10. FILL has three rows, so variants must stay below 48.
    int row = r.variant / 16, value = r.variant % 16;
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    static const uint32_t FILL[3] = {0xFFF8E070, 0xFFD0F4FC, 0xFFF8B040};
    int size = row == DIGITS_BONUS ? 23 : 16;
    if (value >= 10) size = 10;  // two figures in one cell
    DrawText(text, r.x + r.w / 2.0, r.y + r.h / 2.0, ALIGN_CENTER, Style(size, FILL[row]), r.w);
}

void PaintSlot(const SheetRegion& r) {
    uint32_t rim = r.variant == 0 ? 0xFF7888B0 : 0xFFB06060, hole = r.variant == 0 ? 0xFF182030 : 0xFF301418;
    ResetTransform();
    FillRoundBox(r.x + 1, r.y + 1, 14, 14, 3, rim);
    FillRoundBox(r.x + 3, r.y + 3, 10, 10, 2, hole);
}

void PaintGauge(const SheetRegion& r) {
    ResetTransform();
    if (r.variant == 0) {
        // Eight energy units, each a cell of its own so part of the strip reads as units.
        for (int u = 0; u < 8; ++u) {
            double x = r.x + u * 16;
            FillRoundBox(x + 1, r.y + 1, 14, 14, 3, 0xFF208838);
            // Dividing by 7 rather than 8 lets the last cell reach the end colour in full.
            FillRoundBox(x + 2, r.y + 2, 12, 12, 2.5, Mix(0xFF60E060, 0xFFE8F048, u / 7.0));
            FillRoundBox(x + 3.5, r.y + 3, 9, 3, 1.5, 0xFFE8FCD8);
        }
    } else {
        for (int i = 0; i < r.w; ++i) {
            // The first 128 columns blend from red to amber; columns beyond them are a flat
            // violet, marking the part past the normal length.
            bool over = i >= 128;
            uint32_t base = over ? 0xFFC040E0 : Mix(0xFFF04020, 0xFFF8C030, i / 128.0);
            for (int j = 2; j < 14; ++j) {
                // Rows 2 to 5 are lit and rows 12 and 13 darkened for a rounded look. Every
                // sixteenth column is then dimmed as a tick, matching the 16-pixel cells of the
                // other strip.
                uint32_t c = j < 6 ? Shade(base, 1.4) : j > 11 ? Shade(base, 0.7) : base;
                if (i % 16 == 15) c = Shade(c, 0.8);
                Plot(r.x + i, r.y + j, c);
            }
        }
    }
}

void PaintPanelArt(const SheetRegion& r) {
    // The status panel's background, in the colours of the character it belongs to.
    const CastLook& k = CAST[GIRL_FACE[r.variant]];
    uint32_t top = Shade(k.plate, 0.9), bottom = Shade(k.plate, 0.45);
    // Has to come before the diagonal lines, which read these pixels back and brighten them.
    FillGradient(r.x, r.y, r.w, r.h, top, bottom);
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.w; ++i)
            if ((i + j) % 24 == 0) Plot(r.x + i, r.y + j, Shade(PixelAt(r.x + i, r.y + j), 1.12));
    ResetTransform();
    // Frame, and the bays under the stage line, scores, lives and energy.
    FillRect(r.x, r.y, 4, r.h, Shade(k.hair, 0.7));
    FillRect(r.x + 4, r.y, 2, r.h, Shade(k.hair, 1.2));
    FillRect(r.x + r.w - 3, r.y, 3, r.h, Shade(k.hair, 0.5));
    // Pairs of top offset and height. The last bay ends at 196 + 56 = 252, well above the emblem,
    // whose star begins at 372 - 58 = 314.
    static const int BAYS[5][2] = {{10, 34}, {52, 38}, {100, 38}, {148, 40}, {196, 56}};
    for (const auto& bay : BAYS) Plate(r.x + 10, r.y + bay[0], 144, bay[1], 6, Shade(k.plate, 0.35), Shade(k.hair, 0.8));
    // The character's emblem below, where the portrait stands.
    FillStar(r.x + 80, r.y + 372, 58, 24, 8, 0, Shade(k.plate, 1.25));
    FillCircle(r.x + 80, r.y + 372, 26, Shade(k.plate, 1.1));
    FillStar(r.x + 80, r.y + 372, 18, 8, 5, 0, Shade(k.hair, 0.8));
}

void PaintDialogueWindow(const SheetRegion& r) {
    // A pale window, since the lines are drawn over it in dark cyan.
    Plate(r.x, r.y, r.w, r.h, 14, 0xFFE8F2F0, 0xFF2A6A70);
    ResetTransform();
    // A darker box inset by 6 under a pale one inset by 8 leaves a two-pixel inner line. The
    // gradient that follows stays inside it.
    FillRoundBox(r.x + 6, r.y + 6, r.w - 12, r.h - 12, 10, 0xFF5A9A98);
    FillRoundBox(r.x + 8, r.y + 8, r.w - 16, r.h - 16, 8, 0xFFF0F6F2);
    for (int j = 0; j < r.h - 20; ++j) {
        uint32_t c = Mix(0xFFF4F8F4, 0xFFD8ECEA, j / (double)(r.h - 20));
        for (int i = 12; i < r.w - 12; ++i) Plot(r.x + i, r.y + 10 + j, c);
    }
    // The two rules fall at rows 34 and 70.
    for (int i = 0; i < 2; ++i) FillRect(r.x + 24, r.y + 68 + i * 36 - 34, 360, 1, 0xFFB8D4D0);
    FillStar(r.x + r.w - 44, r.y + r.h / 2.0, 22, 9, 8, 0, 0xFFC8E0DC);
    FillStar(r.x + r.w - 44, r.y + r.h / 2.0, 9, 4, 4, 0, 0xFF88B8B4);
}

void PaintCursor(const SheetRegion& r) {
    // A pointing star with a tail, aimed right at the item.
    uint32_t c = r.variant == 0 ? GOLD : 0xFF70D8F8;
    ResetTransform();
    Translate(r.x, r.y);
    FillTriangle(2, 8, 2, 16, 12, 12, Shade(c, 0.8));
    FillStar(14, 12, 9.5, 4, 5, M_PI / 2, c);
    FillCircle(14, 12, 2.5, 0xFFFCF8E0);
    // OutlineRect is given sheet coordinates, so the translation must be dropped first.
    ResetTransform();
    OutlineRect(r.x, r.y, r.w, r.h, INK);
}

void PaintLogo(const SheetRegion& r) {
    ResetTransform();
    // An orb behind the name, with a ring of stars.
    FillCircle(r.x + 164, r.y + 58, 54, 0xFF283070);
    FillCircle(r.x + 164, r.y + 58, 46, 0xFF3A48A0);
    for (int i = 0; i < 10; ++i) {
        // Ten stars 36 degrees apart on a flattened ring, 58 wide and 50 high from its centre; the
        // first sits at x + 222.
        double a = i * M_PI / 5;
        FillStar(r.x + 164 + 58 * cos(a), r.y + 58 + 50 * sin(a), 4, 1.6, 4, 0, 0xFFF8E8A0);
    }
    // This text's bands span rows 20 to 88 and the next one's start at row 90, so the two do not
    // overdraw each other.
    GradientText(r, LOGO_TEXT, r.x + 164, r.y + 54, 58, 0xFFFCF4C0, 0xFFE05828, 3);
    GradientText(r, LOGO_KANA_TEXT, r.x + 164, r.y + 106, 24, 0xFFD8F0FC, 0xFF70A8F0, 2);
}

void PaintSubtitle(const SheetRegion& r) {
    Plate(r.x + 8, r.y + 14, r.w - 16, 52, 22, 0xFF3A1C50, 0xFFD0A0F0);
    GradientText(r, SUBTITLE_TEXT, r.x + r.w / 2.0, r.y + 40, 30, 0xFFFCF0FC, 0xFFD890F0, 2);
    DrawText(SUBTITLE_SMALL_TEXT, r.x + r.w / 2.0, r.y + 84, ALIGN_CENTER, Style(16, 0xFFE8E0F8, INK, 1), r.w - 8);
}

void PaintMainMenu(const SheetRegion& r) {
    Plate(r.x, r.y, r.w, r.h, 12, PLATE, PLATE_RIM);
    for (int i = 0; i < 5; ++i) {
        // Row centres run 20, 56, 92, 128, 164; bars 26 high leave gaps of 10.
        double cy = r.y + 20 + 36 * i;
        ResetTransform();
        FillRoundBox(r.x + 8, cy - 13, r.w - 16, 26, 8, 0xFF2A3668);
        DrawText(MENU_ITEM_TEXT[i], r.x + r.w / 2.0, cy, ALIGN_CENTER, Style(19, 0xFFF8F4E0), r.w - 24);
    }
}

void PaintCharacterList(const SheetRegion& r) {
    Plate(r.x, r.y, r.w, r.h, 10, PLATE, PLATE_RIM);
    // While the fourth character is locked only the top 96 rows are shown: a rim
    // along their bottom closes the list there (and sets the fourth name apart).
    ResetTransform();
    FillRect(r.x, r.y + 94, r.w, 2, PLATE_RIM);
    for (int i = 0; i < 4; ++i) {
        const CastLook& k = CAST[GIRL_FACE[i]];
        // Centres fall at 20, 52, 84 and 116, so the cut at row 96 passes between the third and
        // fourth names.
        double cy = r.y + 20 + 32 * i;
        ResetTransform();
        FillCircle(r.x + 12, cy, 5, k.hair);
        DrawText(CHARACTER_NAME_TEXT[i], r.x + 54, cy, ALIGN_CENTER, Style(18, Mix(k.hair, 0xFFFCF8F0, 0.7)), r.w - 24);
    }
}

void PaintClearedMark(const SheetRegion& r) {
    Plate(r.x, r.y, r.w, r.h, 4, 0xFFB02020, 0xFFF8D060);
    DrawText(CLEARED_TEXT, r.x + r.w / 2.0, r.y + r.h / 2.0, ALIGN_CENTER, Style(12, 0xFFFCF4D8, 0xFF601010), r.w - 4);
}

void PaintStageRow(const SheetRegion& r) {
    // Leaving the first and last pixel rows bare keeps a gap between stacked rows.
    Plate(r.x, r.y + 1, r.w, r.h - 2, 8, 0xFF243060, PLATE_RIM);
    DrawText(STAGE_ROW_TEXT[r.variant], r.x + r.w / 2.0, r.y + r.h / 2.0, ALIGN_CENTER, Style(15, 0xFFF8F0D0), r.w - 8);
}

void PaintKeyGlyph(const SheetRegion& r) {
    // A key cap.
    ResetTransform();
    FillRoundBox(r.x + 1, r.y + 3, 14, 27, 3, 0xFF50505C);
    // The face sits higher than the dark box beneath, whose last three rows stay visible as the
    // front of the key.
    FillRoundBox(r.x + 1, r.y + 2, 14, 25, 3, 0xFFD8D8E4);
    FillRoundBox(r.x + 3, r.y + 4, 10, 20, 2, 0xFFECECF4);
    // The range test needs the four arrow glyphs to stay consecutive, with LEFT first and DOWN
    // last.
    bool arrow = r.variant >= KEY_GLYPH_LEFT && r.variant <= KEY_GLYPH_DOWN;
    DrawText(KEY_GLYPH_TEXT[r.variant], r.x + 8, r.y + 14, ALIGN_CENTER, Style(arrow ? 12 : 14, 0xFF202838, 0, 0), 14);
}

void PaintKeyPanel(const SheetRegion& r) {
    // Seven slot names over the glyph row; the pad panel reuses the last three.
    for (int i = 0; i < 7; ++i) {
        double x = r.x + 32 * i;
        Plate(x + 1, r.y + 2, 30, 28, 6, i < 4 ? 0xFF284070 : 0xFF603050, PLATE_RIM);
        DrawText(KEY_SLOT_TEXT[i], x + 16, r.y + 16, ALIGN_CENTER, Style(13, 0xFFF8F0D8), 28);
    }
}

void PaintYesNo(const SheetRegion& r) {
    Plate(r.x, r.y, 34, r.h, 6, 0xFF205030, 0xFF80D890);
    // The second plate starts at 38, after a gap of 4, so its text centre is 38 + 17 = 55.
    Plate(r.x + 38, r.y, 34, r.h, 6, 0xFF502020, 0xFFE08080);
    DrawText(YES_TEXT, r.x + 17, r.y + 12, ALIGN_CENTER, Style(13, 0xFFF0FCF0), 32);
    DrawText(NO_TEXT, r.x + 55, r.y + 12, ALIGN_CENTER, Style(13, 0xFFFCF0F0), 32);
}

void PaintSpeechBalloon(const SheetRegion& r) {
    // Its tail points down-right, to the figure it belongs to.
    ResetTransform();
    FillTriangle(r.x + 168, r.y + 20, r.x + 184, r.y + 20, r.x + 191, r.y + 31, 0xFF604830);
    FillRoundBox(r.x, r.y, 186, 26, 12, 0xFF604830);
    FillRoundBox(r.x + 2, r.y + 2, 182, 22, 10, 0xFFFCF4E0);
    // Drawn after the pale body and starting at row 22, inside it, so it opens the dark border at
    // rows 24 to 26. Otherwise a line would separate the tail from the balloon.
    FillTriangle(r.x + 170, r.y + 22, r.x + 182, r.y + 22, r.x + 188, r.y + 29, 0xFFFCF4E0);
    DrawText(BALLOON_TEXT, r.x + 93, r.y + 13, ALIGN_CENTER, Style(15, 0xFF503020, 0, 0), 176);
}

void PaintExclamation(const SheetRegion& r) {
    ResetTransform();
    FillRoundBox(r.x + 1.5, r.y + 1, 5, 15, 2.5, 0xFFE02828);
    FillCircle(r.x + 4, r.y + 20.5, 2.6, 0xFFE02828);
    OutlineRect(r.x, r.y, r.w, r.h, INK);
}
