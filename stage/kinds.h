// The object kinds: their codes, the families they are grouped in, and each
// family's two entry points (its set-up inside SpawnObject and its per-frame
// behaviour inside the object loop).
#pragma once

#include <stdint.h>

#include "common/game_types.h"

const int32_t KIND_CODE_COUNT = 120;

// Small enemies.
const int32_t KIND_TURNER = 0;
const int32_t KIND_REAR_DIVER = 1;
const int32_t KIND_WEAVER = 2;
const int32_t KIND_RECOIL_SHOOTER = 3;
const int32_t KIND_GRID_WALKER = 4;
const int32_t KIND_CURVER = 5;
const int32_t KIND_U_TURN_SHOOTER = 6;
const int32_t KIND_ZIGZAG = 7;

// Ringed enemies.
const int32_t KIND_RICOCHET = 10;
const int32_t KIND_BEAM_CASTER = 11;
const int32_t KIND_SWEEP_SHOOTER = 12;
const int32_t KIND_WALL_BOUNCER = 13;
const int32_t KIND_ACCELERATOR = 14;
const int32_t KIND_CHASER = 15;
const int32_t KIND_CIRCLER = 16;
const int32_t KIND_RETALIATOR = 17;

// Phantoms.
const int32_t KIND_PHANTOM_CROSSER = 20;
const int32_t KIND_PHANTOM_SHOOTER = 21;
const int32_t KIND_PHANTOM_AMBUSHER = 22;
const int32_t KIND_PHANTOM_AMBUSHER_2 = 23;

// Fallers, splitters and bombers.
const int32_t KIND_FALLER = 30;
const int32_t KIND_SPLITTER = 32;
const int32_t KIND_SPLIT_HALF_LEFT = 33;
const int32_t KIND_SPLIT_HALF_RIGHT = 34;
const int32_t KIND_BOMBER = 35;
const int32_t KIND_BOMB = 39;

// The beam of the beam casters.
const int32_t KIND_BEAM = 49;

// Mid-bosses of the first three stages.
const int32_t KIND_MIDBOSS = 50;
const int32_t KIND_STAGE0_MIDBOSS = 51;

// Stage-0 boss and its pieces; the satellite serves other bosses too.
const int32_t KIND_STAGE0_BOSS = 60;
const int32_t KIND_STAGE0_OVERLAY = 61;
const int32_t KIND_SATELLITE = 62;
const int32_t KIND_STAGE0_BOSS_PART = 63;
const int32_t KIND_STAGE0_BOSS_SHOT = 64;

// Stage-1 boss, its ball and its double.
const int32_t KIND_STAGE1_BOSS = 65;
const int32_t KIND_STAGE1_BALL = 66;
const int32_t KIND_STAGE1_DOUBLE = 67;

// Stage-2 boss and its shots.
const int32_t KIND_STAGE2_BOSS = 68;
const int32_t KIND_STAGE2_FAN_SHOT = 69;
const int32_t KIND_STAGE2_REAIM_SHOT = 70;
const int32_t KIND_STAGE2_HOMING_SHOT = 71;
const int32_t KIND_STAGE2_FAST_SHOT = 72;

// Stage-3 boss and its pieces.
const int32_t KIND_STAGE3_BOSS = 73;
const int32_t KIND_STAGE3_SPLITTER = 74;
const int32_t KIND_STAGE3_BEAM_CASTER = 75;
const int32_t KIND_STAGE3_BLOCK = 76;
const int32_t KIND_STAGE3_BURST = 77;

// Stage-4 mid-boss and its minions.
const int32_t KIND_STAGE4_MIDBOSS = 79;
const int32_t KIND_STAGE4_MINION = 80;

// Stage-4 boss, the sphere caster and its spheres.
const int32_t KIND_STAGE4_SPHERE_CASTER = 81;
const int32_t KIND_STAGE4_SPHERE = 87;
const int32_t KIND_STAGE4_BOSS = 88;
// The stage-4 boss's hit points once it has been weakened and talked to.
const double STAGE4_BOSS_RESTORED_HP = 100.0;

// Stage-5 boss and its pieces.
const int32_t KIND_STAGE5_BOSS = 82;
const int32_t KIND_STAGE5_PILLAR = 83;
const int32_t KIND_STAGE5_DEBRIS = 84;
const int32_t KIND_STAGE5_RING_SHOT = 85;
const int32_t KIND_STAGE5_ORBITER = 86;

// Hazard zone, large enemies and turrets.
const int32_t KIND_HAZARD_ZONE = 89;
const int32_t KIND_BIG_DIAGONAL = 90;
const int32_t KIND_BIG_BORDER_RUNNER = 91;
const int32_t KIND_BIG_ORBITER_SIDE = 92;
const int32_t KIND_BIG_ORBITER_TOP = 93;
const int32_t KIND_BIG_BOUNCER = 94;
const int32_t KIND_TURRET = 95;
const int32_t KIND_BURST_POD = 96;
const int32_t KIND_RING_TURRET = 97;

// The common enemy bullets: one code per fixed direction, 22.5 degrees apart
// clockwise from straight up, then the two aimed ones.
const int32_t KIND_BULLET_DIR0 = 100;
const int32_t KIND_BULLET_DIR15 = 115;
const int32_t KIND_BULLET_AIMED = 116;
const int32_t KIND_BULLET_AIMED_LARGE = 117;

// Families of kinds; each has its own file with its set-up and behaviour.
const int32_t FAMILY_NONE = 0;  // a code no caller passes: no set-up, no behaviour
const int32_t FAMILY_SMALL_ENEMY = 1;
const int32_t FAMILY_RINGED_ENEMY = 2;
const int32_t FAMILY_PHANTOM = 3;
const int32_t FAMILY_FALLER = 4;
const int32_t FAMILY_BEAM = 5;
const int32_t FAMILY_MIDBOSS = 6;
const int32_t FAMILY_STAGE0_BOSS = 7;
const int32_t FAMILY_STAGE1_BOSS = 8;
const int32_t FAMILY_STAGE2_BOSS = 9;
const int32_t FAMILY_STAGE3_BOSS = 10;
const int32_t FAMILY_STAGE4_MIDBOSS = 11;
const int32_t FAMILY_STAGE4_BOSS = 12;
const int32_t FAMILY_STAGE5_BOSS = 13;
const int32_t FAMILY_FIELD_OBJECT = 14;
const int32_t FAMILY_BULLET = 15;
const int32_t FAMILY_COUNT = 16;

// The family of a kind code; FAMILY_NONE for the unused codes and anything
// outside 0..119.
int32_t KindFamily(int32_t kind);

// Runs the behaviour of record `index`'s kind, if its family has one.
void UpdateKind(int32_t index);

// Each family's set-up runs inside SpawnObject after the common set-up, on the
// freshly cleared record `a`. `parentBefore` is the record named by `param`
// as it was before the record was taken (all zero when param names no
// record): the parent may be the very record being reused. Each behaviour
// runs once per play frame for a record of the family that is in use and not
// dying; `index` is the record's place in g_objects.

// Small enemies (0..7).
void SetUpSmallEnemy(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateSmallEnemy(int32_t index);
// Ringed enemies (10..17).
void SetUpRingedEnemy(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateRingedEnemy(int32_t index);
// Phantoms (20..23).
void SetUpPhantom(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdatePhantom(int32_t index);
// Fallers, splitters and their halves, bombers and bombs (30, 32..35, 39).
void SetUpFaller(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateFaller(int32_t index);
// The beam (49).
void SetUpBeam(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateBeam(int32_t index);
// Mid-bosses of stages 0 to 2 (50, 51).
void SetUpMidBoss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateMidBoss(int32_t index);
// Stage-0 boss, overlay, satellites, armour pieces and boss shot (60..64).
void SetUpStage0Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateStage0Boss(int32_t index);
// Stage-1 boss, ball and double (65..67).
void SetUpStage1Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateStage1Boss(int32_t index);
// Stage-2 boss and its shots (68..72).
void SetUpStage2Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateStage2Boss(int32_t index);
// Stage-3 boss and its pieces (73..77).
void SetUpStage3Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateStage3Boss(int32_t index);
// Stage-4 mid-boss and minions (79, 80).
void SetUpStage4MidBoss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateStage4MidBoss(int32_t index);
// Stage-4 boss, sphere caster and spheres (81, 87, 88).
void SetUpStage4Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateStage4Boss(int32_t index);
// Stage-5 boss and its pieces (82..86).
void SetUpStage5Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateStage5Boss(int32_t index);
// Hazard zone, large enemies and turrets (89..97).
void SetUpFieldObject(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateFieldObject(int32_t index);
// The common enemy bullets (100..117).
void SetUpBullet(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
void UpdateBullet(int32_t index);
