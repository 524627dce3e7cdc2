/*
 * Software drawing on a canvas of 32-bit pixels, with one key colour, TRANSPARENT, standing for
 * empty. Drawing goes to the selected canvas and shares one clip rectangle and one transform as
 * file-wide state, so SelectCanvas must come before any drawing, clipping or reading of pixels.
 * Shapes pass an inside test to FillShape, which samples it through the inverse transform and
 * hands coverage to Blend; text reaches Blend from rendered glyphs, without the transform. The
 * noise functions are pure and need no canvas. Text needs OpenTextFace first and CloseTextFace at
 * the end.
 */
#include "tools/assets/draw_kit.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

// ---------------------------------------------------------------------------
// Canvas and clip.

static Canvas* g_target = nullptr;
// Left and top edges are inclusive, right and bottom exclusive, in canvas pixels.
static int g_clipX0 = 0, g_clipY0 = 0, g_clipX1 = 0, g_clipY1 = 0;

// The pixels start uninitialised, so select and clear the canvas before reading or blending. The
// caller releases them with FreeCanvas. The cast to size_t comes first so that the product is not
// computed in int.
bool CreateCanvas(Canvas* canvas, int width, int height) {
    canvas->pixels = (uint32_t*)malloc((size_t)width * height * 4);
    canvas->width = width;
    canvas->height = height;
    return canvas->pixels != nullptr;
}

// Nulling the pointer makes a second call harmless. The selection is untouched, so select another
// canvas before drawing again.
void FreeCanvas(Canvas* canvas) {
    free(canvas->pixels);
    canvas->pixels = nullptr;
}

// Only the pointer is kept, so the canvas must outlive its selection. The target is set first
// because ClearClip reads its size. A clip or transform set up for the previous canvas does not
// carry over.
void SelectCanvas(Canvas* canvas) {
    g_target = canvas;
    ClearClip();
    ResetTransform();
}

Canvas* SelectedCanvas() { return g_target; }

// Writes the raw value past both the clip and NotKey, so it can fill the canvas with TRANSPARENT,
// which Plot cannot.
void ClearCanvas(uint32_t argb) {
    size_t count = (size_t)g_target->width * g_target->height;
    for (size_t i = 0; i < count; ++i) g_target->pixels[i] = argb;
}

// Replaces the previous clip instead of intersecting with it. The far edges come from the
// unclamped x and y, so x = -5 with w = 20 keeps columns 0 to 14. A rectangle wholly off the
// canvas leaves an empty clip, and clipped drawing then does nothing.
void SetClip(int x, int y, int w, int h) {
    g_clipX0 = x < 0 ? 0 : x;
    g_clipY0 = y < 0 ? 0 : y;
    g_clipX1 = x + w > g_target->width ? g_target->width : x + w;
    g_clipY1 = y + h > g_target->height ? g_target->height : y + h;
}

void ClearClip() { SetClip(0, 0, g_target->width, g_target->height); }

static inline bool Inside(int x, int y) { return x >= g_clipX0 && x < g_clipX1 && y >= g_clipY0 && y < g_clipY1; }

// ---------------------------------------------------------------------------
// Colours.

static inline int Clamp255(double v) { return v < 0 ? 0 : v > 255 ? 255 : (int)(v + 0.5); }

// Channels are clamped and alpha is forced to 255: Rgb(300, -5, 16) gives 0xFFFF0010.
uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u | ((uint32_t)Clamp255(r) << 16) | ((uint32_t)Clamp255(g) << 8) | (uint32_t)Clamp255(b);
}

// t = 0 gives a and t = 1 gives b. The alpha of both inputs is dropped. Adding 0.5 rounds to
// nearest, so black and white at t = 0.5 give 128 per channel.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    int r = (int)(((a >> 16) & 255) * (1 - t) + ((b >> 16) & 255) * t + 0.5);
    int g = (int)(((a >> 8) & 255) * (1 - t) + ((b >> 8) & 255) * t + 0.5);
    int bl = (int)((a & 255) * (1 - t) + (b & 255) * t + 0.5);
    return Rgb(r, g, bl);
}

// f from 0 to 1 scales toward black, and from 1 to 2 moves toward white. A channel of 100 at f =
// 1.45 becomes 100 + 155 * 0.45, cut to 169. Rgb clamps what falls outside that range.
uint32_t Shade(uint32_t c, double f) {
    double r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    if (f <= 1) return Rgb((int)(r * f), (int)(g * f), (int)(b * f));
    double t = f - 1;  // toward white
    return Rgb((int)(r + (255 - r) * t), (int)(g + (255 - g) * t), (int)(b + (255 - b) * t));
}

// Hue is counted in turns and wraps, so -0.25 equals 0.75; s and v run from 0 to 1. With s = v =
// 1, h = 0.5 lands in sector 3 with f = 0 and gives cyan.
uint32_t Hsv(double h, double s, double v) {
    h = h - floor(h);
    double i = floor(h * 6), f = h * 6 - i;
    double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    double r, g, b;
    // A tiny negative hue can round to exactly 1.0 after the wrap, giving sector 6; the remainder
    // folds it back to sector 0.
    switch ((int)i % 6) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
    return Rgb((int)(r * 255), (int)(g * 255), (int)(b * 255));
}

// ---------------------------------------------------------------------------
// Pixels.

static inline uint32_t NotKey(uint32_t argb) {
    argb |= 0xFF000000u;
    return argb == TRANSPARENT ? 0xFFFEFEFEu : argb;
}

// Looks past the clip to the whole canvas, and counts anything off the canvas as empty, so
// neighbour tests at the border need no checks of their own.
bool IsTransparent(int x, int y) {
    if (x < 0 || y < 0 || x >= g_target->width || y >= g_target->height) return true;
    return g_target->pixels[y * g_target->width + x] == TRANSPARENT;
}

uint32_t PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= g_target->width || y >= g_target->height) return TRANSPARENT;
    return g_target->pixels[y * g_target->width + x];
}

void Plot(int x, int y, uint32_t argb) {
    if (!Inside(x, y)) return;
    g_target->pixels[y * g_target->width + x] = NotKey(argb);
}

// The canvas holds no partial alpha. Over an empty pixel the colour is therefore taken whole from
// half coverage up and dropped below it, giving hard outer edges. Over paint it is mixed by
// coverage, giving smooth ones.
void Blend(int x, int y, uint32_t rgb, double cover) {
    if (cover <= 0 || !Inside(x, y)) return;
    uint32_t* p = &g_target->pixels[y * g_target->width + x];
    if (*p == TRANSPARENT) {
        if (cover >= 0.5) *p = NotKey(rgb);
        return;
    }
    *p = NotKey(Mix(*p, rgb, cover));
}

void FillRect(int x, int y, int w, int h, uint32_t argb) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Plot(i, j, argb);
}

// Writes the key directly, since Plot would turn it into a visible colour. The clip still applies.
void EraseRect(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (Inside(i, j)) g_target->pixels[j * g_target->width + i] = TRANSPARENT;
}

void FillGradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 lets the last row reach the bottom colour exactly: three rows use 0,
        // 0.5 and 1. A single row takes the top colour.
        uint32_t c = Mix(top, bottom, h > 1 ? (double)j / (h - 1) : 0);
        for (int i = 0; i < w; ++i) Plot(x + i, y + j, c);
    }
}

// Works on raw canvas pixels, ignoring clip and transform, and carries empty pixels over as empty.
// Pixels whose source or destination is off the canvas are skipped.
void CopyRect(int fromX, int fromY, int w, int h, int toX, int toY) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int sx = fromX + i, sy = fromY + j, dx = toX + i, dy = toY + j;
            if (sx < 0 || sy < 0 || sx >= g_target->width || sy >= g_target->height) continue;
            if (dx < 0 || dy < 0 || dx >= g_target->width || dy >= g_target->height) continue;
            g_target->pixels[dy * g_target->width + dx] = g_target->pixels[sy * g_target->width + sx];
        }
}

// ---------------------------------------------------------------------------
// Transform: canvas = (a x + c y + e, b x + d y + f).

struct Affine {
    double a, b, c, d, e, f;
};
static Affine g_xf = {1, 0, 0, 1, 0, 0};
static Affine g_xfStack[16];
static int g_xfDepth = 0;

static Affine Compose(const Affine& m, const Affine& n) {  // m after n
    Affine r;
    r.a = m.a * n.a + m.c * n.b;
    r.b = m.b * n.a + m.d * n.b;
    r.c = m.a * n.c + m.c * n.d;
    r.d = m.b * n.c + m.d * n.d;
    r.e = m.a * n.e + m.c * n.f + m.e;
    r.f = m.b * n.e + m.d * n.f + m.f;
    return r;
}

void ResetTransform() {
    g_xf = {1, 0, 0, 1, 0, 0};
    g_xfDepth = 0;
}
// Each new step is composed on the right, so the latest call acts on shape coordinates first.
// After Translate(10, 0) and Scale(2, 2), x = 3 lands at 16; with the calls swapped it lands at
// 26.
void Translate(double dx, double dy) { g_xf = Compose(g_xf, {1, 0, 0, 1, dx, dy}); }
// Radians, turning +x toward +y, which is clockwise on a canvas whose rows run downward.
void Rotate(double t) { g_xf = Compose(g_xf, {cos(t), sin(t), -sin(t), cos(t), 0, 0}); }
void Scale(double sx, double sy) { g_xf = Compose(g_xf, {sx, 0, 0, sy, 0, 0}); }
// Saves up to 16 levels; a push beyond that stores nothing, so keep nesting within it and pair
// each push with a pop.
void PushTransform() {
    if (g_xfDepth < 16) g_xfStack[g_xfDepth++] = g_xf;
}
void PopTransform() {
    if (g_xfDepth > 0) g_xf = g_xfStack[--g_xfDepth];
}

static void MapPoint(double x, double y, double* cx, double* cy) {
    *cx = g_xf.a * x + g_xf.c * y + g_xf.e;
    *cy = g_xf.b * x + g_xf.d * y + g_xf.f;
}

// Takes a canvas point back to shape coordinates. The transform must be invertible: a Scale by
// zero makes the determinant zero.
void InverseMap(double cx, double cy, double* sx, double* sy) {
    double det = g_xf.a * g_xf.d - g_xf.b * g_xf.c;
    double x = cx - g_xf.e, y = cy - g_xf.f;
    *sx = (g_xf.d * x - g_xf.c * y) / det;
    *sy = (-g_xf.b * x + g_xf.a * y) / det;
}

// Fills every pixel whose samples fall inside the shape, given by its
// bounding box in shape coordinates and an inside test.
template <class F>
static void FillShape(double x0, double y0, double x1, double y1, uint32_t c, F inside) {
    // All four corners are mapped because a rotation can make any of them the extreme one on the
    // canvas.
    double px[4] = {x0, x1, x0, x1}, py[4] = {y0, y0, y1, y1};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int k = 0; k < 4; ++k) {
        double cx, cy;
        MapPoint(px[k], py[k], &cx, &cy);
        if (cx < minX) minX = cx;
        if (cx > maxX) maxX = cx;
        if (cy < minY) minY = cy;
        if (cy > maxY) maxY = cy;
    }
    // One pixel of slack on each side costs little, as pixels without hits are left alone.
    // Clipping the range afterwards keeps the loops off pixels that Blend would refuse.
    int ix0 = (int)floor(minX) - 1, iy0 = (int)floor(minY) - 1;
    int ix1 = (int)ceil(maxX) + 1, iy1 = (int)ceil(maxY) + 1;
    if (ix0 < g_clipX0) ix0 = g_clipX0;
    if (iy0 < g_clipY0) iy0 = g_clipY0;
    if (ix1 > g_clipX1) ix1 = g_clipX1;
    if (iy1 > g_clipY1) iy1 = g_clipY1;
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            int hits = 0;
            for (int sj = 0; sj < 4; ++sj)
                for (int si = 0; si < 4; ++si) {
                    double sx, sy;
                    // Sixteen samples per pixel, at offsets 0.125, 0.375, 0.625 and 0.875 each
                    // way. Going from canvas to shape leaves no gaps under scaling or rotation.
                    // Eight hits give coverage 0.5, just enough to paint an empty pixel.
                    InverseMap(x + (si + 0.5) / 4, y + (sj + 0.5) / 4, &sx, &sy);
                    if (inside(sx, sy)) ++hits;
                }
            if (hits) Blend(x, y, c, hits / 16.0);
        }
}

void FillCircle(double cx, double cy, double r, uint32_t c) {
    FillShape(cx - r, cy - r, cx + r, cy + r, c,
              [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

void FillEllipse(double cx, double cy, double rx, double ry, uint32_t c) {
    FillShape(cx - rx, cy - ry, cx + rx, cy + ry, c, [=](double x, double y) {
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    });
}

void FillRing(double cx, double cy, double ro, double ri, uint32_t c) {
    FillShape(cx - ro, cy - ro, cx + ro, cy + ro, c, [=](double x, double y) {
        double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= ro * ro && d >= ri * ri;
    });
}

void FillBox(double x, double y, double w, double h, uint32_t c) {
    // Half-open edges keep a sample on the border between two adjoining boxes from counting in
    // both.
    FillShape(x, y, x + w, y + h, c, [=](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; });
}

void FillRoundBox(double x, double y, double w, double h, double r, uint32_t c) {
    FillShape(x, y, x + w, y + h, c, [=](double px, double py) {
        if (px < x || px >= x + w || py < y || py >= y + h) return false;
        // Pulls the point to the nearest spot of the box inset by r, then tests the distance. For
        // a 20 by 10 box at the origin with r = 4, (1, 1) goes to (4, 4), squared distance 18 over
        // 16, so it is outside; (10, 1) goes to (10, 4) and is inside.
        double qx = px < x + r ? x + r : px > x + w - r ? x + w - r : px;
        double qy = py < y + r ? y + r : py > y + h - r ? y + h - r : py;
        return (px - qx) * (px - qx) + (py - qy) * (py - qy) <= r * r;
    });
}

// Takes n points as x, y pairs and closes the outline itself. The even-odd rule applies, so doubly
// enclosed areas stay unfilled.
void FillPolygon(const double* xy, int n, uint32_t c) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < n; ++i) {
        if (xy[2 * i] < x0) x0 = xy[2 * i];
        if (xy[2 * i] > x1) x1 = xy[2 * i];
        if (xy[2 * i + 1] < y0) y0 = xy[2 * i + 1];
        if (xy[2 * i + 1] > y1) y1 = xy[2 * i + 1];
    }
    FillShape(x0, y0, x1, y1, c, [=](double px, double py) {
        bool in = false;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // Counts edges crossed by a ray toward +x. The first test also rules out horizontal
            // edges, so the division never meets yj equal to yi.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    });
}

void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, uint32_t c) {
    double p[6] = {x0, y0, x1, y1, x2, y2};
    FillPolygon(p, 3, c);
}

void DrawLine(double x0, double y0, double x1, double y1, double width, uint32_t c) {
    double r = width / 2;
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    FillShape(fmin(x0, x1) - r, fmin(y0, y1) - r, fmax(x0, x1) + r, fmax(y0, y1) + r, c, [=](double px, double py) {
        // t is the nearest position along the segment, held to 0..1, which gives round ends
        // reaching width / 2 past the endpoints. A zero-length line has t = 0 and becomes a dot.
        double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
        double qx = x0 + t * dx - px, qy = y0 + t * dy - py;
        return qx * qx + qy * qy <= r * r;
    });
}

// Angles are radians from +x toward +y, with from no greater than to.
void DrawArc(double cx, double cy, double r, double from, double to, double width, uint32_t c) {
    double ro = r + width / 2, ri = r - width / 2;
    FillShape(cx - ro, cy - ro, cx + ro, cy + ro, c, [=](double x, double y) {
        double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d > ro * ro || d < ri * ri) return false;
        // atan2 gives -pi to pi, so the angle is moved by full turns until it is at or above from.
        // For an arc from 3 to 4, -2.5 becomes about 3.78 and counts as inside.
        double a = atan2(y - cy, x - cx);
        double lo = from, hi = to;
        while (a < lo) a += 2 * M_PI;
        while (a > lo + 2 * M_PI) a -= 2 * M_PI;
        return a <= hi;
    });
}

// Outer and inner corners alternate, starting straight up when turn is 0 and going clockwise. Five
// points make ten corners, 36 degrees apart. The corner limit of 64 allows for 32 points.
void FillStar(double cx, double cy, double ro, double ri, int points, double turn, uint32_t c) {
    double xy[2 * 64];
    int n = points * 2 > 64 ? 64 : points * 2;
    for (int i = 0; i < n; ++i) {
        double a = turn + M_PI * i / points, r = i % 2 ? ri : ro;
        xy[2 * i] = cx + r * sin(a);
        xy[2 * i + 1] = cy - r * cos(a);
    }
    FillPolygon(xy, n, c);
}

// Paint order matters: dark rim, then body, then highlight, each shifted further up and left. The
// body reaches about 0.97 r from the centre, so it stays within the rim circle.
void ShadedBall(double cx, double cy, double r, uint32_t c) {
    FillCircle(cx, cy, r, Shade(c, 0.55));
    FillCircle(cx - r * 0.08, cy - r * 0.08, r * 0.86, c);
    FillCircle(cx - r * 0.3, cy - r * 0.3, r * 0.35, Shade(c, 1.45));
}

// ---------------------------------------------------------------------------
// Noise.

double Hash(int x, int y, int seed) {
    // Unsigned arithmetic makes overflow wrap predictably and accepts negative coordinates. Equal
    // inputs give equal results, from 0 up to but not including 1.
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777216.0;
}

// Has zero slope at 0 and 1, so neighbouring noise cells join without a crease.
static double Smooth(double t) { return t * t * (3 - 2 * t); }

double ValueNoise(double x, double y, int seed) {
    // floor, not a plain cast, keeps cells continuous below zero: -0.25 belongs to cell -1 at
    // fraction 0.75.
    int ix = (int)floor(x), iy = (int)floor(y);
    double fx = Smooth(x - ix), fy = Smooth(y - iy);
    double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// The remainder of a negative number is negative in C++, so p is added and reduced again: -1 with
// p = 8 gives 7. p must be positive.
static int Wrap(int v, int p) { return ((v % p) + p) % p; }

// Value noise that tiles: lattice corners wrap before hashing, so x and x + px agree. With px = 4,
// x = 3.5 blends columns 3 and 0. Both periods must be positive.
double PeriodicNoise(double x, double y, int px, int py, int seed) {
    int ix = (int)floor(x), iy = (int)floor(y);
    double fx = Smooth(x - ix), fy = Smooth(y - iy);
    int x0 = Wrap(ix, px), x1 = Wrap(ix + 1, px), y0 = Wrap(iy, py), y1 = Wrap(iy + 1, py);
    double a = Hash(x0, y0, seed), b = Hash(x1, y0, seed);
    double c = Hash(x0, y1, seed), d = Hash(x1, y1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Each octave has its own seed and half the weight of the one before. Dividing by the weight sum,
// 0.875 for three octaves, keeps the result in the range of a single layer. Needs at least one
// octave.
double Fbm(double x, double y, int seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x, y, seed + i * 101);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

// ---------------------------------------------------------------------------
// Text.

static std::string g_facePath;
// Filled on demand by FontOf. Bold has its own row because the style is set on the font object
// itself.
static TTF_Font* g_fonts[2][97];  // [bold][size]

static bool FindFacePath() {
    if (!FcInit()) return false;
    FcPattern* pattern = FcNameParse((const FcChar8*)"IPAGothic:lang=ja");
    // Both substitutions must precede FcFontMatch, which expects a completed pattern. It returns
    // the closest face, not necessarily the named one, hence the character check below.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* chars = nullptr;
        // The face must hold kana, or the sheet's words would come out as boxes.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, 0x3042)) {
            // Copied into the string because file points into match, which is destroyed below.
            g_facePath = (const char*)file;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

bool OpenTextFace() {
    if (!FindFacePath()) {
        fprintf(stderr, "make_assets: no Japanese font found through fontconfig\n");
        return false;
    }
    if (TTF_Init() != 0) {
        fprintf(stderr, "make_assets: %s\n", TTF_GetError());
        return false;
    }
    memset(g_fonts, 0, sizeof g_fonts);
    return true;
}

void CloseTextFace() {
    // Fonts must be closed before TTF_Quit. Clearing the slots lets a later OpenTextFace start
    // afresh.
    for (auto& row : g_fonts)
        for (TTF_Font*& font : row)
            if (font) {
                TTF_CloseFont(font);
                font = nullptr;
            }
    TTF_Quit();
}

// Clamping keeps the size within the cache's second index. A failed open leaves the slot null, so
// callers must check the result, and the next call tries again.
static TTF_Font* FontOf(int size, bool bold) {
    if (size < 6) size = 6;
    if (size > 96) size = 96;
    TTF_Font*& font = g_fonts[bold ? 1 : 0][size];
    if (!font) {
        font = TTF_OpenFont(g_facePath.c_str(), size);
        if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    return font;
}

// Width without any outline; 0 if the font or the measuring fails.
int MeasureText(const char* utf8, int size, bool bold) {
    TTF_Font* font = FontOf(size, bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, utf8, &w, &h) != 0) return 0;
    return w;
}

// Blends a rendered glyph surface, its coverage in the alpha channel.
static void BlendSurface(SDL_Surface* surface, int left, int top, uint32_t colour) {
    // A fixed format puts alpha in the top eight bits whatever the renderer produced. The caller
    // still owns the original surface.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch in bytes, as they may be padded beyond the visible width.
        const uint32_t* row = (const uint32_t*)((const uint8_t*)argb->pixels + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            double cover = (row[x] >> 24) / 255.0;
            if (cover > 0) Blend(left + x, top + y, colour, cover);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

// x and cy are canvas pixels, with cy the vertical middle. A positive maxWidth shrinks the size
// until text and outline fit, stopping at 6 even if still too wide. Returns the width including
// the outline, or 0 if nothing was drawn.
int DrawText(const char* utf8, double x, double cy, TextAlign align, TextStyle style, int maxWidth) {
    int size = style.size;
    while (maxWidth > 0 && size > 6 && MeasureText(utf8, size, style.bold) + 2 * style.outlineWidth > maxWidth) --size;
    TTF_Font* font = FontOf(size, style.bold);
    if (!font || !utf8[0]) return 0;
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* body = TTF_RenderUTF8_Blended(font, utf8, white);
    if (!body) return 0;
    int width = body->w + 2 * style.outlineWidth;
    // With x = 100, a body 40 wide and an outline of 2, the width is 44 and left is 78, so the
    // body starts at 80.
    int left = align == ALIGN_CENTER ? (int)floor(x - width / 2.0 + 0.5) : (int)x;
    int top = (int)floor(cy - body->h / 2.0 + 0.5);
    if (style.outlineWidth > 0) {
        TTF_SetFontOutline(font, style.outlineWidth);
        SDL_Surface* rim = TTF_RenderUTF8_Blended(font, utf8, white);
        // The font is shared through the cache, so the outline must be reset or later measuring
        // and drawing at this size would include it.
        TTF_SetFontOutline(font, 0);
        if (rim) {
            // The rim surface extends beyond the body by the outline width, hence the shift up. It
            // goes first so that the body covers its middle.
            BlendSurface(rim, left, top - style.outlineWidth, style.outline);
            SDL_FreeSurface(rim);
        }
    }
    BlendSurface(body, left + style.outlineWidth, top, style.fill);
    SDL_FreeSurface(body);
    return width;
}
