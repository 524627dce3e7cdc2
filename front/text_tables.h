// The fixed texts of the menus and the dialogue table.
#pragma once

void InitTextTables();

// Title texts, Shift-JIS.
extern const char* g_versionText;
extern const char* g_disclaimerText;
extern const char* g_menuHelpText[5];
extern const char* g_modeMessageText[2];
extern const char* g_nextStartText;
extern const char* g_charPromptText;
extern const char* g_stagePromptText;
extern const char* g_traitText[4];
