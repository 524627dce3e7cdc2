// The stage spawn scripts: the data against the stage tables as the design
// lays them out, the once-flags, and the release rule (strict thresholds,
// once per attempt, again after a restart, spent even on a full pool).
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/spawn_scripts.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

// The tables in their compact form: each row a run of events; "a to b by s",
// "v (n times)", ", each twice", "a, b alternating".
// Stage 0: 92 events.
const char* const STAGE0_TABLE = R"(
| test | thresholds | kind | params | dir | count |
| y < | 1840 to 1810 by 10 | 0 | 0, 1 alternating | 3 | 4 |
| y < | 1760 to 1720 by 10 | 0 | 0 | 3 | 5 |
| y < | 1680 to 1640 by 10 | 0 | 1 | 3 | 5 |
| y < | 1680, 1520, 1360, 200 (2 times) | 95 | 0 to 4 by 1 | 3 | 5 |
| y < | 1620 to 1370 by 50 | 30 | 2, 5, 8, 4, 3, 6 | 3 | 6 |
| y < | 1600 to 1520 by 20 | 1 | 0 | 3 | 5 |
| y < | 1480 to 1400 by 20 | 1 | 1 | 3 | 5 |
| y < | 1280, 1300, 1280 | 10 | 0 to 8 by 4 | 3 | 3 |
| y < | 1120 | 51 | 0 | 3 | 1 |
| y < | 1040 | 32 | 0 | 3 | 1 |
| y < | 1080 to 890 by 10 | 2 | 0 | 3 | 20 |
| y < | 880, 850, 820 | 1 | 0 | 3 | 3 |
| y < | 760, 750, 720 | 1 | 1 | 3 | 3 |
| y < | 870, 830, 790 | 32 | 2, 0, 4 | 3 | 3 |
| y < | 792 | 89 | 0 | 3 | 1 |
| y < | 720 (3 times) | 11 | 3 to 7 by 2 | 3 | 3 |
| y < | 600 to 560 by 10 | 10 | 0 to 8 by 2 | 3 | 5 |
| y < | 472 | 89 | 1 | 3 | 1 |
| y < | 400 (3 times) | 11 | 1 to 5 by 2 | 3 | 3 |
| y < | 320 to 290 by 10 | 1 | 0, 1 alternating | 3 | 4 |
| y < | 280 to 250 by 10 | 0 | 0, 1 alternating | 3 | 4 |
| y < | 320, 300 | 0 | 0, 1 | 3 | 2 |
)";

// Stage 1: 119 events.
const char* const STAGE1_TABLE = R"(
| test | thresholds | kind | params | dir | count |
| x > | 60 to 240 by 10 | 14 | 5, 3, 2, 9, 3, 2, 8, 4, 5, 3, 4, 7, 5, 3, 4, 8, 3, 6, 7 | 0 | 19 |
| x > | 300 to 750 by 50 | 30 | 5, 12, 3, 9, 8, 7, 5, 12, 3, 9 | 0 | 10 |
| x > | 250, 260, 270 | 11 | 3 to 7 by 2 | 0 | 3 |
| x > | 320 to 460 by 20 | 3 | 0, 1 alternating | 0 | 8 |
| x > | 480 to 520 by 10 | 10 | 0 to 8 by 2 | 3 | 5 |
| x > | 620 to 690 by 10, each twice | 0 | 0, 1 alternating | 0 | 16 |
| x > | 750 | 50 | 0 | 0 | 1 |
| x > | 765, 770 | 14 | 5, 3 | 0 | 2 |
| x > | 780, 790, 800 | 14 | 2, 8, 6 | 0 | 3 |
| x > | 800, 805, 810 | 4 | 0 | 0 | 3 |
| x > | 860, 865, 870 | 4 | 0 | 0 | 3 |
| x > | 920 to 940 by 5 | 4 | 0 | 0 | 5 |
| x > | 1000 to 1020 by 5 | 4 | 0 | 0 | 5 |
| x > | 1150 (2 times), 1350 (2 times) | 11 | 2, 8, 3, 7 | 0 | 4 |
| x > | 900 to 1200 by 30 | 30 | 3, 4, 8, 15, 6, 10, 7, 4, 2, 8, 3 | 3 | 11 |
| x > | 1220 to 1380 by 20 | 30 | 5, 13, 9, 4, 1, 8, 11, 2, 5 | 3 | 9 |
| x > | 192, 344 (2 times), 904 (2 times) | 96 | 1, 0, 2, 0, 2 | 0 | 5 |
| x > | 1064 | 95 | 1 | 0 | 1 |
| x > | 1160 | 96 | 2 | 0 | 1 |
| x > | 1160, 1272 | 95 | 0, 2 | 0 | 2 |
| x > | 1272 | 96 | 0 | 0 | 1 |
| x > | 800, 1112 | 89 | 2, 3 | 0 | 2 |
)";

// Stage 2: 237 events.
const char* const STAGE2_TABLE = R"(
| phase | test | thresholds | kind | params | dir | count |
| 0 | y < | 1820 to 1685 by 15 | 20 | 0 to 9 by 1 | 3 | 10 |
| 0 | y < | 1700 to 1620 by 20 | 1 | 0 | 3 | 5 |
| 0 | y < | 1580 to 1500 by 20 | 1 | 1 | 3 | 5 |
| 0 | y < | 1580 (4 times), 1420 (5 times) | 11 | 1, 3, 5, 7, 0, 2, 4, 6, 8 | 3 | 9 |
| 1 | x < | 900 to 620 by 20 | 14 | 3, 5, 9, 1, 7, 4, 5, 8, 2, 9, 3, 5, 8, 3, 7 | 1 | 15 |
| 1 | x < | 920, 680 (3 times) | 10 | 5, 1, 5, 9 | 1 | 4 |
| 1 | x < | 760 (2 times), 840 (2 times) | 13 | 0, 1 alternating | 1 | 4 |
| 2 | x > | 950 to 1240 by 10 | 2 | 0 | 0 | 30 |
| 2 | x > | 1000 to 1075 by 15 | 0 | 0, 1 alternating | 0 | 6 |
| 2 | x > | 1070, 1110 | 1 | 0 | 0 | 2 |
| 2 | x > | 1070, 1110 | 1 | 1 | 1 | 2 |
| 3 | y < | 1000, 800 (2 times), 520 (3 times) | 12 | 4, 2, 6, 4, 1, 7 | 3 | 6 |
| 3 | y < | 930 (3 times) | 11 | 3 to 7 by 2 | 1 | 3 |
| 3 | y < | 860 (4 times) | 11 | 2 to 8 by 2 | 0 | 4 |
| 3 | y < | 700 | 50 | 1 | 3 | 1 |
| 3 | y < | 650 to 610 by 5 | 14 | 2, 5, 8, 3, 7, 4, 9, 3, 8 | 3 | 9 |
| 3 | y < | 595 to 545 by 5 | 14 | 6, 2, 5, 8, 3, 7, 4, 9, 5, 2, 6 | 3 | 11 |
| 4 | y < | 1050 to 970 by 20 | 1 | 0 | 3 | 5 |
| 4 | y < | 1040 to 960 by 20 | 1 | 1 | 3 | 5 |
| 4 | y < | 850 to 800 by 10 | 0 | 0, 1 alternating | 3 | 6 |
| 4 | y < | 930 to 870 by 20 | 4 | 0 | 3 | 4 |
| 4 | y < | 810 to 750 by 20 | 4 | 0 | 3 | 4 |
| 4 | y < | 950, 800 | 35 | 1 | 3 | 2 |
| 4 | y < | 700 | 50 | 1 | 3 | 1 |
| 4 | y < | 650 to 470 by 20 | 3 | 0, 1 alternating | 3 | 10 |
| 5 | x > | 620 to 900 by 20 | 14 | 3, 5, 9, 1, 7, 4, 5, 8, 2, 9, 3, 5, 8, 3, 7 | 1 | 15 |
| 5 | x > | 620, 860 (3 times) | 10 | 5, 3, 5, 7 | 1 | 4 |
| 5 | x > | 700 (2 times), 780 (2 times) | 13 | 0, 1 alternating | 1 | 4 |
| 6 | x < | 950 to 1240 by 10 | 2 | 0 | 0 | 30 |
| 6 | x < | 1000 to 1075 by 15 | 0 | 1, 0 alternating | 0 | 6 |
| 6 | x < | 1070, 1110 | 1 | 1 | 0 | 2 |
| 6 | x < | 1070, 1110 | 1 | 0 | 1 | 2 |
| 7 | y < | 220 to 85 by 15 | 21 | 0 to 9 by 1 | 3 | 10 |
| 7 | y < | 32 | 68 | 1 | 3 | 1 |
)";

// Stage 3: 148 events.
const char* const STAGE3_TABLE = R"(
| phase | test | thresholds | kind | params | dir | count |
| any | x > | 40 to 190 by 10 | 5 | 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 0 | 0 | 16 |
| any | x > | 200, 250, 300 | 15 | 0, 1 alternating | 0 | 3 |
| any | x > | 400, 410, 420 | 7 | 0, 0, 1 | 0 | 3 |
| any | x > | 450 to 480 by 10 | 7 | 1, 2, 2, 3 | 0 | 4 |
| any | x > | 485, 490, 495 | 7 | 3, 0, 1 | 0 | 3 |
| any | x > | 350 to 550 by 50 | 16 | 3, 5, 8, 1, 4 | 0 | 5 |
| any | x > | 500 to 660 by 40 | 13 | 0 | 0 | 5 |
| any | x > | 820 (2 times), 830 (2 times), 840 (4 times) | 0 | 0, 1 alternating | 0 | 8 |
| any | x > | 900, 920, 940 | 14 | 3, 5, 9 | 0 | 3 |
| any | x > | 950, 980 | 14 | 1, 7 | 0 | 2 |
| any | x > | 1000 to 1080 by 20 | 14 | 4, 5, 8, 2, 9 | 0 | 5 |
| 3 | x > | 1100, 1380, 1100, 1380 | 1 | 0, 0, 1, 1 | 0 | 4 |
| 3 | x > | 1100 to 1370 by 30 | 7 | 0, 1, 2, 3, 0, 1, 2, 3, 0, 1 | 0 | 10 |
| 4 | x > | 1020 to 1380 by 90 | 0 | 0, 1 alternating | 0 | 5 |
| 4 | x > | 1040, 1150, 1260 | 14 | 3, 5, 9 | 0 | 3 |
| 4 | x > | 1270, 1380 | 14 | 1, 7 | 0 | 2 |
| 5 | x > | 1100, 1150, 1250, 1300 (2 times) | 15 | 0, 1 alternating | 0 | 5 |
| 6 | x > | 1100, 1240, 1380 | 1 | 0 | 0 | 3 |
| 6 | x > | 1100, 1240, 1380 | 1 | 1 | 0 | 3 |
| 6 | x > | 1100 to 1250 by 50 | 7 | 0, 0, 0, 1 | 0 | 4 |
| 7 | x > | 1100 to 1370 by 30 | 4 | 0 | 0 | 10 |
| 8 | x > | 1100 to 1370 by 30 | 6 | 0, 0, 0, 1, 1, 1, 0, 0, 1, 1 | 0 | 10 |
| 9 | x > | 1100, 1140 | 13 | 0, 1 | 0 | 2 |
| 9 | x > | 580, 620, 660 (2 times) | 13 | 0, 1 alternating | 0 | 4 |
| 10 or more | x > | 1200 to 1470 by 30 | 14 | 2, 6, 9, 4, 7, 3, 5, 9, 5, 7 | 0 | 10 |
| any | x > | 702, 704, 1200 (3 times) | 95 | 1, 0, 2, 0, 2 | 0 | 5 |
| any | x > | 100, 200, 300 | 20 | 6, 5, 8 | 3 | 3 |
| any | x > | 320, 400 | 20 | 6, 9 | 3 | 2 |
| any | x > | 500, 520, 540 | 20 | 6, 7, 5 | 3 | 3 |
| any | x > | 600, 700 | 20 | 8, 5 | 3 | 2 |
| any | y < | 1440 | 68 | 1 | 3 | 1 |
)";

// Stage 4: 132 events.
const char* const STAGE4_TABLE = R"(
| test | thresholds | kind | params | dir | count |
| y < | 1540, 1530, 1520 | 22 | 4, 2, 6 | 3 | 3 |
| y < | 1390, 1380, 1370 | 22 | 4, 2, 6 | 0 | 3 |
| y < | 1250, 1240, 1230 | 22 | 4, 2, 6 | 1 | 3 |
| y < | 1150 | 22 | 4 | 3 | 1 |
| y < | 1100, 1090, 1080 | 22 | 4, 2, 6 | 2 | 3 |
| y < | 1000 | 22 | 1 | 3 | 1 |
| y < | 985 | 22 | 1 | 0 | 1 |
| y < | 970 | 22 | 7 | 2 | 1 |
| y < | 955 | 22 | 7 | 1 | 1 |
| y < | 910 | 22 | 7 | 3 | 1 |
| y < | 895 | 22 | 7 | 0 | 1 |
| y < | 880 | 22 | 1 | 2 | 1 |
| y < | 865 | 22 | 1 | 1 | 1 |
| y < | 1360 (2 times) | 94 | 0, 1 | 3 | 2 |
| y < | 1050 (2 times) | 93 | 0, 1 | 3 | 2 |
| y < | 1440 (2 times), 1400 (2 times), 1360 (2 times) | 0 | 0, 1 alternating | 3 | 6 |
| y < | 1460, 1360, 1260 | 12 | 4, 2, 6 | 3 | 3 |
| y < | 1376, 1048 | 89 | 0, 1 | 0 | 2 |
| y < | 1360, 1032 | 97 | 0, 1 | 3 | 2 |
| y < | 1228 to 1116 by 16 | 7 | 0, 0, 0, 0, 1, 1, 1, 1 | 3 | 8 |
| y < | 1090 to 1040 by 10 | 13 | 0, 1 alternating | 3 | 6 |
| y < | 1000 to 865 by 15 | 2 | 0 | 3 | 10 |
| y < | 768 | 79 | 0 | 3 | 1 |
| y < | 680 (2 times) | 91 | 0, 1 | 3 | 2 |
| y < | 500 (2 times) | 90 | 0, 1 | 3 | 2 |
| y < | 300 (2 times) | 92 | 0, 1 | 3 | 2 |
| y < | 650 to 620 by 10 | 10 | 7 to 1 by 2 | 3 | 4 |
| y < | 490 to 420 by 10 | 5 | 0, 1, 0, 1, 0, 0, 1, 1 | 3 | 8 |
| y < | 430 to 340 by 10, each twice | 7 | 0, 1 alternating | 3 | 20 |
| y < | 450 to 180 by 90 | 17 | 4, 5, 2, 3 | 3 | 4 |
| y < | 440, 420 | 15 | 1, 7 | 3 | 2 |
| y < | 235 to 130 by 15 | 16 | 1, 2, 6, 4, 8, 2, 3, 5 | 3 | 8 |
| y < | 140 to 95 by 5 | 22 | 2, 7, 5, 3, 1, 6, 3, 6, 5, 3 | 3 | 10 |
| y < | 656, 632, 352, 328 | 89 | 2 to 5 by 1 | 0 | 4 |
| y < | 624, 320 | 97 | 2, 3 | 3 | 2 |
| y < | 72 | 81 | 1 | 3 | 1 |
)";

// Stage 5: 62 events.
const char* const STAGE5_TABLE = R"(
| test | thresholds | kind | params | dir | count |
| y < | 1550 | 23 | 4 | 3 | 1 |
| y < | 1550 | 23 | 4 | 0 | 1 |
| y < | 1550 | 23 | 3 | 2 | 1 |
| y < | 1550 | 23 | 3 | 1 | 1 |
| y < | 1450 to 1380 by 10 | 6 | 0, 1 alternating | 3 | 8 |
| y < | 1350 (2 times) | 23 | 3, 5 | 3 | 2 |
| y < | 1350 (2 times) | 23 | 3, 5 | 0 | 2 |
| y < | 1350 (2 times) | 23 | 2, 4 | 2 | 2 |
| y < | 1350 (2 times) | 23 | 2, 4 | 1 | 2 |
| y < | 1250 (4 times) | 11 | 1 to 7 by 2 | 3 | 4 |
| y < | 1250 (5 times) | 11 | 1 to 9 by 2 | 0 | 5 |
| y < | 1150 (3 times) | 23 | 4 to 6 by 1 | 3 | 3 |
| y < | 1150 (3 times) | 23 | 4 to 6 by 1 | 0 | 3 |
| y < | 1150 (3 times) | 23 | 1 to 3 by 1 | 2 | 3 |
| y < | 1150 (3 times) | 23 | 1 to 3 by 1 | 1 | 3 |
| y < | 1070 (2 times), 1060 (2 times) | 12 | 3, 5, 1, 7 | 3 | 4 |
| y < | 1070 | 35 | 1 | 3 | 1 |
| y < | 930 (4 times) | 23 | 1 to 4 by 1 | 3 | 4 |
| y < | 930 (4 times) | 23 | 1 to 4 by 1 | 0 | 4 |
| y < | 930 (4 times) | 23 | 3 to 6 by 1 | 2 | 4 |
| y < | 930 (4 times) | 23 | 3 to 6 by 1 | 1 | 4 |
)";
// Indexed by stage number, so the order here decides which script a table is checked against. A
// new stage needs its table and its count at the same place in both arrays.
const char* const STAGE_TABLES[STAGE_COUNT] = {STAGE0_TABLE, STAGE1_TABLE, STAGE2_TABLE,
                                               STAGE3_TABLE, STAGE4_TABLE, STAGE5_TABLE};
// Totals held apart from the rows, so that a row lost or cut short in parsing shows up against
// them.
const int STAGE_EVENT_COUNTS[STAGE_COUNT] = {92, 119, 237, 148, 132, 62};

// One event after a table row has been spread out. The phase stays as the text of its cell, such
// as "any", "4" or "10 or more", and is compared with what PhaseName writes for a section, so the
// two spellings must agree.
struct TableEvent {
    std::string phase;
    int32_t test;
    int32_t threshold, kind, param, dir;
};

// Strips spaces only. An empty string, or one of nothing but spaces, comes back empty; a is tested
// first because both positions are npos then.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Cuts at every separator and trims each piece. Empty pieces are kept, so n separators give n + 1
// parts and an empty string gives one empty part.
std::vector<std::string> Split(const std::string& s, const std::string& by) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (;;) {
        size_t next = s.find(by, at);
        parts.push_back(Trim(s.substr(at, next == std::string::npos ? std::string::npos : next - at)));
        if (next == std::string::npos) return parts;
        at = next + by.size();
    }
}

// Reads "a to b by step" and appends the values from a to b. The step is written without a sign
// and the order of the ends gives the direction: "1840 to 1810 by 10" yields 1840, 1830, 1820,
// 1810. The step must be above zero, or the loop would not move towards its end. On false nothing
// has been appended, which lets Params pass its result vector straight in.
bool ParseRange(const std::string& s, std::vector<int>* out) {
    int a, b, step;
    char rest;
    // The extra %c catches text after the step. With nothing left over, sscanf converts 3 items;
    // "620 to 690 by 10, each twice" converts 4 and is refused, so a range counts only when it
    // fills the whole string.
    if (sscanf(s.c_str(), "%d to %d by %d%c", &a, &b, &step, &rest) != 3) return false;
    int sign = b >= a ? 1 : -1;
    for (int v = a; sign > 0 ? v <= b : v >= b; v += sign * step) out->push_back(v);
    // Fails when the step does not land on the written end: 0 to 9 by 2 would stop at 8.
    EXPECT_EQ(out->back(), b) << s;
    return true;
}

// Turns a threshold cell into one value per event, with repeats side by side. "1680, 1520, 1360,
// 200 (2 times)" gives five values, and "430 to 340 by 10, each twice" gives 430, 430, 420, 420
// and so on, twenty in all. With params alternating 0 and 1, each doubled threshold thus gets one
// of each.
std::vector<int> Thresholds(std::string s) {
    std::vector<int> out;
    bool twice = false;
    const std::string suffix = ", each twice";
    // The suffix has to go first, because ParseRange refuses a string with text after the step.
    // The size test keeps the subtraction of unsigned lengths from wrapping.
    if (s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) {
        twice = true;
        s = s.substr(0, s.size() - suffix.size());
    }
    std::vector<int> values;
    if (!ParseRange(s, &values)) {
        for (const std::string& part : Split(s, ", ")) {
            int v, n;
            // Two numbers converted mean a repeat count, so "200 (2 times)" puts 200 in twice. A
            // plain "1680" converts only one and goes to atoi.
            if (sscanf(part.c_str(), "%d (%d times)", &v, &n) == 2) {
                values.insert(values.end(), n, v);
            } else {
                values.push_back(atoi(part.c_str()));
            }
        }
    }
    for (int v : values) out.insert(out.end(), twice ? 2 : 1, v);
    return out;
}

// Gives the params of a row, one per event. An alternating pair or a single value is stretched to
// count; a range or a longer list keeps its own length, which ExpandTable then checks against the
// row's count.
std::vector<int> Params(const std::string& s, int count) {
    std::vector<int> out;
    int a, b;
    // sscanf reports the numbers it converted, not whether the word after them matched, so the
    // list "0, 1, 0, 1" returns 2 as well. The search for the word keeps such lists out of this
    // branch.
    if (sscanf(s.c_str(), "%d, %d alternating", &a, &b) == 2 && s.find("alternating") != std::string::npos) {
        for (int i = 0; i < count; ++i) out.push_back(i % 2 == 0 ? a : b);
        return out;
    }
    if (ParseRange(s, &out)) return out;
    for (const std::string& part : Split(s, ", ")) out.push_back(atoi(part.c_str()));
    if (out.size() == 1) out.assign(count, out[0]);
    return out;
}

// Rebuilds a stage's event list from its table, top to bottom and from left to right within a row,
// which is the order the script has to follow.
std::vector<TableEvent> ExpandTable(const char* text) {
    std::vector<TableEvent> events;
    for (const std::string& line : Split(text, "\n")) {
        if (line.empty()) continue;
        // Drops the outer bars, which would otherwise add an empty cell at each end. Split has
        // already trimmed the line, so its last character is the bar.
        std::vector<std::string> cells = Split(line.substr(1, line.size() - 2), "|");
        if (cells[0] == "test" || cells[0] == "phase") continue;
        // Tables without a phase column have six cells. Putting "any" in front brings them to
        // seven, so the indexes below hold for both layouts.
        if (cells.size() == 6) cells.insert(cells.begin(), "any");
        EXPECT_EQ(cells.size(), 7u) << line;
        int count = atoi(cells[6].c_str());
        std::vector<int> thresholds = Thresholds(cells[2]);
        std::vector<int> params = Params(cells[4], count);
        EXPECT_EQ((int)thresholds.size(), count) << line;
        EXPECT_EQ((int)params.size(), count) << line;
        // X_BELOW is what is left over: the tables' only other test is "x <".
        int32_t test = cells[1] == "y <" ? Y_BELOW : cells[1] == "x >" ? X_ABOVE : X_BELOW;
        // The count checks above report but do not stop the test, so the loop also ends with the
        // shorter vector rather than read past it.
        for (int i = 0; i < count && i < (int)thresholds.size() && i < (int)params.size(); ++i) {
            events.push_back({cells[0], test, thresholds[i], atoi(cells[3].c_str()), params[i],
                              atoi(cells[5].c_str())});
        }
    }
    return events;
}

// Writes a section's phases the way the tables do: a range open up to LAST_PHASE that starts at 10
// becomes "10 or more". Any other section must cover a single phase, as the tables have no
// spelling for a closed range such as 3 to 5.
std::string PhaseName(const SpawnSection& section) {
    if (section.phaseFrom == ANY_PHASE) return "any";
    if (section.phaseTo == LAST_PHASE) return std::to_string(section.phaseFrom) + " or more";
    EXPECT_EQ(section.phaseFrom, section.phaseTo);
    return std::to_string(section.phaseFrom);
}

// Walks script and expanded table side by side, with n running on across sections. Section
// boundaries need not line up with table rows, but the events must come in the same order.
TEST(SpawnScriptData, EveryStageMatchesItsTableRowForRow) {
    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
        std::vector<TableEvent> expected = ExpandTable(STAGE_TABLES[stage]);
        EXPECT_EQ((int)expected.size(), STAGE_EVENT_COUNTS[stage]);
        const StageScript* script = StageSpawnScript(stage);
        ASSERT_NE(script, nullptr);
        size_t n = 0;
        for (int s = 0; s < script->count; ++s) {
            const SpawnSection& section = script->sections[s];
            for (int i = 0; i < section.count; ++i, ++n) {
                // Stops the test before expected[n] is read when the script has more events than
                // the table; the check of n after the loops catches a script with fewer.
                ASSERT_LT(n, expected.size()) << "stage " << stage;
                const SpawnEvent& e = section.events[i];
                const TableEvent& t = expected[n];
                SCOPED_TRACE(testing::Message() << "stage " << stage << " event " << n);
                EXPECT_EQ(PhaseName(section), t.phase);
                EXPECT_EQ(e.test, t.test);
                EXPECT_EQ(e.threshold, t.threshold);
                EXPECT_EQ(e.kind, t.kind);
                EXPECT_EQ(e.param, t.param);
                EXPECT_EQ(e.dir, t.dir);
                // Table and script could agree on a wrong code, so the kind must also belong to a
                // family.
                EXPECT_NE(KindFamily(e.kind), FAMILY_NONE);
                EXPECT_GE(e.dir, 0);
                EXPECT_LE(e.dir, 3);
            }
        }
        EXPECT_EQ(n, expected.size()) << "stage " << stage;
    }
    EXPECT_EQ(StageSpawnScript(-1), nullptr);
    EXPECT_EQ(StageSpawnScript(STAGE_COUNT), nullptr);
}

// The sets of sections that can run in one attempt: every section, except
// that stage 2 takes one branch of its route (phases 1, 3, 5 or 2, 4, 6).
std::vector<std::vector<int>> AttemptPaths(int stage) {
    const StageScript* script = StageSpawnScript(stage);
    std::vector<std::vector<int>> paths;
    if (stage != 2) {
        std::vector<int> all;
        for (int s = 0; s < script->count; ++s) all.push_back(s);
        paths.push_back(all);
        return paths;
    }
    // Phases 0 and 7 are common to both branches. By the table the first branch has 120 events (29
    // + 23 + 34 + 23 + 11) and the second 157 (29 + 40 + 37 + 40 + 11).
    const int branches[2][5] = {{0, 1, 3, 5, 7}, {0, 2, 4, 6, 7}};
    for (const auto& phases : branches) {
        std::vector<int> path;
        for (int s = 0; s < script->count; ++s) {
            for (int p : phases) {
                // A section is listed once for each phase it matches, and a double entry would
                // look like a flag clash to the caller. In stage 2 each section has a single
                // phase, so it appears once per path.
                if (SectionMatchesPhase(&script->sections[s], p)) path.push_back(s);
            }
        }
        paths.push_back(path);
    }
    return paths;
}

// If two events of one attempt shared a flag, the first to fire would use up the other. Each
// section owns a run of flags from firstFlag on, so the test claims them one by one and fails on a
// flag already claimed.
TEST(SpawnScriptData, EveryEventHasAFlagOfItsOwnWithinAnAttempt) {
    EXPECT_LE(SCRIPT_FLAG_LIMIT, SPAWN_FLAG_COUNT);
    // This flag lies in the same array but at or above the script limit, so no script event can
    // spend it.
    EXPECT_GE(PENDING_SPAWNS_FLAG, SCRIPT_FLAG_LIMIT);
    EXPECT_LT(PENDING_SPAWNS_FLAG, SPAWN_FLAG_COUNT);
    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
        const StageScript* script = StageSpawnScript(stage);
        std::vector<bool> covered(script->count, false);
        for (const std::vector<int>& path : AttemptPaths(stage)) {
            // Made anew for each path, with -1 for an unclaimed flag: the two branches of stage 2
            // may use the same flags, as only one of them runs in an attempt.
            std::vector<int> owner(SPAWN_FLAG_COUNT, -1);
            int events = 0;
            for (int s : path) {
                covered[s] = true;
                const SpawnSection& section = script->sections[s];
                for (int i = 0; i < section.count; ++i, ++events) {
                    int flag = section.firstFlag + i;
                    ASSERT_GE(flag, 0);
                    ASSERT_LT(flag, SCRIPT_FLAG_LIMIT) << "stage " << stage;
                    EXPECT_EQ(owner[flag], -1) << "stage " << stage << " flag " << flag;
                    owner[flag] = s;
                }
            }
            // A path without events would pass the checks above without testing anything.
            EXPECT_GT(events, 0);
        }
        // A section on no path would have had none of its flags checked.
        for (int s = 0; s < script->count; ++s) EXPECT_TRUE(covered[s]) << stage << " " << s;
    }
}

// A view on an event's threshold, or `offset` past it.
void SetViewAt(const SpawnEvent& e, double offset) {
    // The axis the event does not test rests at 0. At y 0 a Y_BELOW event, such as stage 3's at
    // 1440, is already due, so the caller must leave only the flag under test set.
    g_scrollX = 0;
    g_scrollY = 0;
    // Past means above the threshold for X_ABOVE and below it for the other two, hence the signs.
    // An offset of 0.001 puts the view for a Y_BELOW event at 1840 on 1839.999.
    switch (e.test) {
    case X_ABOVE:
        g_scrollX = e.threshold + offset;
        break;
    case X_BELOW:
        g_scrollX = e.threshold - offset;
        break;
    case Y_BELOW:
        g_scrollY = e.threshold - offset;
        break;
    }
}

// Takes each event alone through three views: on its threshold, 0.001 past it and 50 past it. The
// stage is started again for each, so nothing left from the event before can answer for this one.
TEST(SpawnScriptRun, EachEventFiresOnceJustPastItsThreshold) {
    int checked = 0;
    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
        const StageScript* script = StageSpawnScript(stage);
        for (int s = 0; s < script->count; ++s) {
            const SpawnSection& section = script->sections[s];
            for (int i = 0; i < section.count; ++i) {
                const SpawnEvent& e = section.events[i];
                SCOPED_TRACE(testing::Message() << "stage " << stage << " section " << s << " event " << i);
                StartStageForTest(stage, 0);
                // Uses the first phase the section accepts, or 0 for a section that runs in any.
                g_stagePhase = section.phaseFrom == ANY_PHASE ? 0 : section.phaseFrom;
                // Only this event is still to come.
                for (int f = 0; f < SPAWN_FLAG_COUNT; ++f) g_spawnFlags[f] = 0;
                // 1 means still to come and 0 spent. An event's flag is the section's firstFlag
                // plus its place in the section.
                g_spawnFlags[section.firstFlag + i] = 1;

                SetViewAt(e, 0.0);
                RunStageSpawnScript();
                EXPECT_EQ(CountObjectsInUse(), 0) << "fired on its threshold";

                SetViewAt(e, 0.001);
                RunStageSpawnScript();
                ASSERT_EQ(CountObjectsInUse(), 1);
                EXPECT_EQ(g_objects[0].kind, e.kind);
                EXPECT_EQ(g_objects[0].dir, e.dir);
                EXPECT_EQ(g_spawnFlags[section.firstFlag + i], 0);

                // The pool is emptied but the flag left spent, so the count of 0 that follows
                // comes from the flag and not from a lack of room.
                memset(g_objects, 0, sizeof g_objects);
                SetViewAt(e, 50.0);
                RunStageSpawnScript();
                EXPECT_EQ(CountObjectsInUse(), 0) << "fired twice";
                ++checked;
            }
        }
    }
    // The sum of STAGE_EVENT_COUNTS, 92 + 119 + 237 + 148 + 132 + 62; a script that had lost
    // events would otherwise pass with fewer.
    EXPECT_EQ(checked, 790);
}

TEST(SpawnScriptRun, SpawnsInScriptOrderAndSpendsFlagsOnAFullPool) {
    // Stage 0 passed all at once: the first 64 events take records 0..63 in
    // script order; the rest find the pool full and are spent all the same.
    StartStageForTest(0, 0);
    // Stage 0 tests only for y below a threshold, the lowest being 200, so -1 makes all 92 events
    // due in one call. With 64 records, 28 of them are lost.
    g_scrollY = -1;
    RunStageSpawnScript();
    // The first section must hold at least 64 events and start at flag 0, since i serves below as
    // event, record and flag number alike.
    const SpawnSection& section = StageSpawnScript(0)->sections[0];
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        EXPECT_EQ(g_objects[i].kind, section.events[i].kind) << i;
        EXPECT_EQ(g_objects[i].dir, section.events[i].dir) << i;
    }
    for (int i = 0; i < section.count; ++i) EXPECT_EQ(g_spawnFlags[i], 0) << i;

    // Lost for this attempt: a free pool gets none of them.
    memset(g_objects, 0, sizeof g_objects);
    RunStageSpawnScript();
    EXPECT_EQ(CountObjectsInUse(), 0);

    // A restart sets every flag again, and the script is released anew.
    StartStageForTest(0, 0);
    // 1839 has passed only the first threshold, 1840. The later 1829 passes 1830 too and brings
    // the count to 2, the first event staying spent.
    g_scrollY = 1839;
    RunStageSpawnScript();
    ASSERT_EQ(CountObjectsInUse(), 1);
    EXPECT_EQ(g_objects[0].kind, KIND_TURNER);
    g_scrollY = 1829;
    RunStageSpawnScript();
    EXPECT_EQ(CountObjectsInUse(), 2);
}

TEST(SpawnScriptRun, OnlyTheSectionOfTheCurrentPhaseRuns) {
    // Stage 2 in phase 1 at x 899.5: two events of that branch; the first
    // climb's events, all of which the view's y 1088 would pass, stay put.
    StartStageForTest(2, 0);
    // At x 899.5 the phase 1 thresholds 900 (kind 14) and 920 (kind 10) are passed, and 880 is
    // still ahead. The 920 event comes later in the script, so it takes record 1 although a view
    // moving left reaches it first.
    g_stagePhase = STAGE2_LEFT_1;
    g_scrollX = 899.5;
    g_scrollY = 1088;
    RunStageSpawnScript();
    ASSERT_EQ(CountObjectsInUse(), 2);
    EXPECT_EQ(g_objects[0].kind, KIND_ACCELERATOR);
    EXPECT_EQ(g_objects[1].kind, KIND_RICOCHET);
    // Flag 0 belongs to the first climb. Still set, it shows that a section out of phase keeps its
    // flags as well as its spawns.
    EXPECT_EQ(g_spawnFlags[0], 1);

    // Stage 3 on entering phase 9 at x 1081: of the lap sections only that
    // phase's, whose events lie behind the lap jump, fire at once.
    StartStageForTest(3, 0);
    const StageScript* script = StageSpawnScript(3);
    // Spends the events that run in any phase, many of which x 1081 has passed, so that only lap
    // events can fill the pool.
    for (int s = 0; s < script->count; ++s) {
        const SpawnSection& section = script->sections[s];
        if (section.phaseFrom != ANY_PHASE) continue;
        for (int i = 0; i < section.count; ++i) g_spawnFlags[section.firstFlag + i] = 0;
    }
    g_stagePhase = 9;
    g_scrollX = 1081;
    RunStageSpawnScript();
    // Phase 9 has 580, 620 and 660 twice behind x 1081, with 1100 and 1140 still ahead, hence
    // four. Phase 4 would add its events at 1020 and 1040 if sections were not held to their
    // phase.
    ASSERT_EQ(CountObjectsInUse(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_objects[i].kind, KIND_WALL_BOUNCER);
}

// The waves wait for x above 0 and x above 90, both strict: 0 and 90 themselves add nothing, while
// 0.1 and 90.1 switch on ten each.
TEST(SpawnScriptRun, Stage3SwitchesOnTwentyParticlesInTwoWaves) {
    auto countOn = [] {
        int n = 0;
        for (const Actor& p : g_particles) n += p.state == 1;
        return n;
    };
    StartStageForTest(3, 0);
    g_scrollX = 0;
    RunStageSpawnScript();
    EXPECT_EQ(countOn(), 0);
    g_scrollX = 0.1;
    RunStageSpawnScript();
    EXPECT_EQ(countOn(), 10);
    EXPECT_EQ(g_particles[9].state, 1);
    g_scrollX = 90;
    RunStageSpawnScript();
    EXPECT_EQ(countOn(), 10);
    g_scrollX = 90.1;
    RunStageSpawnScript();
    EXPECT_EQ(countOn(), 20);
    EXPECT_EQ(g_particles[20].state, 0);

    // No other stage has them.
    StartStageForTest(1, 0);
    // x 500 is past both wave thresholds, so the count of 0 ties the waves to stage 3. Twenty
    // particles were on before, so it also shows that they do not carry over into a new stage.
    g_scrollX = 500;
    RunStageSpawnScript();
    EXPECT_EQ(countOn(), 0);
}

}  // namespace
