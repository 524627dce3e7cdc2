// The fixed texts and the dialogue table after start-up: the menu texts byte
// for byte in Shift-JIS, and the dialogue table's shape (which entries hold
// lines, which lines are empty, who speaks each entry, how long a line is).
#include <gtest/gtest.h>
#include <string.h>

#include <set>
#include <sstream>

#include "common/game_state.h"
#include "front/text_tables.h"
#include "platform/text_convert.h"
#include "stage/stage.h"
#include "tools/assets/sheet_painters.h"

namespace {

class TextTables : public ::testing::Test {
protected:
    void SetUp() override { InitTextTables(); }
};

// The expected bytes were produced from the texts with iconv -t CP932.
struct QuotedText {
    const char* const* slot;
    const char* expected;
};

const QuotedText QUOTED_TEXTS[] = {
    // "　　　Ver 1.01 (2011/04/20 )", three ideographic spaces first.
    {&g_versionText,
     "\x81\x40\x81\x40\x81\x40"
     "Ver 1.01 (2011/04/20 )"},
    // The disclaimer.
    {&g_disclaimerText,
     "\x81\x69\x92\x8d\x81\x6a\x82\xb1\x82\xcc\x83\x51\x81\x5b\x83\x80\x82\xcd\x89\xe0\x8b\xb4"
     "\x8d\xc0\x82\xcc\x8d\xec\x95\x69\x82\xf0\x8c\xb3\x82\xc6\x82\xb5\x82\xbd\x93\xf1\x8e\x9f"
     "\x93\xaf\x90\x6c\x83\x51\x81\x5b\x83\x80\x82\xc5\x82\xb7\x81\x42"},
    // Main-menu help: story, practice, keys, pad, display mode.
    {&g_menuHelpText[0],
     "\x83\x51\x81\x5b\x83\x80\x82\xf0\x8a\x4a\x8e\x6e\x82\xb5\x82\xdc\x82\xb7\x81\x42"},
    {&g_menuHelpText[1],
     "\x83\x58\x83\x65\x81\x5b\x83\x57\x82\xf0\x91\x49\x91\xf0\x82\xb5\x82\xc4\x83\x76\x83\x8c"
     "\x83\x43\x82\xb5\x82\xdc\x82\xb7\x81\x42"},
    {&g_menuHelpText[2],
     "\x83\x4c\x81\x5b\x82\xcc\x83\x52\x83\x93\x83\x74\x83\x42\x83\x4f\x82\xf0\x8d\x73\x82\xa2"
     "\x82\xdc\x82\xb7\x81\x42"},
    {&g_menuHelpText[3],
     "\x83\x70\x83\x62\x83\x68\x82\xcc\x83\x52\x83\x93\x83\x74\x83\x42\x83\x4f\x82\xf0\x8d\x73"
     "\x82\xa2\x82\xdc\x82\xb7\x81\x42"},
    // Its 0x5C trail byte (the second byte of the first character) must survive.
    {&g_menuHelpText[4],
     "\x95\x5c\x8e\xa6\x8c\x60\x8e\xae\x82\xf0\x90\xd8\x82\xe8\x91\xd6\x82\xa6\x82\xdc\x82\xb7\x81"
     "\x42"},
    // Display mode switched: window, full screen; then the restart note.
    {&g_modeMessageText[0],
     "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x83\x82\x81\x5b\x83\x68\x82\xc9\x90\xd8\x82\xe8"
     "\x91\xd6\x82\xa6\x82\xdc\x82\xb5\x82\xbd\x81\x42"},
    {&g_modeMessageText[1],
     "\x83\x74\x83\x8b\x83\x58\x83\x4e\x83\x8a\x81\x5b\x83\x93\x82\xc9\x90\xd8\x82\xe8\x91\xd6"
     "\x82\xa6\x82\xdc\x82\xb5\x82\xbd\x81\x42"},
    {&g_nextStartText,
     "\x81\x69\x8e\x9f\x89\xf1\x8b\x4e\x93\xae\x8e\x9e\x82\xa9\x82\xe7\x97\x4c\x8c\xf8\x82\xc5"
     "\x82\xb7\x81\x6a"},
    // Prompts: character, stage.
    {&g_charPromptText,
     "\x83\x4c\x83\x83\x83\x89\x83\x4e\x83\x5e\x81\x5b\x82\xf0\x91\x49\x91\xf0\x82\xb5\x82\xc4"
     "\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42"},
    {&g_stagePromptText,
     "\x83\x58\x83\x65\x81\x5b\x83\x57\x82\xf0\x91\x49\x91\xf0\x82\xb5\x82\xc4\x82\xad\x82\xbe"
     "\x82\xb3\x82\xa2\x81\x42"},
    // Traits of characters 0 to 3.
    {&g_traitText[0],
     "\x93\xc1\x92\xa5\x81\x46\x8d\x55\x8c\x82\x97\xcd\x82\xaa\x8f\xad\x82\xb5\x8d\x82\x82\xa2"},
    {&g_traitText[1],
     "\x93\xc1\x92\xa5\x81\x46\x88\xda\x93\xae\x91\xac\x93\x78\x82\xaa\x8f\xad\x82\xb5\x91\xe5"
     "\x82\xab\x82\xa2"},
    {&g_traitText[2],
     "\x93\xc1\x92\xa5\x81\x46\x83\x73\x83\x93\x83\x60\x82\xc9\x8e\x6f\x82\xaa\x8f\x95\x82\xaf"
     "\x82\xc9\x82\xad\x82\xe9"},
    {&g_traitText[3],
     "\x93\xc1\x92\xa5\x81\x46\x82\xbf\x82\xe5\x82\xc1\x82\xc6\x82\xbe\x82\xaf\x93\xef\x82\xb5\x82"
     "\xa2"},
};

TEST_F(TextTables, MenuTextsAreTheQuotedShiftJisBytes) {
    for (size_t i = 0; i < sizeof QUOTED_TEXTS / sizeof QUOTED_TEXTS[0]; ++i) {
        const char* text = *QUOTED_TEXTS[i].slot;
        ASSERT_NE(text, nullptr) << "text " << i;
        EXPECT_STREQ(text, QUOTED_TEXTS[i].expected) << "text " << i;
    }
}

// Every conversation with the portraits of its entries in order.
struct Conversation {
    int32_t first;
    const char* faces;
};

const Conversation CONVERSATIONS[] = {
    // Character 0.
    {1, "0 1 0 1 0 1 0 8 1 0 1 8"},
    {13, "8"},
    {14, "0 1 0"},
    {19, "0 1 9 1 9 0"},
    {25, "9"},
    {26, "0 1 0"},
    {29, "0 0 1"},
    {32, "10 0 10 1"},
    {36, "10 10"},
    {38, "0 1"},
    {42, "0 1"},
    {44, "11 0 1 11 1 0 11"},
    {52, "11 0 1 11"},
    {56, "11 1 11"},
    {59, "10 10 0 1"},
    {63, "0 0 1"},
    {67, "0 12"},
    {69, "13 0 1 13"},
    {73, "13"},
    {74, "13 1"},
    {79, "0 0 1 0"},
    {83, "0 1 14 14 0 14 0 14 0 1 14"},
    {94, "14"},
    {95, "0 1 0 1 0"},
    {100, "7"},
    // Character 1.
    {101, "2 8 2 8"},
    {105, "8"},
    {106, "2"},
    {107, "2 9 2 9"},
    {111, "9"},
    {112, "2 2"},
    {114, "2"},
    {115, "2 12"},
    {117, "10 2 10 2 10 2"},
    {123, "10 2 10"},
    {126, "2"},
    {129, "2"},
    {130, "3 2 3 2 3 3 2 2 3 11 2 11 3 2 3 2 11"},
    {147, "11 2 11 2 11"},
    {152, "3 2 11"},
    {155, "10 2 10 10 2 3 2"},
    {162, "2"},
    {163, "2 12 2 12"},
    {167, "13 2 13 2"},
    {171, "13 2"},
    {173, "2 3 2 2 2"},
    {178, "2 14 2 14 14 2"},
    {184, "14"},
    {185, "2 3 2 3 2 3 2"},
    // Character 2.
    {201, "4 4 8 4 8"},
    {206, "8"},
    {207, "4"},
    {208, "4 9 4 9 4"},
    {213, "9"},
    {214, "4 4"},
    {216, "4 4"},
    {218, "4 10 4 10 4 10 4 10"},
    {226, "10 4 10"},
    {229, "4"},
    {232, "4"},
    {233, "11 4 11"},
    {236, "11 4 4"},
    {239, "11 4 11"},
    {242, "4 10 10 4"},
    {246, "4"},
    {247, "4 12"},
    {249, "13 4 13"},
    {252, "13 4"},
    {254, "4 4"},
    {256, "4 14 4 14 14 14 4 4 14"},
    {265, "14"},
    {266, "4 5 6 4 5 6 4"},
    // The partners' arrivals, each on its own.
    {301, "5"},
    {302, "5"},
    {303, "5"},
    {304, "6"},
    {305, "6"},
    {306, "6"},
};

// Entries that hold lines but belong to no conversation, with their portraits.
const int32_t UNSHOWN_ENTRIES[][2] = {
    {0, FACE_NONE}, {51, FACE_STAGE3_BOSS}, {66, FACE_CHARACTER0_MISTRESS}};

const int32_t EMPTY_SECOND_LINE_ENTRIES[] = {2,   85,  98,  113, 115, 116, 139, 148,
                                             153, 156, 166, 191, 236, 241, 258, 268};

const int32_t FILLED_RUNS[][2] = {{0, 16},    {19, 39},   {42, 75},   {79, 126},
                                  {129, 191}, {201, 229}, {232, 272}, {301, 306}};

bool InFilledRun(int32_t entry) {
    for (const auto& run : FILLED_RUNS) {
        if (entry >= run[0] && entry <= run[1]) return true;
    }
    return false;
}

// The width of a Shift-JIS line in the 20-pixel dialogue font: a two-byte
// character is 20 pixels, a one-byte one 10. -1 when a lead byte has no
// trail byte (a broken conversion).
int32_t LineWidth(const char* text) {
    int32_t width = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        bool lead = (*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC);
        if (lead) {
            if (p[1] < 0x40) return -1;
            ++p;
            width += 20;
        } else {
            width += 10;
        }
    }
    return width;
}

TEST_F(TextTables, DialogueEntriesAreFilledExactlyInTheirRuns) {
    int32_t filled = 0;
    for (int32_t entry = 0; entry < TALK_TABLE_CAPACITY; ++entry) {
        const TalkEntry& talk = g_talkTable[entry];
        bool expected = InFilledRun(entry);
        EXPECT_EQ(talk.line1 != nullptr, expected) << "entry " << entry;
        EXPECT_EQ(talk.line2 != nullptr, expected) << "entry " << entry;
        if (!expected) {
            EXPECT_EQ(g_talkFace[entry], 0) << "entry " << entry;
        }
        if (talk.line1) ++filled;
    }
    EXPECT_EQ(filled, 259);
}

TEST_F(TextTables, EveryShownEntryHasItsSpeakersPortrait) {
    std::set<int32_t> covered;
    for (const Conversation& talk : CONVERSATIONS) {
        std::istringstream faces(talk.faces);
        int32_t entry = talk.first;
        for (int32_t face; faces >> face; ++entry) {
            EXPECT_EQ(g_talkFace[entry], face) << "entry " << entry;
            // A conversation steps through consecutive entries: none may be
            // missing, or the window would show a null line.
            EXPECT_NE(g_talkTable[entry].line1, nullptr) << "entry " << entry;
            EXPECT_TRUE(covered.insert(entry).second) << "entry " << entry << " listed twice";
        }
    }
    for (const auto& unshown : UNSHOWN_ENTRIES) {
        EXPECT_EQ(g_talkFace[unshown[0]], unshown[1]) << "entry " << unshown[0];
        covered.insert(unshown[0]);
    }
    // Together they are exactly the filled entries.
    EXPECT_EQ(covered.size(), 259u);
    // The entries other code opens by name.
    EXPECT_EQ(g_talkFace[SHARED_BOSS_TALK_ENTRY], FACE_STAGE4_BOSS);
    EXPECT_EQ(g_talkFace[PARTNER1_TALK_ENTRY], FACE_PARTNER1);
    EXPECT_EQ(g_talkFace[PARTNER2_TALK_ENTRY], FACE_PARTNER2);
    EXPECT_EQ(g_talkFace[TALK_CLOSING_ENTRY], FACE_NONE);
}

TEST_F(TextTables, EmptyLinesAreExactlyTheNamedOnes) {
    std::set<int32_t> emptySecond(std::begin(EMPTY_SECOND_LINE_ENTRIES),
                                  std::end(EMPTY_SECOND_LINE_ENTRIES));
    std::set<int32_t> bothEmpty;
    for (const auto& unshown : UNSHOWN_ENTRIES) bothEmpty.insert(unshown[0]);
    for (int32_t entry = 0; entry < TALK_ENTRY_COUNT; ++entry) {
        const TalkEntry& talk = g_talkTable[entry];
        if (!talk.line1) continue;
        bool blank = bothEmpty.count(entry) > 0;
        EXPECT_EQ(talk.line1[0] == '\0', blank) << "entry " << entry;
        EXPECT_EQ(talk.line2[0] == '\0', blank || emptySecond.count(entry) > 0)
            << "entry " << entry;
    }
}

TEST_F(TextTables, EveryLineFitsTheWindow) {
    for (int32_t entry = 0; entry < TALK_TABLE_CAPACITY; ++entry) {
        const TalkEntry& talk = g_talkTable[entry];
        if (!talk.line1) continue;
        for (const char* line : {talk.line1, talk.line2}) {
            // The program holds Shift-JIS, so the length is the byte count.
            EXPECT_LE(strlen(line), (size_t)TALK_LINE_MAX_BYTES) << "entry " << entry;
            int32_t width = LineWidth(line);
            EXPECT_GE(width, 0) << "entry " << entry << ": broken Shift-JIS";
            // The line's rectangle is 348 pixels wide.
            EXPECT_LE(width, 348) << "entry " << entry;
        }
    }
}

// The character list is a picture on the sheet, the story a table of the
// program: both must call each heroine by one name. Characters 0 to 2 own the
// entries of their hundred (character 3 never speaks).
TEST_F(TextTables, TheCharacterListNamesEachHeroineAsHerStoryDoes) {
    for (int32_t character = 0; character < 3; ++character) {
        const char* name = CHARACTER_NAME_TEXT[character];
        int found = 0;
        for (int32_t entry = 100 * character + 1; entry < 100 * character + 100; ++entry) {
            const TalkEntry& talk = g_talkTable[entry];
            if (!talk.line1) continue;
            for (const char* line : {talk.line1, talk.line2}) {
                char utf8[256];
                ASSERT_TRUE(ShiftJisToUtf8(line, -1, utf8, sizeof utf8)) << "entry " << entry;
                if (strstr(utf8, name)) ++found;
            }
        }
        EXPECT_GT(found, 0) << "character " << character << ": her story never says " << name;
    }
}

}  // namespace
