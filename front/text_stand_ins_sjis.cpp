// TEMPORARY stand-ins so the title builds and runs before the text tables are
// merged in. Delete this whole file at that merge.
#include <stdint.h>

#include "front/text_tables.h"

const char* g_versionText = "　　　Ver 1.01 (2011/04/20 )";
const char* g_disclaimerText = "（注）このゲームは霞橋座の作品を元とした二次同人ゲームです。";
const char* g_menuHelpText[5] = {
    "ゲームを開始します。",
    "ステージを選択してプレイします。",
    "キーのコンフィグを行います。",
    "パッドのコンフィグを行います。",
    "表示形式を切り替えます。",
};
const char* g_modeMessageText[2] = {
    "ウィンドウモードに切り替えました。",
    "フルスクリーンに切り替えました。",
};
const char* g_nextStartText = "（次回起動時から有効です）";
const char* g_charPromptText = "キャラクターを選択してください。";
const char* g_stagePromptText = "ステージを選択してください。";
const char* g_traitText[4] = {
    "特徴：攻撃力が少し高い",
    "特徴：移動速度が少し大きい",
    "特徴：ピンチに姉が助けにくる",
    "特徴：ちょっとだけ難しい",
};

