// Drawing helpers of the asset maker: one ARGB canvas (the sheet), a clip
// rectangle, anti-aliased shapes under an affine transform, value noise and
// text from an installed Japanese font.
//
// Opaque pure white is the sheet's transparent colour, so every write of a
// picture goes through Plot/Blend, which never leave pure white behind: a
// white part of a picture comes out as 0xFFFEFEFE. Only ClearCanvas and
// EraseRect write the transparent colour.
#pragma once

#include <stdint.h>

const uint32_t TRANSPARENT = 0xFFFFFFFFu;

struct Canvas {
    uint32_t* pixels;
    int width;
    int height;
};

bool CreateCanvas(Canvas* canvas, int width, int height);
void FreeCanvas(Canvas* canvas);
// Makes the canvas the target of every drawing call below.
void SelectCanvas(Canvas* canvas);
Canvas* SelectedCanvas();
void ClearCanvas(uint32_t argb);

// Drawing is clipped to this rectangle (and to the canvas).
void SetClip(int x, int y, int w, int h);
void ClearClip();

// Colours.
uint32_t Rgb(int r, int g, int b);
uint32_t Mix(uint32_t a, uint32_t b, double t);  // t 0 gives a, 1 gives b
uint32_t Shade(uint32_t c, double f);            // f < 1 darker, > 1 lighter
uint32_t Hsv(double h, double s, double v);      // h in turns (0..1)

// Pixels, in canvas coordinates, not transformed.
bool IsTransparent(int x, int y);
uint32_t PixelAt(int x, int y);
void Plot(int x, int y, uint32_t argb);
// Covers the pixel by `cover` (0..1) of the colour. Over a transparent pixel
// the result is either the colour (cover >= 0.5) or still transparent, so
// that shapes keep hard edges against the colour key.
void Blend(int x, int y, uint32_t rgb, double cover);
void FillRect(int x, int y, int w, int h, uint32_t argb);
void EraseRect(int x, int y, int w, int h);
void FillGradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom);
void CopyRect(int fromX, int fromY, int w, int h, int toX, int toY);

// The transform maps shape coordinates to canvas coordinates. Shapes below
// are given in shape coordinates.
void ResetTransform();
void Translate(double dx, double dy);
void Rotate(double radians);  // clockwise on screen, about the current origin
void Scale(double sx, double sy);
void PushTransform();
void PopTransform();
// Shape coordinates of a canvas point under the current transform.
void InverseMap(double cx, double cy, double* sx, double* sy);

// Shapes (anti-aliased by 4 x 4 samples per pixel).
void FillCircle(double cx, double cy, double r, uint32_t c);
void FillEllipse(double cx, double cy, double rx, double ry, uint32_t c);
void FillRing(double cx, double cy, double rOuter, double rInner, uint32_t c);
void FillBox(double x, double y, double w, double h, uint32_t c);
void FillRoundBox(double x, double y, double w, double h, double r, uint32_t c);
void FillPolygon(const double* xy, int points, uint32_t c);
void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, uint32_t c);
void DrawLine(double x0, double y0, double x1, double y1, double width, uint32_t c);
// An arc of a circle's outline, angles clockwise from straight right.
void DrawArc(double cx, double cy, double r, double from, double to, double width, uint32_t c);
// A star of `points` tips, the first tip pointing `turn` radians clockwise from straight up.
void FillStar(double cx, double cy, double rOuter, double rInner, int points, double turn, uint32_t c);
// A circle with a darker rim and a lighter spot toward the upper left.
void ShadedBall(double cx, double cy, double r, uint32_t c);

// Noise, values in 0..1.
double Hash(int x, int y, int seed);
double ValueNoise(double x, double y, int seed);
// Repeats every periodX by periodY lattice cells.
double PeriodicNoise(double x, double y, int periodX, int periodY, int seed);
double Fbm(double x, double y, int seed, int octaves);

// Text, UTF-8, drawn with the Japanese gothic face that fontconfig finds.
bool OpenTextFace();
void CloseTextFace();
enum TextAlign { ALIGN_LEFT, ALIGN_CENTER };
struct TextStyle {
    int size;          // pixel height asked of the font
    bool bold;
    uint32_t fill;
    uint32_t outline;  // drawn around the glyphs when outlineWidth > 0
    int outlineWidth;
};
// Draws the text in canvas coordinates (not transformed), its box centred
// on (x, cy) for ALIGN_CENTER or starting at x for ALIGN_LEFT; the size
// shrinks until the text fits within maxWidth (0: no limit). Returns the
// width drawn.
int DrawText(const char* utf8, double x, double cy, TextAlign align, TextStyle style, int maxWidth = 0);
int MeasureText(const char* utf8, int size, bool bold);
