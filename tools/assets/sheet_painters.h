// The painters of the sprite sheet, one per family of pictures. Each paints
// one manifest row into the selected canvas, clipped to the row's rectangle.
#pragma once

#include <stdint.h>

#include "tools/assets/sheet_manifest.h"

// How one member of the cast looks, shared by her sprite, her portrait and
// her pictures on the panel and the title. Indexed by portrait id (0..15).
enum HairStyle { HAIR_LONG, HAIR_BOB, HAIR_TWIN_TAILS, HAIR_BUN, HAIR_PONYTAIL, HAIR_SHORT, HAIR_WILD, HAIR_OLD };
enum Accessory {
    ACCESSORY_NONE,
    ACCESSORY_RIBBON,
    ACCESSORY_WITCH_HAT,
    ACCESSORY_STAR_PIN,
    ACCESSORY_BEARD,
    ACCESSORY_GLASSES,
    ACCESSORY_FLOWER,
    ACCESSORY_FINS,
    ACCESSORY_TIARA,
    ACCESSORY_ANTENNA,
    ACCESSORY_FEATHERS,
    ACCESSORY_HALO,
    ACCESSORY_HORNS,
    ACCESSORY_BOW,
};

struct CastLook {
    uint32_t hair;
    uint32_t eyes;
    uint32_t dress;
    uint32_t trim;
    uint32_t skin;
    uint32_t plate;  // portrait background
    int hairStyle;
    int accessory;
};

extern const CastLook CAST[16];
// The portrait id of each sprite girl: characters 0..3, then the partners.
extern const int GIRL_FACE[6];

// Dark outline for every transparent pixel next to a picture pixel inside the
// rectangle, so sprites read on any background.
void OutlineRect(int x, int y, int w, int h, uint32_t colour);

// Figures (sheet_figures.cpp).
void PaintGirl(const SheetRegion& r);
void PaintEndingFigure(const SheetRegion& r);
void PaintFace(const SheetRegion& r);
void PaintPanelPortrait(const SheetRegion& r);
void PaintCharacterPicture(const SheetRegion& r);
void PaintLifeIcon(const SheetRegion& r);
void PaintMidboss(const SheetRegion& r);
void PaintBoss(const SheetRegion& r);
void PaintTitleArt(const SheetRegion& r);
// A flying girl drawn in the nominal 32 × 40 box, mapped by the current transform.
void DrawSpriteGirl(const CastLook& look, bool wings);
// A head and shoulders in the nominal 128 × 128 box, mapped by the current transform.
void DrawPortrait(int faceId);

// Sprites (sheet_sprites.cpp).
void PaintShot(const SheetRegion& r);
void PaintOrb(const SheetRegion& r);
void PaintParticle(const SheetRegion& r);
void PaintBeam(const SheetRegion& r);
void PaintSmallEnemy(const SheetRegion& r);
void PaintImp(const SheetRegion& r);
void PaintRingedEnemy(const SheetRegion& r);
void PaintChaserMarker(const SheetRegion& r);
void PaintSatellite(const SheetRegion& r);
void PaintTurret(const SheetRegion& r);
void PaintPhantom(const SheetRegion& r);
void PaintRing(const SheetRegion& r);
void PaintFaller(const SheetRegion& r);
void PaintBullet(const SheetRegion& r);
void PaintMinionMarker(const SheetRegion& r);
void PaintAura(const SheetRegion& r);
void PaintBossShot(const SheetRegion& r);
void PaintBall(const SheetRegion& r);
void PaintSphere(const SheetRegion& r);
void PaintStage2Shot(const SheetRegion& r);
void PaintDebris(const SheetRegion& r);
void PaintBlock(const SheetRegion& r);
void PaintBurst(const SheetRegion& r);
void PaintOrbiter(const SheetRegion& r);
void PaintRingShot(const SheetRegion& r);
void PaintOverlay(const SheetRegion& r);
void PaintArmour(const SheetRegion& r);
void PaintPillar(const SheetRegion& r);
void PaintHazard(const SheetRegion& r);

// Screens: panel, title, pause, result, dialogue (sheet_screens.cpp).
void PaintBackdrop(const SheetRegion& r);
void PaintWords(const SheetRegion& r);
void PaintBannerNumber(const SheetRegion& r);
void PaintPanelNumber(const SheetRegion& r);
void PaintDigit(const SheetRegion& r);
void PaintSlot(const SheetRegion& r);
void PaintGauge(const SheetRegion& r);
void PaintPanelArt(const SheetRegion& r);
void PaintDialogueWindow(const SheetRegion& r);
void PaintCursor(const SheetRegion& r);
void PaintLogo(const SheetRegion& r);
void PaintSubtitle(const SheetRegion& r);
void PaintMainMenu(const SheetRegion& r);
void PaintCharacterList(const SheetRegion& r);
void PaintClearedMark(const SheetRegion& r);
void PaintStageRow(const SheetRegion& r);
void PaintKeyGlyph(const SheetRegion& r);
void PaintKeyPanel(const SheetRegion& r);
void PaintYesNo(const SheetRegion& r);
void PaintSpeechBalloon(const SheetRegion& r);
void PaintExclamation(const SheetRegion& r);

// Stage backgrounds (sheet_grounds.cpp): every row of one stage at once, with
// the seams its course needs.
void PaintStageBackground(int stage);

// The sheet's words in UTF-8 (sheet_words.cpp).
extern const char* const WORD_TEXT[WORD_COUNT];
extern const char* const MENU_ITEM_TEXT[5];
extern const char* const CHARACTER_NAME_TEXT[4];
extern const char* const STAGE_ROW_TEXT[6];
extern const char* const KEY_GLYPH_TEXT[KEY_GLYPH_COUNT];
extern const char* const KEY_SLOT_TEXT[7];
extern const char* const YES_TEXT;
extern const char* const NO_TEXT;
extern const char* const CLEARED_TEXT;
extern const char* const LOGO_TEXT;
extern const char* const LOGO_KANA_TEXT;
extern const char* const SUBTITLE_TEXT;
extern const char* const SUBTITLE_SMALL_TEXT;
extern const char* const BALLOON_TEXT;
