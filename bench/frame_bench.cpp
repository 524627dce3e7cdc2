// The cost of one stage frame, update and drawing, with every pool full.
#include <benchmark/benchmark.h>

#include "common/game_state.h"
#include "front/render.h"
#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_window.h"
#include "shell/graphics.h"
#include "stage/stage.h"

namespace {

// Times UpdateStageScene followed by RenderFrame on a stage set up once per benchmark call.
// SetUpDrawing creates the device, sheet, sprite and fonts that drawing shares through globals,
// and its static flag keeps them for later calls, since the library may run the benchmark function
// several times while choosing an iteration count. FillPools then restocks the actor pools at
// intervals inside the loop, with the clock stopped.
void SetUpDrawing() {
    static bool done = false;
    if (done) return;
    done = true;
    HeadlessResetGfx();
    GfxPresentParams params = {};
    params.windowed = 1;
    GfxCreateDevice(HeadlessWindow(), GFX_DEVICE_HARDWARE, &params, &g_device);
    GfxCreateTextureFromFile(g_device, "game/bitmap_chara.png", 0xFFFFFFFFu, &g_sheet);
    GfxCreateSprite(g_device, &g_sprite);
    GfxCreateFont(g_device, 16, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "", &g_menuFont);
    GfxCreateFont(g_device, 20, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "", &g_talkFont);
}

// Objects of mixed kinds spread over the field, every shot and particle in
// flight; the kinds cycle through the small enemies and the bullets.
void FillPools() {
    static const int32_t KINDS[] = {0, 1, 2, 3, 4, 5, 6, 7, 100, 101, 116, 117};
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        SpawnObject(KINDS[i % (sizeof KINDS / sizeof KINDS[0])], i % 8, i % 4);
    }
    // Slots still free after the spawns are claimed by hand. Every slot, spawned or not, then
    // moves to an 8-wide grid: slot 63 lands at x = 405, y = 370, inside the 480-pixel field.
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        Actor& a = g_objects[i];
        if (a.state == STATE_FREE) {
            a.state = STATE_ACTIVE;
            a.kind = KINDS[i % (sizeof KINDS / sizeof KINDS[0])];
            a.w = a.h = 32;
            a.scale = 1.0;
            a.alpha = 255;
        }
        a.x = 20 + (i % 8) * 55;
        a.y = 20 + (i / 8) * 50;
    }
    for (int i = 0; i < SHOT_POOL_SIZE; ++i) {
        Actor& s = g_shots[i];
        s.state = SHOT_FLYING;
        s.x = 10 + (i % 12) * 38;
        s.y = 100 + (i / 12) * 80;
        s.vy = -512;
        s.w = s.h = 24;
        s.srcY = 240;
    }
    for (int i = 0; i < PARTICLE_COUNT; ++i) {
        Actor& p = g_particles[i];
        p.state = 1;
        // 37 and 53 share no factor with 480, so no two of the 100 particles get the same x or the
        // same y.
        p.x = (i * 37) % 480;
        p.y = (i * 53) % 480;
        p.vy = 40;
        p.w = p.h = 16;
        p.scale = 0.6;
        p.alpha = 120;
    }
}

void BM_StageFrameFullPools(benchmark::State& state) {
    SetUpDrawing();
    // A fixed seed restarts the same random sequence on each call, keeping runs comparable.
    SeedRandom(7);
    g_charId = 0;
    g_stage = 0;
    g_storyMode = 1;
    g_lives = 4;
    InitStage();
    g_sceneId = SCENE_STAGE;
    g_fadeState = FADE_NONE;
    g_fadeAlpha = 255.0;
    g_dt = 1.0 / 60.0;
    int frame = 0;
    for (auto _ : state) {
        // True on frame 0 too, so the pools are stocked before the first timed frame, then again
        // after each simulated second (60 steps of 1/60).
        if (frame % 60 == 0) {
            state.PauseTiming();
            FillPools();
            g_player.state = PLAYER_NORMAL;
            g_player.hp = 16;
            state.ResumeTiming();
        }
        UpdateStageScene();
        RenderFrame();
        ++frame;
    }
    state.counters["draws"] = g_headlessGfx.presentedCount;
}
BENCHMARK(BM_StageFrameFullPools)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
