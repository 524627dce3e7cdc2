// The stage backgrounds: the ground each stage's view travels over, a
// different one per stage, with features close enough together that the
// scrolling shows, and the seams the courses need:
// - stage 2 jumps between windows of its column and its two strips; its
//   ground repeats every 160 pixels both ways (all its jumps are multiples
//   of 160), its features never cross a jump window's edge, and the maker
//   then copies each window the view leaves onto the one it lands on;
// - stage 3 goes back 320 pixels at each lap past x 1400, so its corridor
//   from x 1080 on repeats every 320 pixels; its turn upward lands on a
//   copy of the corridor's end, and the shaft above continues it.
// No background holds the transparent colour: every pixel is painted.
#include <math.h>

#include "tools/assets/draw_kit.h"
#include "tools/assets/sheet_painters.h"

static double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Jitters a colour a little by a hash, so flat areas show grain.
static uint32_t Grain(uint32_t c, int x, int y, int seed, double amount) {
    return Shade(c, 1 - amount / 2 + amount * Hash(x, y, seed));
}

static void Tree(double cx, double cy, double r, uint32_t leaf) {
    FillCircle(cx + r * 0.3, cy + r * 0.35, r, 0xFF1C3418);  // shadow
    FillCircle(cx, cy, r, Shade(leaf, 0.75));
    FillCircle(cx - r * 0.15, cy - r * 0.15, r * 0.75, leaf);
    FillCircle(cx - r * 0.35, cy - r * 0.35, r * 0.32, Shade(leaf, 1.3));
}

// ---------------------------------------------------------------------------
// Stage 0: a forest with a winding path, streams with bridges, a shrine at the top.

static const int S0_X = 1888;

static double Stage0PathCentre(double y) { return 80 + 34 * sin(y / 110) + 14 * sin(y / 37 + 1); }
static double Stage0StreamLine(int k, double u) { return 420 + 480 * k + 16 * sin(u / 26 + k); }

static void PaintStage0() {
    SetClip(S0_X, 0, 160, 2048);
    for (int y = 0; y < 2048; ++y)
        for (int u = 0; u < 160; ++u) {
            double n = Fbm(u / 22.0, y / 22.0, 11, 3);
            uint32_t c = Grain(Mix(0xFF2E6A28, 0xFF5C9C38, n), u, y, 12, 0.18);
            double pc = Stage0PathCentre(y), half = 9 + 3 * sin(y / 53.0);
            double d = fabs(u - pc);
            if (d < half) c = Grain(Mix(0xFF8A6A44, 0xFFB8986A, Fbm(u / 6.0, y / 6.0, 13, 2)), u, y, 14, 0.15);
            else if (d < half + 2) c = 0xFF5A4A2C;
            for (int k = 0; k < 4; ++k) {
                double s = Stage0StreamLine(k, u);
                if (fabs(y - s) < 8) {
                    double ripple = sin(u * 0.5 + y * 0.9);
                    c = Mix(0xFF2060A8, 0xFF4A90D0, 0.5 + 0.4 * ripple);
                    if (fabs(y - s) > 6.5) c = 0xFF6A8A50;
                    if (d < half + 3) c = ((int)(u - pc + 40) % 5 == 0) ? 0xFF4A3018 : 0xFF9A6A3A;  // bridge
                }
            }
            if (y < 200) {  // the shrine's stone plaza
                double t = Clamp01((200 - y) / 40.0);
                uint32_t stone = Grain(((u / 20 + y / 20) % 2) ? 0xFF9A9488 : 0xFF8A8478, u / 4, y / 4, 15, 0.2);
                if (u % 20 == 0 || y % 20 == 0) stone = 0xFF5A564E;
                c = Mix(c, stone, t);
            }
            Plot(S0_X + u, y, c);
        }
    // Trees on a jittered grid, off the path, the streams and the plaza.
    for (int gy = 0; gy < 2048 / 36; ++gy)
        for (int gx = 0; gx < 5; ++gx) {
            if (Hash(gx, gy, 16) < 0.3) continue;
            double cx = gx * 34 + 8 + Hash(gx, gy, 17) * 20, cy = gy * 36 + Hash(gx, gy, 18) * 28;
            double r = 7 + Hash(gx, gy, 19) * 7;
            if (fabs(cx - Stage0PathCentre(cy)) < 12 + r || cy < 210) continue;
            bool wet = false;
            for (int k = 0; k < 4; ++k)
                if (fabs(cy - Stage0StreamLine(k, cx)) < 10 + r) wet = true;
            if (wet) continue;
            Tree(S0_X + cx, cy, r, Hash(gx, gy, 20) < 0.5 ? 0xFF2A7A2C : 0xFF3E8A30);
        }
    for (int k = 0; k < 900; ++k) {  // flowers
        double x = Hash(k, 1, 21) * 160, y = 210 + Hash(k, 2, 21) * 1830;
        if (fabs(x - Stage0PathCentre(y)) < 14) continue;
        static const uint32_t PETAL[3] = {0xFFF0E060, 0xFFF090B0, 0xFFD8D8F8};
        FillCircle(S0_X + x, y, 1.3, PETAL[k % 3]);
    }
    // Stone lanterns on the plaza, and the shrine's gate at the very top.
    for (int i = 0; i < 2; ++i) {
        double x = S0_X + 30 + i * 100;
        FillRect((int)x - 5, 120, 10, 14, 0xFF6A6458);
        FillRect((int)x - 7, 116, 14, 5, 0xFF4A463E);
        FillRect((int)x - 3, 124, 6, 5, 0xFFF0C050);
    }
    FillRect(S0_X + 40, 22, 80, 7, 0xFFB02818);
    FillRect(S0_X + 34, 16, 92, 6, 0xFF801808);
    FillRect(S0_X + 50, 22, 7, 52, 0xFFB02818);
    FillRect(S0_X + 103, 22, 7, 52, 0xFFB02818);
}

// ---------------------------------------------------------------------------
// Stage 1: the open sea with islands and reefs, from a beach on the left.

static const int S1_Y = 1888;

struct Island {
    double x, y, rx, ry;
};

static void PaintStage1() {
    SetClip(0, S1_Y, 1728, 160);
    Island islands[16];
    int count = 0;
    for (int k = 0; k < 16; ++k) {
        double x = 260 + k * 96 + Hash(k, 1, 31) * 40;
        if (x > 1700) break;
        islands[count++] = {x, 20 + Hash(k, 2, 31) * 120, 12 + Hash(k, 3, 31) * 16, 9 + Hash(k, 4, 31) * 10};
    }
    for (int v = 0; v < 160; ++v)
        for (int x = 0; x < 1728; ++x) {
            double n = Fbm(x / 40.0, v / 30.0, 32, 3);
            uint32_t c = Mix(0xFF163E80, 0xFF2A6AB0, n);
            double crest = sin(x / 7.0 + 3 * sin(v / 13.0) + v * 0.45) + 0.6 * (ValueNoise(x / 9.0, v / 9.0, 33) - 0.5);
            if (crest > 0.9) c = Mix(c, 0xFF90C8F0, 0.7);
            // Shallow rims and islands.
            double best = 9;
            for (int k = 0; k < count; ++k) {
                double dx = (x - islands[k].x) / islands[k].rx, dy = (v - islands[k].y) / islands[k].ry;
                double d = sqrt(dx * dx + dy * dy) + 0.15 * (ValueNoise(x / 6.0, v / 6.0, 34) - 0.5);
                if (d < best) best = d;
            }
            if (best < 1.6) c = Mix(c, 0xFF48B0C8, 0.6);
            if (best < 1.0) c = Grain(0xFFE0C888, x, v, 35, 0.15);
            if (best < 0.7) c = Grain(Mix(0xFF3A8A30, 0xFF5AA840, ValueNoise(x / 4.0, v / 4.0, 36)), x, v, 37, 0.2);
            // The beach the stage starts from.
            double shore = 90 + 12 * sin(v / 19.0);
            if (x < shore) c = Grain(0xFFE4CC90, x, v, 38, 0.15);
            else if (x < shore + 5) c = 0xFFB8E0F0;
            Plot(x, S1_Y + v, c);
        }
    for (int k = 0; k < count; ++k) {  // palms and rocks
        FillCircle(islands[k].x, S1_Y + islands[k].y, 4, 0xFF2A6A20);
        FillStar(islands[k].x, S1_Y + islands[k].y, 7, 2, 5, k, 0xFF3A8A28);
    }
    for (int k = 0; k < 90; ++k) {
        double x = 120 + Hash(k, 5, 39) * 1600, y = S1_Y + 4 + Hash(k, 6, 39) * 152;
        FillCircle(x, y, 2 + Hash(k, 7, 39) * 2.5, 0xFF5A6068);
        FillCircle(x - 0.7, y - 0.7, 1.4, 0xFF8A9098);
    }
    // A pier on the beach.
    FillRect(40, S1_Y + 64, 70, 10, 0xFF8A5A30);
    for (int i = 0; i < 7; ++i) FillRect(42 + i * 10, S1_Y + 64, 1, 10, 0xFF5A3A18);
}

// ---------------------------------------------------------------------------
// Stage 2: fields and lanes repeating every 160 pixels, with houses, trees,
// ponds and haystacks placed so that no jump window cuts one.

static uint32_t Stage2Ground(int x, int y) {
    int u = x % 160, v = y % 160;
    if (u < 6 || v < 6) {  // the lanes
        uint32_t lane = Grain(0xFFB09870, u, v, 41, 0.2);
        if ((u < 6 && (u == 0 || u == 5)) || (v < 6 && (v == 0 || v == 5))) lane = 0xFF8A7450;
        return lane;
    }
    int px = (u - 6) / 38, py = (v - 6) / 38;  // four by four fields
    int fu = (u - 6) % 38, fv = (v - 6) % 38;
    if (px > 3) px = 3, fu = 37;
    if (py > 3) py = 3, fv = 37;
    if (fu == 0 || fv == 0 || fu == 37 || fv == 37) return 0xFF2E5A22;  // hedges
    int type = (int)(Hash(px, py, 42) * 4);
    switch (type) {
        case 0: return (fu % 4 < 2) ? Grain(0xFFD8B848, u, v, 43, 0.15) : 0xFFC09A30;  // wheat
        case 1: return (fv % 5 < 3) ? Grain(0xFF5AA83A, u, v, 44, 0.15) : 0xFF3E7A28;  // young crop
        case 2: return ((fu + fv) % 6 < 3) ? Grain(0xFF8A5A34, u, v, 45, 0.15) : 0xFF6A4224;  // ploughed
        default: return Grain(Mix(0xFF6AB848, 0xFF8ACC60, ValueNoise(u / 5.0, v / 5.0, 46)), u, v, 47, 0.12);
    }
}

struct Box {
    double x0, y0, x1, y1;
};

// Where stage-2 features may lie: whole inside one of these cells, so no copied window cuts one.
static const Box STAGE2_CELLS[] = {
    // The column, split at every jump window's top and bottom edge.
    {1728, 0, 1888, 288}, {1728, 288, 1888, 448}, {1728, 448, 1888, 608}, {1728, 608, 1888, 1088},
    {1728, 1088, 1888, 1248}, {1728, 1248, 1888, 1408}, {1728, 1408, 1888, 2048},
    // The strips, between the windows that are copies of the column's.
    {768, 1408, 928, 1568}, {1088, 1408, 1248, 1568}, {768, 1568, 928, 1728}, {1088, 1568, 1248, 1728},
};

static void Stage2Feature(int kind, double cx, double cy, double size, int seed) {
    switch (kind) {
        case 0: Tree(cx, cy, size, Hash(seed, 1, 48) < 0.5 ? 0xFF2E7A2A : 0xFF4A8A30); break;
        case 1: {  // a house with a coloured roof
            static const uint32_t ROOF[3] = {0xFFB83020, 0xFF3050A0, 0xFF6A4A8A};
            double w = size * 1.6, h = size * 1.2;
            FillBox(cx - w / 2 + 2, cy - h / 2 + 2, w, h, 0xFF2A3A20);
            FillBox(cx - w / 2, cy - h / 2, w, h, ROOF[seed % 3]);
            FillBox(cx - w / 2, cy - 1, w, 2, Shade(ROOF[seed % 3], 0.6));
            FillBox(cx - w / 2, cy - h / 2, w, h / 2 - 1, Shade(ROOF[seed % 3], 1.25));
            FillBox(cx + w / 4, cy - h / 2 - 3, 3, 4, 0xFF6A6060);
            break;
        }
        case 2:  // a pond
            FillEllipse(cx, cy, size * 1.3, size, 0xFF4A6A30);
            FillEllipse(cx, cy, size * 1.2, size * 0.88, 0xFF3078B8);
            FillEllipse(cx - size * 0.3, cy - size * 0.3, size * 0.4, size * 0.2, 0xFF80B8E0);
            break;
        default:  // haystacks
            for (int i = 0; i < 3; ++i) {
                double x = cx + (i - 1) * size * 0.9, y = cy + (i % 2) * size * 0.5;
                FillCircle(x + 1.5, y + 1.5, size * 0.4, 0xFF5A4A20);
                FillCircle(x, y, size * 0.4, 0xFFE0C050);
                FillCircle(x - 1, y - 1, size * 0.18, 0xFFF4E090);
            }
            break;
    }
}

static void PaintStage2() {
    for (int y = 0; y < 2048; ++y)
        for (int x = 1728; x < 1888; ++x) Plot(x, y, Stage2Ground(x, y));
    for (int y = 1408; y < 1728; ++y)
        for (int x = 608; x < 1408; ++x) Plot(x, y, Stage2Ground(x, y));
    int placed = 0;
    Box taken[512];
    for (const Box& cell : STAGE2_CELLS) {
        for (int gy = (int)cell.y0; gy < cell.y1; gy += 34)
            for (int gx = (int)cell.x0; gx < cell.x1; gx += 34) {
                int seed = gx * 7 + gy * 13;
                if (Hash(gx, gy, 49) < 0.35) continue;
                int kind = (int)(Hash(gx, gy, 50) * 4);
                double size = kind == 1 ? 8 + Hash(gx, gy, 51) * 4 : 6 + Hash(gx, gy, 51) * 6;
                double cx = gx + 17 + (Hash(gx, gy, 52) - 0.5) * 14, cy = gy + 17 + (Hash(gx, gy, 53) - 0.5) * 14;
                double reach = size * 1.6 + 4;
                Box b = {cx - reach, cy - reach, cx + reach, cy + reach};
                if (b.x0 < cell.x0 || b.y0 < cell.y0 || b.x1 > cell.x1 || b.y1 > cell.y1) continue;
                bool clash = false;
                for (int i = 0; i < placed; ++i)
                    if (b.x0 < taken[i].x1 && b.x1 > taken[i].x0 && b.y0 < taken[i].y1 && b.y1 > taken[i].y0) clash = true;
                if (clash || placed >= 512) continue;
                taken[placed++] = b;
                SetClip((int)cell.x0, (int)cell.y0, (int)(cell.x1 - cell.x0), (int)(cell.y1 - cell.y0));
                Stage2Feature(kind, cx, cy, size, seed);
            }
    }
    ClearClip();
}

// ---------------------------------------------------------------------------
// Stage 3: a machine corridor. Its floor plates vary every 320 pixels'
// worth of columns; from x 1080 on, every feature repeats every 320.

static const int S3_Y = 1728;
static const int LAP_START = 1080, LAP = 320;
static const int WALL = 24;  // wall thickness at the top and bottom of the corridor
static const int FLOOR_TOP = S3_Y + WALL;

// The floor at sheet row y, for the corridor column xs (the shaft passes the
// column of the corridor picture it continues).
static uint32_t Stage3Floor(int xs, int y) {
    int col = xs / 32, u = xs % 32;
    int rowY = y - FLOOR_TOP, row = (int)floor(rowY / 28.0), v = rowY - row * 28;
    double tint = Hash(col % 10, ((row % 8) + 8) % 8, 61);
    uint32_t c = Grain(Mix(0xFF3A4250, 0xFF4E5868, tint), u, v, 62, 0.08);
    if (u == 0 || v == 0) c = 0xFF20242C;
    if (u == 1 || v == 1) c = 0xFF606A7C;
    if ((u == 4 || u == 27) && (v == 4 || v == 23)) c = 0xFF8A94A8;  // rivets
    return c;
}

static uint32_t Stage3Wall(int x, int v, bool top) {
    // Dark plating, with hazard stripes at the edge that faces the floor.
    int edge = top ? WALL - v : v - (160 - WALL) + 1;  // 1 at the floor edge
    if (edge <= 5) return ((x + (top ? v : -v) + 64) / 8) % 2 ? 0xFFE0B020 : 0xFF202020;
    uint32_t c = Grain(0xFF2A2E38, x / 2, v / 2, 63, 0.15);
    if (x % 64 == 0) c = 0xFF181A20;
    return c;
}

// Corridor features by column phase: lamps on the walls, arrows on the floor and the chamber
// whose top wall is open toward the shaft.
static bool InChamberGap(int x) {
    if (x < LAP_START) return false;
    int p = (x - LAP_START) % LAP;
    return p >= 192 && p < 304;
}

static void Stage3Arrow(double x, double y, uint32_t c) {
    double p[14] = {x, y - 6, x + 10, y - 6, x + 10, y - 12, x + 22, y, x + 10, y + 12, x + 10, y + 6, x, y + 6};
    FillPolygon(p, 7, c);
}

static void Stage3Decorate(double x, bool repeating, int index) {
    // One group of features at corridor column x: a lamp pair, an arrow, a grate or crates.
    int kind = repeating ? index % 4 : (int)(Hash(index, 1, 64) * 4);
    switch (kind) {
        case 0:  // lamps on both walls
            FillRoundBox(x, S3_Y + 6, 20, 10, 3, 0xFF505868);
            FillRoundBox(x + 3, S3_Y + 8, 14, 6, 2, 0xFFF8D870);
            FillRoundBox(x, S3_Y + 144, 20, 10, 3, 0xFF505868);
            FillRoundBox(x + 3, S3_Y + 146, 14, 6, 2, 0xFFF8D870);
            break;
        case 1:  // an arrow painted on the floor
            Stage3Arrow(x, S3_Y + 80, 0xFFC8A030);
            break;
        case 2:  // a grate
            FillBox(x, S3_Y + 44, 28, 72, 0xFF15181E);
            for (int i = 0; i < 7; ++i) FillBox(x + 2, S3_Y + 47 + i * 10, 24, 4, 0xFF4A5260);
            break;
        default:  // crates along the lower wall
            for (int i = 0; i < 2; ++i) {
                FillBox(x + i * 16, S3_Y + 108 - i * 8, 14, 14, 0xFF8A6A3A);
                FillBox(x + 2 + i * 16, S3_Y + 110 - i * 8, 10, 10, 0xFFA8844C);
                DrawLine(x + 2 + i * 16, S3_Y + 110 - i * 8, x + 12 + i * 16, S3_Y + 120 - i * 8, 1.5, 0xFF6A4A20);
            }
            break;
    }
}

static void PaintStage3() {
    // The corridor.
    for (int v = 0; v < 160; ++v)
        for (int x = 0; x < 1728; ++x) {
            int y = S3_Y + v;
            uint32_t c;
            if (v < WALL && !InChamberGap(x)) c = Stage3Wall(x, v, true);
            else if (v >= 160 - WALL) c = Stage3Wall(x, v, false);
            else c = Stage3Floor(x, y);
            Plot(x, y, c);
        }
    // Unique features from the entrance to the laps, none crossing x 160 or x 1080.
    SetClip(160, S3_Y, LAP_START - 160, 160);
    for (int i = 0; i < 12; ++i) Stage3Decorate(184 + i * 72 + Hash(i, 2, 65) * 20, false, i);
    // Repeating features, each inside one lap and clear of the columns where a copy begins.
    static const double LAP_FEATURES[4] = {24, 96, 140, 250};
    for (int lap = 0; lap < 2; ++lap) {
        double base = LAP_START + lap * LAP;
        SetClip((int)base, S3_Y, LAP, 160);
        for (int i = 0; i < 4; ++i) Stage3Decorate(base + LAP_FEATURES[i], true, i);
    }
    ClearClip();
    // Pipes along the walls run the whole length (the same in every column, so no seam cuts them).
    for (int x = 0; x < 1728; ++x) {
        if (!InChamberGap(x)) {
            Plot(x, S3_Y + 2, 0xFF6A7890);
            Plot(x, S3_Y + 3, 0xFF8A98B0);
        }
        Plot(x, S3_Y + 157, 0xFF6A7890);
        Plot(x, S3_Y + 156, 0xFF8A98B0);
    }
    // The shaft above the corridor's start: walls on both sides of the chamber's opening, the floor
    // continuing the chamber's, arrows pointing up.
    const int shaftTop = 1408, gapLeft = 24, gapRight = 136;
    for (int y = shaftTop; y < S3_Y; ++y)
        for (int x = 0; x < 160; ++x) {
            uint32_t c;
            if (x < gapLeft || x >= gapRight) {
                int fromEdge = x < gapLeft ? gapLeft - x : x - gapRight + 1;
                c = fromEdge <= 5 ? (((y + x) / 8) % 2 ? 0xFFE0B020 : 0xFF202020) : Grain(0xFF2A2E38, x / 2, y / 2, 66, 0.15);
            } else {
                c = Stage3Floor(x + 1568, y);  // the chamber copied to x 0 comes from x 1568
            }
            Plot(x, y, c);
        }
    SetClip(0, shaftTop, 160, S3_Y - shaftTop);
    for (int i = 0; i < 4; ++i) {
        double y = shaftTop + 40 + i * 72;
        ResetTransform();
        Translate(80, y);
        Rotate(-M_PI / 2);
        Stage3Arrow(-11, 0, 0xFFC8A030);
        ResetTransform();
        Translate(0, 0);
        FillRoundBox(6, y - 10, 10, 20, 3, 0xFF505868);
        FillRoundBox(8, y - 7, 6, 14, 2, 0xFFF8D870);
        FillRoundBox(144, y - 10, 10, 20, 3, 0xFF505868);
        FillRoundBox(146, y - 7, 6, 14, 2, 0xFFF8D870);
    }
    ResetTransform();
    ClearClip();
}

// ---------------------------------------------------------------------------
// Stage 4: a sea of clouds from dusk at the bottom to night at the top.

static void PaintStage4() {
    const int x0 = 1568;
    SetClip(x0, 0, 160, 1728);
    for (int y = 0; y < 1728; ++y) {
        double night = 1 - y / 1728.0;  // 0 at the start (bottom), 1 at the top
        uint32_t sky = Mix(Mix(0xFFE08060, 0xFF6A3A88, Clamp01(night * 1.6)), 0xFF141838, Clamp01(night * 1.4 - 0.4));
        uint32_t lit = Mix(0xFFF8C8B0, 0xFFB8A8E0, night), shadow = Mix(0xFFB06878, 0xFF4A4078, night);
        for (int u = 0; u < 160; ++u) {
            double n = Fbm(u / 46.0, y / 40.0, 71, 4);
            double m = Fbm((u + 3) / 46.0, (y - 4) / 40.0, 71, 4);
            uint32_t c = sky;
            if (Hash(u, y, 72) > 0.996 && night > 0.4) c = 0xFFF0F0D8;  // stars
            if (n > 0.5) {
                double t = Clamp01((n - 0.5) * 5);
                uint32_t cloud = Mix(shadow, lit, Clamp01(0.5 + (n - m) * 8));
                c = Mix(c, cloud, t);
            }
            Plot(x0 + u, y, c);
        }
    }
    // Floating lanterns drift among the clouds, as soft glows only: a sharp
    // bright disc at three times its size would pass for a bullet.
    for (int k = 0; k < 30; ++k) {
        double x = x0 + 12 + Hash(k, 1, 73) * 136, y = 20 + Hash(k, 2, 73) * 1690;
        const double radius = 7.0;
        for (int py = (int)(y - radius); py <= (int)(y + radius) + 1; ++py) {
            for (int px = (int)(x - radius); px <= (int)(x + radius) + 1; ++px) {
                double d = sqrt((px + 0.5 - x) * (px + 0.5 - x) + (py + 0.5 - y) * (py + 0.5 - y));
                if (d >= radius) continue;
                double glow = (1 - d / radius) * (1 - d / radius);
                Plot(px, py, Mix(PixelAt(px, py), 0xFFF8C880, 0.6 * glow));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Stage 5: a temple hall, marble floor, a red carpet up the middle, pillars
// on both sides and the altar at the top.

static void PaintStage5() {
    const int x0 = 1408, y0 = 768, h = 960;
    SetClip(x0, y0, 160, h);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < 160; ++u) {
            int tx = u / 32, ty = (v + 4) / 32;
            double vein = fabs(sin(u * 0.21 + v * 0.13 + 4 * ValueNoise(u / 9.0, v / 9.0, 81)));
            uint32_t c = ((tx + ty) % 2) ? 0xFFD8D0C0 : 0xFFB8B0A4;
            if (vein < 0.06) c = Shade(c, 0.8);
            if (u % 32 == 0 || (v + 4) % 32 == 0) c = 0xFF8A8070;
            if (u >= 52 && u < 108) {  // the carpet
                int cu = u - 52;
                c = Grain(0xFFA01828, u, v, 82, 0.1);
                if (cu < 4 || cu >= 52) c = 0xFFE0B040;
                int dv = v % 32;
                double diamond = fabs(cu - 28) + fabs(dv - 16);
                if (diamond < 9 && diamond > 6) c = 0xFFE0B040;
            }
            if (v < 160) {  // the altar's steps
                if (v > 120) c = (v / 8) % 2 ? 0xFFC8C0B0 : 0xFFA8A090;
                else c = Mix(0xFF6A1020, 0xFF3A0810, v / 120.0);
                if (v <= 120 && (u + v) % 20 == 0) c = 0xFF8A2030;
            }
            Plot(x0 + u, y0 + v, c);
        }
    for (int k = 0; k < 10; ++k) {  // pillars every 96 pixels
        double y = y0 + 200 + k * 84;
        for (int side = 0; side < 2; ++side) {
            double x = x0 + (side ? 144 : 16);
            FillCircle(x + 4, y + 4, 13, 0xFF5A5448);
            FillCircle(x, y, 13, 0xFF9A9284);
            FillCircle(x - 2, y - 2, 10, 0xFFE0D8C8);
            FillCircle(x - 4, y - 4, 4, 0xFFF4F0E4);
        }
        if (k % 2 == 0)
            for (int side = 0; side < 2; ++side) {  // braziers
                double x = x0 + (side ? 124 : 36), by = y + 42;
                FillCircle(x, by, 6, 0xFF4A3A2A);
                FillCircle(x, by - 1, 4, 0xFFF07020);
                FillCircle(x, by - 2, 2, 0xFFF8E070);
            }
    }
    // The altar: a throne under a gold sun.
    FillStar(x0 + 80, y0 + 50, 34, 18, 12, 0, 0xFFD0A030);
    FillRect(x0 + 62, y0 + 52, 36, 44, 0xFF3A1020);
    FillRect(x0 + 66, y0 + 56, 28, 36, 0xFF801828);
    FillRect(x0 + 58, y0 + 92, 44, 8, 0xFFD0A030);
}

// ---------------------------------------------------------------------------
// The ending: a valley at sunset, a village on the hill, a path along the meadow.

static void PaintEnding() {
    const int x0 = 160, y0 = 1568;
    SetClip(x0, y0, 448, 160);
    for (int v = 0; v < 160; ++v)
        for (int u = 0; u < 448; ++u) {
            uint32_t c = Mix(0xFF48306A, 0xFFF09858, Clamp01(v / 70.0));
            double sun = hypot(u - 300, v - 66);
            if (sun < 20) c = Mix(0xFFF8E090, 0xFFF8B060, sun / 20);
            double ridge = 62 + 10 * sin(u / 37.0) + 6 * sin(u / 13.0 + 2);
            if (v > ridge) c = Mix(0xFF5A4A78, 0xFF3A3458, Clamp01((v - ridge) / 20));
            double hill = 84 + 5 * sin(u / 61.0 + 1);
            if (v > hill) {
                c = Grain(Mix(0xFF4A8A38, 0xFF2E6A28, Clamp01((v - hill) / 70)), u, v, 91, 0.15);
                if (Hash(u, v, 92) > 0.985) c = (u + v) % 2 ? 0xFFF8D060 : 0xFFF0A0C0;
            }
            if (v > 92 && v < 104) c = Grain(0xFFB09060, u, v, 93, 0.12);  // the path
            Plot(x0 + u, y0 + v, c);
        }
    for (int k = 0; k < 5; ++k) {  // the village
        double x = x0 + 40 + k * 34, y = y0 + 70 + (k % 2) * 4;
        FillBox(x, y, 20, 14, 0xFFE0C8A0);
        FillTriangle(x - 3, y, x + 23, y, x + 10, y - 10, k % 2 ? 0xFFA03020 : 0xFF5A3A80);
        FillBox(x + 7, y + 6, 5, 8, 0xFF5A3A20);
        FillBox(x + 14, y + 4, 4, 4, 0xFFF8D070);
    }
    for (int k = 0; k < 8; ++k) Tree(x0 + 230 + k * 27, y0 + 82 + (k % 3) * 4, 7, 0xFF2E5A28);
    for (int k = 0; k < 6; ++k) {  // clouds
        double x = x0 + 20 + k * 75, y = y0 + 16 + (k % 3) * 9;
        FillEllipse(x, y, 22, 5, 0xFFE0A0A8);
        FillEllipse(x + 8, y - 3, 12, 4, 0xFFF0C0B8);
    }
}

void PaintStageBackground(int stage) {
    ResetTransform();
    ClearClip();
    switch (stage) {
        case 0: PaintStage0(); break;
        case 1: PaintStage1(); break;
        case 2: PaintStage2(); break;
        case 3: PaintStage3(); break;
        case 4: PaintStage4(); break;
        case 5: PaintStage5(); break;
        default: PaintEnding(); break;
    }
    ResetTransform();
    ClearClip();
}
