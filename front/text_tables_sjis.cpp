// The title scene's fixed texts, and the start-up fill of every text table.
#include "front/text_tables.h"

const char* g_versionText = nullptr;
const char* g_disclaimerText = nullptr;
const char* g_menuHelpText[MENU_HELP_COUNT] = {};
const char* g_modeMessageText[MODE_MESSAGE_COUNT] = {};
const char* g_nextStartText = nullptr;
const char* g_charPromptText = nullptr;
const char* g_stagePromptText = nullptr;
const char* g_traitText[CHARACTER_COUNT] = {};

void InitTextTables() {
    // The three leading blanks are ideographic spaces; the blank before the
    // closing parenthesis is an ordinary one.
    g_versionText = "　　　Ver 1.01 (2011/04/20 )";
    g_disclaimerText = "（注）このゲームは霞橋座の作品を元とした二次同人ゲームです。";

    g_menuHelpText[0] = "ゲームを開始します。";
    g_menuHelpText[1] = "ステージを選択してプレイします。";
    g_menuHelpText[2] = "キーのコンフィグを行います。";
    g_menuHelpText[3] = "パッドのコンフィグを行います。";
    g_menuHelpText[4] = "表示形式を切り替えます。";

    g_modeMessageText[0] = "ウィンドウモードに切り替えました。";
    g_modeMessageText[1] = "フルスクリーンに切り替えました。";
    g_nextStartText = "（次回起動時から有効です）";

    g_charPromptText = "キャラクターを選択してください。";
    g_stagePromptText = "ステージを選択してください。";

    g_traitText[0] = "特徴：攻撃力が少し高い";
    g_traitText[1] = "特徴：移動速度が少し大きい";
    g_traitText[2] = "特徴：ピンチに姉が助けにくる";
    g_traitText[3] = "特徴：ちょっとだけ難しい";

    FillTalkTable();
}
