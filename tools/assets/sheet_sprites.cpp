// Sprites of the play field: shots, orbs, enemies by family, bullets, boss
// pieces and hazards. Each family keeps its own palette and silhouette:
// small enemies are warm-coloured creatures, ringed enemies cool machines,
// phantoms pale ghosts, turrets olive metal, bullets glowing pink and violet.
#include <math.h>

#include "tools/assets/draw_kit.h"
#include "tools/assets/sheet_painters.h"

static const uint32_t INK = 0xFF201820;

// Maps a nominal bw × bh box into the region, centred, turned and scaled.
static void Place(const SheetRegion& r, double bw, double bh, double turn, double sx, double sy) {
    ResetTransform();
    Translate(r.x + r.w / 2.0, r.y + r.h / 2.0);
    Rotate(turn);
    Scale(sx, sy);
    Translate(-bw / 2, -bh / 2);
}

static void Done(const SheetRegion& r, bool outline = true) {
    ResetTransform();
    if (outline) OutlineRect(r.x, r.y, r.w, r.h, INK);
}

static void Glow(double cx, double cy, double r, uint32_t c) {
    FillCircle(cx, cy, r, Shade(c, 0.75));
    FillCircle(cx, cy, r * 0.75, c);
    FillCircle(cx, cy, r * 0.45, Mix(c, 0xFFFFFFF0, 0.65));
}

// ---------------------------------------------------------------------------
// The character's weapons.

void PaintShot(const SheetRegion& r) {
    Place(r, 24, 24, 0, 1, 1);
    switch (r.variant) {
        case 0:  // a flame
            FillEllipse(12, 14, 5, 9, 0xFFE03020);
            FillEllipse(12, 15, 3, 6, 0xFFF8A030);
            FillEllipse(12, 16, 1.6, 3.5, 0xFFFCF0A0);
            break;
        case 1: {  // a needle of ice
            double p[8] = {12, 1, 15, 12, 12, 23, 9, 12};
            FillPolygon(p, 4, 0xFF3A78E8);
            double q[8] = {12, 4, 13.5, 12, 12, 20, 10.5, 12};
            FillPolygon(q, 4, 0xFFB8E0FC);
            break;
        }
        case 2:  // a leaf
            FillEllipse(12, 12, 5, 10, 0xFF3AA040);
            DrawLine(12, 3, 12, 21, 1.2, 0xFFB8F090);
            DrawLine(12, 10, 9, 7, 1, 0xFFB8F090);
            DrawLine(12, 14, 15, 11, 1, 0xFFB8F090);
            break;
        case 3:  // a star with a tail
            FillTriangle(10, 10, 14, 10, 12, 23, 0xFFB070E8);
            FillStar(12, 8, 7, 3, 5, 0, 0xFF9A50D0);
            FillStar(12, 8, 3.5, 1.6, 5, 0, 0xFFF0D8FC);
            break;
        default: {  // the partners' pellets
            uint32_t c = r.variant == 4 ? 0xFF30B0B0 : 0xFFA8C830;
            FillEllipse(12, 16, 2.5, 6, Shade(c, 1.3));
            Glow(12, 9, 5, c);
            break;
        }
    }
    Done(r);
}

void PaintOrb(const SheetRegion& r) {
    // A glowing ball flying up-right with its tail down-left (drawn turned by −45°).
    const CastLook& k = CAST[GIRL_FACE[r.variant]];
    Place(r, 24, 24, 0, 1, 1);
    DrawLine(3, 21, 12, 12, 5, Mix(k.hair, 0xFFF8F0E0, 0.55));
    DrawLine(2, 22, 8, 16, 2.5, Mix(k.hair, 0xFFF8F0E0, 0.8));
    Glow(14.5, 9.5, 7.5, k.hair);
    FillCircle(12.5, 7.5, 1.8, 0xFFFCFAF4);
    Done(r);
}

void PaintParticle(const SheetRegion& r) {
    // A falling petal.
    Place(r, 16, 16, 0.4, 1, 1);
    FillEllipse(8, 8, 4, 7, 0xFFF4A0C0);
    FillEllipse(8, 9, 2, 4.5, 0xFFFCD8E4);
    FillTriangle(6.5, 1, 9.5, 1, 8, 3.5, 0xFFF4A0C0);
    Done(r, false);
}

void PaintBeam(const SheetRegion& r) {
    // Bands across the beam, rippling along it so a growing beam shows motion.
    bool down = r.variant == 0;
    int length = down ? r.h : r.w, across = down ? r.w : r.h;
    for (int t = 0; t < length; ++t)
        for (int s = 0; s < across; ++s) {
            double d = fabs(s - (across - 1) / 2.0) / (across / 2.0);  // 0 centre .. 1 edge
            double ripple = 0.5 + 0.5 * sin(t * 0.5 - s * 0.3);
            double glow = 1 - d + 0.15 * ripple;
            uint32_t c = Mix(0xFF8020C0, 0xFFF060E0, glow);
            if (d < 0.35) c = Mix(c, 0xFFFCECF8, 0.8);
            if (d > 0.92 && ripple < 0.4) continue;  // ragged edge
            int x = down ? r.x + s : r.x + t, y = down ? r.y + t : r.y + s;
            Plot(x, y, c);
        }
}

// ---------------------------------------------------------------------------
// Small enemies: creatures in reds, oranges and yellows, facing down the field.

static void DrawSmallEnemy(int kind) {
    switch (kind) {
        case 0: {  // turner: a beetle
            FillTriangle(4, 8, 16, 14, 8, 26, 0xFFF08030);
            FillTriangle(28, 8, 16, 14, 24, 26, 0xFFF08030);
            FillEllipse(16, 17, 7, 11, 0xFFD02828);
            DrawLine(16, 7, 16, 27, 1, 0xFF801010);
            FillCircle(13, 24, 1.6, 0xFFF8E060);
            FillCircle(19, 24, 1.6, 0xFFF8E060);
            break;
        }
        case 1: {  // rear diver: a dart with fins
            double p[8] = {16, 30, 21, 12, 16, 2, 11, 12};
            FillPolygon(p, 4, 0xFFF0B020);
            FillTriangle(11, 10, 3, 4, 12, 18, 0xFFE06020);
            FillTriangle(21, 10, 29, 4, 20, 18, 0xFFE06020);
            FillEllipse(16, 20, 2.4, 4, 0xFF902010);
            break;
        }
        case 2:  // weaver: a moth
            FillEllipse(9, 11, 7, 7, 0xFFF060A0);
            FillEllipse(23, 11, 7, 7, 0xFFF060A0);
            FillEllipse(10, 22, 5, 5, 0xFFD04080);
            FillEllipse(22, 22, 5, 5, 0xFFD04080);
            FillCircle(9, 11, 2.5, 0xFFF8E060);
            FillCircle(23, 11, 2.5, 0xFFF8E060);
            FillEllipse(16, 16, 2.2, 10, 0xFF602030);
            break;
        case 3:  // recoil shooter: a pod with a cannon
            FillBox(13.5, 18, 5, 12, 0xFF707070);
            FillBox(13.5, 27, 5, 2, 0xFF404040);
            FillCircle(16, 14, 11, 0xFFC83028);
            FillCircle(16, 14, 7, 0xFFF06040);
            FillCircle(13, 11, 2.5, 0xFFF8C0A0);
            break;
        case 4:  // grid walker: a crab
            for (int i = 0; i < 3; ++i) {
                DrawLine(9, 12 + i * 5, 2, 9 + i * 7, 1.6, 0xFFB05010);
                DrawLine(23, 12 + i * 5, 30, 9 + i * 7, 1.6, 0xFFB05010);
            }
            FillRoundBox(7, 8, 18, 16, 4, 0xFFF08020);
            FillBox(9, 14, 14, 2, 0xFFB05010);
            FillCircle(12, 24, 2, 0xFF201010);
            FillCircle(20, 24, 2, 0xFF201010);
            break;
        case 5:  // curver: a crescent with an eye
            DrawArc(16, 16, 9.5, 1.2, 4.9, 8, 0xFFF0C830);
            DrawArc(16, 16, 12.5, 1.6, 4.5, 2, 0xFFE09020);
            FillCircle(10, 17, 3.2, 0xFFF8F0C0);
            FillCircle(10, 18, 1.6, 0xFF803010);
            break;
        case 6:  // U-turn shooter: a saucer
            FillEllipse(16, 18, 14, 6, 0xFFE06828);
            FillEllipse(16, 15, 7, 6, 0xFFF8D060);
            FillEllipse(16, 20, 10, 2, 0xFF903010);
            for (int i = 0; i < 4; ++i) FillCircle(7 + i * 6, 19, 1.2, 0xFFF8F060);
            break;
        default:  // zigzag: a spinning spark
            FillStar(16, 16, 14, 5, 4, 0.78, 0xFFF05018);
            FillStar(16, 16, 9, 3.5, 4, 0, 0xFFF8D040);
            FillCircle(16, 16, 3, 0xFFFCF4C0);
            break;
    }
}

void PaintSmallEnemy(const SheetRegion& r) {
    int kind = r.variant / 3, frame = r.variant % 3;
    // Banking: tilted toward its heading, a little narrower.
    double turn = frame == 0 ? 0 : frame == 1 ? -0.42 : 0.42;
    Place(r, 32, 32, turn, frame == 0 ? 1.0 : 0.86, 1.0);
    DrawSmallEnemy(kind);
    Done(r);
}

void PaintImp(const SheetRegion& r) {
    // The bomber and the minion: a round imp with bat wings and horns.
    Place(r, 32, 32, 0, 1, 1);
    FillTriangle(10, 14, 0, 6, 4, 22, 0xFF702050);
    FillTriangle(22, 14, 32, 6, 28, 22, 0xFF702050);
    FillCircle(16, 17, 10, 0xFFC03080);
    FillTriangle(10, 10, 9, 2, 14, 8, 0xFFF0D0A0);
    FillTriangle(22, 10, 23, 2, 18, 8, 0xFFF0D0A0);
    FillCircle(12.5, 16, 2.6, 0xFFF8F060);
    FillCircle(19.5, 16, 2.6, 0xFFF8F060);
    FillCircle(12.5, 16.5, 1.1, 0xFF200810);
    FillCircle(19.5, 16.5, 1.1, 0xFF200810);
    DrawArc(16, 20, 4, 0.4, 2.7, 1.4, 0xFF400818);
    Done(r);
}

// ---------------------------------------------------------------------------
// Ringed enemies: machines in blues and violets, small enough for the ring
// to show about them.

void PaintRingedEnemy(const SheetRegion& r) {
    Place(r, 32, 32, 0, 1, 1);
    switch (r.variant) {
        case 0:  // ricochet: a spiked ball
            FillStar(16, 16, 12.5, 7, 8, 0, 0xFF3058C8);
            ShadedBall(16, 16, 7, 0xFF5888F0);
            break;
        case 1:  // beam caster: a lens
            ShadedBall(16, 16, 11, 0xFF2890B8);
            FillCircle(16, 17, 6.5, 0xFFD8F4FC);
            FillCircle(16, 18, 4, 0xFF104060);
            FillCircle(14.5, 16, 1.4, 0xFFF8FCFC);
            break;
        case 2:  // sweep shooter: a drum of barrels
            for (int i = 0; i < 4; ++i) {
                double a = i * M_PI / 2 + M_PI / 4;
                DrawLine(16, 16, 16 + 12 * cos(a), 16 + 12 * sin(a), 4, 0xFF606878);
            }
            ShadedBall(16, 16, 8.5, 0xFF8040C0);
            FillCircle(16, 16, 3, 0xFFF0C8FC);
            break;
        case 3:  // wall bouncer: a bumper
            FillRoundBox(5, 5, 22, 22, 6, 0xFF209890);
            FillBox(5, 11, 22, 3, 0xFFE8F060);
            FillBox(5, 18, 22, 3, 0xFFE8F060);
            FillCircle(16, 16, 3.5, 0xFF0C4040);
            break;
        case 4: {  // accelerator: chevrons with jets
            for (int i = 0; i < 3; ++i) {
                double y = 6 + i * 7;
                double p[12] = {5, y, 16, y + 7, 27, y, 27, y + 4, 16, y + 11, 5, y + 4};
                FillPolygon(p, 6, i == 1 ? 0xFF70B8F8 : 0xFF3070D0);
            }
            FillCircle(9, 5, 2, 0xFFF8C060);
            FillCircle(23, 5, 2, 0xFFF8C060);
            break;
        }
        case 5:  // chaser: an eye that never looks away
            ShadedBall(16, 16, 11.5, 0xFF502878);
            FillEllipse(16, 16, 8, 6, 0xFFF4ECF4);
            FillCircle(16, 17, 4, 0xFFE02030);
            FillCircle(16, 17, 1.8, 0xFF180408);
            break;
        case 6:  // circler: a ringed planet
            ShadedBall(16, 16, 8.5, 0xFF4048B8);
            FillEllipse(16, 17, 13, 3, 0xFF98A8F0);
            FillEllipse(16, 16.2, 8, 1.6, 0xFF4048B8);
            break;
        default:  // retaliator: a shield with a burning core
            FillStar(16, 16, 12.5, 10, 6, 0, 0xFF283878);
            FillStar(16, 16, 10, 8, 6, 0, 0xFF4060B0);
            Glow(16, 16, 5.5, 0xFFF05030);
            break;
    }
    Done(r);
}

void PaintRing(const SheetRegion& r) {
    // The ring turns behind its enemy: four notches show the spin.
    Place(r, 32, 32, 0, 1, 1);
    FillRing(16, 16, 15.5, 13, 0xFFF0B030);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        FillCircle(16 + 14.2 * cos(a), 16 + 14.2 * sin(a), 2.1, i == 0 ? 0xFFF04020 : 0xFFFCE8A0);
    }
    Done(r, false);
}

void PaintChaserMarker(const SheetRegion& r) {
    Place(r, 24, 24, 0, 1, 1);
    FillCircle(12, 12, 11, 0xFFE02030);
    FillCircle(12, 12, 8.5, 0xFFF8D040);
    FillBox(10.5, 5, 3, 9, 0xFF401008);
    FillBox(10.5, 16, 3, 3, 0xFF401008);
    Done(r);
}

void PaintSatellite(const SheetRegion& r) {
    Place(r, 32, 32, 0, 1, 1);
    FillStar(16, 16, 15, 5, 4, 0, 0xFFD8A020);
    FillStar(16, 16, 10, 4, 4, M_PI / 4, 0xFFF0D060);
    ShadedBall(16, 16, 5, 0xFF30C0E0);
    Done(r);
}

// ---------------------------------------------------------------------------
// Turrets and pods: olive metal; the lit frame shows its lamps burning.

void PaintTurret(const SheetRegion& r) {
    int kind = r.variant / 2;
    bool lit = r.variant % 2 == 1;
    Place(r, 32, 32, 0, 1, 1);
    uint32_t lamp = lit ? 0xFFF84020 : 0xFF602018;
    switch (kind) {
        case 0:  // turret: an armoured base with a barrel pointing down
            FillStar(16, 16, 14, 12, 6, 0, 0xFF5A6430);
            FillCircle(16, 16, 9, 0xFF7C8A44);
            FillBox(13.5, 16, 5, 14, 0xFF3A4020);
            FillCircle(16, 14, 3.5, lamp);
            if (lit) FillCircle(15, 13, 1.3, 0xFFFCE0C0);
            break;
        case 1:  // burst pod: a seed pod with veins
            FillEllipse(16, 16, 11, 13, 0xFF6A8A30);
            for (int i = -1; i <= 1; ++i) DrawLine(16 + i * 6, 5, 16 + i * 6, 27, 1.4, lit ? 0xFFF8E040 : 0xFF405818);
            FillCircle(16, 16, 3.5, lit ? 0xFFF8F080 : 0xFF506820);
            FillTriangle(13, 3, 19, 3, 16, 0, 0xFF405818);
            break;
        default:  // ring turret: a disc with eight nozzles
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                FillCircle(16 + 12 * cos(a), 16 + 12 * sin(a), 3, lit ? 0xFFF89030 : 0xFF6A5A30);
            }
            FillCircle(16, 16, 10, 0xFF5A6430);
            FillCircle(16, 16, 6, 0xFF8A9650);
            FillCircle(16, 16, 2.5, lamp);
            break;
    }
    Done(r);
}

// ---------------------------------------------------------------------------
// Phantoms: a pale ghost looking where it goes; dying, it comes apart.

void PaintPhantom(const SheetRegion& r) {
    bool left = r.variant % 2 == 1, dying = r.variant >= 2;
    ResetTransform();
    Translate(r.x + (left ? 32 : 0), r.y);
    Scale(left ? -1 : 1, 1);
    uint32_t body = dying ? 0xFF9888C0 : 0xFFDCD4FA, shade = dying ? 0xFF706098 : 0xFFB0A4E8;
    // Tail streaming behind (to the left of a ghost moving right).
    double tail[12] = {18, 10, 18, 26, 8, 24, 1, 28, 4, 20, 6, 14};
    FillPolygon(tail, 6, shade);
    FillCircle(18, 15, 11, body);
    FillEllipse(14, 24, 8, 5, body);
    if (dying) {
        DrawLine(19, 10, 23, 14, 1.6, 0xFF302048);
        DrawLine(23, 10, 19, 14, 1.6, 0xFF302048);
        DrawLine(25, 11, 28, 14, 1.6, 0xFF302048);
        DrawLine(28, 11, 25, 14, 1.6, 0xFF302048);
        for (int i = 0; i < 4; ++i) FillCircle(5 + i * 7, 30 - (i % 2) * 4, 1.6, shade);
        FillCircle(9, 6, 2.2, shade);
    } else {
        FillEllipse(22, 13, 2.2, 3, 0xFF302048);
        FillEllipse(27, 13, 1.8, 2.6, 0xFF302048);
        FillEllipse(25, 19, 2, 1.4, 0xFF604878);
    }
    Done(r, false);
}

// ---------------------------------------------------------------------------
// Fallers, bullets, markers.

void PaintFaller(const SheetRegion& r) {
    // A falling seed: brown nut under a cap with a stalk.
    Place(r, 32, 32, 0, 1, 1);
    FillEllipse(16, 19, 10, 11, 0xFF9A6030);
    FillEllipse(13, 17, 3, 5, 0xFFC89050);
    FillEllipse(16, 10, 12, 6, 0xFF5A3A1C);
    for (int i = 0; i < 5; ++i) FillCircle(8 + i * 4, 10, 1.2, 0xFF3A2410);
    DrawLine(16, 5, 18, 1, 2, 0xFF3A2410);
    Done(r);
}

void PaintBullet(const SheetRegion& r) {
    if (r.variant == 0) {
        Place(r, 16, 16, 0, 1, 1);
        FillCircle(8, 8, 7.5, 0xFFC01870);
        FillCircle(8, 8, 5.5, 0xFFF050A0);
        FillCircle(8, 8, 3, 0xFFFCE0F0);
    } else {
        Place(r, 24, 24, 0, 1, 1);
        FillCircle(12, 12, 11.5, 0xFF6020A0);
        FillRing(12, 12, 10, 8, 0xFFC080F8);
        FillCircle(12, 12, 6, 0xFFA050E8);
        FillCircle(12, 12, 3, 0xFFF4E0FC);
    }
    Done(r, false);
}

void PaintMinionMarker(const SheetRegion& r) {
    ResetTransform();
    Translate(r.x, r.y);
    FillRoundBox(0, 0, 32, 8, 3, 0xFF302030);
    for (int i = 0; i < 3; ++i) FillTriangle(5 + i * 9, 2, 11 + i * 9, 2, 8 + i * 9, 7, 0xFFF8D040);
    Done(r, false);
}

// ---------------------------------------------------------------------------
// Boss pieces.

void PaintAura(const SheetRegion& r) {
    // A shield of light: a bright rim, a faint inside, spiral arcs that show its spin.
    Place(r, 80, 80, 0, 1, 1);
    FillCircle(40, 40, 39, 0xFF2070C0);
    FillCircle(40, 40, 34, 0xFF3C90D8);
    FillCircle(40, 40, 26, 0xFF5AACE8);
    for (int i = 0; i < 3; ++i) DrawArc(40, 40, 30 - i * 7, i * 2.1, i * 2.1 + 2.2, 3, 0xFFD8F4FC);
    FillRing(40, 40, 39, 36.5, 0xFFB8E8FC);
    Done(r, false);
}

void PaintBossShot(const SheetRegion& r) {
    // A thorn ball of the forest's keeper, resting where it lands.
    Place(r, 64, 64, 0, 1, 1);
    FillStar(32, 32, 31, 16, 12, 0, 0xFF3C7A28);
    FillStar(32, 32, 24, 13, 12, 0.26, 0xFF78B840);
    ShadedBall(32, 32, 13, 0xFFA0D850);
    FillCircle(32, 32, 5, 0xFFF0F8C0);
    Done(r);
}

void PaintBall(const SheetRegion& r) {
    // The sea's ball: a water bubble.
    Place(r, 64, 64, 0, 1, 1);
    FillCircle(32, 32, 31, 0xFF1860B0);
    FillCircle(32, 32, 28, 0xFF3890D8);
    FillCircle(30, 30, 22, 0xFF60B8EC);
    DrawArc(32, 32, 24, 3.4, 4.6, 4, 0xFFE0F4FC);
    FillCircle(22, 20, 4, 0xFFF0FAFC);
    FillCircle(42, 44, 3, 0xFF98D4F4);
    Done(r);
}

void PaintSphere(const SheetRegion& r) {
    // A violet glass sphere, smooth shading since it is drawn up to nine times its size.
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.w; ++i) {
            double dx = (i + 0.5 - 32) / 31.5, dy = (j + 0.5 - 32) / 31.5, d2 = dx * dx + dy * dy;
            if (d2 > 1) continue;
            double lit = 0.5 + 0.5 * (-(dx + dy) * 0.6 + sqrt(1 - d2) * 0.8);
            uint32_t c = Mix(0xFF301060, 0xFFB890F8, lit);
            double swirl = sin(atan2(dy, dx) * 3 + sqrt(d2) * 9);
            if (swirl > 0.85) c = Mix(c, 0xFFE8D8FC, 0.35);
            if (d2 > 0.9) c = Shade(c, 0.7);
            Plot(r.x + i, r.y + j, c);
        }
}

void PaintStage2Shot(const SheetRegion& r) {
    Place(r, 32, 32, 0, 1, 1);
    switch (r.variant) {
        case 0:  // fan shot: a golden feather
            FillEllipse(16, 15, 6, 13, 0xFFE8B830);
            FillEllipse(16, 16, 3, 9, 0xFFF8E8A0);
            DrawLine(16, 4, 16, 30, 1.2, 0xFF906010);
            break;
        case 1: {  // re-aim shot: a red arrowhead
            double p[8] = {16, 2, 26, 28, 16, 21, 6, 28};
            FillPolygon(p, 4, 0xFFD02030);
            double q[8] = {16, 8, 21, 22, 16, 18, 11, 22};
            FillPolygon(q, 4, 0xFFF88080);
            break;
        }
        case 2:  // homing shot: a violet seeker with an eye
            FillTriangle(10, 20, 22, 20, 16, 31, 0xFF8040C0);
            ShadedBall(16, 14, 9, 0xFFA050E0);
            FillCircle(16, 11, 3, 0xFFF8F060);
            FillCircle(16, 11, 1.3, 0xFF200830);
            break;
        default: {  // fast shot: a bright needle
            double p[8] = {16, 0, 19, 18, 16, 32, 13, 18};
            FillPolygon(p, 4, 0xFFE09020);
            double q[8] = {16, 4, 17.4, 18, 16, 28, 14.6, 18};
            FillPolygon(q, 4, 0xFFFCF0C0);
            break;
        }
    }
    Done(r);
}

void PaintDebris(const SheetRegion& r) {
    // Broken stone from the temple, glowing at the cracks.
    static const double SHAPES[4][12] = {
        {4, 8, 14, 2, 28, 6, 30, 20, 18, 30, 6, 24},
        {2, 14, 10, 4, 24, 4, 30, 16, 22, 28, 8, 28},
        {6, 4, 20, 2, 30, 12, 26, 28, 12, 30, 2, 18},
        {4, 20, 8, 6, 18, 2, 30, 10, 28, 26, 14, 30},
    };
    static const uint32_t STONE[4] = {0xFF8A7A6A, 0xFF6A6A78, 0xFF7A6050, 0xFF908070};
    Place(r, 32, 32, 0, 1, 1);
    FillPolygon(SHAPES[r.variant], 6, STONE[r.variant]);
    FillCircle(12 + r.variant * 2, 11, 3, Shade(STONE[r.variant], 1.3));
    // Each piece cracks its own way.
    static const double CRACK[4][6] = {{8, 12, 16, 18, 24, 14}, {6, 20, 15, 14, 20, 24}, {12, 6, 16, 16, 12, 26},
                                       {22, 6, 16, 14, 20, 26}};
    DrawLine(CRACK[r.variant][0], CRACK[r.variant][1], CRACK[r.variant][2], CRACK[r.variant][3], 1.6, 0xFFF06020);
    DrawLine(CRACK[r.variant][2], CRACK[r.variant][3], CRACK[r.variant][4], CRACK[r.variant][5], 1.6, 0xFFF8A040);
    Done(r);
}

void PaintBlock(const SheetRegion& r) {
    // A steel crate; shots cut it down from the right and the top, so it reads when partly shown.
    Place(r, 32, 32, 0, 1, 1);
    FillBox(0, 0, 32, 32, 0xFF606878);
    FillBox(2, 2, 28, 28, 0xFF8088A0);
    DrawLine(3, 3, 29, 29, 3, 0xFF606878);
    DrawLine(29, 3, 3, 29, 3, 0xFF606878);
    for (int i = 0; i < 4; ++i) FillCircle(i % 2 ? 28 : 4, i < 2 ? 4 : 28, 1.5, 0xFFC8D0E0);
    FillBox(0, 14, 32, 4, 0xFFE0B030);
    Done(r, false);
}

void PaintBurst(const SheetRegion& r) {
    Place(r, 32, 32, 0, 1, 1);
    FillStar(16, 16, 16, 8, 10, 0, 0xFFD03018);
    FillStar(16, 16, 12, 6, 10, 0.3, 0xFFF88028);
    FillCircle(16, 16, 6, 0xFFF8D060);
    FillCircle(16, 16, 3, 0xFFFCF4D0);
    Done(r, false);
}

void PaintOrbiter(const SheetRegion& r) {
    // A dark flame shard pointing up.
    static const uint32_t FLAME[4] = {0xFFE03040, 0xFFF07020, 0xFF9040D0, 0xFFB01860};
    Place(r, 16, 24, 0, 1, 1);
    FillEllipse(8, 15, 6, 9, FLAME[r.variant]);
    FillTriangle(3, 12, 13, 12, 8, 0, FLAME[r.variant]);
    FillEllipse(8, 16, 3, 5, Mix(FLAME[r.variant], 0xFFFCF0D0, 0.6));
    Done(r);
}

void PaintRingShot(const SheetRegion& r) {
    // A spinning blade disc, one colour per pair of places.
    static const uint32_t BLADE[4] = {0xFFD82838, 0xFFE88020, 0xFF8848D8, 0xFF30A0C0};
    Place(r, 32, 32, 0, 1, 1);
    FillStar(16, 16, 15, 6, 4, 0.3, BLADE[r.variant]);
    FillStar(16, 16, 10, 5, 4, 0.3 + M_PI / 4, Shade(BLADE[r.variant], 1.4));
    FillCircle(16, 16, 3.5, 0xFF302028);
    Done(r);
}

void PaintOverlay(const SheetRegion& r) {
    // The fortress band that slides down over the top of the field: towers at the sides where
    // the satellites spin, a gate in the middle where the boss stands, teeth along the bottom.
    ResetTransform();
    Translate(r.x, r.y);
    for (int j = 0; j < 200; ++j)
        for (int i = 0; i < 480; ++i) {
            int row = j / 12, brick = (i + (row % 2) * 12) / 24;
            bool mortar = j % 12 == 0 || (i + (row % 2) * 12) % 24 == 0;
            double n = Hash(brick, row, 61);
            uint32_t c = Mix(0xFF3A3448, 0xFF5A5068, n * 0.8 + j / 400.0);
            if (mortar) c = 0xFF262030;
            Plot(r.x + i, r.y + j, c);
        }
    for (int k = 0; k < 20; ++k) {  // teeth
        double x = k * 24;
        FillBox(x + 2, 200, 20, 24, 0xFF4A4258);
        FillBox(x + 2, 200, 20, 3, 0xFF6A6080);
    }
    FillRoundBox(176, 64, 128, 136, 40, 0xFF1C1624);  // the gate's arch
    FillRoundBox(188, 76, 104, 124, 34, 0xFF2C1E34);
    FillBox(0, 0, 96, 200, 0xFF443C54);  // towers
    FillBox(384, 0, 96, 200, 0xFF443C54);
    for (int i = 0; i < 4; ++i) {
        FillRoundBox(30, 20 + i * 44, 20, 28, 8, 0xFF181420);
        FillRoundBox(430, 20 + i * 44, 20, 28, 8, 0xFF181420);
        FillRoundBox(34, 26 + i * 44, 12, 18, 5, 0xFFE0A040);
        FillRoundBox(434, 26 + i * 44, 12, 18, 5, 0xFFE0A040);
    }
    for (int i = 0; i < 6; ++i) FillStar(140 + i * 40, 30, 7, 3, 6, 0, 0xFF70E0A0);  // runes
    ResetTransform();
}

void PaintArmour(const SheetRegion& r) {
    // A bolted plate; broken, it is cracked and a corner has fallen away.
    bool broken = r.variant == 1;
    ResetTransform();
    Translate(r.x, r.y);
    FillRoundBox(0, 0, 112, 56, 8, broken ? 0xFF4A4850 : 0xFF707888);
    FillRoundBox(4, 4, 104, 48, 6, broken ? 0xFF5C5864 : 0xFF98A0B4);
    for (int i = 0; i < 6; ++i) FillCircle(10 + i * 18.4, 10, 2.5, 0xFFD8DCE8);
    for (int i = 0; i < 6; ++i) FillCircle(10 + i * 18.4, 46, 2.5, 0xFFD8DCE8);
    FillStar(56, 28, 14, 6, 8, 0, broken ? 0xFF704040 : 0xFFC03040);
    if (broken) {
        DrawLine(20, 4, 46, 30, 2.5, 0xFF201C24);
        DrawLine(46, 30, 40, 52, 2.5, 0xFF201C24);
        DrawLine(46, 30, 80, 22, 2.5, 0xFF201C24);
        DrawLine(80, 22, 104, 40, 2.5, 0xFF201C24);
        ResetTransform();
        for (int j = 0; j < 22; ++j) EraseRect(r.x + 112 - 30 + j, r.y + j, 30 - j, 1);
        for (int j = 0; j < 14; ++j) EraseRect(r.x, r.y + 56 - 14 + j, j + 2, 1);
    }
    ResetTransform();
    OutlineRect(r.x, r.y, r.w, r.h, INK);
}

void PaintPillar(const SheetRegion& r) {
    // A column of light that unrolls from its top: bands every 16 rows.
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.w; ++i) {
            double d = fabs(i + 0.5 - 24) / 24;
            uint32_t c = Mix(0xFFF8E8A0, 0xFF8030B0, d * 1.1);
            if ((j + (int)(d * 6)) % 16 < 3) c = Mix(c, 0xFFFCF4D8, 0.5);
            if (d > 0.93) c = 0xFF501870;
            Plot(r.x + i, r.y + j, c);
        }
}

// ---------------------------------------------------------------------------
// Hazard zones: scenery that pulses; their pictures fill most of the box,
// since the whole box hurts.

void PaintHazard(const SheetRegion& r) {
    ResetTransform();
    if (r.variant == 0) {
        // A stream of miasma flowing down, its banks wavering.
        for (int j = 0; j < r.h; ++j) {
            double edge = 6 + 5 * sin(j * 0.07) + 3 * sin(j * 0.19 + 1);
            for (int i = 0; i < r.w; ++i) {
                if (i < edge || i >= r.w - edge * 0.8) continue;
                double n = Fbm(i / 18.0, j / 18.0, 7, 3);
                uint32_t c = Mix(0xFF5A2A78, 0xFF78C050, n);
                if (fabs(sin(j * 0.11 + i * 0.05)) > 0.97) c = Mix(c, 0xFFD8F0B0, 0.5);
                Plot(r.x + i, r.y + j, c);
            }
        }
        for (int k = 0; k < 40; ++k) {
            double cx = r.x + 20 + Hash(k, 1, 8) * 104, cy = r.y + 10 + Hash(k, 2, 8) * 650;
            FillRing(cx, cy, 4 + Hash(k, 3, 8) * 4, 2.5, 0xFFB8E890);
        }
    } else if (r.variant == 1) {
        // A band of thorny current.
        for (int j = 0; j < r.h; ++j)
            for (int i = 0; i < r.w; ++i) {
                if (j < 6 || j >= 42) continue;
                double wave = sin(i * 0.12 + j * 0.3);
                Plot(r.x + i, r.y + j, Mix(0xFF6A1028, 0xFFD04060, 0.5 + 0.5 * wave));
            }
        for (int k = 0; k < 62; ++k) {
            double x = r.x + 6 + k * 12;
            FillTriangle(x - 4, r.y + 7, x + 4, r.y + 7, x, r.y, 0xFF401018);
            FillTriangle(x + 2, r.y + 41, x + 10, r.y + 41, x + 6, r.y + 48, 0xFF401018);
        }
        for (int k = 0; k < 24; ++k) DrawArc(r.x + 16 + k * 31, r.y + 24, 8, 3.6, 5.8, 2, 0xFFF8A0B0);
    } else {
        // Storm clouds with lightning.
        int n = 9 + r.variant * 3;
        for (int k = 0; k < n; ++k) {
            double cx = r.x + r.w * (0.12 + 0.76 * Hash(k, 1, 30 + r.variant));
            double cy = r.y + r.h * (0.3 + 0.45 * Hash(k, 2, 30 + r.variant));
            double rad = r.h * (0.22 + 0.18 * Hash(k, 3, 30 + r.variant));
            FillCircle(cx, cy + 3, rad, 0xFF30283C);
            FillCircle(cx, cy, rad * 0.92, Mix(0xFF4A4060, 0xFF6A6088, Hash(k, 4, 30)));
        }
        FillBox(r.x + 6, r.y + r.h * 0.55, r.w - 12, r.h * 0.3, 0xFF3C3450);
        double x = r.x + r.w * 0.45, y = r.y + r.h * 0.35;
        for (int s = 0; s < 4; ++s) {
            double nx = x + (s % 2 ? -8 : 10), ny = y + r.h * 0.15;
            DrawLine(x, y, nx, ny, 3, 0xFFF8E050);
            x = nx;
            y = ny;
        }
    }
    ResetTransform();
}
