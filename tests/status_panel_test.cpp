// The status panel on the draw log: the eight-digit scores, the lives row,
// the energy gauge with its loss trail and the boss bar with its alpha.
#include "tests/front_test_support.h"

namespace {

// Draws the panel into the headless draw log and reads the result back from the sprites' source
// rectangles. DigitsAt turns a row of sprites into digits and StripPieces collects the parts of a
// gauge, so the tests can compare plain vectors. Table tests call ResetFrontState before each
// case, because the panel reads globals that the case before has set. The boss bar fade test draws
// repeatedly without a reset, since its alpha builds up from draw to draw.
class StatusPanel : public FrontTest {
protected:
    // The digits of a row of eight cells, left to right, as the sheet cells
    // 0..9 (and beyond, for the unreduced millions cell).
    static std::vector<int32_t> DigitsAt(float y, int32_t sheetY) {
        std::vector<int32_t> digits;
        for (const HeadlessDraw& d : SpritesAtRow(y)) {
            // Other sprites may share the screen row, so the sheet row picks out the digits.
            if (d.source.top != sheetY) continue;
            // Cells are 16 wide from x 656: left 800 is digit 9, and 848 reads as 12, which is how
            // an unreduced millions cell shows up.
            digits.push_back((d.source.left - 656) / 16);
        }
        return digits;
    }

    // The pieces of the energy strip drawn, in drawing order.
    struct Piece {
        int32_t srcLeft, srcRight;
        float x, y;
        uint32_t alpha;
        // Lets EXPECT_EQ compare whole vectors, which also fixes the number of pieces and their
        // drawing order.
        bool operator==(const Piece& o) const {
            return srcLeft == o.srcLeft && srcRight == o.srcRight && x == o.x && y == o.y &&
                   alpha == o.alpha;
        }
    };
    static std::vector<Piece> StripPieces(int32_t sheetY) {
        std::vector<Piece> pieces;
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.draws[i];
            if (d.type != HEADLESS_DRAW_SPRITE || d.source.top != sheetY) continue;
            // Keeps only the strip itself: the boss label, for one, shares sheet row 184 but
            // starts at x 528.
            if (d.source.left < 656 || d.source.bottom - d.source.top != 16) continue;
            pieces.push_back({d.source.left, d.source.right, d.x, d.y, Alpha(d)});
        }
        return pieces;
    }
};

// The value fills seven cells after truncation and the eighth is a constant 0: 1234.6 becomes
// 0001234 followed by 0.
TEST_F(StatusPanel, ScoresShowTenTimesTheValueInEightCells) {
    struct Case {
        int32_t hiScore;
        double scoreShown;
        std::vector<int32_t> hiDigits, scoreDigits;
    } cases[] = {
        {9999999, 12345.0, {9, 9, 9, 9, 9, 9, 9, 0}, {0, 0, 1, 2, 3, 4, 5, 0}},
        {0, 1234.6, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 2, 3, 4, 0}},
        // The millions cell is not reduced: 12 selects the cell 12 places on.
        {12000000, 10000000.0, {12, 0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        g_charId = 1;
        g_hiScores[1][HISCORE_STORY] = c.hiScore;
        g_scoreShown = c.scoreShown;
        DrawLayer(DrawStatusPanel);
        EXPECT_EQ(DigitsAt(72, 120), c.hiDigits) << c.hiScore;
        EXPECT_EQ(DigitsAt(120, 136), c.scoreDigits) << c.scoreShown;
        std::vector<HeadlessDraw> row = SpritesAtRow(120);
        // Exactly eight sprites on this row, 16 apart, run from x 496 to 608.
        ASSERT_EQ(row.size(), 8u);
        EXPECT_EQ(row.front().x, 496);
        EXPECT_EQ(row.back().x, 608);
        EXPECT_EQ(row.front().color, 0xFFFFFFFFu);
    }
}

// Practice reads column 1 + stage, so stage 3 uses column 4 and stage 0 column 1. The three
// columns hold different values, so a wrong pick shows at once.
TEST_F(StatusPanel, HighScoreColumnFollowsTheMode) {
    struct Case {
        int32_t storyMode;
        int32_t stage;
        int32_t shownValue;
    } cases[] = {
        {1, 3, 111},  // story: column 0 whatever the stage
        {0, 3, 444},  // practice: the stage's own column
        {0, 0, 555},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        g_charId = 2;
        g_hiScores[2][0] = 111;
        g_hiScores[2][1] = 555;
        g_hiScores[2][4] = 444;
        g_storyMode = c.storyMode;
        g_stage = c.stage;
        DrawLayer(DrawStatusPanel);
        std::vector<int32_t> digits = DigitsAt(72, 120);
        ASSERT_EQ(digits.size(), 8u);
        int32_t value = 0;
        // The eighth digit is left out because it is the fixed trailing zero; 0000444 gives 444.
        for (int i = 0; i < 7; ++i) value = value * 10 + digits[i];
        EXPECT_EQ(value, c.shownValue);
        // The stage number is drawn in both modes; stage 3 takes its cell from 632 + 72 = 704.
        std::vector<HeadlessDraw> number = SpritesFrom(632 + 24 * c.stage, 96);
        ASSERT_EQ(number.size(), 1u);
        EXPECT_EQ(number[0].x, 600);
    }
}

// The row is centred on x 560, so n icons start at 560 - 8n: three lives start at 536 and four at
// 528.
TEST_F(StatusPanel, LivesAreCentredAndCharacterThreeBorrowsTheArt) {
    struct Case {
        int32_t charId;
        double lives;
        std::vector<float> iconX;
    } cases[] = {
        {0, 3.0, {536, 552, 568}},
        {1, 0.0, {}},
        {2, 1.0, {552}},
        {3, 4.0, {528, 544, 560, 576}},
        {0, 0.5, {}},  // below one life nothing shows
    };
    for (const Case& c : cases) {
        ResetFrontState();
        g_charId = c.charId;
        g_lives = c.lives;
        DrawLayer(DrawStatusPanel);
        SCOPED_TRACE(c.lives);
        // The icon keeps the character's own cell even for character 3; only the larger art below
        // is borrowed from character 0.
        std::vector<HeadlessDraw> icons = SpritesFrom(656 + 16 * c.charId, 152);
        ASSERT_EQ(icons.size(), c.iconX.size());
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i].x, c.iconX[i]);
            EXPECT_EQ(icons[i].y, 168);
        }
        size_t emptyLifeSlots = 0;
        // The energy gauge uses the same empty-slot sprite, so the slots of the lives row are told
        // apart by y. All eight are drawn however many lives there are.
        for (const HeadlessDraw& d : SpritesFrom(784, 152)) emptyLifeSlots += d.y == 168;
        EXPECT_EQ(emptyLifeSlots, 8u);
        int32_t art = c.charId == 3 ? 0 : c.charId;
        EXPECT_EQ(SpritesFrom(864 + 160 * art, 0).size(), 1u);
        std::vector<HeadlessDraw> portrait = SpritesFrom(1024 + 104 * art, 480);
        ASSERT_EQ(portrait.size(), 1u);
        EXPECT_EQ(portrait[0].x, 496);
        EXPECT_EQ(portrait[0].y, 256);
    }
}

// One energy point is 16 pixels and a row holds 8 points. With 5 energy and 7 shown, the fill is
// 80 pixels and the trail 32, starting at 496 + 80 = 576. With 7 and 10, the trail splits into 16
// pixels at the end of the first row and 32 in the second. A shown value below the real one, as in
// 0.5 against 0, leaves no trail.
TEST_F(StatusPanel, EnergyGaugeAndItsLossTrail) {
    const uint32_t FULL = 255, TRAIL = 128;
    struct Case {
        double hp, shown;
        int32_t retries;
        std::vector<Piece> pieces;
        // Eight slots for lives plus eight per energy row: 16 without retries, 24 once a retry
        // adds the second row. The 8.5 case shows that the fill can reach a second row that has no
        // slots.
        size_t emptySlots;  // lives row included
    } cases[] = {
        {8.0, 8.0, 0, {{656, 784, 496, 216, FULL}}, 16},
        {8.5, 8.5, 0, {{656, 784, 496, 216, FULL}, {656, 664, 496, 232, FULL}}, 16},
        {0.5, 0.0, 0, {{656, 664, 496, 216, FULL}}, 16},
        {12.0, 12.0, 1, {{656, 784, 496, 216, FULL}, {656, 720, 496, 232, FULL}}, 24},
        {5.0, 7.0, 0, {{656, 736, 496, 216, FULL}, {736, 768, 576, 216, TRAIL}}, 16},
        {7.0, 10.0, 0,
         {{656, 768, 496, 216, FULL}, {656, 672, 608, 216, TRAIL}, {656, 688, 496, 232, TRAIL}},
         16},
        {10.0, 11.5, 2,
         {{656, 784, 496, 216, FULL}, {656, 688, 496, 232, FULL}, {656, 680, 528, 232, TRAIL}},
         24},
        // Nothing left: no empty piece is drawn.
        {0.0, 0.0, 0, {}, 16},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        SCOPED_TRACE(c.hp);
        g_player.hp = c.hp;
        g_energyShown = c.shown;
        g_retryCount = c.retries;
        DrawLayer(DrawStatusPanel);
        EXPECT_EQ(StripPieces(168), c.pieces);
        EXPECT_EQ(SpritesFrom(784, 152).size(), c.emptySlots);
    }
}

TEST_F(StatusPanel, BossBarFadesWithTheRegistration) {
    g_dt = 0.1;
    g_bossIndex = 5;
    g_objects[5].hp = 35.0;
    g_bossMaxHp = 70;
    // Alpha moves by 500 per second, thus 50 per draw at this g_dt, and the sixth step stops at
    // 255 instead of 300.
    double expected[] = {50, 100, 150, 200, 250, 255, 255};
    for (double alpha : expected) {
        DrawLayer(DrawStatusPanel);
        EXPECT_NEAR(g_bossBarAlpha, alpha, 1e-9);
        std::vector<HeadlessDraw> label = SpritesFrom(528, 184);
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(Alpha(label[0]), (uint32_t)alpha);
        EXPECT_EQ(SpritesFrom(824, 152).size(), 8u);
        std::vector<Piece> fill = StripPieces(184);
        ASSERT_EQ(fill.size(), 1u);
        // 35 of 70 is half, so 64 of the 128 pixels.
        EXPECT_EQ(fill[0].srcRight - fill[0].srcLeft, 64);  // half of 128
        EXPECT_EQ(fill[0].y, 280);
    }
    // Registration over: it fades out with no fill, and snaps to 0 below 5.
    g_bossIndex = BOSS_NONE;
    // 5 itself is still shown; the next step would pass below zero and ends at 0.
    double falling[] = {205, 155, 105, 55, 5, 0, 0};
    for (double alpha : falling) {
        DrawLayer(DrawStatusPanel);
        EXPECT_NEAR(g_bossBarAlpha, alpha, 1e-9);
        EXPECT_TRUE(StripPieces(184).empty());
        // At alpha 0 the label is not drawn at all, rather than drawn invisible.
        EXPECT_EQ(SpritesFrom(528, 184).size(), alpha > 0 ? 1u : 0u);
    }
}

// The width is hp / maxHp x 128, truncated: 100 of 70 gives 182. A spawn value of 0 must give no
// fill, as there is nothing to divide by.
TEST_F(StatusPanel, BossFillIsNotClampedButNeedsASpawnValue) {
    struct Case {
        double hp;
        int32_t maxHp;
        int32_t width;  // 0 or less: no fill
    } cases[] = {
        {100.0, 70, 182},  // raised above its spawn value: wider than the bar
        {70.0, 70, 128},
        {0.5, 70, 0},  // a fill of trunc(0.91) pixels: nothing to draw
        {0.0, 70, -1},
        {10.0, 0, -1},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        g_bossIndex = 0;
        // Starts the bar at full alpha, so the single draw per case does not depend on the fade.
        g_bossBarAlpha = 255.0;
        g_objects[0].hp = c.hp;
        g_bossMaxHp = c.maxHp;
        DrawLayer(DrawStatusPanel);
        std::vector<Piece> fill = StripPieces(184);
        if (c.width <= 0) {
            EXPECT_TRUE(fill.empty()) << c.hp;
        } else {
            ASSERT_EQ(fill.size(), 1u);
            EXPECT_EQ(fill[0].srcRight - fill[0].srcLeft, c.width) << c.hp;
            // The fill keeps its left edge at 496, so one wider than the bar runs out to the
            // right.
            EXPECT_EQ(fill[0].x, 496);
        }
    }
}

}  // namespace
