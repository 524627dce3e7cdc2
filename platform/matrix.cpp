#include <math.h>
#include <string.h>

#include "platform/gfx.h"

GfxMatrix* GfxMatrixIdentity(GfxMatrix* out) {
    memset(out, 0, sizeof *out);
    for (int i = 0; i < 4; ++i) out->m[i][i] = 1.0f;
    return out;
}

GfxMatrix* GfxMatrixScaling(GfxMatrix* out, float sx, float sy, float sz) {
    GfxMatrixIdentity(out);
    out->m[0][0] = sx;
    out->m[1][1] = sy;
    out->m[2][2] = sz;
    return out;
}

// Row vectors: a point (x, y) becomes (x cos a - y sin a, x sin a + y cos a),
// which with y pointing down turns it clockwise on screen.
GfxMatrix* GfxMatrixRotationZ(GfxMatrix* out, float angle) {
    GfxMatrixIdentity(out);
    float c = cosf(angle);
    float s = sinf(angle);
    out->m[0][0] = c;
    out->m[0][1] = s;
    out->m[1][0] = -s;
    out->m[1][1] = c;
    return out;
}

GfxMatrix* GfxMatrixMultiply(GfxMatrix* out, const GfxMatrix* a, const GfxMatrix* b) {
    GfxMatrix product;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a->m[r][k] * b->m[k][c];
            product.m[r][c] = sum;
        }
    }
    *out = product;
    return out;
}
