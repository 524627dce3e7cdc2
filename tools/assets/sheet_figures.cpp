// The cast: the four girls and the partners in flight, the bosses and
// mid-bosses, the sixteen portraits and the cast's pictures on the panel and
// the title.
#include <math.h>

#include "tools/assets/draw_kit.h"
#include "tools/assets/sheet_painters.h"

// The row number is the portrait id. GIRL_FACE and the painters below pick rows by fixed number,
// such as 3 for the ending figure, 12 for the mid-boss and 8 to 11, 13 and 14 for bosses, so rows
// must not be reordered. The hair style and the accessory choose shapes, and the colours fill
// them. The small figures and the portraits read the same row, which keeps a character alike at
// each size.
const CastLook CAST[16] = {
    // hair        eyes         dress        trim         skin         plate
    {0xFFD8383A, 0xFFC07020, 0xFFF0E6E0, 0xFFD03030, 0xFFF8D8C0, 0xFF5A2028, HAIR_LONG, ACCESSORY_RIBBON},
    {0xFF6A3A9A, 0xFF9050D0, 0xFF302040, 0xFF9060C0, 0xFFF4D8C8, 0xFF281C40, HAIR_LONG, ACCESSORY_WITCH_HAT},
    {0xFF3A6AE0, 0xFF30A8D8, 0xFF283C78, 0xFFE8ECF4, 0xFFF8DCC4, 0xFF1C2C58, HAIR_BOB, ACCESSORY_STAR_PIN},
    {0xFFA8A8A8, 0xFF705030, 0xFF6A4A2A, 0xFFC8A060, 0xFFE8C8A8, 0xFF3A2C20, HAIR_OLD, ACCESSORY_BEARD},
    {0xFF38A850, 0xFF3C8C3C, 0xFFF09030, 0xFFFCE0A0, 0xFFF8DCC0, 0xFF1E4424, HAIR_TWIN_TAILS, ACCESSORY_BOW},
    {0xFF30B0B0, 0xFF2090A0, 0xFFA0D0F0, 0xFF3070B0, 0xFFF8DCC8, 0xFF184048, HAIR_BUN, ACCESSORY_NONE},
    {0xFFA8C830, 0xFF708020, 0xFFF0A0C0, 0xFFC04880, 0xFFF8DCC8, 0xFF384018, HAIR_PONYTAIL, ACCESSORY_FLOWER},
    {0xFF9A50D0, 0xFF7040B0, 0xFF707888, 0xFFD0D4E0, 0xFFF4D8C8, 0xFF30204A, HAIR_SHORT, ACCESSORY_GLASSES},
    {0xFF5A8A30, 0xFFE0B020, 0xFF7A5030, 0xFF9CC850, 0xFFE8E0B8, 0xFF2A3818, HAIR_WILD, ACCESSORY_FLOWER},
    {0xFF40C8E0, 0xFF2060C0, 0xFFE0F0F8, 0xFF3890D0, 0xFFF8E0D0, 0xFF103850, HAIR_LONG, ACCESSORY_FINS},
    {0xFFE8B830, 0xFFC02030, 0xFFB01828, 0xFFF0D060, 0xFFF8E0CC, 0xFF501018, HAIR_LONG, ACCESSORY_TIARA},
    {0xFFB4BCCC, 0xFFF03030, 0xFF5C6878, 0xFF30E0F0, 0xFFECDCD0, 0xFF202830, HAIR_SHORT, ACCESSORY_ANTENNA},
    {0xFFF08030, 0xFF804020, 0xFFF0D040, 0xFFC05020, 0xFFF8DCC0, 0xFF503010, HAIR_PONYTAIL, ACCESSORY_FEATHERS},
    {0xFFDCCCF4, 0xFF80B0F0, 0xFFF0E8FC, 0xFFB090E0, 0xFFFCECEC, 0xFF302848, HAIR_LONG, ACCESSORY_HALO},
    {0xFF302838, 0xFFE02020, 0xFF701020, 0xFFD0A030, 0xFFF0D8D0, 0xFF180810, HAIR_LONG, ACCESSORY_HORNS},
    {0xFF404040, 0xFF404040, 0xFF404040, 0xFF606060, 0xFF808080, 0xFF202028, HAIR_SHORT, ACCESSORY_NONE},
};

// Turns a flyer number into a CAST row. Entries 0 to 3 are the girls; 4 and 5 are the partners,
// whom PaintGirl gives wings. Flyer 3 therefore uses row 7, not row 3.
const int GIRL_FACE[6] = {0, 2, 4, 7, 5, 6};

static const uint32_t INK = 0xFF201820;  // outlines

// Colours the transparent pixels that touch a drawn one, so the outline lies outside the figure
// and takes up room in the region. Painters call it last, after resetting the transform, because
// it works in sheet pixels.
void OutlineRect(int x, int y, int w, int h, uint32_t colour) {
    // Collect first, so new outline pixels do not grow the outline further.
    static unsigned char mark[512 * 512];
    // The mark buffer holds 512 × 512 cells; a larger region is left without an outline.
    if (w > 512 || h > 512) return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // The buffer is static and still holds marks from the previous call, so each cell is
            // cleared before it is tested.
            mark[j * w + i] = 0;
            if (!IsTransparent(x + i, y + j)) continue;
            static const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                int nx = i + dx[k], ny = j + dy[k];
                // Neighbours outside the rectangle are ignored, so a picture in the next sheet
                // cell cannot cause an outline here.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                if (!IsTransparent(x + nx, y + ny)) mark[j * w + i] = 1;
            }
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (mark[j * w + i]) Plot(x + i, y + j, colour);
}

// Maps the nominal box (bw × bh) into the region, centred, turned and scaled.
static void Place(const SheetRegion& r, double bw, double bh, double turn, double scale) {
    // Read from the last call up: the box's middle moves to the origin, is scaled and turned
    // there, then moves to the region's middle. For a 32 × 40 box, point (16, 20) therefore lands
    // on the centre whatever the turn. The transform stays set for the drawing that follows.
    ResetTransform();
    Translate(r.x + r.w / 2.0, r.y + r.h / 2.0);
    Rotate(turn);
    Scale(scale, scale);
    Translate(-bw / 2, -bh / 2);
}

// ---------------------------------------------------------------------------
// The flying girl, nominal 32 × 40, head up.

static void DrawGirlHairBack(const CastLook& k) {
    // Darker than the front hair, so the two layers stay distinct where they meet.
    uint32_t dark = Shade(k.hair, 0.8);
    // Bob, short and old hair have no case: at this size the front hair drawn by DrawSpriteGirl is
    // enough.
    switch (k.hairStyle) {
        case HAIR_LONG: FillEllipse(16, 17, 8.5, 11, dark); break;
        case HAIR_TWIN_TAILS:
            FillEllipse(6.5, 17, 3.6, 8.5, dark);
            FillEllipse(25.5, 17, 3.6, 8.5, dark);
            break;
        case HAIR_PONYTAIL: FillEllipse(16, 19, 3.2, 9, dark); break;
        case HAIR_BUN: FillCircle(16, 3.6, 3.6, dark); break;
        case HAIR_WILD: FillStar(16, 11, 10.5, 7, 9, 0.2, dark); break;
        default: break;
    }
}

static void DrawGirlAccessory(const CastLook& k) {
    // Accessories without a case leave the small figure as it is. The beard needs none, since
    // DrawSpriteGirl draws it as part of HAIR_OLD.
    switch (k.accessory) {
        case ACCESSORY_RIBBON:
        case ACCESSORY_BOW: {
            // Ribbon and bow share one shape and differ only in colour.
            uint32_t c = k.accessory == ACCESSORY_RIBBON ? 0xFFF0E040 : 0xFFF05070;
            FillTriangle(16, 4.5, 11, 1.5, 11, 7.5, c);
            FillTriangle(16, 4.5, 21, 1.5, 21, 7.5, c);
            FillCircle(16, 4.5, 1.4, Shade(c, 0.8));
            break;
        }
        case ACCESSORY_STAR_PIN: FillStar(21.5, 5.5, 3, 1.3, 5, 0, 0xFFF8E040); break;
        case ACCESSORY_GLASSES:
            FillRing(13.6, 12, 2.3, 1.5, 0xFF303040);
            FillRing(18.4, 12, 2.3, 1.5, 0xFF303040);
            break;
        case ACCESSORY_FLOWER: FillStar(21, 5.5, 3, 1.6, 5, 0.3, 0xFFF890C0); break;
        case ACCESSORY_FINS:
            FillTriangle(9.5, 11, 4, 7, 6, 14, 0xFF60D8F0);
            FillTriangle(22.5, 11, 28, 7, 26, 14, 0xFF60D8F0);
            break;
        case ACCESSORY_TIARA: FillStar(16, 4.2, 3.4, 1.8, 3, 0, 0xFFF0D040); break;
        case ACCESSORY_ANTENNA:
            DrawLine(16, 5, 16, 0.8, 1, 0xFF808890);
            FillCircle(16, 1.2, 1.2, 0xFFF03030);
            break;
        case ACCESSORY_HALO: FillRing(16, 2.6, 5, 3.6, 0xFFF0E070); break;
        case ACCESSORY_HORNS:
            FillTriangle(10, 7, 7, 0.5, 12.5, 5, 0xFFD8C8A0);
            FillTriangle(22, 7, 25, 0.5, 19.5, 5, 0xFFD8C8A0);
            break;
        default: break;
    }
}

// Paints from back to front in the current transform, so later shapes hide earlier ones and the
// order of the blocks matters. It neither sets nor resets the transform: the caller places the 32
// × 40 box first and adds the outline afterwards.
void DrawSpriteGirl(const CastLook& k, bool wings) {
    // Trail of light under her feet: she flies head first.
    FillEllipse(16, 37.5, 4.5, 2.5, Shade(k.trim, 1.4));
    FillEllipse(16, 36, 3, 2, Mix(k.trim, 0xFFFFF0C0, 0.6));
    if (wings) {
        // The wings fill the box from edge to edge, x = 0 to 12 and 20 to 32. They come before the
        // body so that hair and dress cover their inner sides.
        FillEllipse(6, 17, 6, 9, 0xFFD8ECF8);
        FillEllipse(26, 17, 6, 9, 0xFFD8ECF8);
        FillEllipse(6, 18, 3.5, 6, 0xFFB8D8F0);
        FillEllipse(26, 18, 3.5, 6, 0xFFB8D8F0);
    }
    DrawGirlHairBack(k);
    // Legs and shoes.
    DrawLine(13.5, 29, 12.8, 35.5, 2.8, k.skin);
    DrawLine(18.5, 29, 19.2, 35.5, 2.8, k.skin);
    FillEllipse(12.7, 36.2, 1.9, 1.4, Shade(k.trim, 0.6));
    FillEllipse(19.3, 36.2, 1.9, 1.4, Shade(k.trim, 0.6));
    // Dress with its trim.
    double dress[8] = {10.5, 17, 21.5, 17, 26.5, 31, 5.5, 31};
    FillPolygon(dress, 4, k.dress);
    // The hem shares the dress's lower corners and follows its slanted sides. At y = 28.6 the left
    // side lies at 10.5 - 5 × 11.6 / 14 = 6.36, hence 6.3. Change both polygons together.
    double hem[8] = {6.3, 28.6, 25.7, 28.6, 26.5, 31, 5.5, 31};
    FillPolygon(hem, 4, k.trim);
    FillTriangle(13, 17, 19, 17, 16, 22, k.trim);
    FillBox(10.5, 23.5, 11, 1.6, Shade(k.trim, 0.85));
    // Arms.
    DrawLine(11, 18.5, 6.5, 26.5, 2.6, k.skin);
    DrawLine(21, 18.5, 25.5, 26.5, 2.6, k.skin);
    FillCircle(6.5, 26.8, 1.6, k.skin);
    FillCircle(25.5, 26.8, 1.6, k.skin);
    // Head.
    FillCircle(16, 11, 6.4, k.skin);
    // The old head gets only a cap of hair and a beard; the fringe, side locks and shine belong to
    // the other styles.
    if (k.hairStyle == HAIR_OLD) {
        FillEllipse(16, 6.5, 6.5, 3, k.hair);
        FillEllipse(16, 16, 5, 3.2, k.hair);  // beard
    } else {
        FillEllipse(16, 7.2, 7.2, 4.6, k.hair);
        FillEllipse(10, 11.5, 1.9, 4.6, k.hair);
        FillEllipse(22, 11.5, 1.9, 4.6, k.hair);
        FillTriangle(12, 9, 15, 9, 13.5, 11.5, k.hair);
        FillTriangle(17, 9, 20, 9, 18.5, 11.5, k.hair);
        FillEllipse(14, 5.8, 2.5, 1, Shade(k.hair, 1.35));  // shine
    }
    // Redraws the tails in the lighter colour, a little smaller than the dark ones from
    // DrawGirlHairBack, which leaves a dark rim. Coming after the arms, they also hang in front of
    // them.
    if (k.hairStyle == HAIR_TWIN_TAILS) {
        FillEllipse(6.5, 16, 3, 7.5, k.hair);
        FillEllipse(25.5, 16, 3, 7.5, k.hair);
    }
    if (k.hairStyle == HAIR_BUN) FillCircle(16, 3.4, 3, k.hair);
    // Eyes and mouth.
    FillEllipse(13.6, 12.2, 1.1, 1.5, k.eyes);
    FillEllipse(18.4, 12.2, 1.1, 1.5, k.eyes);
    FillCircle(13.3, 11.6, 0.45, 0xFFF8F8F8);
    FillCircle(18.1, 11.6, 0.45, 0xFFF8F8F8);
    FillEllipse(16, 15, 1.1, 0.6, 0xFFC05050);
    // Last, because the glasses must lie over the eyes and the hair ornaments over the hair.
    DrawGirlAccessory(k);
}

void PaintGirl(const SheetRegion& r) {
    // Variants count three poses for each flyer: upright, facing right, facing left. Variant 13 is
    // flyer 4 in pose 1, so a winged partner from CAST row 5 facing right. GIRL_FACE has six
    // entries, so variants must stay within 0 to 17.
    int who = r.variant / 3, pose = r.variant % 3;
    const CastLook& look = CAST[GIRL_FACE[who]];
    // Sideways she is the upright picture turned a quarter: head right when facing right.
    double turn = pose == 0 ? 0 : pose == 1 ? M_PI / 2 : -M_PI / 2;
    // A quarter turn makes the 32 × 40 box 40 wide and 32 high about the same centre, so sideways
    // regions need that shape.
    Place(r, 32, 40, turn, 1.0);
    DrawSpriteGirl(look, who >= 4);
    if (pose != 0) {
        // Speed lines behind her.
        ResetTransform();
        // Behind her is the left edge when she faces right and the right edge when she faces left;
        // dir points back towards her. The lines are set from the region's edges, which is why the
        // turn was reset first.
        double back = pose == 1 ? r.x + 3 : r.x + r.w - 3, dir = pose == 1 ? 1 : -1;
        for (int i = 0; i < 2; ++i)
            DrawLine(back, r.y + 6 + 20 * i, back + dir * 4, r.y + 6 + 20 * i, 1.2, Shade(look.trim, 1.5));
    }
    // The outline runs after the speed lines, so they are edged as well.
    ResetTransform();
    OutlineRect(r.x, r.y, r.w, r.h, INK);
}

void PaintEndingFigure(const SheetRegion& r) {
    // Character 1's master on foot: robe, staff, grey beard, walking right.
    const CastLook& k = CAST[3];
    ResetTransform();
    // Only a shift is set, so the coordinates below are pixels from the region's corner. There is
    // no scaling to fit a region of another size.
    Translate(r.x, r.y);
    double robe[8] = {13, 13, 25, 13, 31, 36, 8, 36};
    FillPolygon(robe, 4, k.dress);
    FillBox(9, 33, 22, 3, k.trim);
    DrawLine(32, 8, 34, 38, 2, 0xFF8A6030);
    FillCircle(33, 8, 2.5, 0xFF60C0F0);
    // Sleeve and hand come after the staff so that the hand closes over it: at y = 22 the staff is
    // at about x = 32.9 and the hand at 32.5.
    DrawLine(24, 17, 32, 22, 3, k.dress);
    FillCircle(32.5, 22, 1.8, k.skin);
    FillCircle(19, 8, 6, k.skin);
    FillEllipse(18, 4.5, 6.5, 3, k.hair);
    FillEllipse(21, 13, 4.5, 4, k.hair);
    // One eye only, right of the head's centre at 19, because he is seen from the side. The hair
    // sits back to the left and the beard forward to the right.
    FillCircle(22, 7.5, 0.9, 0xFF302020);
    FillBox(13, 36, 5, 3, 0xFF403020);
    FillBox(22, 36, 5, 3, 0xFF403020);
    ResetTransform();
    OutlineRect(r.x, r.y, r.w, r.h, INK);
}

// ---------------------------------------------------------------------------
// Portraits, nominal 128 × 128.

static bool g_portraitPlate = true;

static void DrawPortraitHairBack(const CastLook& k) {
    uint32_t dark = Shade(k.hair, 0.78);
    // Unlike in the small figure, bob and short hair have a back layer here, since the head is
    // large enough to show it. Old hair has none.
    switch (k.hairStyle) {
        case HAIR_LONG: FillRoundBox(27, 30, 74, 98, 30, dark); break;
        case HAIR_TWIN_TAILS:
            FillEllipse(20, 78, 13, 38, dark);
            FillEllipse(108, 78, 13, 38, dark);
            FillRoundBox(32, 30, 64, 50, 24, dark);
            break;
        case HAIR_PONYTAIL:
            FillEllipse(100, 64, 12, 34, dark);
            FillRoundBox(32, 28, 64, 54, 24, dark);
            break;
        case HAIR_BUN: FillCircle(64, 20, 17, dark); break;
        case HAIR_WILD: FillStar(64, 56, 56, 38, 11, 0.15, dark); break;
        case HAIR_BOB: FillRoundBox(30, 30, 68, 66, 26, dark); break;
        case HAIR_SHORT: FillRoundBox(33, 28, 62, 54, 24, dark); break;
        default: break;
    }
}

static void DrawPortraitFringe(const CastLook& k) {
    // Returns early: old hair is a cap and two side tufts, without the locks and shine below.
    if (k.hairStyle == HAIR_OLD) {
        FillEllipse(64, 38, 28, 12, k.hair);
        FillEllipse(36, 56, 6, 12, k.hair);
        FillEllipse(92, 56, 6, 12, k.hair);
        return;
    }
    FillEllipse(64, 40, 31, 21, k.hair);
    for (int i = 0; i < 5; ++i) {
        double x = 41 + i * 11.5;
        // Five locks, 12 wide at steps of 11.5, overlap slightly so no gap shows between them.
        // Tips lean left and right in turn, and the middle one is shorter: i = 2 has its root at x
        // = 64 and its tip at (62, 56), while the others reach y = 60.
        FillTriangle(x - 6, 44, x + 6, 44, x + (i % 2 ? 2 : -2), 60 - (i == 2 ? 4 : 0), k.hair);
    }
    FillEllipse(37, 70, 6.5, 22, k.hair);
    FillEllipse(91, 70, 6.5, 22, k.hair);
    FillEllipse(52, 31, 10, 3.5, Shade(k.hair, 1.35));  // shine
    // Lighter and smaller than the tails of the back layer, leaving a dark edge, with a pink band
    // at each root.
    if (k.hairStyle == HAIR_TWIN_TAILS) {
        FillEllipse(20, 76, 10, 34, k.hair);
        FillEllipse(108, 76, 10, 34, k.hair);
        FillCircle(30, 42, 5, 0xFFF05070);
        FillCircle(98, 42, 5, 0xFFF05070);
    }
    if (k.hairStyle == HAIR_BUN) FillCircle(64, 19, 14, k.hair);
    if (k.hairStyle == HAIR_PONYTAIL) FillEllipse(98, 62, 9, 30, k.hair);
    if (k.hairStyle == HAIR_WILD)
        for (int i = 0; i < 6; ++i) FillStar(40 + i * 10, 30 + (i % 2) * 4, 8, 3, 3, 0.4 * i, Shade(k.hair, 1.1));
}

static void DrawPortraitAccessory(const CastLook& k) {
    switch (k.accessory) {
        case ACCESSORY_RIBBON:
            FillTriangle(90, 30, 76, 18, 78, 40, 0xFFF0E040);
            FillTriangle(90, 30, 104, 18, 102, 40, 0xFFF0E040);
            FillCircle(90, 30, 4, 0xFFC8B020);
            break;
        case ACCESSORY_WITCH_HAT: {
            double hat[8] = {38, 34, 92, 34, 74, -6, 60, 6};
            FillPolygon(hat, 4, 0xFF201830);
            FillEllipse(64, 36, 44, 8, 0xFF281E3C);
            FillBox(40, 28, 48, 5, 0xFFB080E0);
            break;
        }
        case ACCESSORY_STAR_PIN: FillStar(90, 36, 9, 4, 5, 0, 0xFFF8E040); break;
        case ACCESSORY_BEARD:
            // The beard's top edge is at y = 78, so it hides the mouth drawn at 81; the lighter
            // moustache then marks where the mouth would be.
            FillEllipse(64, 100, 24, 22, k.hair);
            FillEllipse(56, 84, 9, 4, Shade(k.hair, 1.2));
            FillEllipse(72, 84, 9, 4, Shade(k.hair, 1.2));
            break;
        case ACCESSORY_GLASSES:
            // The ring centres match the eyes, which DrawPortrait puts at 64 - 12 and 64 + 12 with
            // y = 68. Move them together. The inner radius of 9 leaves the 7.2 × 8.5 eyes clear.
            FillRing(52, 68, 11, 9, 0xFF303040);
            FillRing(76, 68, 11, 9, 0xFF303040);
            DrawLine(62, 66, 66, 66, 2, 0xFF303040);
            break;
        case ACCESSORY_FLOWER: FillStar(90, 34, 10, 5, 5, 0.3, 0xFFF890C0); FillCircle(90, 34, 3, 0xFFF8E060); break;
        case ACCESSORY_FINS:
            FillTriangle(36, 64, 14, 48, 22, 80, 0xFF60D8F0);
            FillTriangle(92, 64, 114, 48, 106, 80, 0xFF60D8F0);
            break;
        case ACCESSORY_TIARA:
            FillBox(42, 26, 44, 5, 0xFFF0D040);
            FillStar(64, 22, 9, 4, 3, 0, 0xFFF0D040);
            FillCircle(64, 24, 3, 0xFFE02040);
            break;
        case ACCESSORY_ANTENNA:
            DrawLine(40, 30, 30, 8, 2.5, 0xFF808890);
            DrawLine(88, 30, 98, 8, 2.5, 0xFF808890);
            FillCircle(30, 8, 4, 0xFFF03030);
            FillCircle(98, 8, 4, 0xFFF03030);
            FillBox(40, 58, 48, 4, 0xFF30E0F0);
            break;
        case ACCESSORY_FEATHERS:
            for (int i = 0; i < 3; ++i) {
                // The two sides mirror about x = 64: each pair of x positions adds up to 128.
                FillEllipse(18 + i * 3, 40 + i * 14, 14, 5, 0xFFF8E8C0);
                FillEllipse(110 - i * 3, 40 + i * 14, 14, 5, 0xFFF8E8C0);
            }
            break;
        case ACCESSORY_HALO: FillRing(64, 14, 26, 21, 0xFFF0E070); break;
        case ACCESSORY_HORNS:
            FillTriangle(42, 30, 24, 2, 50, 22, 0xFFD8C8A0);
            FillTriangle(86, 30, 104, 2, 78, 22, 0xFFD8C8A0);
            break;
        // Nothing to draw here: the only CAST row with a bow has twin tails, and
        // DrawPortraitFringe already gives those bands in the bow's pink.
        case ACCESSORY_BOW: break;
        default: break;
    }
}

// Draws in a 128 × 128 box under the current transform, which the caller sets and resets. The id
// indexes CAST directly and must be 0 to 15.
void DrawPortrait(int id) {
    const CastLook& k = CAST[id];
    if (g_portraitPlate) {
        FillBox(0, 0, 128, 128, k.plate);
        FillCircle(64, 58, 62, Shade(k.plate, 1.18));
        FillCircle(64, 58, 48, Shade(k.plate, 1.32));
        // Four stars to a row, in two rows: i = 6 gives column 2 of row 1, at (80, 112).
        for (int i = 0; i < 8; ++i) FillStar(12 + (i % 4) * 34, 12 + (i / 4) * 100, 3, 1.2, 4, 0, Shade(k.plate, 1.6));
    }
    // Tested after the plate, so this entry still gets its background. Of its CAST row only the
    // plate colour is used here.
    if (id == 15) {
        // Nobody speaks: an empty frame with a faint seal.
        FillRing(64, 64, 34, 30, 0xFF505060);
        FillStar(64, 64, 18, 8, 6, 0, 0xFF454555);
        return;
    }
    // Back hair goes under shoulders and face, while the fringe and the accessory at the end go
    // over them. Moving either call would put the hair on the wrong side of the head.
    DrawPortraitHairBack(k);
    // Shoulders and neck.
    FillEllipse(64, 132, 50, 34, k.dress);
    FillTriangle(48, 100, 80, 100, 64, 124, k.trim);
    FillBox(55, 84, 18, 20, Shade(k.skin, 0.88));
    // Face.
    FillEllipse(64, 64, 27, 31, k.skin);
    // Eyes.
    bool old = k.hairStyle == HAIR_OLD;
    for (int side = -1; side <= 1; side += 2) {
        double ex = 64 + side * 12;
        // Old eyes are closed: a line and a heavy brow, with the open-eye shapes skipped.
        if (old) {
            DrawLine(ex - 6, 68, ex + 6, 68, 2.4, 0xFF403020);
            DrawLine(ex - 6, 58, ex + 6, 57, 3, Shade(k.hair, 0.9));
            continue;
        }
        FillEllipse(ex, 68, 7.2, 8.5, 0xFFF4F2F2);
        FillEllipse(ex, 69, 5.2, 7, k.eyes);
        FillEllipse(ex, 70.5, 2.6, 3.6, Shade(k.eyes, 0.35));
        // The glint is shifted left in both eyes rather than mirrored, so the light seems to come
        // from one side. The lid and brow lines below use side to raise the outer end of each eye.
        FillCircle(ex - 2, 66, 1.8, 0xFFF8F8F8);
        DrawLine(ex - 7.5, 60, ex + 7.5, 60 - side * 0.8, 2.2, 0xFF302020);
        DrawLine(ex - 6, 53, ex + 6, 52 - side * 1.2, 2, Shade(k.hair, 0.55));
    }
    // Nose, mouth, cheeks.
    DrawLine(64, 74, 63, 78, 1.4, Shade(k.skin, 0.8));
    DrawArc(64, 81, 5, 0.35, 2.8, 1.8, 0xFFB04850);
    if (!old) {
        FillEllipse(46, 79, 5, 2.2, Mix(k.skin, 0xFFF08080, 0.45));
        FillEllipse(82, 79, 5, 2.2, Mix(k.skin, 0xFFF08080, 0.45));
    } else {
        DrawLine(50, 48, 60, 48, 1.2, Shade(k.skin, 0.8));
        DrawLine(68, 48, 78, 48, 1.2, Shade(k.skin, 0.8));
    }
    DrawPortraitFringe(k);
    DrawPortraitAccessory(k);
}

void PaintFace(const SheetRegion& r) {
    ResetTransform();
    Translate(r.x, r.y);
    g_portraitPlate = true;
    // The variant is a CAST row itself, not a flyer number to be mapped through GIRL_FACE. Nothing
    // is scaled, so the region has to be 128 × 128.
    DrawPortrait(r.variant);
    ResetTransform();
    // A thin frame keeps the portrait apart from the panel under it.
    FillRect(r.x, r.y, r.w, 2, 0xFF101018);
    FillRect(r.x, r.y + r.h - 2, r.w, 2, 0xFF101018);
    FillRect(r.x, r.y, 2, r.h, 0xFF101018);
    FillRect(r.x + r.w - 2, r.y, 2, r.h, 0xFF101018);
}

void PaintPanelPortrait(const SheetRegion& r) {
    // The character standing: body first, then the portrait's head over it.
    const CastLook& k = CAST[GIRL_FACE[r.variant]];
    // The body is drawn in region pixels, about the middle line x = 52 of a picture 104 wide.
    ResetTransform();
    Translate(r.x, r.y);
    FillEllipse(52, 218, 30, 5, 0xFF303040);
    DrawLine(44, 170, 42, 212, 8, k.skin);
    DrawLine(60, 170, 62, 212, 8, k.skin);
    FillEllipse(41, 214, 7, 4, Shade(k.trim, 0.6));
    FillEllipse(63, 214, 7, 4, Shade(k.trim, 0.6));
    double dress[8] = {32, 96, 72, 96, 96, 182, 8, 182};
    FillPolygon(dress, 4, k.dress);
    double hem[8] = {12, 170, 92, 170, 96, 182, 8, 182};
    FillPolygon(hem, 4, k.trim);
    FillBox(30, 130, 44, 6, Shade(k.trim, 0.9));
    DrawLine(34, 102, 16, 150, 8, k.dress);
    DrawLine(70, 102, 88, 150, 8, k.dress);
    FillCircle(15, 153, 5, k.skin);
    FillCircle(89, 153, 5, k.skin);
    PushTransform();
    // Shrinks the 128-wide portrait to the 104-pixel width, a factor of 0.8125. Its middle at 64
    // then lands on 52, right above the body.
    Scale(104.0 / 128, 104.0 / 128);
    // With the plate on, an opaque square would cover the upper body just drawn.
    g_portraitPlate = false;
    DrawPortrait(GIRL_FACE[r.variant]);
    g_portraitPlate = true;
    PopTransform();
    ResetTransform();
    OutlineRect(r.x, r.y, r.w, r.h, INK);
}

void PaintCharacterPicture(const SheetRegion& r) {
    ResetTransform();
    Translate(r.x, r.y);
    // A quarter of 128 gives a 32 × 32 picture. The transform is reset before the frame so that
    // its lines stay one full pixel thick.
    Scale(0.25, 0.25);
    g_portraitPlate = true;
    DrawPortrait(GIRL_FACE[r.variant]);
    ResetTransform();
    FillRect(r.x, r.y, r.w, 1, 0xFFE0D8A0);
    FillRect(r.x, r.y + r.h - 1, r.w, 1, 0xFFE0D8A0);
    FillRect(r.x, r.y, 1, r.h, 0xFFE0D8A0);
    FillRect(r.x + r.w - 1, r.y, 1, r.h, 0xFFE0D8A0);
}

void PaintLifeIcon(const SheetRegion& r) {
    const CastLook& k = CAST[GIRL_FACE[r.variant]];
    ResetTransform();
    Translate(r.x, r.y);
    FillCircle(8, 8, 7.5, k.hair);
    // The face is smaller and lower than the hair disc, leaving a rim of hair that is thickest on
    // top; the next ellipse lays the fringe over the forehead.
    FillCircle(8, 9.3, 5, k.skin);
    FillEllipse(8, 5.2, 5.5, 2.6, k.hair);
    FillCircle(6.2, 9.5, 0.9, k.eyes);
    FillCircle(9.8, 9.5, 0.9, k.eyes);
    ResetTransform();
    OutlineRect(r.x, r.y, r.w, r.h, INK);
}

// ---------------------------------------------------------------------------
// Mid-bosses and bosses.

static void DrawOwl() {
    // The stage-0 mid-boss, nominal 40 × 40: a horned owl with spread wings.
    FillEllipse(7, 22, 7, 13, 0xFF6A4424);
    FillEllipse(33, 22, 7, 13, 0xFF6A4424);
    for (int i = 0; i < 3; ++i) {
        // The feather strokes mirror about x = 20, so each pair of x positions adds up to 40.
        DrawLine(3 + i * 2, 14 + i * 6, 9, 16 + i * 6, 1.2, 0xFF4A2C14);
        DrawLine(37 - i * 2, 14 + i * 6, 31, 16 + i * 6, 1.2, 0xFF4A2C14);
    }
    FillEllipse(20, 23, 12, 15, 0xFF8A5C30);
    FillEllipse(20, 29, 8, 8, 0xFFD8B888);
    FillTriangle(10, 10, 13, 1, 16, 9, 0xFF6A4424);
    FillTriangle(30, 10, 27, 1, 24, 9, 0xFF6A4424);
    FillCircle(14.5, 16, 5, 0xFFF0D040);
    FillCircle(25.5, 16, 5, 0xFFF0D040);
    FillCircle(14.5, 16, 2.2, 0xFF201010);
    FillCircle(25.5, 16, 2.2, 0xFF201010);
    FillTriangle(18, 20, 22, 20, 20, 25, 0xFFE09030);
    FillTriangle(14, 37, 17, 37, 15.5, 40, 0xFFE09030);
    FillTriangle(23, 37, 26, 37, 24.5, 40, 0xFFE09030);
}

void PaintMidboss(const SheetRegion& r) {
    const CastLook& k = CAST[12];
    // Variant 0 is the owl, 1 the girl upright, 2 her dash to the left, and a higher number her
    // dash to the right.
    if (r.variant == 0) {
        Place(r, 40, 40, 0, 1);
        DrawOwl();
    } else if (r.variant == 1) {
        Place(r, 32, 40, 0, 1);
        DrawSpriteGirl(k, true);
    } else {
        // Dashing: she leans into the dash, wings swept back, streaks behind.
        bool left = r.variant == 2;
        ResetTransform();
        // The streaks start at the trailing edge, on the right when she dashes left, and run 10 or
        // 14 pixels inwards. They use region coordinates and come before Place, so they stay level
        // while she leans and she covers their ends.
        double back = left ? r.x + r.w - 2 : r.x + 2, dir = left ? -1 : 1;
        for (int i = 0; i < 4; ++i) {
            double y = r.y + 8 + i * 8;
            DrawLine(back, y, back + dir * (10 + 4 * (i % 2)), y, 1.8, Mix(k.trim, 0xFFF8F0C0, 0.5));
        }
        Place(r, 32, 40, left ? -0.5 : 0.5, 1);
        DrawSpriteGirl(k, true);
    }
    ResetTransform();
    OutlineRect(r.x, r.y, r.w, r.h, INK);
}

// Three discs, each smaller and brighter than the one under it, give the look of a glow. Largest
// first, or the inner ones would vanish.
static void DrawGlow(double cx, double cy, double r, uint32_t c) {
    FillCircle(cx, cy, r, Shade(c, 0.9));
    FillCircle(cx, cy, r * 0.7, c);
    FillCircle(cx, cy, r * 0.4, Mix(c, 0xFFFFFFF0, 0.7));
}

void PaintBoss(const SheetRegion& r) {
    ResetTransform();
    // Each case sets its own placement and paints back to front; the reset and the outline after
    // the switch serve them all. Shapes before DrawSpriteGirl end up behind the figure, those
    // after it in front.
    switch (r.variant) {
        case BOSS_PICTURE_STAGE0:
        case BOSS_PICTURE_STAGE0_FIRING: {
            // The forest's keeper: a leaf cloak behind her; firing, a seed of light in her hands.
            Place(r, 32, 40, 0, 1.18);
            // Seven leaves fan out from the middle, the outer ones lower: i = 0 lies at (2.5,
            // 26.5) and i = 3 at (16, 22).
            for (int i = 0; i < 7; ++i) FillEllipse(16 + (i - 3) * 4.5, 22 + fabs(i - 3.0) * 1.5, 3.5, 9, i % 2 ? 0xFF3C7A28 : 0xFF5A9A34);
            DrawSpriteGirl(CAST[8], false);
            if (r.variant == BOSS_PICTURE_STAGE0_FIRING) {
                for (int i = 0; i < 8; ++i) {
                    double a = i * M_PI / 4;
                    DrawLine(16, 26, 16 + 9 * cos(a), 26 + 9 * sin(a), 1.2, 0xFFE8F070);
                }
                // Drawn over the rays so that it hides the point where they meet.
                DrawGlow(16, 26, 5, 0xFFC8F048);
            }
            break;
        }
        case BOSS_PICTURE_STAGE1_OPEN:
        case BOSS_PICTURE_STAGE1_SHIELDED:
            // The sea's daughter with her trident; shielded, inside a bubble.
            Place(r, 32, 40, 0, 1.18);
            DrawLine(28, 4, 28, 36, 1.6, 0xFFD8B040);
            FillTriangle(25.5, 6, 30.5, 6, 28, 1, 0xFFD8B040);
            DrawSpriteGirl(CAST[9], false);
            if (r.variant == BOSS_PICTURE_STAGE1_SHIELDED) {
                // The ring is centred on the box's middle, so it stays centred in the region;
                // radius 17 at scale 1.18 needs about 20 pixels on each side.
                FillRing(16, 20, 17, 15, 0xFF80E8F8);
                DrawArc(16, 20, 12.5, 3.6, 4.6, 2, 0xFFE0F8FC);
                for (int i = 0; i < 6; ++i) {
                    double a = i * M_PI / 3 + 0.3;
                    // Radius 16 puts the six beads halfway between the ring's edges of 15 and 17.
                    FillCircle(16 + 16 * cos(a), 20 + 16 * sin(a), 1.6, 0xFF40A8D8);
                }
            }
            break;
        case BOSS_PICTURE_STAGE3:
        case BOSS_PICTURE_STAGE3_RETURNED:
        case BOSS_PICTURE_STAGE3_CHARGING: {
            // The engine girl: armour plates and a jet pack; back from the right her seams glow
            // red; charging she leans forward (to the left) with flames behind.
            bool charging = r.variant == BOSS_PICTURE_STAGE3_CHARGING;
            // True for both the returned and the charging picture, so two flags cover three
            // variants: red seams and an orange flame for those two, cyan for the first.
            bool hot = r.variant != BOSS_PICTURE_STAGE3;
            Place(r, 32, 40, charging ? -0.45 : 0, 1.2);
            uint32_t glow = hot ? 0xFFF04020 : 0xFF30E0F0;
            FillRoundBox(7, 15, 18, 16, 3, 0xFF485260);
            FillEllipse(16, 35, 5, charging ? 8 : 4, hot ? 0xFFF8A030 : 0xFF80E8F8);
            DrawSpriteGirl(CAST[11], false);
            // Shoulder plates and seams come after the girl so that they sit on her dress, while
            // the pack and its flame above stay behind her.
            FillRoundBox(5, 16, 7, 6, 2, 0xFF7A8494);
            FillRoundBox(20, 16, 7, 6, 2, 0xFF7A8494);
            FillBox(11, 24, 10, 1.6, glow);
            FillBox(12.5, 11.4, 7, 1.4, glow);
            if (charging) {
                // Drops the lean, so the streaks run level from the region's right edge, by turns
                // 8 and 11 pixels long.
                ResetTransform();
                for (int i = 0; i < 5; ++i)
                    DrawLine(r.x + r.w - 1, r.y + 10 + i * 9, r.x + r.w - 9 - (i % 2) * 3, r.y + 10 + i * 9, 1.6, 0xFFF8C060);
            }
            break;
        }
        case BOSS_PICTURE_STAGE2:
            // The golden princess in a wide red gown with a cape.
            Place(r, 32, 40, 0, 1.18);
            FillTriangle(16, 14, 1, 38, 31, 38, 0xFF801020);
            DrawSpriteGirl(CAST[10], false);
            // A second gown goes over the figure's own dress to widen it; the cape before her
            // stays behind.
            FillTriangle(16, 20, 6, 33, 26, 33, 0xFFC02030);
            FillBox(7, 30, 18, 2, 0xFFF0D060);
            break;
        case BOSS_PICTURE_SPHERE_CASTER: {
            // A hooded caster holding a sphere overhead.
            Place(r, 48, 48, 0, 1);
            double robe[8] = {18, 14, 30, 14, 42, 46, 6, 46};
            // This boss is built from plain shapes in a 48 × 48 box and uses no CAST row, so
            // changing the table does not affect it.
            FillPolygon(robe, 4, 0xFF283060);
            FillBox(8, 42, 32, 4, 0xFF8090E0);
            FillCircle(24, 20, 8, 0xFF1C2248);
            FillEllipse(24, 22, 5, 4.5, 0xFF0C0C18);
            FillCircle(22, 22, 1.3, 0xFFF0E060);
            FillCircle(26, 22, 1.3, 0xFFF0E060);
            DrawLine(16, 26, 12, 10, 3, 0xFF283060);
            DrawLine(32, 26, 36, 10, 3, 0xFF283060);
            DrawGlow(24, 7, 6.5, 0xFFB070F0);
            break;
        }
        case BOSS_PICTURE_STAGE5:
            // The last boss: dark wings, horns, a red glow.
            Place(r, 32, 40, 0, 1.18);
            // The disc goes first, so the wings and the figure stand out against it.
            FillCircle(16, 20, 16, 0xFF601018);
            FillTriangle(10, 16, -2, 4, 2, 28, 0xFF281828);
            FillTriangle(22, 16, 34, 4, 30, 28, 0xFF281828);
            DrawSpriteGirl(CAST[14], false);
            break;
        case BOSS_PICTURE_STAGE4: {
            // A spirit of light: petals about a halo and a small figure in it (turns well).
            Place(r, 64, 64, 0, 1);
            for (int i = 0; i < 8; ++i) {
                // Each petal is drawn straight above the centre and brought round by its own turn
                // of i × 45 degrees. Without the push and pop, the shifts and turns would add up
                // from one petal to the next.
                PushTransform();
                Translate(32, 32);
                Rotate(i * M_PI / 4);
                FillEllipse(0, -21, 6, 10, i % 2 ? 0xFFC0A8F0 : 0xFFE8D8FC);
                PopTransform();
            }
            FillCircle(32, 32, 16, 0xFFB098E8);
            FillRing(32, 32, 14, 11.5, 0xFFF0E070);
            FillCircle(32, 32, 10, 0xFFF8F0FC);
            PushTransform();
            // At half size the 32 × 40 figure measures 16 × 20, so moving back by 8 and 10 centres
            // it on (32, 32).
            Translate(32 - 8, 32 - 10);
            Scale(0.5, 0.5);
            DrawSpriteGirl(CAST[13], false);
            PopTransform();
            break;
        }
    }
    ResetTransform();
    OutlineRect(r.x, r.y, r.w, r.h, INK);
}

// ---------------------------------------------------------------------------
// Title art.

void PaintTitleArt(const SheetRegion& r) {
    ResetTransform();
    if (r.variant == 0) {
        // A full moon behind a castle on a hill.
        Translate(r.x, r.y);
        FillCircle(80, 44, 34, 0xFFF0E8B0);
        FillCircle(70, 36, 7, 0xFFE0D498);
        FillCircle(92, 54, 5, 0xFFE0D498);
        // The hill's top is at y = 82 and the walls below all end at y = 88, so the castle stands
        // in the hill with no gap. Keep that overlap when moving either.
        FillEllipse(68, 112, 80, 30, 0xFF182038);
        uint32_t wall = 0xFF202840;
        FillBox(36, 56, 60, 32, wall);
        FillBox(30, 40, 14, 48, wall);
        FillBox(88, 44, 14, 44, wall);
        FillBox(58, 30, 16, 58, wall);
        FillTriangle(28, 40, 46, 40, 37, 24, 0xFF30385A);
        FillTriangle(86, 44, 104, 44, 95, 28, 0xFF30385A);
        FillTriangle(56, 30, 76, 30, 66, 10, 0xFF30385A);
        for (int i = 0; i < 4; ++i) FillBox(44 + i * 12, 66, 4, 6, 0xFFF0C860);
        FillBox(64, 40, 4, 6, 0xFFF0C860);
        for (int i = 0; i < 6; ++i) FillStar(8 + i * 22, 10 + (i % 3) * 9, 2.5, 1, 4, 0, 0xFFF0F0C8);
    } else {
        // The four in flight, one above another, trailing light.
        static const double SPOT[4][2] = {{34, 34}, {100, 30}, {36, 78}, {102, 74}};
        // Each girl starts from a fresh transform. Later ones cover earlier ones where they
        // overlap.
        for (int i = 0; i < 4; ++i) {
            const CastLook& k = CAST[GIRL_FACE[i]];
            double cx = r.x + SPOT[i][0], cy = r.y + SPOT[i][1];
            ResetTransform();
            // The trail runs up from the lower left to her feet, in unturned coordinates. It is
            // drawn first so that she covers its end.
            DrawLine(cx - 30, cy + 18, cx - 6, cy + 4, 6, Mix(k.hair, 0xFFF8F0E0, 0.45));
            DrawLine(cx - 34, cy + 22, cx - 14, cy + 10, 3, Mix(k.hair, 0xFFF8F0E0, 0.75));
            // Same steps as Place, but about a spot of her own, since Place can only centre on the
            // whole region. A turn of 1.0, about 57 degrees, points her head to the upper right.
            Translate(cx, cy);
            Rotate(1.0);
            Scale(0.95, 0.95);
            Translate(-16, -20);
            DrawSpriteGirl(k, false);
        }
        ResetTransform();
        // Done once after all four, so overlapping girls share one outer edge. The castle picture
        // gets no outline.
        OutlineRect(r.x, r.y, r.w, r.h, INK);
    }
    ResetTransform();
}
