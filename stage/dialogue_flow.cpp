// The dialogue step of a stage frame: while a conversation is open the stage
// stands still, each fresh cancel press leaves the entry shown once the
// window is fully in, and the closing entry ends the conversation a quarter
// second later.
#include "common/game_state.h"
#include "stage/dialogue.h"
#include "stage/stage.h"

static const double BOX_ALPHA_FULL = 250.0;
static const double BOX_FADE_IN_SPEED = 500.0;
static const double BOX_FADE_OUT_SPEED = 300.0;
// The closing timer runs at twice the time step and ends past 0.5: 0.25 s.
static const double CLOSING_TIMER_RATE = 2.0;
static const double CLOSING_TIMER_END = 0.5;

// Conversations opened while another was open, oldest first. More than a
// handful cannot be opened at once: each opener fires once per stage attempt.
static const int WAITING_CAPACITY = 8;
static int32_t s_waiting[WAITING_CAPACITY];
static int32_t s_waitingCount = 0;

void OpenConversation(int32_t entry) {
    if (g_talkActive != 1) {
        // Nothing is open, so whatever still waits belongs to a conversation
        // that was broken off (the title, a restart) and is stale.
        s_waitingCount = 0;
        g_talkActive = 1;
        g_talkLine = entry;
        return;
    }
    if (entry == g_talkLine) return;
    for (int32_t i = 0; i < s_waitingCount; ++i) {
        if (s_waiting[i] == entry) return;
    }
    if (s_waitingCount < WAITING_CAPACITY) s_waiting[s_waitingCount++] = entry;
}

int32_t WaitingConversationCount() { return g_talkActive == 1 ? s_waitingCount : 0; }

// After the closing entry: the next waiting conversation takes over at once.
static void OpenNextWaiting() {
    if (s_waitingCount == 0) return;
    int32_t entry = s_waiting[0];
    --s_waitingCount;
    for (int32_t i = 0; i < s_waitingCount; ++i) s_waiting[i] = s_waiting[i + 1];
    g_talkActive = 1;
    g_talkLine = entry;
}

void UpdateDialogueFlow() {
    if (g_talkActive != 1) return;
    if (g_talkLine == 0) g_talkTimer += CLOSING_TIMER_RATE * g_dt;

    bool press =
        g_talkLine != 0 && g_talkBoxAlpha >= BOX_ALPHA_FULL && g_btnCancel && !g_btnCancelLatch;
    bool closed = g_talkLine == 0 && g_talkTimer > CLOSING_TIMER_END;
    if (press || closed) {
        g_btnCancelLatch = 1;
        g_talkTimer = 0.0;
        bool leavingClosingEntry = g_talkLine == 0;
        LeaveTalkEntry(g_talkLine);
        if (leavingClosingEntry) {
            OpenNextWaiting();
        } else if (g_talkActive != 1) {
            // A stage clear: the stage is over, nothing more is shown.
            s_waitingCount = 0;
        }
    }

    if (g_talkLine != 0 && g_talkBoxAlpha < BOX_ALPHA_FULL) {
        g_talkBoxAlpha += BOX_FADE_IN_SPEED * g_dt;
        if (g_talkBoxAlpha >= BOX_ALPHA_FULL) g_talkBoxAlpha = BOX_ALPHA_FULL;
    } else if (g_talkLine == 0 && g_talkBoxAlpha > 0.0) {
        g_talkBoxAlpha -= BOX_FADE_OUT_SPEED * g_dt;
        if (g_talkBoxAlpha <= 0.0) g_talkBoxAlpha = 0.0;
    }

    RetryAwaitedBoss();
    UpdateBossEntrances();
}
