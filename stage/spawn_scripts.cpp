// The six stage spawn scripts, one row per event in script order, and the
// frame step that releases them as the view passes their thresholds.
#include "stage/spawn_scripts.h"

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"

// Releases a stage's objects at set points of its scroll, driven by constant tables. A row holds a
// view test with its threshold, plus the kind, param and direction handed to SpawnObject; sections
// group rows under a range of stage phases, and a stage's sections form its script.
// RunStageSpawnScript finds the script for g_stage, skips sections that do not fit g_stagePhase
// and fires rows whose test holds. The shared state is g_spawnFlags: a row's flag is firstFlag
// plus its position, must be 1 for the row to fire and is cleared on release, so row order and
// firstFlag must stay in step.
#define COUNT_OF(array) ((int32_t)(sizeof(array) / sizeof((array)[0])))

// 92 rows on flags 0 to 91. Groups are kept by kind, not sorted by threshold, because the whole
// table is scanned on each run: the last rows wait for y < 320 and 300, yet the two turrets at y <
// 200 in rows 17 and 18 are the last to fire. In the ricochet group the middle row, at 1300, goes
// before its neighbours at 1280. Where thresholds match, table order decides: at y < 1040 the
// splitter in row 39 is spawned before the weaver in row 44.
static const SpawnEvent STAGE0_EVENTS[] = {
    // y < 1840 to 1810 by 10; params 0, 1 alternating
    {Y_BELOW, 1840, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW, 1830, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW, 1820, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW, 1810, KIND_TURNER,                1, SCROLL_UP},
    // y < 1760 to 1720 by 10; params 0
    {Y_BELOW, 1760, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW, 1750, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW, 1740, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW, 1730, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW, 1720, KIND_TURNER,                0, SCROLL_UP},
    // y < 1680 to 1640 by 10; params 1
    {Y_BELOW, 1680, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW, 1670, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW, 1660, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW, 1650, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW, 1640, KIND_TURNER,                1, SCROLL_UP},
    // y < 1680, 1520, 1360, 200 (2 times); params 0 to 4 by 1
    {Y_BELOW, 1680, KIND_TURRET,                0, SCROLL_UP},
    {Y_BELOW, 1520, KIND_TURRET,                1, SCROLL_UP},
    {Y_BELOW, 1360, KIND_TURRET,                2, SCROLL_UP},
    {Y_BELOW,  200, KIND_TURRET,                3, SCROLL_UP},
    {Y_BELOW,  200, KIND_TURRET,                4, SCROLL_UP},
    // y < 1620 to 1370 by 50; params 2, 5, 8, 4, 3, 6
    {Y_BELOW, 1620, KIND_FALLER,                2, SCROLL_UP},
    {Y_BELOW, 1570, KIND_FALLER,                5, SCROLL_UP},
    {Y_BELOW, 1520, KIND_FALLER,                8, SCROLL_UP},
    {Y_BELOW, 1470, KIND_FALLER,                4, SCROLL_UP},
    {Y_BELOW, 1420, KIND_FALLER,                3, SCROLL_UP},
    {Y_BELOW, 1370, KIND_FALLER,                6, SCROLL_UP},
    // y < 1600 to 1520 by 20; params 0
    {Y_BELOW, 1600, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1580, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1560, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1540, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1520, KIND_REAR_DIVER,            0, SCROLL_UP},
    // y < 1480 to 1400 by 20; params 1
    {Y_BELOW, 1480, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1460, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1440, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1420, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1400, KIND_REAR_DIVER,            1, SCROLL_UP},
    // y < 1280, 1300, 1280; params 0 to 8 by 4
    {Y_BELOW, 1280, KIND_RICOCHET,              0, SCROLL_UP},
    {Y_BELOW, 1300, KIND_RICOCHET,              4, SCROLL_UP},
    {Y_BELOW, 1280, KIND_RICOCHET,              8, SCROLL_UP},
    // y < 1120; params 0
    {Y_BELOW, 1120, KIND_STAGE0_MIDBOSS,        0, SCROLL_UP},
    // y < 1040; params 0
    {Y_BELOW, 1040, KIND_SPLITTER,              0, SCROLL_UP},
    // y < 1080 to 890 by 10; params 0
    {Y_BELOW, 1080, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW, 1070, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW, 1060, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW, 1050, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW, 1040, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW, 1030, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW, 1020, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW, 1010, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW, 1000, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  990, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  980, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  970, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  960, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  950, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  940, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  930, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  920, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  910, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  900, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  890, KIND_WEAVER,                0, SCROLL_UP},
    // y < 880, 850, 820; params 0
    {Y_BELOW,  880, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW,  850, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW,  820, KIND_REAR_DIVER,            0, SCROLL_UP},
    // y < 760, 750, 720; params 1
    {Y_BELOW,  760, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW,  750, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW,  720, KIND_REAR_DIVER,            1, SCROLL_UP},
    // y < 870, 830, 790; params 2, 0, 4
    {Y_BELOW,  870, KIND_SPLITTER,              2, SCROLL_UP},
    {Y_BELOW,  830, KIND_SPLITTER,              0, SCROLL_UP},
    {Y_BELOW,  790, KIND_SPLITTER,              4, SCROLL_UP},
    // y < 792; params 0
    {Y_BELOW,  792, KIND_HAZARD_ZONE,           0, SCROLL_UP},
    // y < 720 (3 times); params 3 to 7 by 2
    {Y_BELOW,  720, KIND_BEAM_CASTER,           3, SCROLL_UP},
    {Y_BELOW,  720, KIND_BEAM_CASTER,           5, SCROLL_UP},
    {Y_BELOW,  720, KIND_BEAM_CASTER,           7, SCROLL_UP},
    // y < 600 to 560 by 10; params 0 to 8 by 2
    {Y_BELOW,  600, KIND_RICOCHET,              0, SCROLL_UP},
    {Y_BELOW,  590, KIND_RICOCHET,              2, SCROLL_UP},
    {Y_BELOW,  580, KIND_RICOCHET,              4, SCROLL_UP},
    {Y_BELOW,  570, KIND_RICOCHET,              6, SCROLL_UP},
    {Y_BELOW,  560, KIND_RICOCHET,              8, SCROLL_UP},
    // y < 472; params 1
    {Y_BELOW,  472, KIND_HAZARD_ZONE,           1, SCROLL_UP},
    // y < 400 (3 times); params 1 to 5 by 2
    {Y_BELOW,  400, KIND_BEAM_CASTER,           1, SCROLL_UP},
    {Y_BELOW,  400, KIND_BEAM_CASTER,           3, SCROLL_UP},
    {Y_BELOW,  400, KIND_BEAM_CASTER,           5, SCROLL_UP},
    // y < 320 to 290 by 10; params 0, 1 alternating
    {Y_BELOW,  320, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW,  310, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW,  300, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW,  290, KIND_REAR_DIVER,            1, SCROLL_UP},
    // y < 280 to 250 by 10; params 0, 1 alternating
    {Y_BELOW,  280, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW,  270, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW,  260, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW,  250, KIND_TURNER,                1, SCROLL_UP},
    // y < 320, 300; params 0, 1
    {Y_BELOW,  320, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW,  300, KIND_TURNER,                1, SCROLL_UP},
};

// 119 rows on flags 0 to 118, all waiting for x to rise. Groups overlap freely: the burst pod at x
// > 192 sits in row 107 but fires between the accelerators at 190 and 200 in rows 13 and 14. The
// last object to appear is the faller at x > 1380 in row 106, not the hazard zones that end the
// table. The direction is separate from the test: the ricochets and the later fallers are tested
// on x but handed SCROLL_UP.
static const SpawnEvent STAGE1_EVENTS[] = {
    // x > 60 to 240 by 10; params 5, 3, 2, 9, 3, 2, 8, 4, 5, 3, 4, 7, 5, 3, 4, 8, 3, 6, 7
    {X_ABOVE,   60, KIND_ACCELERATOR,           5, SCROLL_RIGHT},
    {X_ABOVE,   70, KIND_ACCELERATOR,           3, SCROLL_RIGHT},
    {X_ABOVE,   80, KIND_ACCELERATOR,           2, SCROLL_RIGHT},
    {X_ABOVE,   90, KIND_ACCELERATOR,           9, SCROLL_RIGHT},
    {X_ABOVE,  100, KIND_ACCELERATOR,           3, SCROLL_RIGHT},
    {X_ABOVE,  110, KIND_ACCELERATOR,           2, SCROLL_RIGHT},
    {X_ABOVE,  120, KIND_ACCELERATOR,           8, SCROLL_RIGHT},
    {X_ABOVE,  130, KIND_ACCELERATOR,           4, SCROLL_RIGHT},
    {X_ABOVE,  140, KIND_ACCELERATOR,           5, SCROLL_RIGHT},
    {X_ABOVE,  150, KIND_ACCELERATOR,           3, SCROLL_RIGHT},
    {X_ABOVE,  160, KIND_ACCELERATOR,           4, SCROLL_RIGHT},
    {X_ABOVE,  170, KIND_ACCELERATOR,           7, SCROLL_RIGHT},
    {X_ABOVE,  180, KIND_ACCELERATOR,           5, SCROLL_RIGHT},
    {X_ABOVE,  190, KIND_ACCELERATOR,           3, SCROLL_RIGHT},
    {X_ABOVE,  200, KIND_ACCELERATOR,           4, SCROLL_RIGHT},
    {X_ABOVE,  210, KIND_ACCELERATOR,           8, SCROLL_RIGHT},
    {X_ABOVE,  220, KIND_ACCELERATOR,           3, SCROLL_RIGHT},
    {X_ABOVE,  230, KIND_ACCELERATOR,           6, SCROLL_RIGHT},
    {X_ABOVE,  240, KIND_ACCELERATOR,           7, SCROLL_RIGHT},
    // x > 300 to 750 by 50; params 5, 12, 3, 9, 8, 7, 5, 12, 3, 9
    {X_ABOVE,  300, KIND_FALLER,                5, SCROLL_RIGHT},
    {X_ABOVE,  350, KIND_FALLER,               12, SCROLL_RIGHT},
    {X_ABOVE,  400, KIND_FALLER,                3, SCROLL_RIGHT},
    {X_ABOVE,  450, KIND_FALLER,                9, SCROLL_RIGHT},
    {X_ABOVE,  500, KIND_FALLER,                8, SCROLL_RIGHT},
    {X_ABOVE,  550, KIND_FALLER,                7, SCROLL_RIGHT},
    {X_ABOVE,  600, KIND_FALLER,                5, SCROLL_RIGHT},
    {X_ABOVE,  650, KIND_FALLER,               12, SCROLL_RIGHT},
    {X_ABOVE,  700, KIND_FALLER,                3, SCROLL_RIGHT},
    {X_ABOVE,  750, KIND_FALLER,                9, SCROLL_RIGHT},
    // x > 250, 260, 270; params 3 to 7 by 2
    {X_ABOVE,  250, KIND_BEAM_CASTER,           3, SCROLL_RIGHT},
    {X_ABOVE,  260, KIND_BEAM_CASTER,           5, SCROLL_RIGHT},
    {X_ABOVE,  270, KIND_BEAM_CASTER,           7, SCROLL_RIGHT},
    // x > 320 to 460 by 20; params 0, 1 alternating
    {X_ABOVE,  320, KIND_RECOIL_SHOOTER,        0, SCROLL_RIGHT},
    {X_ABOVE,  340, KIND_RECOIL_SHOOTER,        1, SCROLL_RIGHT},
    {X_ABOVE,  360, KIND_RECOIL_SHOOTER,        0, SCROLL_RIGHT},
    {X_ABOVE,  380, KIND_RECOIL_SHOOTER,        1, SCROLL_RIGHT},
    {X_ABOVE,  400, KIND_RECOIL_SHOOTER,        0, SCROLL_RIGHT},
    {X_ABOVE,  420, KIND_RECOIL_SHOOTER,        1, SCROLL_RIGHT},
    {X_ABOVE,  440, KIND_RECOIL_SHOOTER,        0, SCROLL_RIGHT},
    {X_ABOVE,  460, KIND_RECOIL_SHOOTER,        1, SCROLL_RIGHT},
    // x > 480 to 520 by 10; params 0 to 8 by 2
    {X_ABOVE,  480, KIND_RICOCHET,              0, SCROLL_UP},
    {X_ABOVE,  490, KIND_RICOCHET,              2, SCROLL_UP},
    {X_ABOVE,  500, KIND_RICOCHET,              4, SCROLL_UP},
    {X_ABOVE,  510, KIND_RICOCHET,              6, SCROLL_UP},
    {X_ABOVE,  520, KIND_RICOCHET,              8, SCROLL_UP},
    // x > 620 to 690 by 10, each twice; params 0, 1 alternating
    {X_ABOVE,  620, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  620, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  630, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  630, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  640, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  640, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  650, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  650, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  660, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  660, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  670, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  670, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  680, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  680, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  690, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  690, KIND_TURNER,                1, SCROLL_RIGHT},
    // x > 750; params 0
    {X_ABOVE,  750, KIND_MIDBOSS,               0, SCROLL_RIGHT},
    // x > 765, 770; params 5, 3
    {X_ABOVE,  765, KIND_ACCELERATOR,           5, SCROLL_RIGHT},
    {X_ABOVE,  770, KIND_ACCELERATOR,           3, SCROLL_RIGHT},
    // x > 780, 790, 800; params 2, 8, 6
    {X_ABOVE,  780, KIND_ACCELERATOR,           2, SCROLL_RIGHT},
    {X_ABOVE,  790, KIND_ACCELERATOR,           8, SCROLL_RIGHT},
    {X_ABOVE,  800, KIND_ACCELERATOR,           6, SCROLL_RIGHT},
    // x > 800, 805, 810; params 0
    {X_ABOVE,  800, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE,  805, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE,  810, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    // x > 860, 865, 870; params 0
    {X_ABOVE,  860, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE,  865, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE,  870, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    // x > 920 to 940 by 5; params 0
    {X_ABOVE,  920, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE,  925, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE,  930, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE,  935, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE,  940, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    // x > 1000 to 1020 by 5; params 0
    {X_ABOVE, 1000, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1005, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1010, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1015, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1020, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    // x > 1150 (2 times), 1350 (2 times); params 2, 8, 3, 7
    {X_ABOVE, 1150, KIND_BEAM_CASTER,           2, SCROLL_RIGHT},
    {X_ABOVE, 1150, KIND_BEAM_CASTER,           8, SCROLL_RIGHT},
    {X_ABOVE, 1350, KIND_BEAM_CASTER,           3, SCROLL_RIGHT},
    {X_ABOVE, 1350, KIND_BEAM_CASTER,           7, SCROLL_RIGHT},
    // x > 900 to 1200 by 30; params 3, 4, 8, 15, 6, 10, 7, 4, 2, 8, 3
    {X_ABOVE,  900, KIND_FALLER,                3, SCROLL_UP},
    {X_ABOVE,  930, KIND_FALLER,                4, SCROLL_UP},
    {X_ABOVE,  960, KIND_FALLER,                8, SCROLL_UP},
    {X_ABOVE,  990, KIND_FALLER,               15, SCROLL_UP},
    {X_ABOVE, 1020, KIND_FALLER,                6, SCROLL_UP},
    {X_ABOVE, 1050, KIND_FALLER,               10, SCROLL_UP},
    {X_ABOVE, 1080, KIND_FALLER,                7, SCROLL_UP},
    {X_ABOVE, 1110, KIND_FALLER,                4, SCROLL_UP},
    {X_ABOVE, 1140, KIND_FALLER,                2, SCROLL_UP},
    {X_ABOVE, 1170, KIND_FALLER,                8, SCROLL_UP},
    {X_ABOVE, 1200, KIND_FALLER,                3, SCROLL_UP},
    // x > 1220 to 1380 by 20; params 5, 13, 9, 4, 1, 8, 11, 2, 5
    {X_ABOVE, 1220, KIND_FALLER,                5, SCROLL_UP},
    {X_ABOVE, 1240, KIND_FALLER,               13, SCROLL_UP},
    {X_ABOVE, 1260, KIND_FALLER,                9, SCROLL_UP},
    {X_ABOVE, 1280, KIND_FALLER,                4, SCROLL_UP},
    {X_ABOVE, 1300, KIND_FALLER,                1, SCROLL_UP},
    {X_ABOVE, 1320, KIND_FALLER,                8, SCROLL_UP},
    {X_ABOVE, 1340, KIND_FALLER,               11, SCROLL_UP},
    {X_ABOVE, 1360, KIND_FALLER,                2, SCROLL_UP},
    {X_ABOVE, 1380, KIND_FALLER,                5, SCROLL_UP},
    // x > 192, 344 (2 times), 904 (2 times); params 1, 0, 2, 0, 2
    {X_ABOVE,  192, KIND_BURST_POD,             1, SCROLL_RIGHT},
    {X_ABOVE,  344, KIND_BURST_POD,             0, SCROLL_RIGHT},
    {X_ABOVE,  344, KIND_BURST_POD,             2, SCROLL_RIGHT},
    {X_ABOVE,  904, KIND_BURST_POD,             0, SCROLL_RIGHT},
    {X_ABOVE,  904, KIND_BURST_POD,             2, SCROLL_RIGHT},
    // x > 1064; params 1
    {X_ABOVE, 1064, KIND_TURRET,                1, SCROLL_RIGHT},
    // x > 1160; params 2
    {X_ABOVE, 1160, KIND_BURST_POD,             2, SCROLL_RIGHT},
    // x > 1160, 1272; params 0, 2
    {X_ABOVE, 1160, KIND_TURRET,                0, SCROLL_RIGHT},
    {X_ABOVE, 1272, KIND_TURRET,                2, SCROLL_RIGHT},
    // x > 1272; params 0
    {X_ABOVE, 1272, KIND_BURST_POD,             0, SCROLL_RIGHT},
    // x > 800, 1112; params 2, 3
    {X_ABOVE,  800, KIND_HAZARD_ZONE,           2, SCROLL_RIGHT},
    {X_ABOVE, 1112, KIND_HAZARD_ZONE,           3, SCROLL_RIGHT},
};

// 29 rows on flags 0 to 28, scanned only while the phase is 0. A row whose threshold has not been
// passed when the phase changes is simply left armed and unspawned, which matters most for the
// five beam casters at y < 1420. Five rows share y < 1580: the rear diver in row 15 and the beam
// casters in rows 20 to 23. Adding a row here would run into flag 29, where phases 1 and 2 begin,
// unless the later firstFlag values move too.
static const SpawnEvent STAGE2_PHASE0_EVENTS[] = {
    // y < 1820 to 1685 by 15; params 0 to 9 by 1
    {Y_BELOW, 1820, KIND_PHANTOM_CROSSER,       0, SCROLL_UP},
    {Y_BELOW, 1805, KIND_PHANTOM_CROSSER,       1, SCROLL_UP},
    {Y_BELOW, 1790, KIND_PHANTOM_CROSSER,       2, SCROLL_UP},
    {Y_BELOW, 1775, KIND_PHANTOM_CROSSER,       3, SCROLL_UP},
    {Y_BELOW, 1760, KIND_PHANTOM_CROSSER,       4, SCROLL_UP},
    {Y_BELOW, 1745, KIND_PHANTOM_CROSSER,       5, SCROLL_UP},
    {Y_BELOW, 1730, KIND_PHANTOM_CROSSER,       6, SCROLL_UP},
    {Y_BELOW, 1715, KIND_PHANTOM_CROSSER,       7, SCROLL_UP},
    {Y_BELOW, 1700, KIND_PHANTOM_CROSSER,       8, SCROLL_UP},
    {Y_BELOW, 1685, KIND_PHANTOM_CROSSER,       9, SCROLL_UP},
    // y < 1700 to 1620 by 20; params 0
    {Y_BELOW, 1700, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1680, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1660, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1640, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1620, KIND_REAR_DIVER,            0, SCROLL_UP},
    // y < 1580 to 1500 by 20; params 1
    {Y_BELOW, 1580, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1560, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1540, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1520, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1500, KIND_REAR_DIVER,            1, SCROLL_UP},
    // y < 1580 (4 times), 1420 (5 times); params 1, 3, 5, 7, 0, 2, 4, 6, 8
    {Y_BELOW, 1580, KIND_BEAM_CASTER,           1, SCROLL_UP},
    {Y_BELOW, 1580, KIND_BEAM_CASTER,           3, SCROLL_UP},
    {Y_BELOW, 1580, KIND_BEAM_CASTER,           5, SCROLL_UP},
    {Y_BELOW, 1580, KIND_BEAM_CASTER,           7, SCROLL_UP},
    {Y_BELOW, 1420, KIND_BEAM_CASTER,           0, SCROLL_UP},
    {Y_BELOW, 1420, KIND_BEAM_CASTER,           2, SCROLL_UP},
    {Y_BELOW, 1420, KIND_BEAM_CASTER,           4, SCROLL_UP},
    {Y_BELOW, 1420, KIND_BEAM_CASTER,           6, SCROLL_UP},
    {Y_BELOW, 1420, KIND_BEAM_CASTER,           8, SCROLL_UP},
};

// 23 rows on flags 29 to 51, tested against a falling x. With x < threshold the larger numbers go
// first, so the ricochet at 920 in row 15 is the first out, and the wall bouncers at 840, though
// listed last, come before the pair at 760. The final one is the accelerator at 620 in row 14,
// whose flag is 29 + 14 = 43.
static const SpawnEvent STAGE2_PHASE1_EVENTS[] = {
    // x < 900 to 620 by 20; params 3, 5, 9, 1, 7, 4, 5, 8, 2, 9, 3, 5, 8, 3, 7
    {X_BELOW,  900, KIND_ACCELERATOR,           3, SCROLL_LEFT},
    {X_BELOW,  880, KIND_ACCELERATOR,           5, SCROLL_LEFT},
    {X_BELOW,  860, KIND_ACCELERATOR,           9, SCROLL_LEFT},
    {X_BELOW,  840, KIND_ACCELERATOR,           1, SCROLL_LEFT},
    {X_BELOW,  820, KIND_ACCELERATOR,           7, SCROLL_LEFT},
    {X_BELOW,  800, KIND_ACCELERATOR,           4, SCROLL_LEFT},
    {X_BELOW,  780, KIND_ACCELERATOR,           5, SCROLL_LEFT},
    {X_BELOW,  760, KIND_ACCELERATOR,           8, SCROLL_LEFT},
    {X_BELOW,  740, KIND_ACCELERATOR,           2, SCROLL_LEFT},
    {X_BELOW,  720, KIND_ACCELERATOR,           9, SCROLL_LEFT},
    {X_BELOW,  700, KIND_ACCELERATOR,           3, SCROLL_LEFT},
    {X_BELOW,  680, KIND_ACCELERATOR,           5, SCROLL_LEFT},
    {X_BELOW,  660, KIND_ACCELERATOR,           8, SCROLL_LEFT},
    {X_BELOW,  640, KIND_ACCELERATOR,           3, SCROLL_LEFT},
    {X_BELOW,  620, KIND_ACCELERATOR,           7, SCROLL_LEFT},
    // x < 920, 680 (3 times); params 5, 1, 5, 9
    {X_BELOW,  920, KIND_RICOCHET,              5, SCROLL_LEFT},
    {X_BELOW,  680, KIND_RICOCHET,              1, SCROLL_LEFT},
    {X_BELOW,  680, KIND_RICOCHET,              5, SCROLL_LEFT},
    {X_BELOW,  680, KIND_RICOCHET,              9, SCROLL_LEFT},
    // x < 760 (2 times), 840 (2 times); params 0, 1 alternating
    {X_BELOW,  760, KIND_WALL_BOUNCER,          0, SCROLL_LEFT},
    {X_BELOW,  760, KIND_WALL_BOUNCER,          1, SCROLL_LEFT},
    {X_BELOW,  840, KIND_WALL_BOUNCER,          0, SCROLL_LEFT},
    {X_BELOW,  840, KIND_WALL_BOUNCER,          1, SCROLL_LEFT},
};

// 40 rows on flags 29 to 68, the same starting flag as phase 1. Three rows share x > 1070: the
// weaver in row 12, then the rear divers in rows 36 and 38, which get param 0 with SCROLL_RIGHT
// and param 1 with SCROLL_LEFT. The turners step by 15 while the weavers step by 10, so the two
// groups coincide only at 1000, 1030 and 1060.
static const SpawnEvent STAGE2_PHASE2_EVENTS[] = {
    // x > 950 to 1240 by 10; params 0
    {X_ABOVE,  950, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE,  960, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE,  970, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE,  980, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE,  990, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1000, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1010, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1020, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1030, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1040, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1050, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1060, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1070, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1080, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1090, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1100, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1110, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1120, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1130, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1140, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1150, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1160, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1170, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1180, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1190, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1200, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1210, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1220, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1230, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1240, KIND_WEAVER,                0, SCROLL_RIGHT},
    // x > 1000 to 1075 by 15; params 0, 1 alternating
    {X_ABOVE, 1000, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1015, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE, 1030, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1045, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE, 1060, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1075, KIND_TURNER,                1, SCROLL_RIGHT},
    // x > 1070, 1110; params 0
    {X_ABOVE, 1070, KIND_REAR_DIVER,            0, SCROLL_RIGHT},
    {X_ABOVE, 1110, KIND_REAR_DIVER,            0, SCROLL_RIGHT},
    // x > 1070, 1110; params 1
    {X_ABOVE, 1070, KIND_REAR_DIVER,            1, SCROLL_LEFT},
    {X_ABOVE, 1110, KIND_REAR_DIVER,            1, SCROLL_LEFT},
};

// 34 rows on flags 69 to 102, back on the y axis. The sweep shooter group opens and closes the
// phase: its row at 1000 is the highest threshold and its three rows at 520 are the lowest, with
// everything else in between. Beam casters come in two volleys, three with SCROLL_LEFT at 930 and
// four with SCROLL_RIGHT at 860. The midboss is row 13, so its flag is 69 + 13 = 82.
static const SpawnEvent STAGE2_PHASE3_EVENTS[] = {
    // y < 1000, 800 (2 times), 520 (3 times); params 4, 2, 6, 4, 1, 7
    {Y_BELOW, 1000, KIND_SWEEP_SHOOTER,         4, SCROLL_UP},
    {Y_BELOW,  800, KIND_SWEEP_SHOOTER,         2, SCROLL_UP},
    {Y_BELOW,  800, KIND_SWEEP_SHOOTER,         6, SCROLL_UP},
    {Y_BELOW,  520, KIND_SWEEP_SHOOTER,         4, SCROLL_UP},
    {Y_BELOW,  520, KIND_SWEEP_SHOOTER,         1, SCROLL_UP},
    {Y_BELOW,  520, KIND_SWEEP_SHOOTER,         7, SCROLL_UP},
    // y < 930 (3 times); params 3 to 7 by 2
    {Y_BELOW,  930, KIND_BEAM_CASTER,           3, SCROLL_LEFT},
    {Y_BELOW,  930, KIND_BEAM_CASTER,           5, SCROLL_LEFT},
    {Y_BELOW,  930, KIND_BEAM_CASTER,           7, SCROLL_LEFT},
    // y < 860 (4 times); params 2 to 8 by 2
    {Y_BELOW,  860, KIND_BEAM_CASTER,           2, SCROLL_RIGHT},
    {Y_BELOW,  860, KIND_BEAM_CASTER,           4, SCROLL_RIGHT},
    {Y_BELOW,  860, KIND_BEAM_CASTER,           6, SCROLL_RIGHT},
    {Y_BELOW,  860, KIND_BEAM_CASTER,           8, SCROLL_RIGHT},
    // y < 700; params 1
    {Y_BELOW,  700, KIND_MIDBOSS,               1, SCROLL_UP},
    // y < 650 to 610 by 5; params 2, 5, 8, 3, 7, 4, 9, 3, 8
    {Y_BELOW,  650, KIND_ACCELERATOR,           2, SCROLL_UP},
    {Y_BELOW,  645, KIND_ACCELERATOR,           5, SCROLL_UP},
    {Y_BELOW,  640, KIND_ACCELERATOR,           8, SCROLL_UP},
    {Y_BELOW,  635, KIND_ACCELERATOR,           3, SCROLL_UP},
    {Y_BELOW,  630, KIND_ACCELERATOR,           7, SCROLL_UP},
    {Y_BELOW,  625, KIND_ACCELERATOR,           4, SCROLL_UP},
    {Y_BELOW,  620, KIND_ACCELERATOR,           9, SCROLL_UP},
    {Y_BELOW,  615, KIND_ACCELERATOR,           3, SCROLL_UP},
    {Y_BELOW,  610, KIND_ACCELERATOR,           8, SCROLL_UP},
    // y < 595 to 545 by 5; params 6, 2, 5, 8, 3, 7, 4, 9, 5, 2, 6
    {Y_BELOW,  595, KIND_ACCELERATOR,           6, SCROLL_UP},
    {Y_BELOW,  590, KIND_ACCELERATOR,           2, SCROLL_UP},
    {Y_BELOW,  585, KIND_ACCELERATOR,           5, SCROLL_UP},
    {Y_BELOW,  580, KIND_ACCELERATOR,           8, SCROLL_UP},
    {Y_BELOW,  575, KIND_ACCELERATOR,           3, SCROLL_UP},
    {Y_BELOW,  570, KIND_ACCELERATOR,           7, SCROLL_UP},
    {Y_BELOW,  565, KIND_ACCELERATOR,           4, SCROLL_UP},
    {Y_BELOW,  560, KIND_ACCELERATOR,           9, SCROLL_UP},
    {Y_BELOW,  555, KIND_ACCELERATOR,           5, SCROLL_UP},
    {Y_BELOW,  550, KIND_ACCELERATOR,           2, SCROLL_UP},
    {Y_BELOW,  545, KIND_ACCELERATOR,           6, SCROLL_UP},
};

// 37 rows on flags 69 to 105, starting at the same flag as phase 3. The two rear diver groups
// interleave: 1050, 1040, 1030 and so on down to 960 alternate param 0 and param 1 every 10 units,
// though the table lists them one param at a time. The midboss uses the same threshold and param
// as in phase 3 but is row 26 here, flag 95 instead of 82, so the two midboss rows are armed and
// spent separately.
static const SpawnEvent STAGE2_PHASE4_EVENTS[] = {
    // y < 1050 to 970 by 20; params 0
    {Y_BELOW, 1050, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1030, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW, 1010, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW,  990, KIND_REAR_DIVER,            0, SCROLL_UP},
    {Y_BELOW,  970, KIND_REAR_DIVER,            0, SCROLL_UP},
    // y < 1040 to 960 by 20; params 1
    {Y_BELOW, 1040, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1020, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW, 1000, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW,  980, KIND_REAR_DIVER,            1, SCROLL_UP},
    {Y_BELOW,  960, KIND_REAR_DIVER,            1, SCROLL_UP},
    // y < 850 to 800 by 10; params 0, 1 alternating
    {Y_BELOW,  850, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW,  840, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW,  830, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW,  820, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW,  810, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW,  800, KIND_TURNER,                1, SCROLL_UP},
    // y < 930 to 870 by 20; params 0
    {Y_BELOW,  930, KIND_GRID_WALKER,           0, SCROLL_UP},
    {Y_BELOW,  910, KIND_GRID_WALKER,           0, SCROLL_UP},
    {Y_BELOW,  890, KIND_GRID_WALKER,           0, SCROLL_UP},
    {Y_BELOW,  870, KIND_GRID_WALKER,           0, SCROLL_UP},
    // y < 810 to 750 by 20; params 0
    {Y_BELOW,  810, KIND_GRID_WALKER,           0, SCROLL_UP},
    {Y_BELOW,  790, KIND_GRID_WALKER,           0, SCROLL_UP},
    {Y_BELOW,  770, KIND_GRID_WALKER,           0, SCROLL_UP},
    {Y_BELOW,  750, KIND_GRID_WALKER,           0, SCROLL_UP},
    // y < 950, 800; params 1
    {Y_BELOW,  950, KIND_BOMBER,                1, SCROLL_UP},
    {Y_BELOW,  800, KIND_BOMBER,                1, SCROLL_UP},
    // y < 700; params 1
    {Y_BELOW,  700, KIND_MIDBOSS,               1, SCROLL_UP},
    // y < 650 to 470 by 20; params 0, 1 alternating
    {Y_BELOW,  650, KIND_RECOIL_SHOOTER,        0, SCROLL_UP},
    {Y_BELOW,  630, KIND_RECOIL_SHOOTER,        1, SCROLL_UP},
    {Y_BELOW,  610, KIND_RECOIL_SHOOTER,        0, SCROLL_UP},
    {Y_BELOW,  590, KIND_RECOIL_SHOOTER,        1, SCROLL_UP},
    {Y_BELOW,  570, KIND_RECOIL_SHOOTER,        0, SCROLL_UP},
    {Y_BELOW,  550, KIND_RECOIL_SHOOTER,        1, SCROLL_UP},
    {Y_BELOW,  530, KIND_RECOIL_SHOOTER,        0, SCROLL_UP},
    {Y_BELOW,  510, KIND_RECOIL_SHOOTER,        1, SCROLL_UP},
    {Y_BELOW,  490, KIND_RECOIL_SHOOTER,        0, SCROLL_UP},
    {Y_BELOW,  470, KIND_RECOIL_SHOOTER,        1, SCROLL_UP},
};

// 23 rows on flags 106 to 128. The accelerators repeat phase 1's params in the same order, but
// with x > 620 rising to 900 where phase 1 has x < 900 falling to 620. The wall bouncer pairs
// follow the same idea, at 700 and 780. The ricochets differ: 3, 5 and 7 share a threshold here,
// against 1, 5 and 9 there. Changing one of the two tables does not change the other.
static const SpawnEvent STAGE2_PHASE5_EVENTS[] = {
    // x > 620 to 900 by 20; params 3, 5, 9, 1, 7, 4, 5, 8, 2, 9, 3, 5, 8, 3, 7
    {X_ABOVE,  620, KIND_ACCELERATOR,           3, SCROLL_LEFT},
    {X_ABOVE,  640, KIND_ACCELERATOR,           5, SCROLL_LEFT},
    {X_ABOVE,  660, KIND_ACCELERATOR,           9, SCROLL_LEFT},
    {X_ABOVE,  680, KIND_ACCELERATOR,           1, SCROLL_LEFT},
    {X_ABOVE,  700, KIND_ACCELERATOR,           7, SCROLL_LEFT},
    {X_ABOVE,  720, KIND_ACCELERATOR,           4, SCROLL_LEFT},
    {X_ABOVE,  740, KIND_ACCELERATOR,           5, SCROLL_LEFT},
    {X_ABOVE,  760, KIND_ACCELERATOR,           8, SCROLL_LEFT},
    {X_ABOVE,  780, KIND_ACCELERATOR,           2, SCROLL_LEFT},
    {X_ABOVE,  800, KIND_ACCELERATOR,           9, SCROLL_LEFT},
    {X_ABOVE,  820, KIND_ACCELERATOR,           3, SCROLL_LEFT},
    {X_ABOVE,  840, KIND_ACCELERATOR,           5, SCROLL_LEFT},
    {X_ABOVE,  860, KIND_ACCELERATOR,           8, SCROLL_LEFT},
    {X_ABOVE,  880, KIND_ACCELERATOR,           3, SCROLL_LEFT},
    {X_ABOVE,  900, KIND_ACCELERATOR,           7, SCROLL_LEFT},
    // x > 620, 860 (3 times); params 5, 3, 5, 7
    {X_ABOVE,  620, KIND_RICOCHET,              5, SCROLL_LEFT},
    {X_ABOVE,  860, KIND_RICOCHET,              3, SCROLL_LEFT},
    {X_ABOVE,  860, KIND_RICOCHET,              5, SCROLL_LEFT},
    {X_ABOVE,  860, KIND_RICOCHET,              7, SCROLL_LEFT},
    // x > 700 (2 times), 780 (2 times); params 0, 1 alternating
    {X_ABOVE,  700, KIND_WALL_BOUNCER,          0, SCROLL_LEFT},
    {X_ABOVE,  700, KIND_WALL_BOUNCER,          1, SCROLL_LEFT},
    {X_ABOVE,  780, KIND_WALL_BOUNCER,          0, SCROLL_LEFT},
    {X_ABOVE,  780, KIND_WALL_BOUNCER,          1, SCROLL_LEFT},
};

// 40 rows on flags 106 to 145, with phase 2's thresholds turned into x < tests and the turner and
// rear diver params swapped. The table is listed upward, but as x falls the row at 1240 passes
// first and the one at 950 last. Rows are not spread out if x is already low: at x = 1100 the
// fourteen weavers from 1110 to 1240 and both rear divers at 1110 meet their test in one frame.
static const SpawnEvent STAGE2_PHASE6_EVENTS[] = {
    // x < 950 to 1240 by 10; params 0
    {X_BELOW,  950, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW,  960, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW,  970, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW,  980, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW,  990, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1000, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1010, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1020, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1030, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1040, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1050, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1060, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1070, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1080, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1090, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1100, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1110, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1120, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1130, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1140, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1150, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1160, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1170, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1180, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1190, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1200, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1210, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1220, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1230, KIND_WEAVER,                0, SCROLL_RIGHT},
    {X_BELOW, 1240, KIND_WEAVER,                0, SCROLL_RIGHT},
    // x < 1000 to 1075 by 15; params 1, 0 alternating
    {X_BELOW, 1000, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_BELOW, 1015, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_BELOW, 1030, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_BELOW, 1045, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_BELOW, 1060, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_BELOW, 1075, KIND_TURNER,                0, SCROLL_RIGHT},
    // x < 1070, 1110; params 1
    {X_BELOW, 1070, KIND_REAR_DIVER,            1, SCROLL_RIGHT},
    {X_BELOW, 1110, KIND_REAR_DIVER,            1, SCROLL_RIGHT},
    // x < 1070, 1110; params 0
    {X_BELOW, 1070, KIND_REAR_DIVER,            0, SCROLL_LEFT},
    {X_BELOW, 1110, KIND_REAR_DIVER,            0, SCROLL_LEFT},
};

// 11 rows on flags 146 to 156, the highest flags that stage 2 uses. Ten phantom shooters come 15
// units apart with params 0 to 9, and the boss follows once y drops under 32, which is 53 units
// after the last of them at 85. The boss row depends only on y and the phase; nothing here waits
// for the shooters to be gone.
static const SpawnEvent STAGE2_PHASE7_EVENTS[] = {
    // y < 220 to 85 by 15; params 0 to 9 by 1
    {Y_BELOW,  220, KIND_PHANTOM_SHOOTER,       0, SCROLL_UP},
    {Y_BELOW,  205, KIND_PHANTOM_SHOOTER,       1, SCROLL_UP},
    {Y_BELOW,  190, KIND_PHANTOM_SHOOTER,       2, SCROLL_UP},
    {Y_BELOW,  175, KIND_PHANTOM_SHOOTER,       3, SCROLL_UP},
    {Y_BELOW,  160, KIND_PHANTOM_SHOOTER,       4, SCROLL_UP},
    {Y_BELOW,  145, KIND_PHANTOM_SHOOTER,       5, SCROLL_UP},
    {Y_BELOW,  130, KIND_PHANTOM_SHOOTER,       6, SCROLL_UP},
    {Y_BELOW,  115, KIND_PHANTOM_SHOOTER,       7, SCROLL_UP},
    {Y_BELOW,  100, KIND_PHANTOM_SHOOTER,       8, SCROLL_UP},
    {Y_BELOW,   85, KIND_PHANTOM_SHOOTER,       9, SCROLL_UP},
    // y < 32; params 1
    {Y_BELOW,   32, KIND_STAGE2_BOSS,           1, SCROLL_UP},
};

// 57 rows on flags 0 to 56, scanned in every phase of stage 3 beside the phase's own section.
// Groups overlap, so the circler at x > 350 in row 29 fires before the first zigzag at 400 in row
// 19. Rows 43 to 46 all wait for x > 840 and repeat params 0 and 1; they are not merged, since
// each has its own flag, so two of each are spawned.
static const SpawnEvent STAGE3_EVENTS[] = {
    // x > 40 to 190 by 10; params 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 0
    {X_ABOVE,   40, KIND_CURVER,                0, SCROLL_RIGHT},
    {X_ABOVE,   50, KIND_CURVER,                1, SCROLL_RIGHT},
    {X_ABOVE,   60, KIND_CURVER,                0, SCROLL_RIGHT},
    {X_ABOVE,   70, KIND_CURVER,                1, SCROLL_RIGHT},
    {X_ABOVE,   80, KIND_CURVER,                0, SCROLL_RIGHT},
    {X_ABOVE,   90, KIND_CURVER,                0, SCROLL_RIGHT},
    {X_ABOVE,  100, KIND_CURVER,                1, SCROLL_RIGHT},
    {X_ABOVE,  110, KIND_CURVER,                1, SCROLL_RIGHT},
    {X_ABOVE,  120, KIND_CURVER,                0, SCROLL_RIGHT},
    {X_ABOVE,  130, KIND_CURVER,                1, SCROLL_RIGHT},
    {X_ABOVE,  140, KIND_CURVER,                1, SCROLL_RIGHT},
    {X_ABOVE,  150, KIND_CURVER,                0, SCROLL_RIGHT},
    {X_ABOVE,  160, KIND_CURVER,                1, SCROLL_RIGHT},
    {X_ABOVE,  170, KIND_CURVER,                0, SCROLL_RIGHT},
    {X_ABOVE,  180, KIND_CURVER,                1, SCROLL_RIGHT},
    {X_ABOVE,  190, KIND_CURVER,                0, SCROLL_RIGHT},
    // x > 200, 250, 300; params 0, 1 alternating
    {X_ABOVE,  200, KIND_CHASER,                0, SCROLL_RIGHT},
    {X_ABOVE,  250, KIND_CHASER,                1, SCROLL_RIGHT},
    {X_ABOVE,  300, KIND_CHASER,                0, SCROLL_RIGHT},
    // x > 400, 410, 420; params 0, 0, 1
    {X_ABOVE,  400, KIND_ZIGZAG,                0, SCROLL_RIGHT},
    {X_ABOVE,  410, KIND_ZIGZAG,                0, SCROLL_RIGHT},
    {X_ABOVE,  420, KIND_ZIGZAG,                1, SCROLL_RIGHT},
    // x > 450 to 480 by 10; params 1, 2, 2, 3
    {X_ABOVE,  450, KIND_ZIGZAG,                1, SCROLL_RIGHT},
    {X_ABOVE,  460, KIND_ZIGZAG,                2, SCROLL_RIGHT},
    {X_ABOVE,  470, KIND_ZIGZAG,                2, SCROLL_RIGHT},
    {X_ABOVE,  480, KIND_ZIGZAG,                3, SCROLL_RIGHT},
    // x > 485, 490, 495; params 3, 0, 1
    {X_ABOVE,  485, KIND_ZIGZAG,                3, SCROLL_RIGHT},
    {X_ABOVE,  490, KIND_ZIGZAG,                0, SCROLL_RIGHT},
    {X_ABOVE,  495, KIND_ZIGZAG,                1, SCROLL_RIGHT},
    // x > 350 to 550 by 50; params 3, 5, 8, 1, 4
    {X_ABOVE,  350, KIND_CIRCLER,               3, SCROLL_RIGHT},
    {X_ABOVE,  400, KIND_CIRCLER,               5, SCROLL_RIGHT},
    {X_ABOVE,  450, KIND_CIRCLER,               8, SCROLL_RIGHT},
    {X_ABOVE,  500, KIND_CIRCLER,               1, SCROLL_RIGHT},
    {X_ABOVE,  550, KIND_CIRCLER,               4, SCROLL_RIGHT},
    // x > 500 to 660 by 40; params 0
    {X_ABOVE,  500, KIND_WALL_BOUNCER,          0, SCROLL_RIGHT},
    {X_ABOVE,  540, KIND_WALL_BOUNCER,          0, SCROLL_RIGHT},
    {X_ABOVE,  580, KIND_WALL_BOUNCER,          0, SCROLL_RIGHT},
    {X_ABOVE,  620, KIND_WALL_BOUNCER,          0, SCROLL_RIGHT},
    {X_ABOVE,  660, KIND_WALL_BOUNCER,          0, SCROLL_RIGHT},
    // x > 820 (2 times), 830 (2 times), 840 (4 times); params 0, 1 alternating
    {X_ABOVE,  820, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  820, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  830, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  830, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  840, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  840, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE,  840, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE,  840, KIND_TURNER,                1, SCROLL_RIGHT},
    // x > 900, 920, 940; params 3, 5, 9
    {X_ABOVE,  900, KIND_ACCELERATOR,           3, SCROLL_RIGHT},
    {X_ABOVE,  920, KIND_ACCELERATOR,           5, SCROLL_RIGHT},
    {X_ABOVE,  940, KIND_ACCELERATOR,           9, SCROLL_RIGHT},
    // x > 950, 980; params 1, 7
    {X_ABOVE,  950, KIND_ACCELERATOR,           1, SCROLL_RIGHT},
    {X_ABOVE,  980, KIND_ACCELERATOR,           7, SCROLL_RIGHT},
    // x > 1000 to 1080 by 20; params 4, 5, 8, 2, 9
    {X_ABOVE, 1000, KIND_ACCELERATOR,           4, SCROLL_RIGHT},
    {X_ABOVE, 1020, KIND_ACCELERATOR,           5, SCROLL_RIGHT},
    {X_ABOVE, 1040, KIND_ACCELERATOR,           8, SCROLL_RIGHT},
    {X_ABOVE, 1060, KIND_ACCELERATOR,           2, SCROLL_RIGHT},
    {X_ABOVE, 1080, KIND_ACCELERATOR,           9, SCROLL_RIGHT},
};

// 14 rows on flags 57 to 70, tested only in phase 3. Thresholds compare with the view's absolute
// x, not with the distance covered since the phase began. Entering the phase at x = 1200 would
// therefore release six rows at once: both rear divers at 1100 and the zigzags at 1100, 1130, 1160
// and 1190. The rest would follow at their own thresholds.
static const SpawnEvent STAGE3_PHASE3_EVENTS[] = {
    // x > 1100, 1380, 1100, 1380; params 0, 0, 1, 1
    {X_ABOVE, 1100, KIND_REAR_DIVER,            0, SCROLL_RIGHT},
    {X_ABOVE, 1380, KIND_REAR_DIVER,            0, SCROLL_RIGHT},
    {X_ABOVE, 1100, KIND_REAR_DIVER,            1, SCROLL_RIGHT},
    {X_ABOVE, 1380, KIND_REAR_DIVER,            1, SCROLL_RIGHT},
    // x > 1100 to 1370 by 30; params 0, 1, 2, 3, 0, 1, 2, 3, 0, 1
    {X_ABOVE, 1100, KIND_ZIGZAG,                0, SCROLL_RIGHT},
    {X_ABOVE, 1130, KIND_ZIGZAG,                1, SCROLL_RIGHT},
    {X_ABOVE, 1160, KIND_ZIGZAG,                2, SCROLL_RIGHT},
    {X_ABOVE, 1190, KIND_ZIGZAG,                3, SCROLL_RIGHT},
    {X_ABOVE, 1220, KIND_ZIGZAG,                0, SCROLL_RIGHT},
    {X_ABOVE, 1250, KIND_ZIGZAG,                1, SCROLL_RIGHT},
    {X_ABOVE, 1280, KIND_ZIGZAG,                2, SCROLL_RIGHT},
    {X_ABOVE, 1310, KIND_ZIGZAG,                3, SCROLL_RIGHT},
    {X_ABOVE, 1340, KIND_ZIGZAG,                0, SCROLL_RIGHT},
    {X_ABOVE, 1370, KIND_ZIGZAG,                1, SCROLL_RIGHT},
};

// 10 rows on flags 71 to 80. The turners are spaced by 90 and the accelerators by 110 within their
// first group, so the two kinds mostly alternate. They meet at x > 1380, where row 4 and row 9
// fire in the same frame, turner first. A phase that ends before x passes 1380 leaves those two
// unspawned.
static const SpawnEvent STAGE3_PHASE4_EVENTS[] = {
    // x > 1020 to 1380 by 90; params 0, 1 alternating
    {X_ABOVE, 1020, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1110, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE, 1200, KIND_TURNER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1290, KIND_TURNER,                1, SCROLL_RIGHT},
    {X_ABOVE, 1380, KIND_TURNER,                0, SCROLL_RIGHT},
    // x > 1040, 1150, 1260; params 3, 5, 9
    {X_ABOVE, 1040, KIND_ACCELERATOR,           3, SCROLL_RIGHT},
    {X_ABOVE, 1150, KIND_ACCELERATOR,           5, SCROLL_RIGHT},
    {X_ABOVE, 1260, KIND_ACCELERATOR,           9, SCROLL_RIGHT},
    // x > 1270, 1380; params 1, 7
    {X_ABOVE, 1270, KIND_ACCELERATOR,           1, SCROLL_RIGHT},
    {X_ABOVE, 1380, KIND_ACCELERATOR,           7, SCROLL_RIGHT},
};

// 5 rows on flags 81 to 85, the shortest section of the stage. The last two share x > 1300 and are
// spawned together, param 1 before param 0, because rows are taken in table order. They need
// separate rows for this: a row can release just one object per arming of its flag.
static const SpawnEvent STAGE3_PHASE5_EVENTS[] = {
    // x > 1100, 1150, 1250, 1300 (2 times); params 0, 1 alternating
    {X_ABOVE, 1100, KIND_CHASER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1150, KIND_CHASER,                1, SCROLL_RIGHT},
    {X_ABOVE, 1250, KIND_CHASER,                0, SCROLL_RIGHT},
    {X_ABOVE, 1300, KIND_CHASER,                1, SCROLL_RIGHT},
    {X_ABOVE, 1300, KIND_CHASER,                0, SCROLL_RIGHT},
};

// 10 rows on flags 86 to 95. The rear divers come in pairs of param 0 and param 1 at 1100, 1240
// and 1380. At x > 1100 three rows are due together, in the order 0, 3 and 6: both rear divers,
// then the first zigzag. The zigzags end at 1250, so the pair at 1380 closes the phase on its own.
static const SpawnEvent STAGE3_PHASE6_EVENTS[] = {
    // x > 1100, 1240, 1380; params 0
    {X_ABOVE, 1100, KIND_REAR_DIVER,            0, SCROLL_RIGHT},
    {X_ABOVE, 1240, KIND_REAR_DIVER,            0, SCROLL_RIGHT},
    {X_ABOVE, 1380, KIND_REAR_DIVER,            0, SCROLL_RIGHT},
    // x > 1100, 1240, 1380; params 1
    {X_ABOVE, 1100, KIND_REAR_DIVER,            1, SCROLL_RIGHT},
    {X_ABOVE, 1240, KIND_REAR_DIVER,            1, SCROLL_RIGHT},
    {X_ABOVE, 1380, KIND_REAR_DIVER,            1, SCROLL_RIGHT},
    // x > 1100 to 1250 by 50; params 0, 0, 0, 1
    {X_ABOVE, 1100, KIND_ZIGZAG,                0, SCROLL_RIGHT},
    {X_ABOVE, 1150, KIND_ZIGZAG,                0, SCROLL_RIGHT},
    {X_ABOVE, 1200, KIND_ZIGZAG,                0, SCROLL_RIGHT},
    {X_ABOVE, 1250, KIND_ZIGZAG,                1, SCROLL_RIGHT},
};

// 10 rows on flags 96 to 105 that differ in nothing but the threshold. The spacing of 30 is what
// sets them apart in time; if the phase starts with x already beyond 1370, all ten are released in
// a single frame with identical arguments.
static const SpawnEvent STAGE3_PHASE7_EVENTS[] = {
    // x > 1100 to 1370 by 30; params 0
    {X_ABOVE, 1100, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1130, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1160, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1190, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1220, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1250, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1280, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1310, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1340, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
    {X_ABOVE, 1370, KIND_GRID_WALKER,           0, SCROLL_RIGHT},
};

// 10 rows on flags 106 to 115, using the same ten thresholds as phase 7. The phases keep separate
// flags, so what was spent in phase 7 has no effect here. Params run in blocks of three, three,
// two and two, so the param changes at 1190, 1280 and 1340.
static const SpawnEvent STAGE3_PHASE8_EVENTS[] = {
    // x > 1100 to 1370 by 30; params 0, 0, 0, 1, 1, 1, 0, 0, 1, 1
    {X_ABOVE, 1100, KIND_U_TURN_SHOOTER,        0, SCROLL_RIGHT},
    {X_ABOVE, 1130, KIND_U_TURN_SHOOTER,        0, SCROLL_RIGHT},
    {X_ABOVE, 1160, KIND_U_TURN_SHOOTER,        0, SCROLL_RIGHT},
    {X_ABOVE, 1190, KIND_U_TURN_SHOOTER,        1, SCROLL_RIGHT},
    {X_ABOVE, 1220, KIND_U_TURN_SHOOTER,        1, SCROLL_RIGHT},
    {X_ABOVE, 1250, KIND_U_TURN_SHOOTER,        1, SCROLL_RIGHT},
    {X_ABOVE, 1280, KIND_U_TURN_SHOOTER,        0, SCROLL_RIGHT},
    {X_ABOVE, 1310, KIND_U_TURN_SHOOTER,        0, SCROLL_RIGHT},
    {X_ABOVE, 1340, KIND_U_TURN_SHOOTER,        1, SCROLL_RIGHT},
    {X_ABOVE, 1370, KIND_U_TURN_SHOOTER,        1, SCROLL_RIGHT},
};

// 6 rows on flags 116 to 121, with two ranges of x that lie far apart. The rows at 580 to 660 come
// after those at 1100 and 1140 in the table, yet their thresholds are lower. With x above 1140 all
// six pass together and are spawned in table order; with x between 660 and 1100 just the last four
// do.
static const SpawnEvent STAGE3_PHASE9_EVENTS[] = {
    // x > 1100, 1140; params 0, 1
    {X_ABOVE, 1100, KIND_WALL_BOUNCER,          0, SCROLL_RIGHT},
    {X_ABOVE, 1140, KIND_WALL_BOUNCER,          1, SCROLL_RIGHT},
    // x > 580, 620, 660 (2 times); params 0, 1 alternating
    {X_ABOVE,  580, KIND_WALL_BOUNCER,          0, SCROLL_RIGHT},
    {X_ABOVE,  620, KIND_WALL_BOUNCER,          1, SCROLL_RIGHT},
    {X_ABOVE,  660, KIND_WALL_BOUNCER,          0, SCROLL_RIGHT},
    {X_ABOVE,  660, KIND_WALL_BOUNCER,          1, SCROLL_RIGHT},
};

// 10 rows on flags 122 to 131, used from phase 10 up to LAST_PHASE. One set of flags serves the
// whole range, so moving between phases inside it neither repeats a spent row nor drops a waiting
// one. Thresholds reach 1470, the largest x in the stage's tables.
static const SpawnEvent STAGE3_PHASE10_ON_EVENTS[] = {
    // x > 1200 to 1470 by 30; params 2, 6, 9, 4, 7, 3, 5, 9, 5, 7
    {X_ABOVE, 1200, KIND_ACCELERATOR,           2, SCROLL_RIGHT},
    {X_ABOVE, 1230, KIND_ACCELERATOR,           6, SCROLL_RIGHT},
    {X_ABOVE, 1260, KIND_ACCELERATOR,           9, SCROLL_RIGHT},
    {X_ABOVE, 1290, KIND_ACCELERATOR,           4, SCROLL_RIGHT},
    {X_ABOVE, 1320, KIND_ACCELERATOR,           7, SCROLL_RIGHT},
    {X_ABOVE, 1350, KIND_ACCELERATOR,           3, SCROLL_RIGHT},
    {X_ABOVE, 1380, KIND_ACCELERATOR,           5, SCROLL_RIGHT},
    {X_ABOVE, 1410, KIND_ACCELERATOR,           9, SCROLL_RIGHT},
    {X_ABOVE, 1440, KIND_ACCELERATOR,           5, SCROLL_RIGHT},
    {X_ABOVE, 1470, KIND_ACCELERATOR,           7, SCROLL_RIGHT},
};

// 16 rows on flags 132 to 147. They come last in flag order, not in time: the section is scanned
// in every phase, and its first crosser is due as soon as x > 100. Two of the three turrets at x >
// 1200 are identical rows with param 2, and both are spawned. The final row switches axis and
// tests y < 1440, so the boss is released by vertical movement whatever x is, on flag 132 + 15 =
// 147.
static const SpawnEvent STAGE3_LATE_EVENTS[] = {
    // x > 702, 704, 1200 (3 times); params 1, 0, 2, 0, 2
    {X_ABOVE,  702, KIND_TURRET,                1, SCROLL_RIGHT},
    {X_ABOVE,  704, KIND_TURRET,                0, SCROLL_RIGHT},
    {X_ABOVE, 1200, KIND_TURRET,                2, SCROLL_RIGHT},
    {X_ABOVE, 1200, KIND_TURRET,                0, SCROLL_RIGHT},
    {X_ABOVE, 1200, KIND_TURRET,                2, SCROLL_RIGHT},
    // x > 100, 200, 300; params 6, 5, 8
    {X_ABOVE,  100, KIND_PHANTOM_CROSSER,       6, SCROLL_UP},
    {X_ABOVE,  200, KIND_PHANTOM_CROSSER,       5, SCROLL_UP},
    {X_ABOVE,  300, KIND_PHANTOM_CROSSER,       8, SCROLL_UP},
    // x > 320, 400; params 6, 9
    {X_ABOVE,  320, KIND_PHANTOM_CROSSER,       6, SCROLL_UP},
    {X_ABOVE,  400, KIND_PHANTOM_CROSSER,       9, SCROLL_UP},
    // x > 500, 520, 540; params 6, 7, 5
    {X_ABOVE,  500, KIND_PHANTOM_CROSSER,       6, SCROLL_UP},
    {X_ABOVE,  520, KIND_PHANTOM_CROSSER,       7, SCROLL_UP},
    {X_ABOVE,  540, KIND_PHANTOM_CROSSER,       5, SCROLL_UP},
    // x > 600, 700; params 8, 5
    {X_ABOVE,  600, KIND_PHANTOM_CROSSER,       8, SCROLL_UP},
    {X_ABOVE,  700, KIND_PHANTOM_CROSSER,       5, SCROLL_UP},
    // y < 1440; params 1
    {Y_BELOW, 1440, KIND_STAGE2_BOSS,           1, SCROLL_UP},
};

// 132 rows on flags 0 to 131, split by the midboss at y < 768 in row 62. Rows above it have
// thresholds of 865 or more and rows below it 680 or less, which keeps the scroll around the
// midboss free of other spawns. Inside each half the groups overlap: y < 1360 releases six rows at
// once, 21, 22, 29, 30, 32 and 36. All four directions occur, and the test stays on y for each.
// The last to fire is row 131, at y < 72.
static const SpawnEvent STAGE4_EVENTS[] = {
    // y < 1540, 1530, 1520; params 4, 2, 6
    {Y_BELOW, 1540, KIND_PHANTOM_AMBUSHER,      4, SCROLL_UP},
    {Y_BELOW, 1530, KIND_PHANTOM_AMBUSHER,      2, SCROLL_UP},
    {Y_BELOW, 1520, KIND_PHANTOM_AMBUSHER,      6, SCROLL_UP},
    // y < 1390, 1380, 1370; params 4, 2, 6
    {Y_BELOW, 1390, KIND_PHANTOM_AMBUSHER,      4, SCROLL_RIGHT},
    {Y_BELOW, 1380, KIND_PHANTOM_AMBUSHER,      2, SCROLL_RIGHT},
    {Y_BELOW, 1370, KIND_PHANTOM_AMBUSHER,      6, SCROLL_RIGHT},
    // y < 1250, 1240, 1230; params 4, 2, 6
    {Y_BELOW, 1250, KIND_PHANTOM_AMBUSHER,      4, SCROLL_LEFT},
    {Y_BELOW, 1240, KIND_PHANTOM_AMBUSHER,      2, SCROLL_LEFT},
    {Y_BELOW, 1230, KIND_PHANTOM_AMBUSHER,      6, SCROLL_LEFT},
    // y < 1150; params 4
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER,      4, SCROLL_UP},
    // y < 1100, 1090, 1080; params 4, 2, 6
    {Y_BELOW, 1100, KIND_PHANTOM_AMBUSHER,      4, SCROLL_DOWN},
    {Y_BELOW, 1090, KIND_PHANTOM_AMBUSHER,      2, SCROLL_DOWN},
    {Y_BELOW, 1080, KIND_PHANTOM_AMBUSHER,      6, SCROLL_DOWN},
    // y < 1000; params 1
    {Y_BELOW, 1000, KIND_PHANTOM_AMBUSHER,      1, SCROLL_UP},
    // y < 985; params 1
    {Y_BELOW,  985, KIND_PHANTOM_AMBUSHER,      1, SCROLL_RIGHT},
    // y < 970; params 7
    {Y_BELOW,  970, KIND_PHANTOM_AMBUSHER,      7, SCROLL_DOWN},
    // y < 955; params 7
    {Y_BELOW,  955, KIND_PHANTOM_AMBUSHER,      7, SCROLL_LEFT},
    // y < 910; params 7
    {Y_BELOW,  910, KIND_PHANTOM_AMBUSHER,      7, SCROLL_UP},
    // y < 895; params 7
    {Y_BELOW,  895, KIND_PHANTOM_AMBUSHER,      7, SCROLL_RIGHT},
    // y < 880; params 1
    {Y_BELOW,  880, KIND_PHANTOM_AMBUSHER,      1, SCROLL_DOWN},
    // y < 865; params 1
    {Y_BELOW,  865, KIND_PHANTOM_AMBUSHER,      1, SCROLL_LEFT},
    // y < 1360 (2 times); params 0, 1
    {Y_BELOW, 1360, KIND_BIG_BOUNCER,           0, SCROLL_UP},
    {Y_BELOW, 1360, KIND_BIG_BOUNCER,           1, SCROLL_UP},
    // y < 1050 (2 times); params 0, 1
    {Y_BELOW, 1050, KIND_BIG_ORBITER_TOP,       0, SCROLL_UP},
    {Y_BELOW, 1050, KIND_BIG_ORBITER_TOP,       1, SCROLL_UP},
    // y < 1440 (2 times), 1400 (2 times), 1360 (2 times); params 0, 1 alternating
    {Y_BELOW, 1440, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW, 1440, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW, 1400, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW, 1400, KIND_TURNER,                1, SCROLL_UP},
    {Y_BELOW, 1360, KIND_TURNER,                0, SCROLL_UP},
    {Y_BELOW, 1360, KIND_TURNER,                1, SCROLL_UP},
    // y < 1460, 1360, 1260; params 4, 2, 6
    {Y_BELOW, 1460, KIND_SWEEP_SHOOTER,         4, SCROLL_UP},
    {Y_BELOW, 1360, KIND_SWEEP_SHOOTER,         2, SCROLL_UP},
    {Y_BELOW, 1260, KIND_SWEEP_SHOOTER,         6, SCROLL_UP},
    // y < 1376, 1048; params 0, 1
    {Y_BELOW, 1376, KIND_HAZARD_ZONE,           0, SCROLL_RIGHT},
    {Y_BELOW, 1048, KIND_HAZARD_ZONE,           1, SCROLL_RIGHT},
    // y < 1360, 1032; params 0, 1
    {Y_BELOW, 1360, KIND_RING_TURRET,           0, SCROLL_UP},
    {Y_BELOW, 1032, KIND_RING_TURRET,           1, SCROLL_UP},
    // y < 1228 to 1116 by 16; params 0, 0, 0, 0, 1, 1, 1, 1
    {Y_BELOW, 1228, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW, 1212, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW, 1196, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW, 1180, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW, 1164, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW, 1148, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW, 1132, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW, 1116, KIND_ZIGZAG,                1, SCROLL_UP},
    // y < 1090 to 1040 by 10; params 0, 1 alternating
    {Y_BELOW, 1090, KIND_WALL_BOUNCER,          0, SCROLL_UP},
    {Y_BELOW, 1080, KIND_WALL_BOUNCER,          1, SCROLL_UP},
    {Y_BELOW, 1070, KIND_WALL_BOUNCER,          0, SCROLL_UP},
    {Y_BELOW, 1060, KIND_WALL_BOUNCER,          1, SCROLL_UP},
    {Y_BELOW, 1050, KIND_WALL_BOUNCER,          0, SCROLL_UP},
    {Y_BELOW, 1040, KIND_WALL_BOUNCER,          1, SCROLL_UP},
    // y < 1000 to 865 by 15; params 0
    {Y_BELOW, 1000, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  985, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  970, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  955, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  940, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  925, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  910, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  895, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  880, KIND_WEAVER,                0, SCROLL_UP},
    {Y_BELOW,  865, KIND_WEAVER,                0, SCROLL_UP},
    // y < 768; params 0
    {Y_BELOW,  768, KIND_STAGE4_MIDBOSS,        0, SCROLL_UP},
    // y < 680 (2 times); params 0, 1
    {Y_BELOW,  680, KIND_BIG_BORDER_RUNNER,     0, SCROLL_UP},
    {Y_BELOW,  680, KIND_BIG_BORDER_RUNNER,     1, SCROLL_UP},
    // y < 500 (2 times); params 0, 1
    {Y_BELOW,  500, KIND_BIG_DIAGONAL,          0, SCROLL_UP},
    {Y_BELOW,  500, KIND_BIG_DIAGONAL,          1, SCROLL_UP},
    // y < 300 (2 times); params 0, 1
    {Y_BELOW,  300, KIND_BIG_ORBITER_SIDE,      0, SCROLL_UP},
    {Y_BELOW,  300, KIND_BIG_ORBITER_SIDE,      1, SCROLL_UP},
    // y < 650 to 620 by 10; params 7 to 1 by 2
    {Y_BELOW,  650, KIND_RICOCHET,              7, SCROLL_UP},
    {Y_BELOW,  640, KIND_RICOCHET,              5, SCROLL_UP},
    {Y_BELOW,  630, KIND_RICOCHET,              3, SCROLL_UP},
    {Y_BELOW,  620, KIND_RICOCHET,              1, SCROLL_UP},
    // y < 490 to 420 by 10; params 0, 1, 0, 1, 0, 0, 1, 1
    {Y_BELOW,  490, KIND_CURVER,                0, SCROLL_UP},
    {Y_BELOW,  480, KIND_CURVER,                1, SCROLL_UP},
    {Y_BELOW,  470, KIND_CURVER,                0, SCROLL_UP},
    {Y_BELOW,  460, KIND_CURVER,                1, SCROLL_UP},
    {Y_BELOW,  450, KIND_CURVER,                0, SCROLL_UP},
    {Y_BELOW,  440, KIND_CURVER,                0, SCROLL_UP},
    {Y_BELOW,  430, KIND_CURVER,                1, SCROLL_UP},
    {Y_BELOW,  420, KIND_CURVER,                1, SCROLL_UP},
    // y < 430 to 340 by 10, each twice; params 0, 1 alternating
    {Y_BELOW,  430, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  430, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW,  420, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  420, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW,  410, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  410, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW,  400, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  400, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW,  390, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  390, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW,  380, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  380, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW,  370, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  370, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW,  360, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  360, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW,  350, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  350, KIND_ZIGZAG,                1, SCROLL_UP},
    {Y_BELOW,  340, KIND_ZIGZAG,                0, SCROLL_UP},
    {Y_BELOW,  340, KIND_ZIGZAG,                1, SCROLL_UP},
    // y < 450 to 180 by 90; params 4, 5, 2, 3
    {Y_BELOW,  450, KIND_RETALIATOR,            4, SCROLL_UP},
    {Y_BELOW,  360, KIND_RETALIATOR,            5, SCROLL_UP},
    {Y_BELOW,  270, KIND_RETALIATOR,            2, SCROLL_UP},
    {Y_BELOW,  180, KIND_RETALIATOR,            3, SCROLL_UP},
    // y < 440, 420; params 1, 7
    {Y_BELOW,  440, KIND_CHASER,                1, SCROLL_UP},
    {Y_BELOW,  420, KIND_CHASER,                7, SCROLL_UP},
    // y < 235 to 130 by 15; params 1, 2, 6, 4, 8, 2, 3, 5
    {Y_BELOW,  235, KIND_CIRCLER,               1, SCROLL_UP},
    {Y_BELOW,  220, KIND_CIRCLER,               2, SCROLL_UP},
    {Y_BELOW,  205, KIND_CIRCLER,               6, SCROLL_UP},
    {Y_BELOW,  190, KIND_CIRCLER,               4, SCROLL_UP},
    {Y_BELOW,  175, KIND_CIRCLER,               8, SCROLL_UP},
    {Y_BELOW,  160, KIND_CIRCLER,               2, SCROLL_UP},
    {Y_BELOW,  145, KIND_CIRCLER,               3, SCROLL_UP},
    {Y_BELOW,  130, KIND_CIRCLER,               5, SCROLL_UP},
    // y < 140 to 95 by 5; params 2, 7, 5, 3, 1, 6, 3, 6, 5, 3
    {Y_BELOW,  140, KIND_PHANTOM_AMBUSHER,      2, SCROLL_UP},
    {Y_BELOW,  135, KIND_PHANTOM_AMBUSHER,      7, SCROLL_UP},
    {Y_BELOW,  130, KIND_PHANTOM_AMBUSHER,      5, SCROLL_UP},
    {Y_BELOW,  125, KIND_PHANTOM_AMBUSHER,      3, SCROLL_UP},
    {Y_BELOW,  120, KIND_PHANTOM_AMBUSHER,      1, SCROLL_UP},
    {Y_BELOW,  115, KIND_PHANTOM_AMBUSHER,      6, SCROLL_UP},
    {Y_BELOW,  110, KIND_PHANTOM_AMBUSHER,      3, SCROLL_UP},
    {Y_BELOW,  105, KIND_PHANTOM_AMBUSHER,      6, SCROLL_UP},
    {Y_BELOW,  100, KIND_PHANTOM_AMBUSHER,      5, SCROLL_UP},
    {Y_BELOW,   95, KIND_PHANTOM_AMBUSHER,      3, SCROLL_UP},
    // y < 656, 632, 352, 328; params 2 to 5 by 1
    {Y_BELOW,  656, KIND_HAZARD_ZONE,           2, SCROLL_RIGHT},
    {Y_BELOW,  632, KIND_HAZARD_ZONE,           3, SCROLL_RIGHT},
    {Y_BELOW,  352, KIND_HAZARD_ZONE,           4, SCROLL_RIGHT},
    {Y_BELOW,  328, KIND_HAZARD_ZONE,           5, SCROLL_RIGHT},
    // y < 624, 320; params 2, 3
    {Y_BELOW,  624, KIND_RING_TURRET,           2, SCROLL_UP},
    {Y_BELOW,  320, KIND_RING_TURRET,           3, SCROLL_UP},
    // y < 72; params 1
    {Y_BELOW,   72, KIND_STAGE4_SPHERE_CASTER,  1, SCROLL_UP},
};

// 62 rows on flags 0 to 61. The ambusher volleys grow by one per direction: one for each of the
// four directions at y < 1550, two at 1350, three at 1150 and four at 930, giving 4, 8, 12 and 16
// objects in one frame. Such volleys press hardest on the object pool; if it fills partway, the
// rows further down the volley are the ones lost. The bomber at 1070 is listed after the sweep
// shooters at 1060 but fires before them.
static const SpawnEvent STAGE5_EVENTS[] = {
    // y < 1550; params 4
    {Y_BELOW, 1550, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_UP},
    // y < 1550; params 4
    {Y_BELOW, 1550, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_RIGHT},
    // y < 1550; params 3
    {Y_BELOW, 1550, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_DOWN},
    // y < 1550; params 3
    {Y_BELOW, 1550, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_LEFT},
    // y < 1450 to 1380 by 10; params 0, 1 alternating
    {Y_BELOW, 1450, KIND_U_TURN_SHOOTER,        0, SCROLL_UP},
    {Y_BELOW, 1440, KIND_U_TURN_SHOOTER,        1, SCROLL_UP},
    {Y_BELOW, 1430, KIND_U_TURN_SHOOTER,        0, SCROLL_UP},
    {Y_BELOW, 1420, KIND_U_TURN_SHOOTER,        1, SCROLL_UP},
    {Y_BELOW, 1410, KIND_U_TURN_SHOOTER,        0, SCROLL_UP},
    {Y_BELOW, 1400, KIND_U_TURN_SHOOTER,        1, SCROLL_UP},
    {Y_BELOW, 1390, KIND_U_TURN_SHOOTER,        0, SCROLL_UP},
    {Y_BELOW, 1380, KIND_U_TURN_SHOOTER,        1, SCROLL_UP},
    // y < 1350 (2 times); params 3, 5
    {Y_BELOW, 1350, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_UP},
    {Y_BELOW, 1350, KIND_PHANTOM_AMBUSHER_2,    5, SCROLL_UP},
    // y < 1350 (2 times); params 3, 5
    {Y_BELOW, 1350, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_RIGHT},
    {Y_BELOW, 1350, KIND_PHANTOM_AMBUSHER_2,    5, SCROLL_RIGHT},
    // y < 1350 (2 times); params 2, 4
    {Y_BELOW, 1350, KIND_PHANTOM_AMBUSHER_2,    2, SCROLL_DOWN},
    {Y_BELOW, 1350, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_DOWN},
    // y < 1350 (2 times); params 2, 4
    {Y_BELOW, 1350, KIND_PHANTOM_AMBUSHER_2,    2, SCROLL_LEFT},
    {Y_BELOW, 1350, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_LEFT},
    // y < 1250 (4 times); params 1 to 7 by 2
    {Y_BELOW, 1250, KIND_BEAM_CASTER,           1, SCROLL_UP},
    {Y_BELOW, 1250, KIND_BEAM_CASTER,           3, SCROLL_UP},
    {Y_BELOW, 1250, KIND_BEAM_CASTER,           5, SCROLL_UP},
    {Y_BELOW, 1250, KIND_BEAM_CASTER,           7, SCROLL_UP},
    // y < 1250 (5 times); params 1 to 9 by 2
    {Y_BELOW, 1250, KIND_BEAM_CASTER,           1, SCROLL_RIGHT},
    {Y_BELOW, 1250, KIND_BEAM_CASTER,           3, SCROLL_RIGHT},
    {Y_BELOW, 1250, KIND_BEAM_CASTER,           5, SCROLL_RIGHT},
    {Y_BELOW, 1250, KIND_BEAM_CASTER,           7, SCROLL_RIGHT},
    {Y_BELOW, 1250, KIND_BEAM_CASTER,           9, SCROLL_RIGHT},
    // y < 1150 (3 times); params 4 to 6 by 1
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_UP},
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    5, SCROLL_UP},
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    6, SCROLL_UP},
    // y < 1150 (3 times); params 4 to 6 by 1
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_RIGHT},
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    5, SCROLL_RIGHT},
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    6, SCROLL_RIGHT},
    // y < 1150 (3 times); params 1 to 3 by 1
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    1, SCROLL_DOWN},
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    2, SCROLL_DOWN},
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_DOWN},
    // y < 1150 (3 times); params 1 to 3 by 1
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    1, SCROLL_LEFT},
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    2, SCROLL_LEFT},
    {Y_BELOW, 1150, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_LEFT},
    // y < 1070 (2 times), 1060 (2 times); params 3, 5, 1, 7
    {Y_BELOW, 1070, KIND_SWEEP_SHOOTER,         3, SCROLL_UP},
    {Y_BELOW, 1070, KIND_SWEEP_SHOOTER,         5, SCROLL_UP},
    {Y_BELOW, 1060, KIND_SWEEP_SHOOTER,         1, SCROLL_UP},
    {Y_BELOW, 1060, KIND_SWEEP_SHOOTER,         7, SCROLL_UP},
    // y < 1070; params 1
    {Y_BELOW, 1070, KIND_BOMBER,                1, SCROLL_UP},
    // y < 930 (4 times); params 1 to 4 by 1
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    1, SCROLL_UP},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    2, SCROLL_UP},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_UP},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_UP},
    // y < 930 (4 times); params 1 to 4 by 1
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    1, SCROLL_RIGHT},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    2, SCROLL_RIGHT},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_RIGHT},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_RIGHT},
    // y < 930 (4 times); params 3 to 6 by 1
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_DOWN},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_DOWN},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    5, SCROLL_DOWN},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    6, SCROLL_DOWN},
    // y < 930 (4 times); params 3 to 6 by 1
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    3, SCROLL_LEFT},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    4, SCROLL_LEFT},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    5, SCROLL_LEFT},
    {Y_BELOW,  930, KIND_PHANTOM_AMBUSHER_2,    6, SCROLL_LEFT},
};

// One section covers the stage, so g_stagePhase has no influence here. COUNT_OF divides the size
// of the array by the size of a row, which works on the array itself and not on a pointer to it;
// taking the count this way means that added or removed rows need no edit here. The cast in it
// gives a signed count that fits the int32_t loop index.
static const SpawnSection STAGE0_SECTIONS[] = {
    {ANY_PHASE, ANY_PHASE, STAGE0_EVENTS, COUNT_OF(STAGE0_EVENTS), 0},
};

// Starting at flag 0 again is deliberate sharing: stages use the same g_spawnFlags array, so flag
// 0 is the first row of whichever stage is running. The flags must therefore be set back to 1
// between stages, or rows spent in one stage would be missing from the next.
static const SpawnSection STAGE1_SECTIONS[] = {
    {ANY_PHASE, ANY_PHASE, STAGE1_EVENTS, COUNT_OF(STAGE1_EVENTS), 0},
};

// Phases 1 and 2 both start at flag 29, 3 and 4 at 69, 5 and 6 at 106. The next start follows the
// longer table of the pair: 29 + 40 = 69, 69 + 37 = 106, 106 + 40 = 146. Within a pair, row i of
// both tables uses one flag, so a row spent in one phase also silences the row at that position in
// the other until it is set to 1 again. The numbers are written by hand and must be recalculated
// when a table's length changes.
static const SpawnSection STAGE2_SECTIONS[] = {
    {0, 0, STAGE2_PHASE0_EVENTS, COUNT_OF(STAGE2_PHASE0_EVENTS), 0},
    {1, 1, STAGE2_PHASE1_EVENTS, COUNT_OF(STAGE2_PHASE1_EVENTS), 29},
    {2, 2, STAGE2_PHASE2_EVENTS, COUNT_OF(STAGE2_PHASE2_EVENTS), 29},
    {3, 3, STAGE2_PHASE3_EVENTS, COUNT_OF(STAGE2_PHASE3_EVENTS), 69},
    {4, 4, STAGE2_PHASE4_EVENTS, COUNT_OF(STAGE2_PHASE4_EVENTS), 69},
    {5, 5, STAGE2_PHASE5_EVENTS, COUNT_OF(STAGE2_PHASE5_EVENTS), 106},
    {6, 6, STAGE2_PHASE6_EVENTS, COUNT_OF(STAGE2_PHASE6_EVENTS), 106},
    {7, 7, STAGE2_PHASE7_EVENTS, COUNT_OF(STAGE2_PHASE7_EVENTS), 146},
};

// Here no flags are shared: each firstFlag is the one before it plus that section's row count, as
// in 57 + 14 = 71 and 122 + 10 = 132. Adding a row to one table means raising firstFlag in all
// sections after it, or two rows would answer to one flag and the first to fire would cancel the
// other. The first and last sections run in every phase, so at most three sections are active at a
// time.
static const SpawnSection STAGE3_SECTIONS[] = {
    {ANY_PHASE, ANY_PHASE, STAGE3_EVENTS, COUNT_OF(STAGE3_EVENTS), 0},
    {3, 3, STAGE3_PHASE3_EVENTS, COUNT_OF(STAGE3_PHASE3_EVENTS), 57},
    {4, 4, STAGE3_PHASE4_EVENTS, COUNT_OF(STAGE3_PHASE4_EVENTS), 71},
    {5, 5, STAGE3_PHASE5_EVENTS, COUNT_OF(STAGE3_PHASE5_EVENTS), 81},
    {6, 6, STAGE3_PHASE6_EVENTS, COUNT_OF(STAGE3_PHASE6_EVENTS), 86},
    {7, 7, STAGE3_PHASE7_EVENTS, COUNT_OF(STAGE3_PHASE7_EVENTS), 96},
    {8, 8, STAGE3_PHASE8_EVENTS, COUNT_OF(STAGE3_PHASE8_EVENTS), 106},
    {9, 9, STAGE3_PHASE9_EVENTS, COUNT_OF(STAGE3_PHASE9_EVENTS), 116},
    {10, LAST_PHASE, STAGE3_PHASE10_ON_EVENTS, COUNT_OF(STAGE3_PHASE10_ON_EVENTS), 122},
    {ANY_PHASE, ANY_PHASE, STAGE3_LATE_EVENTS, COUNT_OF(STAGE3_LATE_EVENTS), 132},
};

// A single section for every phase, with its flags starting at 0. Rows can be added at the end of
// the table without touching this entry, but the last flag, now 131, has to stay below
// SCRIPT_FLAG_LIMIT for the final row to fire.
static const SpawnSection STAGE4_SECTIONS[] = {
    {ANY_PHASE, ANY_PHASE, STAGE4_EVENTS, COUNT_OF(STAGE4_EVENTS), 0},
};

// The rows of this stage depend on the view alone, since ANY_PHASE lets the section through
// whatever the phase is. With 62 rows from flag 0, position and flag number are the same thing:
// the bomber in row 45 is flag 45.
static const SpawnSection STAGE5_SECTIONS[] = {
    {ANY_PHASE, ANY_PHASE, STAGE5_EVENTS, COUNT_OF(STAGE5_EVENTS), 0},
};

// The position in this array is the stage number, so the entries must stay in stage order. If
// STAGE_COUNT grew without a new entry, the added element would be zero-filled: its count of 0
// makes the section loop end at once, and the stage would run with no spawns instead of failing to
// compile. An entry too many is rejected by the compiler.
static const StageScript STAGE_SCRIPTS[STAGE_COUNT] = {
    {STAGE0_SECTIONS, COUNT_OF(STAGE0_SECTIONS)}, {STAGE1_SECTIONS, COUNT_OF(STAGE1_SECTIONS)},
    {STAGE2_SECTIONS, COUNT_OF(STAGE2_SECTIONS)}, {STAGE3_SECTIONS, COUNT_OF(STAGE3_SECTIONS)},
    {STAGE4_SECTIONS, COUNT_OF(STAGE4_SECTIONS)}, {STAGE5_SECTIONS, COUNT_OF(STAGE5_SECTIONS)},
};

// Turns a stage number into its script. The result points into a constant table that lasts as long
// as the program, so a caller keeps it without copying and must not free it. A null result means
// that the number names no stage, and callers have to test for it before reading the sections, as
// RunStageSpawnScript does.
const StageScript* StageSpawnScript(int32_t stage) {
    // Both ends need the check because the index is signed: -1 would read before the table and
    // STAGE_COUNT one element past it. The valid range is 0 to STAGE_COUNT - 1.
    if (stage < 0 || stage >= STAGE_COUNT) return nullptr;
    // The address of the element is returned, not a copy, so repeated calls for one stage give the
    // same pointer.
    return &STAGE_SCRIPTS[stage];
}

// Decides whether a section takes part in the given phase. It reads the section's two phase fields
// and nothing else, so it can be asked about a phase other than the current one. The section
// pointer is read without a check and must not be null.
bool SectionMatchesPhase(const SpawnSection* section, int32_t phase) {
    // Testing phaseFrom alone is enough to mark a section as open to every phase; phaseTo is then
    // not looked at. The test has to come before the range comparison, which would otherwise treat
    // the ANY_PHASE marker as an ordinary lower bound.
    if (section->phaseFrom == ANY_PHASE) return true;
    // Both bounds are inclusive, so a section for one phase repeats its number: {3, 3} accepts 3
    // and rejects 2 and 4. The section {10, LAST_PHASE} rejects 9 and accepts 10 and LAST_PHASE
    // itself. A range with phaseFrom above phaseTo would match no phase.
    return phase >= section->phaseFrom && phase <= section->phaseTo;
}

// Compares the view position with the row's threshold. It checks where the view is now and does
// not detect the moment of crossing, so it keeps returning true as long as the view stays beyond
// the threshold. This is why a fast scroll cannot skip a row: a jump of y from 1845 to 1815 passes
// 1840, 1830 and 1820 together. It is also why the caller needs a flag per row to stop repeats.
static bool ViewPassed(const SpawnEvent* event) {
    // The test picks both the axis and the side. The row's dir plays no part in it, so a row may
    // wait on x and still be handed a vertical direction, as the stage 1 ricochets do.
    switch (event->test) {
    case X_ABOVE:
        // Used where x grows. The comparison is strict: with a threshold of 60 the row is still
        // waiting at x = 60 and becomes due at the first position beyond it.
        return g_scrollX > event->threshold;
    case X_BELOW:
        // Used where x shrinks, so among several waiting rows the one with the largest threshold
        // is due first. With thresholds of 900 and 880, x = 890 releases the first and holds the
        // second.
        return g_scrollX < event->threshold;
    case Y_BELOW:
        // Used where y shrinks, which is how the stage 0, 4 and 5 tables run from start to finish.
        // At y = 1840 exactly a row with threshold 1840 still waits.
        return g_scrollY < event->threshold;
    default:
        // A row with a test value outside the three cases does not fire, and its flag stays at 1
        // because the caller clears it only after a pass. A new kind of test needs a case here
        // before tables can use it.
        return false;
    }
}

// Stage 3's falling particles come on in two waves as the corridor opens.
static void SwitchOnStage3Particles() {
    // At x = 0 nothing is switched on yet; the view has to have moved right first. The check looks
    // at the current position and has no flag of its own, so the states are written again on each
    // call while x stays above 0.
    if (g_scrollX > 0.0) {
        // Particles 0 to 9 form the first wave. Writing 1 again each frame means that a particle
        // of this wave whose state was changed in the meantime is put back to 1 at the next call.
        for (int32_t i = 0; i < 10; ++i) g_particles[i].state = 1;
    }
    // This is a separate test, not an else, because past 90 both waves must stay on. At x = 50 ten
    // particles have been set, at exactly 90 still ten, and at 90.5 all twenty.
    if (g_scrollX > 90.0) {
        // The second wave continues where the first stops, at index 10, so the two loops do not
        // overlap. Together they reach index 19, which means g_particles must hold at least 20
        // elements.
        for (int32_t i = 10; i < 20; ++i) g_particles[i].state = 1;
    }
}

// One step of the spawn script, meant to run once per frame after the view has its position for
// that frame. It walks the whole script each time instead of keeping a cursor, which is what
// allows tables whose rows are not sorted by threshold. Its lasting effects are cleared spawn
// flags, spawned objects and, in stage 3, particle states. Nothing here sets a flag to 1, so the
// flags must be armed before a stage starts.
void RunStageSpawnScript() {
    // The script is looked up afresh on each call, so a change of g_stage takes effect on the next
    // frame with no further setup. The spawn flags do not follow by themselves and keep whatever
    // values they had.
    const StageScript* script = StageSpawnScript(g_stage);
    // A stage number outside the table ends the step quietly: no flag is touched and no object is
    // spawned.
    if (!script) return;
    // This runs before the rows are scanned and does not depend on the phase or the spawn flags.
    // Placing it after the null check is harmless for stage 3, which has a script.
    if (g_stage == 3) SwitchOnStage3Particles();
    // Sections are visited in script order, and that order is also the spawn order when rows of
    // different sections fall due in one frame. In stage 3 the rows of STAGE3_EVENTS therefore go
    // before those of the phase's own section, and the late section comes last.
    for (int32_t s = 0; s < script->count; ++s) {
        // The section is used through a pointer into the constant table, and nothing is written to
        // it. All progress is kept in g_spawnFlags, so setting the flags to 1 is enough to replay
        // the script.
        const SpawnSection* section = &script->sections[s];
        // Skipping a section leaves its flags as they are, so its rows are held back and not lost;
        // they become eligible when the phase fits. In stage 3 at phase 4 three sections pass,
        // with 57, 10 and 16 rows, so 83 rows are examined. In stage 2 a phase outside 0 to 7
        // passes none.
        if (!SectionMatchesPhase(section, g_stagePhase)) continue;
        // There is no early exit at the first row that is not yet due, because a later row may
        // have an easier threshold. Several rows can fire in one pass, and they do so from the top
        // of the table down.
        for (int32_t i = 0; i < section->count; ++i) {
            // The row's position i serves twice, to find the row here and its flag on the next
            // line. This is why moving rows about during a running stage's design also moves their
            // flags.
            const SpawnEvent* event = &section->events[i];
            // Maps the row to its slot in the array that the sections share. The third row of
            // stage 3's phase 5 section gives 81 + 2 = 83. Inserting a row in the middle of a
            // table shifts the slots of the rows below it by one.
            int32_t flag = section->firstFlag + i;
            // Guards the array access on the next line. A row whose number reaches
            // SCRIPT_FLAG_LIMIT is passed over without any sign, so a table that has grown too
            // long shows up as objects missing from its end and not as a crash.
            if (flag < 0 || flag >= SCRIPT_FLAG_LIMIT) continue;
            // Only the exact value 1 counts as armed; 0 or another number holds the row back. The
            // flag is read first, so the view test is skipped for spent rows. A row that is armed
            // but not yet passed goes on unchanged and is tried again on the next call.
            if (g_spawnFlags[flag] != 1 || !ViewPassed(event)) continue;
            // Spent even when the pool is full: the object is then lost for
            // this attempt.
            g_spawnFlags[flag] = 0;
            // The threshold is not passed on, so a row released late, for example when a phase
            // begins with the view already beyond it, spawns with the same arguments as one
            // released on time. The call's outcome is not examined here, and the loop goes
            // straight on to the next row.
            SpawnObject(event->kind, event->param, event->dir);
        }
    }
}
