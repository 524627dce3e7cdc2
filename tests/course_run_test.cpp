// Whole courses: every stage, for every character, driven frame by frame with
// a fixed step from its start to the point where its boss enters (stage 3:
// to the end of its final climb). Steps of 0.025 s and 1/64 s carry the view
// exactly onto several ends; 0.017 s onto none.
//
// What the rest of the stage would do is stood in for here: each opened
// conversation is closed at once, with the one effect of leaving it that the
// course needs (the stage-2 fork turns the character, the stage-3 boss call
// spawns the boss, the stage-3 corridor end is followed by the boss's defeat
// and the turn upright); for character 3 the defeat of the stage-3 boss turns
// her upright as her winning shot would. After each frame every object just
// spawned is freed again (as culling would), except the bosses the course
// events act on (stage 2's and stage 3's), so the pool never runs full.
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/spawn_scripts.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

struct CourseCase {
    int32_t stage;
    int32_t charId;
    double dt;
    bool leftBranch;  // stage 2 only
};

std::string Describe(const CourseCase& c) {
    char text[96];
    snprintf(text, sizeof text, "stage%d_char%d_dt%04d%s", c.stage, c.charId, (int)lround(c.dt * 10000),
             c.stage == 2 ? (c.leftBranch ? "_left" : "_right") : "");
    return text;
}

void PrintTo(const CourseCase& c, std::ostream* os) {
    *os << Describe(c);
}

struct View {
    double x, y;
    int32_t phase, dir;
};

View CurrentView() {
    return {g_scrollX, g_scrollY, g_stagePhase, g_scrollDir};
}

struct Fire {
    int frame;
    int section;
    int index;
};

int32_t ByCharacter(int32_t a, int32_t b, int32_t c) {
    return g_charId == 0 ? a : g_charId == 1 ? b : c;
}

std::string Format(const char* format, double a = 0, double b = 0, double c = 0, double d = 0) {
    char text[96];
    snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

class CourseRun : public ::testing::TestWithParam<CourseCase> {
protected:
    std::vector<View> pre, post;
    std::vector<Fire> fires;
    std::vector<std::string> events;
    std::vector<std::string> route;
    std::vector<int32_t> phases;
    bool finished = false;
    bool landedOnEnd = false;

    static bool Keeps(const Actor& a) {
        return a.kind == KIND_STAGE3_BOSS || (a.kind == KIND_STAGE2_BOSS && g_stage == 2);
    }

    void LogRoute() {
        route.push_back(Format("phase %.0f dir %.0f at %.0f,%.0f", g_stagePhase, g_scrollDir, g_scrollX, g_scrollY));
    }

    // The party turns together, as the story script turns them.
    void TurnPartySideways(int32_t srcX) {
        TurnActorSideways(&g_player, srcX);
        TurnActorSideways(&g_partners[0], srcX);
        TurnActorSideways(&g_partners[1], srcX);
    }

    void TurnPartyUprightAfterStage3Boss() {
        BossRecord()->state = STATE_DEFEATED;
        g_scrollDir = SCROLL_UP;
        TurnActorUpright(&g_player);
        TurnActorUpright(&g_partners[0]);
        TurnActorUpright(&g_partners[1]);
        g_scrollX = 0;
        g_scrollY = 1728;
    }

    void CloseConversation() {
        int32_t line = g_talkLine;
        events.push_back("talk " + std::to_string(line));
        g_talkActive = 0;
        g_talkLine = 0;
        switch (g_stage) {
        case 0:
            finished = line == ByCharacter(1, 101, 201);
            break;
        case 1:
            finished = line == ByCharacter(19, 107, 208);
            break;
        case 2:
            if (line == ByCharacter(29, 114, 216)) {
                bool left = g_player.x + g_player.w / 2 < 240;
                g_scrollDir = left ? SCROLL_LEFT : SCROLL_RIGHT;
                g_stagePhase = left ? STAGE2_LEFT_1 : STAGE2_RIGHT_1;
                TurnPartySideways(left ? SPRITE_FACING_LEFT_X : SPRITE_FACING_RIGHT_X);
                LogRoute();
            }
            finished = line == ByCharacter(32, 117, 218);
            break;
        case 3:
            if (line == ByCharacter(44, 130, 233)) {
                SpawnObject(KIND_STAGE3_BOSS, 0, SCROLL_RIGHT);
                g_stagePhase = STAGE3_LAP_FIRST;
                phases.push_back(g_stagePhase);
            }
            if (line == ByCharacter(52, 147, 236)) TurnPartyUprightAfterStage3Boss();
            finished = line == ByCharacter(59, 155, 242);
            break;
        case 4:
            finished = line == ByCharacter(69, 167, 249);
            break;
        case 5:
            finished = line == ByCharacter(83, 178, 256);
            break;
        }
    }

    bool EndEventFrame(const View& before) const {
        // The view was carried exactly onto an end this frame.
        double up = (g_stage == 3 ? 80.0 : 20.0) * g_dt;
        double right = 20.0 * g_dt;
        if (before.dir == SCROLL_UP) {
            double limit = g_stage == 5 ? 768.0 : 0.0;
            return g_stage != 3 && before.y - up == limit;
        }
        return before.dir == SCROLL_RIGHT && before.x + right == 1568.0 && g_scrollBoost == 0.0;
    }

    void PlayFrame(int frame, const StageScript* script) {
        View before = CurrentView();
        int32_t flagsBefore[SPAWN_FLAG_COUNT];
        memcpy(flagsBefore, g_spawnFlags, sizeof flagsBefore);
        bool used[OBJECT_POOL_SIZE];
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) used[i] = g_objects[i].state != STATE_FREE;
        int32_t bossStateBefore = BossRecord()->state;

        UpdateStageScroll();

        View after = CurrentView();
        pre.push_back(before);
        post.push_back(after);

        // Which events fired: the flags they spent. Stage 2's branches share
        // flags; the script ran in the phase the frame began with.
        std::vector<Fire> fired;
        for (int s = 0; s < script->count; ++s) {
            const SpawnSection& section = script->sections[s];
            if (g_stage == 2 && !SectionMatchesPhase(&section, before.phase)) continue;
            for (int i = 0; i < section.count; ++i) {
                int flag = section.firstFlag + i;
                if (flagsBefore[flag] == 1 && g_spawnFlags[flag] == 0) fired.push_back({frame, s, i});
            }
        }

        // They took the free records in script order; what follows them was
        // spawned by the stage events.
        std::vector<int> fresh;
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (!used[i] && g_objects[i].state != STATE_FREE) fresh.push_back(i);
        }
        ASSERT_GE(fresh.size(), fired.size()) << "frame " << frame;
        for (size_t k = 0; k < fired.size(); ++k) {
            const SpawnEvent& e = script->sections[fired[k].section].events[fired[k].index];
            ASSERT_EQ(g_objects[fresh[k]].kind, e.kind) << "frame " << frame << " spawn " << k;
            ASSERT_EQ(g_objects[fresh[k]].dir, e.dir) << "frame " << frame << " spawn " << k;
        }
        fires.insert(fires.end(), fired.begin(), fired.end());
        for (size_t k = fired.size(); k < fresh.size(); ++k) {
            events.push_back("spawn " + std::to_string(g_objects[fresh[k]].kind));
        }
        for (int i : fresh) {
            if (Keeps(g_objects[i])) continue;
            g_objects[i].state = STATE_FREE;
            if (g_bossIndex == i) g_bossIndex = BOSS_NONE;
        }

        if (after.phase != before.phase) phases.push_back(after.phase);
        bool jumped = fabs(after.x - before.x) > 100 * g_dt || fabs(after.y - before.y) > 100 * g_dt;
        if (g_stage == 2 && (after.phase != before.phase || after.dir != before.dir || jumped)) {
            CheckRouteTrigger(before);
            LogRoute();
        }
        if (EndEventFrame(before)) landedOnEnd = true;

        // What ends the run, or stands in for the fight.
        if (g_fadeState == FADE_OUT && g_nextSceneId == SCENE_RESULT) {
            events.push_back("clear");
            finished = true;
        }
        if (g_charId == 3) {
            int32_t kind = fresh.size() > fired.size() ? g_objects[fresh.back()].kind : -1;
            if (kind == KIND_STAGE0_BOSS || kind == KIND_STAGE1_BOSS || kind == KIND_STAGE4_BOSS ||
                kind == KIND_STAGE5_BOSS) {
                finished = true;
            }
            if (g_stage == 2 && BossRecord()->state == 3) {
                events.push_back("fight");
                finished = true;
            }
        }
        if (g_stage == 3 && BossRecord()->state == 4 && bossStateBefore != 4) {
            events.push_back("boss returns");
            const Actor* boss = BossRecord();
            EXPECT_EQ(boss->x, 478.0);
            EXPECT_EQ(boss->vx, -120.0);
            EXPECT_EQ(boss->srcX, 352);
            EXPECT_EQ(g_scrollX, 1568.0);
            if (g_charId == 3) TurnPartyUprightAfterStage3Boss();
        }
    }

    // Each turn of the stage-2 route fires on the first frame whose advance
    // meets its inclusive test.
    void CheckRouteTrigger(const View& before) {
        struct Trigger {
            int32_t phase;
            bool onY;
            int sign;  // -1: at most the limit, +1: at least
            double limit;
        };
        const Trigger triggers[] = {
            {STAGE2_CLIMB_1, true, -1, 1248},          {STAGE2_LEFT_1, false, -1, 608},
            {STAGE2_RIGHT_1, false, +1, 1248},         {STAGE2_CLIMB_2_FROM_LEFT, true, -1, 448},
            {STAGE2_CLIMB_2_FROM_RIGHT, true, -1, 448}, {STAGE2_RIGHT_2, false, +1, 928},
            {STAGE2_LEFT_2, false, -1, 928},
        };
        double step = 20.0 * g_dt;
        for (const Trigger& t : triggers) {
            if (t.phase != before.phase) continue;
            double from = t.onY ? before.y : before.x;
            double moved = t.onY ? from - step : from + (before.dir == SCROLL_LEFT ? -step : step);
            bool met = t.sign < 0 ? moved <= t.limit : moved >= t.limit;
            bool metBefore = t.sign < 0 ? from <= t.limit : from >= t.limit;
            EXPECT_TRUE(met && !metBefore) << "route turn from phase " << t.phase << " at " << from;
        }
    }

    static bool Passes(const SpawnEvent& e, const View& v) {
        switch (e.test) {
        case X_ABOVE:
            return v.x > e.threshold;
        case X_BELOW:
            return v.x < e.threshold;
        default:
            return v.y < e.threshold;
        }
    }

    bool Smooth(size_t f) const {
        const View& a = pre[f];
        const View& b = post[f];
        return a.phase == b.phase && a.dir == b.dir && fabs(a.x - b.x) <= 100 * g_dt &&
               fabs(a.y - b.y) <= 100 * g_dt;
    }

    static bool SameView(const View& a, const View& b) {
        return a.x == b.x && a.y == b.y && a.phase == b.phase && a.dir == b.dir;
    }

    void CheckFires(const StageScript* script) {
        // Every event of the sections the attempt ran fired exactly once.
        std::vector<std::vector<int>> count(script->count);
        for (int s = 0; s < script->count; ++s) count[s].assign(script->sections[s].count, 0);
        for (const Fire& f : fires) ++count[f.section][f.index];
        for (int s = 0; s < script->count; ++s) {
            const SpawnSection& section = script->sections[s];
            bool ran = true;
            if (g_stage == 2) {
                const int left[] = {0, 1, 3, 5, 7}, right[] = {0, 2, 4, 6, 7};
                ran = false;
                for (int p : GetParam().leftBranch ? left : right) ran |= SectionMatchesPhase(&section, p);
            }
            for (int i = 0; i < section.count; ++i) {
                EXPECT_EQ(count[s][i], ran ? 1 : 0) << "section " << s << " event " << i;
            }
        }

        // Fired when first passed, never on the threshold itself; where the
        // frames around it ran smoothly this can be seen from the views.
        for (const Fire& f : fires) {
            const SpawnEvent& e = script->sections[f.section].events[f.index];
            size_t k = f.frame;
            EXPECT_TRUE(Passes(e, post[k]) || !Smooth(k)) << "section " << f.section << " event " << f.index;
            if (k == 0 || !Smooth(k) || !Smooth(k - 1) || !SameView(post[k - 1], pre[k])) continue;
            EXPECT_FALSE(Passes(e, pre[k])) << "late: section " << f.section << " event " << f.index
                                            << " threshold " << e.threshold;
        }

        // Within a section and test, thresholds passed earlier fire no later.
        for (const Fire& a : fires) {
            for (const Fire& b : fires) {
                if (a.section != b.section) continue;
                const SpawnEvent& ea = script->sections[a.section].events[a.index];
                const SpawnEvent& eb = script->sections[b.section].events[b.index];
                if (ea.test != eb.test) continue;
                bool aFirst = ea.test == X_ABOVE ? ea.threshold < eb.threshold : ea.threshold > eb.threshold;
                if (aFirst) {
                    EXPECT_LE(a.frame, b.frame) << ea.threshold << " before " << eb.threshold;
                }
            }
        }
    }
};

std::vector<CourseCase> AllCourses() {
    std::vector<CourseCase> cases;
    for (double dt : {0.025, 1.0 / 64, 0.017}) {
        for (int32_t stage = 0; stage < STAGE_COUNT; ++stage) {
            for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) {
                cases.push_back({stage, charId, dt, false});
                if (stage == 2) cases.push_back({stage, charId, dt, true});
            }
        }
    }
    return cases;
}

TEST_P(CourseRun, ReachesItsBossWithEveryEventOnceAndInOrder) {
    const CourseCase& c = GetParam();
    StartStageForTest(c.stage, c.charId);
    g_dt = c.dt;
    if (c.stage == 2) g_player.x = c.leftBranch ? 100 : 224;  // centre 116 or exactly 240
    for (int i = 0; i < 2; ++i) {
        g_partners[i].x = g_player.x, g_partners[i].y = g_player.y;
        g_partners[i].w = g_player.w, g_partners[i].h = g_player.h;
    }
    const StageScript* script = StageSpawnScript(c.stage);

    for (int frame = 0; frame < 100000 && !finished; ++frame) {
        if (g_talkActive == 1) {
            CloseConversation();
            continue;
        }
        PlayFrame((int)pre.size(), script);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(finished) << "the course never reached its boss; view " << g_scrollX << ", " << g_scrollY;

    // The stage events, in order.
    std::vector<std::string> expected;
    auto talk = [&](int32_t a, int32_t b, int32_t d) {
        expected.push_back("talk " + std::to_string(ByCharacter(a, b, d)));
    };
    bool c3 = c.charId == 3;
    switch (c.stage) {
    case 0:
        if (c3) {
            expected = {"spawn 60"};
        } else {
            talk(1, 101, 201);
        }
        break;
    case 1:
        if (c3) {
            expected = {"spawn 65"};
        } else {
            talk(19, 107, 208);
        }
        break;
    case 2:
        if (c3) {
            expected = {"spawn 69", "spawn 69", "spawn 69", "spawn 69",
                        "spawn 62", "spawn 62", "spawn 62", "spawn 62", "fight"};
        } else {
            talk(29, 114, 216);
            talk(32, 117, 218);
        }
        break;
    case 3:
        if (c3) {
            expected = {"spawn 73", "boss returns", "clear"};
        } else {
            talk(42, 129, 232);
            talk(44, 130, 233);
            expected.push_back("boss returns");
            talk(52, 147, 236);
            talk(59, 155, 242);
        }
        break;
    case 4:
        if (c3) {
            expected = {"spawn 88"};
        } else {
            talk(63, 162, 246);
            talk(69, 167, 249);
        }
        break;
    case 5:
        if (c3) {
            expected = {"spawn 82"};
        } else {
            talk(79, 173, 254);
            talk(83, 178, 256);
        }
        break;
    }
    EXPECT_EQ(events, expected);

    if (c.stage == 2) {
        std::vector<std::string> expectedRoute;
        if (!c3) expectedRoute.push_back("phase 0 dir 3 at 928,1568");
        if (c.leftBranch) {
            expectedRoute.insert(expectedRoute.end(),
                                 {"phase 1 dir 1 at 928,1568", "phase 3 dir 3 at 1728,1088",
                                  "phase 5 dir 0 at 608,1408", "phase 7 dir 3 at 1728,288"});
        } else {
            expectedRoute.insert(expectedRoute.end(),
                                 {"phase 2 dir 0 at 928,1568", "phase 4 dir 3 at 1728,1088",
                                  "phase 6 dir 1 at 1248,1408", "phase 7 dir 3 at 1728,288"});
        }
        EXPECT_EQ(route, expectedRoute);
        // The party faces up again for the last climb.
        EXPECT_EQ(g_player.w, 32.0);
        EXPECT_EQ(g_player.h, 40.0);
        EXPECT_EQ(g_player.srcX, SPRITE_UPRIGHT_X);
        if (c.charId == 2) {
            EXPECT_EQ(g_partners[0].w, 32.0);
            EXPECT_EQ(g_partners[1].srcX, SPRITE_UPRIGHT_X);
            EXPECT_EQ(g_partners[1].x, g_player.x);  // turned alike all the way
        }
    }

    if (c.stage == 3) {
        std::vector<int32_t> expectedPhases = {1};
        if (!c3) expectedPhases.push_back(2);
        for (int32_t p = 3; p <= 10; ++p) expectedPhases.push_back(p);
        EXPECT_EQ(phases, expectedPhases);
        int laps = 0;
        for (size_t f = 0; f < pre.size(); ++f) {
            if (post[f].phase == pre[f].phase + 1 && pre[f].phase >= STAGE3_LAP_FIRST) {
                ++laps;
                EXPECT_GT(post[f].x, 1080.0);
                EXPECT_LE(post[f].x, 1080.0 + 80.0 * c.dt + 1e-9);
            }
        }
        EXPECT_EQ(laps, 7);
    }

    CheckFires(script);

    // The steps chosen to land exactly on an end do so.
    bool lands = (c.dt == 0.025 && c.stage != 3) || (c.dt == 1.0 / 64 && c.stage == 5);
    if (lands) {
        EXPECT_TRUE(landedOnEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(AllStages, CourseRun, ::testing::ValuesIn(AllCourses()),
                         [](const ::testing::TestParamInfo<CourseCase>& info) { return Describe(info.param); });

}  // namespace
