// Objects hurt the character by touching her: the contact test of one record,
// the energy a hit takes, the last chance, the fall, and character 2's
// partners, who join her when a hit leaves her low.
#include "common/game_state.h"
#include "shell/audio.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"

const double LAST_CHANCE_ENERGY = 0.5;
const double FIRST_PARTNER_ENERGY = 4.1;
const double SECOND_PARTNER_ENERGY = 2.1;

// Round figures are tested centre to centre, at 0.8 of the summed half widths.
static bool UsesCircleRule(int32_t kind) {
    return kind == KIND_STAGE1_BALL || kind == KIND_STAGE4_SPHERE || kind == KIND_STAGE4_BOSS;
}

static bool CirclesTouch(const Actor* a) {
    double cx = a->x + a->w / 2.0;
    double cy = a->y + a->h / 2.0;
    double qx = g_player.x + g_player.w / 2.0;
    double qy = g_player.y + g_player.h / 2.0;
    double r = a->w * a->scale / 2.0 + g_player.w / 2.0;
    double dx = cx - qx;
    double dy = cy - qy;
    return dx * dx + dy * dy < 0.64 * r * r;
}

// The record's scaled box, shrunk by 5 % of its size on each side, against
// four points inside the character's box: grazing the sprites is forgiven.
static bool BoxTouches(const Actor* a) {
    double s = a->scale;
    double left = a->x - (a->w / 2.0) * (s - 1.0) + 0.05 * a->w;
    double right = a->x + a->w + (a->w / 2.0) * (s - 1.0) - 0.05 * a->w;
    double top = a->y - (a->h / 2.0) * (s - 1.0) + 0.05 * a->h;
    double bottom = a->y + a->h + (a->h / 2.0) * (s - 1.0) - 0.05 * a->h;
    static const double POINT_FRACTIONS[4][2] = {{0.2, 0.2}, {0.8, 0.2}, {0.2, 0.8}, {0.8, 0.8}};
    for (const auto& fraction : POINT_FRACTIONS) {
        double px = g_player.x + fraction[0] * g_player.w;
        double py = g_player.y + fraction[1] * g_player.h;
        if (left < px && px < right && top < py && py < bottom) return true;
    }
    return false;
}

// A partner enters from the edge the character entered by, then follows her.
struct PartnerEntry {
    int32_t scrollDir;
    double x, y, w, h;
    int32_t srcX;
};

static const PartnerEntry PARTNER_ENTRIES[] = {
    {SCROLL_UP, 224.0, 480.0, 32.0, 40.0, SPRITE_UPRIGHT_X},
    {SCROLL_RIGHT, -40.0, 224.0, 40.0, 32.0, SPRITE_FACING_RIGHT_X},
    {SCROLL_LEFT, 480.0, 224.0, 40.0, 32.0, SPRITE_FACING_LEFT_X},
};

static void BringInPartner(int32_t which) {
    static const int32_t TALK_ENTRIES[2] = {PARTNER1_TALK_ENTRY, PARTNER2_TALK_ENTRY};
    static const int32_t SHEET_ROWS[2] = {160, 200};
    if (g_partnerTalkPending[which] == 1) {
        OpenConversation(TALK_ENTRIES[which]);
        g_partnerTalkPending[which] = 0;
    }
    Actor* partner = &g_partners[which];
    partner->state = 1;
    partner->srcY = SHEET_ROWS[which];
    for (const PartnerEntry& entry : PARTNER_ENTRIES) {
        if (entry.scrollDir != g_scrollDir) continue;
        partner->x = entry.x;
        partner->y = entry.y;
        partner->w = entry.w;
        partner->h = entry.h;
        partner->srcX = entry.srcX;
    }
}

static void TakeHit(const Actor* a) {
    if (g_player.hp < 1.0) {
        StartPlayerDying();
        PlaySoundEffect(SFX_PLAYER_DOWN);
        return;
    }
    g_player.hp -= a->damage;
    StartPlayerInvincible();
    if (g_player.hp <= 0.0) {
        g_player.hp = LAST_CHANCE_ENERGY;
        PlaySoundEffect(SFX_LAST_CHANCE);
    } else {
        PlaySoundEffect(SFX_PLAYER_HIT);
    }

    if (g_charId != 2) return;
    if (g_player.hp <= FIRST_PARTNER_ENERGY && g_partners[0].state == 0) {
        BringInPartner(0);
    } else if (g_player.hp <= SECOND_PARTNER_ENERGY && g_partners[0].state != 0 &&
               g_partners[1].state == 0) {
        BringInPartner(1);
    }
}

void TestPlayerContact(int32_t index) {
    const Actor* a = ObjectRecord(index);
    if (g_player.state != PLAYER_NORMAL || g_playerHittable != 1 || g_player.hp == 0.0) return;
    if (a->state == STATE_FREE || a->state == STATE_DYING || a->damage < 1.0) return;
    bool touches = UsesCircleRule(a->kind) ? CirclesTouch(a) : BoxTouches(a);
    if (touches) TakeHit(a);
}
