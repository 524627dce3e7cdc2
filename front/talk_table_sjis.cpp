// The dialogue table: every line of every story conversation with the
// portrait of the one who speaks it, one row per entry.
//
// The story: one night every star vanishes from the sky. Three girls set out
// to bring them back, each for her own reason, and find the trail leading
// from the forest, over the lake and the canyon, through a clockwork
// corridor and above the clouds to a castle where a lonely princess has
// gathered the stars for a festival she meant to hold alone.
//
//   Character 0, Mirute: a witch's apprentice, loud and forthright ("あたし").
//     Her mistress, Lady Beruna, drowsy and teasing, talks through the orb.
//   Character 1, Soyogi: a courier in training, polite and always in a hurry.
//     Her master, an old hermit ("わし", "～じゃ"), sent her with a letter.
//   Character 2, Koharu: youngest of three sisters who keep a starlight
//     lantern shop; she wants to prove she can manage alone. Her sisters
//     Natsume (first partner, Kansai speech) and Fuyuka (second partner,
//     the gentle eldest) follow her in secret and step in when she is hurt.
//   Character 3, Shion: a quiet wanderer; she speaks once, in Mirute's ending.
//
//   Stage 0: Polka, a sleepy mushroom keeper ("～のー").
//   Stage 1: Minamo, a lake dancer who loves ball games ("～っす").
//   Stage 2: Tsumuji, a haughty young lady of the wind ("～ですわ"); she
//     drops in again at the end of stage 3.
//   Stage 3: Kururi, a wind-up samurai doll ("拙者", "～でござる") whose
//     corridor runs in circles until her spring runs down.
//   Mid-boss: Chiko, an imp with a gang of little helpers ("～だよーん").
//   Stage 4: Yoimachi, the princess's lady-in-waiting, made of moonlight.
//   Stage 5: Princess Kira ("余", "～であるぞ"), who took the stars.
//
// A line holds at most 46 bytes; the lines keep to 17 full-width characters
// so that they fit the window's 348-pixel line in the 20-pixel font.
#include "common/game_state.h"
#include "front/text_tables.h"

namespace {

struct TalkRow {
    int32_t entry;
    int32_t face;
    const char* line1;
    const char* line2;
};

const int32_t F_MIRUTE = FACE_CHARACTER0;
const int32_t F_BERUNA = FACE_CHARACTER0_MISTRESS;
const int32_t F_SOYOGI = FACE_CHARACTER1;
const int32_t F_MASTER = FACE_CHARACTER1_MASTER;
const int32_t F_KOHARU = FACE_CHARACTER2;
const int32_t F_NATSUME = FACE_PARTNER1;
const int32_t F_FUYUKA = FACE_PARTNER2;
const int32_t F_SHION = FACE_CHARACTER3;
const int32_t F_POLKA = FACE_STAGE0_BOSS;
const int32_t F_MINAMO = FACE_STAGE1_BOSS;
const int32_t F_TSUMUJI = FACE_STAGE2_BOSS;
const int32_t F_KURURI = FACE_STAGE3_BOSS;
const int32_t F_CHIKO = FACE_MIDBOSS;
const int32_t F_YOIMACHI = FACE_STAGE4_BOSS;
const int32_t F_KIRA = FACE_STAGE5_BOSS;

const TalkRow TALK_ROWS[] = {
    // The closing entry, shown while any conversation closes.
    {0, FACE_NONE, "", ""},

    // ---- Character 0: Mirute and Lady Beruna ----------------------------
    // Stage 0, the top of the forest: the keeper rises out of the ground.
    {1, F_MIRUTE, "よーし、森の奥まで来たよ！", "ベルナ様、聞こえてるー？"},
    {2, F_BERUNA, "……ふぁ。聞こえてるわよ。", ""},
    {3, F_MIRUTE, "今寝てたでしょ！　夜空の星が", "ぜんぶ消えた大事件なのに！"},
    {4, F_BERUNA, "星がないと占いができないのよ。", "だからあなたを行かせたの。"},
    {5, F_MIRUTE, "自分で来ればいいのにー。", "……で、この先に何かある？"},
    {6, F_BERUNA, "宝珠が妙な気配を感じてるわ。", "足元に気をつけなさい。"},
    {7, F_MIRUTE, "足元？　なんにも……わわっ、", "地面が盛り上がってきた！"},
    {8, F_POLKA, "むにゃ……だれだのー、", "ポルカのお昼寝じゃまするのはー"},
    {9, F_BERUNA, "キノコの番人ね。寝起きの", "キノコは機嫌が悪いわよ。"},
    {10, F_MIRUTE, "ねえ、消えた星のこと知らない？", "知ってたら教えて！"},
    {11, F_BERUNA, "ミルテ、言ってもきかない子は", "どうするんだったかしら。"},
    {12, F_POLKA, "星ぃ？　知らないのー。", "うるさい子はおしおきだのー！"},
    // The keeper defeated.
    {13, F_POLKA, "きゅう……まいったのー。", "星なら、湖へ飛んでったのー。"},
    // Her great cap has floated away.
    {14, F_MIRUTE, "キノコの傘、飛んでっちゃった。", "星は湖のほうだって！"},
    {15, F_BERUNA, "ふぁ……湖ね。お土産は", "お魚でいいわよ。"},
    {16, F_MIRUTE, "遊びに行くんじゃないから！", "よーし、次は湖だ！"},

    // Stage 1, the far shore of the lake: the dancer rises from the water.
    {19, F_MIRUTE, "湖に着いた！　……けど、", "星らしいものは見えないなあ。"},
    {20, F_BERUNA, "水面をよく見なさい。", "何か浮かんでくるわ。"},
    {21, F_MINAMO, "ぷはーっ！　お客さんっすか？", "ひさしぶりのお客さんっす！"},
    {22, F_BERUNA, "湖の踊り子ね。ボール遊びが", "大好きな子よ。"},
    {23, F_MINAMO, "星のことなら知ってるっす。", "でもボールで勝負っす！"},
    {24, F_MIRUTE, "望むところだよ！　あたしの", "一発は重いからね！"},
    // The dancer defeated.
    {25, F_MINAMO, "いったーっ！　負けたっす……", "星は谷のほうへ流れてったっす。"},
    // She has sunk back into the lake.
    {26, F_MIRUTE, "沈んでっちゃった……", "大丈夫かな。"},
    {27, F_BERUNA, "あの子は水の中がおうちよ。", "それより、寄り道しないこと。"},
    {28, F_MIRUTE, "ベルナ様に言われたくない！", "次は谷だ、行ってきまーす！"},

    // Stage 2, the fork of the canyon: the side she keeps to picks the way.
    {29, F_MIRUTE, "うわ、道が二つに分かれてる。", "どっちに行こう？"},
    {30, F_MIRUTE, "右も左も、なんか怪しい……。", "ベルナ様、どっち？"},
    {31, F_BERUNA, "どっちでも着くところは同じよ。", "好きな方へ寄りなさい。"},
    // The top of the canyon: the young lady of the wind.
    {32, F_TSUMUJI, "おーっほっほ！　ここから先は", "わたくしの空ですわ！"},
    {33, F_MIRUTE, "だれ!?　もしかして、星を", "持ってったのはあんた？"},
    {34, F_TSUMUJI, "星のことは姫様の秘密ですの。", "通りたければ勝ってごらんなさい！"},
    {35, F_BERUNA, "風の子ね。ミルテ、", "吹き飛ばされないようにね。"},
    // The young lady defeated.
    {36, F_TSUMUJI, "く、くやしいですわーっ！", "わたくしの髪がぐしゃぐしゃ……"},
    {37, F_TSUMUJI, "覚えてらっしゃい！", "次はこうはいきませんわよ！"},
    // She has blown away.
    {38, F_MIRUTE, "飛んでっちゃった。姫様って、", "だれのことだろ？"},
    {39, F_BERUNA, "星の手がかりには違いないわ。", "先へ進みなさい。"},

    // Stage 3, the clockwork corridor.
    {42, F_MIRUTE, "なにここ、長い廊下……。", "カチコチ歯車の音がするよ。"},
    {43, F_BERUNA, "からくり屋敷ね。", "変なところを触らないように。"},
    // Halfway: the samurai doll calls out, then marches in.
    {44, F_KURURI, "待たれい、待たれい！", "そこの者、止まるでござる！"},
    {45, F_MIRUTE, "わっ、出た！", "ちっちゃいお侍さん？"},
    {46, F_BERUNA, "からくり侍ね。ネジを巻かれて", "動いているのよ。"},
    {47, F_KURURI, "拙者、からくり侍のクルリ。", "この回廊は通さぬでござる！"},
    {48, F_BERUNA, "気をつけて。この廊下、", "同じところをぐるぐる回ってるわ。"},
    {49, F_MIRUTE, "えっ、ほんとだ！　さっきの", "柱がまた出てきた！"},
    {50, F_KURURI, "ふっふっふ。拙者のネジが", "止まるまで抜けられぬでござる！"},
    {51, F_KURURI, "", ""},
    // The end of the corridor: she comes back in from the right.
    {52, F_KURURI, "な、なぜ回廊を抜けられた!?", "ええい、本気を出すでござる！"},
    {53, F_MIRUTE, "へへーん、ぐるぐる回ってる間に", "ネジがゆるんだんじゃない？"},
    {54, F_BERUNA, "今よミルテ。", "ネジの切れ目が狙い目よ。"},
    {55, F_KURURI, "ぐぬぬ、拙者巨大化でござる！", "からくり奥義、大回転！"},
    // The samurai doll defeated; the way up opens.
    {56, F_KURURI, "ネ、ネジが……止まる……", "無念で……ござる……"},
    {57, F_BERUNA, "止まっちゃったわね。上に", "抜け道があるみたいよ。"},
    {58, F_KURURI, "……上の城に、姫様が……", "……ぐう。"},
    // The top of the climb: the young lady of the wind falls in again.
    {59, F_TSUMUJI, "いたた……また会いましたわね。", "風に流されただけですわ！"},
    {60, F_TSUMUJI, "この上は姫様のお城ですの。", "姫様をいじめたら許しませんわ。"},
    {61, F_MIRUTE, "いじめないよ。星を返して", "もらいたいだけ！"},
    {62, F_BERUNA, "ふふ、いいお友だちね。", "さ、お城へ行きましょう。"},

    // Stage 4, above the clouds.
    {63, F_MIRUTE, "雲の上まで来ちゃった……。", "高いとこ、ちょっと苦手かも。"},
    {64, F_MIRUTE, "下を見なければ平気、", "平気……。"},
    {65, F_BERUNA, "あら、かわいいところあるのね。", "落ちたら拾ってあげるわよ。"},
    {66, F_BERUNA, "", ""},
    // The imp arrives with her gang.
    {67, F_MIRUTE, "あっ、湖でも谷でも見た子！", "まだ付いてくるの!?"},
    {68, F_CHIKO, "チコさまと子分たちだよーん！", "今度こそ通さないよーん！"},
    // The top: the lady-in-waiting speaks before she takes shape.
    {69, F_YOIMACHI, "そこまでです。", "これより先は、姫様のお部屋。"},
    {70, F_MIRUTE, "だれ？　どこから話してるの？", "姿を見せてよ！"},
    {71, F_BERUNA, "月の光でできた侍女ね。", "手ごわいわよ、ミルテ。"},
    {72, F_YOIMACHI, "わたくしは侍女のヨイマチ。", "姫様の夢、壊させはしません。"},
    // Shared by every character: the lady-in-waiting gathers her strength.
    {73, F_YOIMACHI, "月の光よ、わたくしに力を……！", "まだ、終わりではありません。"},
    // The lady-in-waiting defeated.
    {74, F_YOIMACHI, "……お見事です。どうか、", "姫様を叱らないであげて。"},
    {75, F_BERUNA, "ずいぶん慕われてる姫様ね。", "会ってみましょう、ミルテ。"},

    // Stage 5, the castle.
    {79, F_MIRUTE, "ここが姫様のお城……", "天井に星がいっぱい！"},
    {80, F_MIRUTE, "これ、空から消えた星だ！", "こんなに集めてたんだ……。"},
    {81, F_BERUNA, "きれいね……でも、空に", "返してもらわないと。"},
    {82, F_MIRUTE, "うん！　姫様を見つけて", "話をつけなくちゃ！"},
    // The innermost hall: the princess comes down.
    {83, F_MIRUTE, "行き止まり……。", "姫様ー！　いるんでしょー！"},
    {84, F_BERUNA, "上よ、ミルテ。", "何か降りてくるわ。"},
    {85, F_KIRA, "余の城で騒ぐのは、だれであるか！", ""},
    {86, F_KIRA, "余は綺羅姫であるぞ！　この星は", "ぜんぶ余が集めたのだ！"},
    {87, F_MIRUTE, "なんで星を集めたの？", "みんな困ってるんだよ！"},
    {88, F_KIRA, "星まつりを開くのだ！　世界で", "いちばんきれいなお城でな！"},
    {89, F_MIRUTE, "星まつり？　じゃあ、", "お客さんはだれが来るの？"},
    {90, F_KIRA, "お、お客など呼んでおらぬ！", "余ひとりで十分なのだ！"},
    {91, F_MIRUTE, "ひとりでお祭りって……", "それ、さみしくない？"},
    {92, F_BERUNA, "ミルテ、星を返してもらって、", "それからお説教よ。"},
    {93, F_KIRA, "さ、さみしくなどない！", "星は返さぬ、かかってまいれ！"},
    // The princess defeated.
    {94, F_KIRA, "うわーん！　わかった、星は", "空に返すのだ……！"},

    // Ending: home under the stars again.
    {95, F_MIRUTE, "ベルナ様、ただいまー！", "夜空に星が戻ったよ！"},
    {96, F_BERUNA, "おかえりなさい、ミルテ。", "これで占いができるわ。"},
    {97, F_MIRUTE, "姫様がね、今度の星まつりに", "みんなを招待するんだって！"},
    {98, F_BERUNA, "……ふぁ。考えておくわ。", ""},
    {99, F_MIRUTE, "それ、来ない時の返事でしょー！", "ぜったい連れてくからね！"},
    // A wanderer passes by on her own.
    {100, F_SHION, "……星が、戻ってる。", "わたしも、あの城へ行ってみよう。"},

    // ---- Character 1: Soyogi and her master -----------------------------
    // Stage 0: the keeper rises out of the ground.
    {101, F_SOYOGI, "森の出口に到着です！", "師匠、予定より三分早いです！"},
    {102, F_POLKA, "むにゃ……足音がうるさいのー。", "ポルカのお昼寝がー……"},
    {103, F_SOYOGI, "失礼しました！　星を盗った方を", "ご存じありませんか？"},
    {104, F_POLKA, "知らないのー。せかせかした子は", "きらいだのー！"},
    {105, F_POLKA, "きゅう……速すぎるのー。", "星なら、湖へ飛んでったのー。"},
    {106, F_SOYOGI, "湖ですね！　ありがとうございます。", "では、急ぎますので！"},

    // Stage 1: the dancer rises from the water.
    {107, F_SOYOGI, "湖です！　……どなたか", "いらっしゃいますかー？"},
    {108, F_MINAMO, "ぷはーっ！　呼んだっすか？", "お客さん、ひさしぶりっす！"},
    {109, F_SOYOGI, "星を盗った方に、お手紙を", "届けに来ました！"},
    {110, F_MINAMO, "星のことなら、ボール遊びで", "勝ったら教えるっす！"},
    {111, F_MINAMO, "速すぎて見えなかったっす……", "星は、谷の向こうっす！"},
    {112, F_SOYOGI, "谷ですね！　お手合わせ、", "ありがとうございました！"},
    {113, F_SOYOGI, "よし、最速で向かいます！", ""},

    // Stage 2: the fork, then the imp, then the young lady of the wind.
    {114, F_SOYOGI, "分かれ道……！　近道はどっち？", "ええい、勘で決めます！"},
    {115, F_SOYOGI, "あっ、湖にいた小さい子！", ""},
    {116, F_CHIKO, "追いかけっこなら負けないよーん！", ""},
    {117, F_TSUMUJI, "おーっほっほ！　この空は", "わたくしの通り道ですわ！"},
    {118, F_SOYOGI, "すみません、急いでいるので", "通してください！"},
    {119, F_TSUMUJI, "あら、速さ自慢ですの？", "わたくしより速い者はいませんわ！"},
    {120, F_SOYOGI, "速さなら負けません！", "師匠にきたえられてますから！"},
    {121, F_TSUMUJI, "おもしろいですわ！　風の子", "ツムジ、お相手いたしますわ！"},
    {122, F_SOYOGI, "飛脚見習いソヨギ、参ります！", "最速でお届けです！"},
    {123, F_TSUMUJI, "わ、わたくしが速さで負けるなんて", "……ありえませんわーっ！"},
    {124, F_SOYOGI, "いい勝負でした！　ところで、", "星はどこですか？"},
    {125, F_TSUMUJI, "……姫様のお城ですわ。でも、", "教えたのは内緒ですわよ！"},
    {126, F_SOYOGI, "姫様……？　よくわかりませんが、", "とにかく急ぎます！"},

    // Stage 3: the corridor, a long talk with the master, the samurai doll.
    {129, F_SOYOGI, "からくりの廊下……？", "なんだか歯車の音がします。"},
    {130, F_MASTER, "ソヨギや、聞こえるかの。", "宝珠の調子はどうじゃ。"},
    {131, F_SOYOGI, "師匠！　よく聞こえます！", "今、長い廊下を走ってます！"},
    {132, F_MASTER, "ほっほ、手紙はなくして", "おらんじゃろうな？"},
    {133, F_SOYOGI, "ちゃんと懐にあります！", "……中身、何なんですか？"},
    {134, F_MASTER, "それは届けてのお楽しみじゃ。", "人の手紙は読むものではないぞ。"},
    {135, F_MASTER, "ところでソヨギ、さっきから", "同じ柱の前を通っとらんか？"},
    {136, F_SOYOGI, "えっ？　……あっ、本当です！", "あの柱、三回目です！"},
    {137, F_SOYOGI, "まっすぐ走ってるのに……", "どうなってるんですか!?"},
    {138, F_MASTER, "回廊にからくりがあるのう。", "急がば回れ、とはこのことじゃ。"},
    {139, F_KURURI, "そこの者、待たれい待たれーい！", ""},
    {140, F_SOYOGI, "だ、だれですか!?", "……お人形さん？"},
    {141, F_KURURI, "拙者はからくり侍クルリ。この", "回廊はぐるぐる回るでござる！"},
    {142, F_MASTER, "ほっほ、ならばネジが切れるまで", "付き合ってやるがよい。"},
    {143, F_SOYOGI, "そんなー！　急いでるのに……", "でも、走るのは得意です！"},
    {144, F_MASTER, "よいか、焦るでないぞ。", "速さとは心の落ち着きじゃ。"},
    {145, F_SOYOGI, "はい、師匠！", "落ち着いて、全速力です！"},
    {146, F_KURURI, "いざ尋常に、勝負でござる！", "覚悟めされい！"},
    // The end of the corridor.
    {147, F_KURURI, "な、なぜ回廊を抜けたでござる!?", "ええい、こうなれば！"},
    {148, F_SOYOGI, "走りきりました！", ""},
    {149, F_KURURI, "拙者の最後のからくり、", "巨大化の術でござる！"},
    {150, F_SOYOGI, "大きくなっても、", "速さでは負けません！"},
    {151, F_KURURI, "ぬううっ、覚悟でござる！", "からくり奥義、大回転！"},
    // The samurai doll defeated.
    {152, F_MASTER, "見事じゃ、ソヨギ。", "ネジが止まったようじゃの。"},
    {153, F_SOYOGI, "はぁ、はぁ……勝ちました！", ""},
    {154, F_KURURI, "む、無念……出口は、上で", "ござる……ぐう。"},
    // The top of the climb.
    {155, F_TSUMUJI, "いたた……また会いましたわね。", "風に流されて落ちただけですわ！"},
    {156, F_SOYOGI, "だ、大丈夫ですか!?", ""},
    {157, F_TSUMUJI, "平気ですわ！　それより、", "この上は姫様のお城ですの。"},
    {158, F_TSUMUJI, "姫様はさみしがり屋ですの。", "乱暴はしないでくださいまし。"},
    {159, F_SOYOGI, "わたしは手紙を届けるだけです！", "乱暴はしません！"},
    {160, F_MASTER, "ほっほ、その姫様とやらに", "早う会いに行っておあげ。"},
    {161, F_SOYOGI, "はい、師匠！", "最速で向かいます！"},

    // Stage 4.
    {162, F_SOYOGI, "雲の上です……！", "風が気持ちいいです！"},
    {163, F_SOYOGI, "また小さい子が……", "今度はお友だちも一緒ですか？"},
    {164, F_CHIKO, "子分たちだよーん！　今度こそ", "追いかけっこで勝つよーん！"},
    {165, F_SOYOGI, "追いかけっこなら、", "受けて立ちます！"},
    {166, F_CHIKO, "いっけー、子分たちー！", ""},
    {167, F_YOIMACHI, "お待ちなさい。", "ここから先は、姫様のお部屋です。"},
    {168, F_SOYOGI, "姫様に、お手紙を届けに", "来ました！"},
    {169, F_YOIMACHI, "どなたからのお手紙でも、", "お通しするわけにはまいりません。"},
    {170, F_SOYOGI, "それなら、押し通ります！", "ごめんなさい！"},
    {171, F_YOIMACHI, "……お見事です。そのお手紙、", "姫様に届けてさしあげて。"},
    {172, F_SOYOGI, "はい！　飛脚の名にかけて、", "必ずお届けします！"},

    // Stage 5.
    {173, F_SOYOGI, "お城の中……すごい、", "星がいっぱいです！"},
    {174, F_MASTER, "消えた星は、ここにあったか。", "ソヨギ、姫様はまだ先じゃな。"},
    {175, F_SOYOGI, "はい！　この先から", "気配がします。"},
    {176, F_SOYOGI, "師匠、お手紙の中身、", "本当に教えてくれないんですか？"},
    {177, F_SOYOGI, "……笑ってごまかしましたね。", "いいです、届ければわかります！"},
    {178, F_SOYOGI, "姫様ー！　お届け物でーす！", "どなたかいませんかー？"},
    {179, F_KIRA, "騒がしい！　余の城で大声を", "出すのはだれであるか！"},
    {180, F_SOYOGI, "わっ、上から……！", "あなたが姫様ですか？"},
    {181, F_KIRA, "いかにも、余は綺羅姫であるぞ！", "して、届け物とは何であるか？"},
    {182, F_KIRA, "ふん、どうせ星を返せという", "手紙であろう！　読まぬぞ！"},
    {183, F_SOYOGI, "えっ、読んでくれないんですか!?", "それじゃ、勝って渡します！"},
    {184, F_KIRA, "うう、わかった、読むのだ……", "……お茶会の、招待状……？"},

    // Ending: back at the hermitage.
    {185, F_SOYOGI, "師匠、ただいま戻りました！", "お手紙、ちゃんと届けました！"},
    {186, F_MASTER, "ご苦労じゃった。星も空に", "戻ったようじゃの。"},
    {187, F_SOYOGI, "あの手紙、お茶会の招待状", "だったんですね。"},
    {188, F_MASTER, "星の好きな者どうし、茶でも", "飲もうと思うてのう。"},
    {189, F_SOYOGI, "姫様、すごく喜んでました！", "星まつりも一緒にやるそうです！"},
    {190, F_MASTER, "ほっほ、にぎやかになるのう。", "ソヨギや、茶菓子を頼むぞ。"},
    {191, F_SOYOGI, "はい、最速で！", ""},

    // ---- Character 2: Koharu and her sisters ----------------------------
    // Stage 0.
    {201, F_KOHARU, "星がないと、うちのお店の", "星灯りがともせないもん。"},
    {202, F_KOHARU, "だからコハルが取り返すの！", "……わわっ、地面が！"},
    {203, F_POLKA, "むにゃ……ちっちゃい子だのー。", "迷子なのー？"},
    {204, F_KOHARU, "迷子じゃないもん！", "星を探してるんだもん！"},
    {205, F_POLKA, "星ぃ？　ポルカ知らないのー。", "お昼寝のじゃまだのー！"},
    {206, F_POLKA, "きゅう……強いのー。", "星なら湖へ飛んでったのー。"},
    {207, F_KOHARU, "湖だね！　ほらね、コハル", "ひとりでもできるもん！"},

    // Stage 1.
    {208, F_KOHARU, "湖に着いたー！", "星、どこかなー？"},
    {209, F_MINAMO, "ぷはーっ！　ちっちゃい", "お客さんっすね！"},
    {210, F_KOHARU, "ちっちゃくないもん！", "星のこと、知ってる？"},
    {211, F_MINAMO, "知ってるっす！　ボール遊びで", "勝てたら教えるっす！"},
    {212, F_KOHARU, "受けて立つもん！　コハル、", "ボール遊びは得意なんだから！"},
    {213, F_MINAMO, "やるっすね……。", "星は谷の向こうへ行ったっす！"},
    {214, F_KOHARU, "谷だって！　……ちょっと", "遠いけど、がんばるもん。"},
    {215, F_KOHARU, "……お姉ちゃんたち、今ごろ", "心配してるかな。"},

    // Stage 2.
    {216, F_KOHARU, "道が二つに分かれてる……。", "ナツメ姉ならどっちに行くかな。"},
    {217, F_KOHARU, "ううん、コハルが決めるの！", "こっちに行くもん！"},
    {218, F_KOHARU, "やっと谷の上！", "……あれ？　だれかいる。"},
    {219, F_TSUMUJI, "おーっほっほ！　ここは", "わたくし、ツムジの空ですわ！"},
    {220, F_KOHARU, "ツムジちゃん？", "星を持ってったの、あなた？"},
    {221, F_TSUMUJI, "ちゃん付けはおやめなさい！", "星のことは姫様の秘密ですわ。"},
    {222, F_KOHARU, "姫様って、だれ？", "教えてくれないの？"},
    {223, F_TSUMUJI, "知りたければ、わたくしに", "勝ってごらんなさい！"},
    {224, F_KOHARU, "いいもん！　コハル、", "負けないんだから！"},
    {225, F_TSUMUJI, "おちびさんに負けるわたくしでは", "ありませんわ！"},
    {226, F_TSUMUJI, "く、くやしいですわーっ！", "おちびさんのくせに……！"},
    {227, F_KOHARU, "おちびじゃないもん、コハルだもん！", "姫様ってだれなの？"},
    {228, F_TSUMUJI, "……塔の上のお姫様ですわ。", "覚えてらっしゃい！"},
    {229, F_KOHARU, "塔の上のお姫様……。", "よーし、会いに行くもん！"},

    // Stage 3.
    {232, F_KOHARU, "長い廊下……カチコチ音がする。", "ちょっとこわいかも……。"},
    {233, F_KURURI, "待たれい！　そこの小さき者、", "止まるでござる！"},
    {234, F_KOHARU, "わっ、からくり人形！？", "しゃべった！"},
    {235, F_KURURI, "拙者はからくり侍クルリ。", "この回廊は、ぐるぐるでござる！"},
    {236, F_KURURI, "な、なぜ抜けられたでござる!?", ""},
    {237, F_KOHARU, "ぐるぐるしてたけど、", "ずっとまっすぐ進んだもん！"},
    {238, F_KOHARU, "わわっ、なんだか大きく", "なりそう！？　負けないもん！"},
    {239, F_KURURI, "無念……ネジが止まるで", "ござる……。"},
    {240, F_KOHARU, "勝った……！　ねえ、", "塔のお姫様はどこ？"},
    {241, F_KURURI, "……上で、ござる……ぐう。", ""},
    {242, F_KOHARU, "あっ、ツムジちゃん！？", "空から落ちてきた！"},
    {243, F_TSUMUJI, "いたた……風に流された", "だけですわ！"},
    {244, F_TSUMUJI, "この上が姫様のお城ですの。", "姫様に乱暴はなしですわよ。"},
    {245, F_KOHARU, "しないもん！　星を返して", "もらうだけだもん！"},

    // Stage 4.
    {246, F_KOHARU, "雲の上……高ーい！", "お姉ちゃんたちにも見せたいな。"},
    {247, F_KOHARU, "あっ、湖や谷にいた子！", "仲間を連れてきた！"},
    {248, F_CHIKO, "チコさまと子分たちだよーん！", "おちびちゃん、覚悟しなよーん！"},
    {249, F_YOIMACHI, "お待ちなさい、小さなお客様。", "ここは姫様のお部屋の前です。"},
    {250, F_KOHARU, "お姫様に会いたいの！", "星を返してほしいの！"},
    {251, F_YOIMACHI, "姫様の星は渡せません。", "侍女ヨイマチ、お相手します。"},
    {252, F_YOIMACHI, "……強い子。姫様は、ただ", "さみしかったのです。"},
    {253, F_KOHARU, "さみしかった……？", "コハル、お話ししてくる！"},

    // Stage 5.
    {254, F_KOHARU, "お城の天井、星でいっぱい！", "……これ、ぜんぶ空の星だ。"},
    {255, F_KOHARU, "お姫様、どこにいるのかな。", "もうすぐ会える気がする！"},
    {256, F_KOHARU, "お姫様ー！　コハルだよー！", "出てきてー！"},
    {257, F_KIRA, "騒がしいのはだれであるか！", "ここは余の城なるぞ！"},
    {258, F_KOHARU, "わっ、上から来た！", ""},
    {259, F_KIRA, "余は綺羅姫！　星はすべて", "余のものなのだ！"},
    {260, F_KIRA, "星まつりを開くのだ。世界で", "いちばんきれいなお城でな！"},
    {261, F_KIRA, "……ひとりで、だがな。", "余には、友などおらぬのだ。"},
    {262, F_KOHARU, "ひとりなんて、さみしいよ。", "コハルもね、ひとりで来たの。"},
    {263, F_KOHARU, "でも、ずっとお姉ちゃんたちの", "ことばっかり考えてた。"},
    {264, F_KIRA, "う、うるさいうるさい！", "星は返さぬ、かかってまいれ！"},
    {265, F_KIRA, "うわーん！　わかった、", "星は空に返すのだ……！"},

    // Ending: the three sisters walk home together.
    {266, F_KOHARU, "見て見て！　空に星が", "戻ってるよ！"},
    {267, F_NATSUME, "ようやったな、コハル！", "うちらも鼻が高いわ。"},
    {268, F_FUYUKA, "ふふ、本当によくがんばったわね。", ""},
    {269, F_KOHARU, "……でも、お姉ちゃんたち、", "ずっとついてきてたでしょ。"},
    {270, F_NATSUME, "な、なんのことやろなー。", "たまたま通りかかっただけや。"},
    {271, F_FUYUKA, "助けたのはピンチの時だけよ。", "あとは全部、コハルの力。"},
    {272, F_KOHARU, "えへへ……じゃあ今度は、", "三人でお姫様に会いに行こう！"},

    // ---- Character 2's sisters stepping in --------------------------------
    // Only 303 and 306 are shown; the others are spare takes of the moment.
    {301, F_NATSUME, "コハル！　助けに来たで！", "……あ、ちゃうねん、散歩や。"},
    {302, F_NATSUME, "ひとりで無茶したらあかん！", "後ろはうちが守ったる！"},
    {303, F_NATSUME, "コハル、無茶しすぎや！", "ナツメ姉ちゃんが手伝ったる！"},
    {304, F_FUYUKA, "あらあら、泣きそうな顔ね。", "お姉ちゃんが来たわよ。"},
    {305, F_FUYUKA, "ナツメだけじゃ心配だもの。", "わたしも手伝うわ。"},
    {306, F_FUYUKA, "あらあら、ピンチみたいね。", "フユカ姉さんも手伝うわ。"},
};

}  // namespace

void FillTalkTable() {
    for (int i = 0; i < TALK_TABLE_CAPACITY; ++i) {
        g_talkTable[i].line1 = nullptr;
        g_talkTable[i].line2 = nullptr;
        g_talkFace[i] = 0;
    }
    for (const TalkRow& row : TALK_ROWS) {
        g_talkTable[row.entry].line1 = row.line1;
        g_talkTable[row.entry].line2 = row.line2;
        g_talkFace[row.entry] = row.face;
    }
}
