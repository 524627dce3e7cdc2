// The sprite sheet: every manifest row painted by its family's painter onto
// a 2048 × 2048 canvas that starts all transparent (opaque pure white).
#include <png.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "tools/assets/assets.h"
#include "tools/assets/draw_kit.h"
#include "tools/assets/sheet_manifest.h"
#include "tools/assets/sheet_painters.h"

// Builds the sprite sheet in memory and writes it out as one PNG. MakeSheet owns the canvas and
// selects it, and the painting code then draws through that selection, so no canvas is passed
// down. PaintSheet walks the manifest twice: first for the stage backgrounds and their copied
// windows, then for the other rows, each sent to the function PainterOf finds for its style. The
// canvas must be selected and cleared, and the text face opened, before painting starts.
typedef void (*Painter)(const SheetRegion&);

// Returns null for STYLE_SHARED, STYLE_BACKGROUND and any value without a case, and PaintSheet
// skips such rows. A new style therefore needs its case here, or its rows stay unpainted without a
// message.
static Painter PainterOf(int style) {
    switch (style) {
        case STYLE_BACKDROP: return PaintBackdrop;
        case STYLE_GIRL: return PaintGirl;
        case STYLE_ENDING_FIGURE: return PaintEndingFigure;
        case STYLE_SHOT: return PaintShot;
        case STYLE_ORB: return PaintOrb;
        case STYLE_PARTICLE: return PaintParticle;
        case STYLE_BEAM: return PaintBeam;
        case STYLE_SMALL_ENEMY: return PaintSmallEnemy;
        case STYLE_IMP: return PaintImp;
        case STYLE_RINGED_ENEMY: return PaintRingedEnemy;
        case STYLE_CHASER_MARKER: return PaintChaserMarker;
        case STYLE_SATELLITE: return PaintSatellite;
        case STYLE_TURRET: return PaintTurret;
        case STYLE_PHANTOM: return PaintPhantom;
        case STYLE_RING: return PaintRing;
        case STYLE_FALLER: return PaintFaller;
        case STYLE_BULLET: return PaintBullet;
        case STYLE_MINION_MARKER: return PaintMinionMarker;
        case STYLE_MIDBOSS: return PaintMidboss;
        case STYLE_BOSS: return PaintBoss;
        case STYLE_AURA: return PaintAura;
        case STYLE_BOSS_SHOT: return PaintBossShot;
        case STYLE_BALL: return PaintBall;
        case STYLE_SPHERE: return PaintSphere;
        case STYLE_STAGE2_SHOT: return PaintStage2Shot;
        case STYLE_DEBRIS: return PaintDebris;
        case STYLE_BLOCK: return PaintBlock;
        case STYLE_BURST: return PaintBurst;
        case STYLE_ORBITER: return PaintOrbiter;
        case STYLE_RING_SHOT: return PaintRingShot;
        case STYLE_OVERLAY: return PaintOverlay;
        case STYLE_ARMOUR: return PaintArmour;
        case STYLE_PILLAR: return PaintPillar;
        case STYLE_HAZARD: return PaintHazard;
        case STYLE_WORDS: return PaintWords;
        case STYLE_BANNER_NUMBER: return PaintBannerNumber;
        case STYLE_PANEL_NUMBER: return PaintPanelNumber;
        case STYLE_DIGIT: return PaintDigit;
        case STYLE_LIFE_ICON: return PaintLifeIcon;
        case STYLE_SLOT: return PaintSlot;
        case STYLE_GAUGE: return PaintGauge;
        case STYLE_PANEL_ART: return PaintPanelArt;
        case STYLE_PANEL_PORTRAIT: return PaintPanelPortrait;
        case STYLE_FACE: return PaintFace;
        case STYLE_DIALOGUE_WINDOW: return PaintDialogueWindow;
        case STYLE_CURSOR: return PaintCursor;
        case STYLE_LOGO: return PaintLogo;
        case STYLE_SUBTITLE: return PaintSubtitle;
        case STYLE_MAIN_MENU: return PaintMainMenu;
        case STYLE_CHARACTER_LIST: return PaintCharacterList;
        case STYLE_CLEARED_MARK: return PaintClearedMark;
        case STYLE_STAGE_ROW: return PaintStageRow;
        case STYLE_TITLE_ART: return PaintTitleArt;
        case STYLE_CHARACTER_PICTURE: return PaintCharacterPicture;
        case STYLE_KEY_GLYPH: return PaintKeyGlyph;
        case STYLE_KEY_PANEL: return PaintKeyPanel;
        case STYLE_YES_NO: return PaintYesNo;
        case STYLE_SPEECH_BALLOON: return PaintSpeechBalloon;
        case STYLE_EXCLAMATION: return PaintExclamation;
        default: return nullptr;  // shared rows and the backgrounds
    }
}

static void PaintSheet() {
    // Backgrounds first, one stage at a time (a stage may own several rows), then the copies that
    // make its jumps seamless.
    bool painted[8] = {};
    // The first row of a stage paints the whole stage, and painted[] makes later rows of it fall
    // through. With two rows of variant 2, the first calls PaintStageBackground(2) and the second
    // is skipped.
    for (int i = 0; i < SHEET_REGION_COUNT; ++i) {
        const SheetRegion& r = SHEET_REGIONS[i];
        // The range tests must stay ahead of painted[r.variant], since short-circuiting is what
        // keeps the index within 0..7.
        if (r.style != STYLE_BACKGROUND || r.variant < 0 || r.variant > 7 || painted[r.variant]) continue;
        painted[r.variant] = true;
        PaintStageBackground(r.variant);
    }
    // A clip left over from background painting would otherwise cut the copies below.
    ClearClip();
    // These copies need the finished backgrounds as their source, so they can't move above the
    // first loop. They run in table order.
    for (int i = 0; i < SHEET_WINDOW_MATCH_COUNT; ++i) {
        const SheetWindowMatch& m = SHEET_WINDOW_MATCHES[i];
        CopyRect(m.fromX, m.fromY, m.w, m.h, m.toX, m.toY);
    }
    for (int i = 0; i < SHEET_REGION_COUNT; ++i) {
        const SheetRegion& r = SHEET_REGIONS[i];
        Painter paint = PainterOf(r.style);
        if (!paint) continue;
        // Clip and transform are set afresh for each row, so nothing a painter did to them carries
        // over into the next picture.
        SetClip(r.x, r.y, r.w, r.h);
        ResetTransform();
        paint(r);
    }
    ClearClip();
    ResetTransform();
}

// Returns true only once the PNG has been written. gameDir must be a non-null path to an existing
// directory, as the file is opened there and no directory is created.
bool MakeSheet(const char* gameDir) {
    Canvas canvas;
    if (!CreateCanvas(&canvas, SHEET_SIZE, SHEET_SIZE)) {
        fprintf(stderr, "make_assets: out of memory for the sheet\n");
        return false;
    }
    SelectCanvas(&canvas);
    ClearCanvas(TRANSPARENT);
    // From here on the canvas exists, so each way out has to free it.
    if (!OpenTextFace()) {
        FreeCanvas(&canvas);
        return false;
    }
    PaintSheet();
    CloseTextFace();

    png_image image;
    // libpng's simplified API expects a zeroed png_image, with its opaque pointer null, before the
    // version and the other fields are set.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = SHEET_SIZE;
    image.height = SHEET_SIZE;
    // The word 0xFF102030 lies in memory as the bytes 30 20 10 FF, which is blue, green, red,
    // alpha.
    image.format = PNG_FORMAT_BGRA;  // little-endian ARGB words
    std::string path = std::string(gameDir) + "/bitmap_chara.png";
    // A row stride of 0 tells libpng that rows are packed without padding, here 2048 × 4 = 8192
    // bytes each. The null colour map fits a format that isn't palette-based.
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, canvas.pixels, 0, nullptr) != 0;
    if (!ok) fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
    FreeCanvas(&canvas);
    return ok;
}
