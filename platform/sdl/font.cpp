// Fonts: a Japanese face found through fontconfig, drawn with SDL_ttf. Each
// text is rasterised once into a texture of its own and then drawn through
// the sprite batch like any sprite, so it is ordered with them.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/gfx.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/text_convert.h"

// Longer texts are cut; the game's longest lines are far shorter.
const int TEXT_BYTES = 256;
// Distinct texts a font keeps rasterised; the least recently drawn goes
// first when a new one needs room.
const int TEXT_CACHE_SIZE = 128;

struct CachedText {
    const char* pointer;  // null: the slot is free
    int32_t length;
    char content[TEXT_BYTES];
    SDL_Texture* texture;
    int32_t width, height;
    uint32_t lastUse;
};

struct GfxFont {
    GfxDevice* device;
    TTF_Font* ttf;
    int32_t lineHeight;
    uint32_t useClock;
    CachedText cache[TEXT_CACHE_SIZE];
};

static int s_openFonts = 0;

// The kana and kanji the game's texts need.
static bool CoversJapanese(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    return FcCharSetHasChar(charset, 0x3042) && FcCharSetHasChar(charset, 0x30A2) &&
           FcCharSetHasChar(charset, 0x6F22);
}

// fontconfig's best face for a family (empty: any) with Japanese, bold when
// asked; null when that face cannot show Japanese.
static FcPattern* MatchJapaneseFace(const char* family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    if (family[0]) FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
    FcPatternAddString(pattern, FC_LANG, (const FcChar8*)"ja");
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match && !CoversJapanese(match)) {
        FcPatternDestroy(match);
        match = nullptr;
    }
    return match;
}

// The named face, or a Japanese gothic standing in for it.
static FcPattern* FindFace(const char* family, bool bold) {
    static const char* const FALLBACK_FAMILIES[] = {"IPAGothic", "sans-serif"};
    FcPattern* match = MatchJapaneseFace(family, bold);
    for (const char* fallback : FALLBACK_FAMILIES) {
        if (match) break;
        match = MatchJapaneseFace(fallback, bold);
    }
    return match;
}

int32_t GfxCreateFont(GfxDevice* device, int32_t height, uint32_t width, uint32_t weight,
                      uint32_t mipLevels, bool italic, uint32_t charset, uint32_t outputPrecision,
                      uint32_t quality, uint32_t pitchAndFamily, const char* faceName,
                      GfxFont** font) {
    if (!SdlRenderer(device) || height <= 0) return GFX_FAIL;
    char family[256];
    ShiftJisToUtf8(faceName ? faceName : "", -1, family, sizeof family);
    bool bold = weight >= 600;
    FcPattern* face = FindFace(family, bold);
    if (!face) {
        fprintf(stderr, "No font with Japanese characters for \"%s\"\n", family);
        return GFX_FAIL;
    }
    FcChar8* file = nullptr;
    int index = 0;
    int faceWeight = FC_WEIGHT_REGULAR;
    FcPatternGetString(face, FC_FILE, 0, &file);
    FcPatternGetInteger(face, FC_INDEX, 0, &index);
    FcPatternGetInteger(face, FC_WEIGHT, 0, &faceWeight);
    if (!file) {
        FcPatternDestroy(face);
        return GFX_FAIL;
    }

    if (!TTF_WasInit() && TTF_Init() != 0) {
        FcPatternDestroy(face);
        return GFX_FAIL;
    }
    // SDL_ttf's points are pixels at its 72 dpi; the size is brought down
    // until a line fits the height asked for, as the cell height does.
    int size = height;
    TTF_Font* ttf = TTF_OpenFontIndex((const char*)file, size, index);
    FcPatternDestroy(face);
    GfxFont* made = ttf ? (GfxFont*)calloc(1, sizeof(GfxFont)) : nullptr;
    if (!made || !SdlTrackFont(device, made)) {
        if (ttf) TTF_CloseFont(ttf);
        free(made);
        if (s_openFonts == 0) TTF_Quit();
        return GFX_FAIL;
    }
    while (TTF_FontHeight(ttf) > height && size > 1) TTF_SetFontSize(ttf, --size);
    if (bold && faceWeight < FC_WEIGHT_BOLD) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    if (italic) TTF_SetFontStyle(ttf, TTF_GetFontStyle(ttf) | TTF_STYLE_ITALIC);
    made->device = device;
    made->ttf = ttf;
    made->lineHeight = TTF_FontHeight(ttf);
    ++s_openFonts;
    *font = made;
    return GFX_OK;
}

static void DropCache(GfxFont* font, bool destroyTextures) {
    for (CachedText& entry : font->cache) {
        if (entry.texture && destroyTextures) SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
        entry.pointer = nullptr;
    }
}

void SdlFontRendererGone(GfxFont* font) { DropCache(font, false); }

// The text's slot, rasterised on its first draw; null when it cannot be.
static CachedText* CachedTextFor(GfxFont* font, const char* text, int32_t length) {
    ++font->useClock;
    CachedText* oldest = &font->cache[0];
    for (CachedText& entry : font->cache) {
        if (entry.pointer == text && entry.length == length &&
            memcmp(entry.content, text, (size_t)length) == 0) {
            entry.lastUse = font->useClock;
            return &entry;
        }
        if (!entry.pointer) {
            oldest = &entry;
            oldest->lastUse = 0;
        } else if (oldest->pointer && entry.lastUse < oldest->lastUse) {
            oldest = &entry;
        }
    }
    CachedText& slot = *oldest;
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    memset(&slot, 0, sizeof slot);

    char utf8[TEXT_BYTES * 3 + 1];
    ShiftJisToUtf8(text, length, utf8, sizeof utf8);
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font->ttf, utf8, white);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(SdlRenderer(font->device), surface);
    int32_t width = surface->w;
    int32_t height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    slot.pointer = text;
    slot.length = length;
    memcpy(slot.content, text, (size_t)length);
    slot.texture = texture;
    slot.width = width;
    slot.height = height;
    slot.lastUse = font->useClock;
    return &slot;
}

// The byte count to draw: the whole text up to its terminator or count, cut
// at a character boundary when it is longer than a slot holds.
static int32_t DrawnLength(const char* text, int32_t count) {
    int32_t length = 0;
    while ((count < 0 || length < count) && text[length]) {
        unsigned char lead = (unsigned char)text[length];
        bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        int32_t next = length + (doubleByte && text[length + 1] ? 2 : 1);
        if (next > TEXT_BYTES || (count >= 0 && next > count)) break;
        length = next;
    }
    return length;
}

int32_t GfxFontDrawText(GfxFont* font, GfxSprite* sprite, const char* text, int32_t count,
                        GfxRect* rect, uint32_t format, uint32_t color) {
    if (!font || !text || !rect || !SdlRenderer(font->device) || SdlDeviceLost()) return 0;
    int32_t length = DrawnLength(text, count);
    if (length == 0) return 0;
    CachedText* cached = CachedTextFor(font, text, length);
    if (!cached) return 0;
    float x = (float)rect->left;
    if (format & GFX_TEXT_CENTER) {
        x = (float)floor(rect->left + (rect->right - rect->left - cached->width) / 2.0);
    }
    SdlDrawQuad(sprite, font->device, cached->texture, x, (float)rect->top, (float)cached->width,
                (float)cached->height, 0.0f, 0.0f, 1.0f, 1.0f, color);
    return cached->height;
}

int32_t GfxFontOnLostDevice(GfxFont* font) {
    DropCache(font, SdlRenderer(font->device) != nullptr);
    return GFX_OK;
}

int32_t GfxFontOnResetDevice(GfxFont* font) {
    // Texts are rasterised again as they are next drawn.
    return GFX_OK;
}

void GfxReleaseFont(GfxFont* font) {
    if (!font) return;
    DropCache(font, SdlRenderer(font->device) != nullptr);
    SdlForgetFont(font->device, font);
    TTF_CloseFont(font->ttf);
    free(font);
    if (--s_openFonts == 0) TTF_Quit();
}
