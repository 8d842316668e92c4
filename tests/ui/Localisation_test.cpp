/*
 * Follows a text from the tables to the screen: choosing a language id, looking up keys with their
 * fallbacks, updating labels on a change, and the separate texts shown before login. The fixture
 * fills the language and translation tables from JSON strings and resets the shared managers
 * before and after each test, because these outlive a single test. Tests that depend on the device
 * language or a resource root set it before calling Init, which makes its choice at that moment.
 * LanguageManager saves its choice and raises an event, while LoginLanguageManager does neither.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "core/DefineSymbols.h"
#include "core/events/CSEventManager.h"
#include "core/language/LanguageChoice.h"
#include "core/language/LanguageManager.h"
#include "core/language/LoginLanguageManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/tables/JsonDataManager.h"
#include "core/tables/TranslateColumn.h"
#include "platform/engine/io/PrefStore.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Resources.h"
#include "platform/uikit/Text.h"
#include "ui/text/TranslateText.h"

using platform::engine::SceneObject;
using platform::engine::SystemLanguage;

namespace {
// The table stores device languages as plain numbers, so the enum values are needed as integers.
constexpr int kSys(SystemLanguage l) { return static_cast<int>(l); }

// Languages: 1 English, 2 simplified Chinese, 3 traditional Chinese, 4 Japanese, 5 French
// (which also claims the Japanese device number after 4 does).
std::string LanguageTable() {
    // Taken from the enum so that the table agrees with the numbers the device reports.
    const int en = kSys(SystemLanguage::English), zh = kSys(SystemLanguage::Chinese),
              zhs = kSys(SystemLanguage::ChineseSimplified), zht = kSys(SystemLanguage::ChineseTraditional),
              ja = kSys(SystemLanguage::Japanese), fr = kSys(SystemLanguage::French), ko = kSys(SystemLanguage::Korean);
    // The id and the title type are separate numbers: Japanese has id 4 but title type 13, and the
    // title type picks the text column. German is listed nowhere, which the choice tests use as
    // the unlisted device.
    return R"({"datas":[
      {"id":1,"displayName":"English","translateTitleType":1,"systemLanguageType":[)" +
           std::to_string(en) + "," + std::to_string(ko) + R"(]},
      {"id":2,"displayName":"简体中文","translateTitleType":2,"systemLanguageType":[)" +
           std::to_string(zh) + "," + std::to_string(zhs) + R"(]},
      {"id":3,"displayName":"繁體中文","translateTitleType":3,"systemLanguageType":[)" +
           std::to_string(zht) + R"(]},
      {"id":4,"displayName":"日本語","translateTitleType":13,"systemLanguageType":[)" +
           std::to_string(ja) + R"(]},
      {"id":5,"displayName":"Français","translateTitleType":5,"systemLanguageType":[)" +
           std::to_string(fr) + "," + std::to_string(ja) + R"(]}
    ]})";
}

// Each row serves one fallback: "hello" has several languages, "only_en" has just the English
// cell, and "empty" exists but has nothing even in English.
const char* kTranslations = R"({"datas":[
  {"id":"hello","en":"Hello","zh_cn":"你好","ja":"こんにちは","fr":"Bonjour"},
  {"id":"only_en","en":"English only"},
  {"id":"empty","en":""}
]})";

void Write(const std::filesystem::path& file, const std::string& text) {
    // An output stream creates the file but not its folders.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // manager loads it.
    std::ofstream(file) << text;
}

void ResetAll() {
    CSEventManager::ResetForTest();
    JsonDataManager::ResetForTests();
    LanguageManager::ResetForTests();
    LoginLanguageManager::ResetForTests();
    LocalSaveManager::ResetForTests();
}

// The engine fixture is the first member, so it exists before the constructor body runs and is
// still there while the destructor body closes the preference store.
struct LocalisationTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    int changes = 0;
    // Counts language events. It captures this, so it must not be called after the fixture is
    // gone; the destructor relies on ResetAll for that, since there is no RemoveListener call.
    Delegate<> counter = Delegate<>::FromCallable([this] { ++changes; });

    LocalisationTest() {
        // Has to come first: resetting after the tables are filled or the listener is added would
        // undo that set-up.
        ResetAll();
        LocalSaveManager::Instance().Init();
        JsonDataManager::LanguageData->SetDataText(LanguageTable());
        JsonDataManager::TranslateData->SetDataText(kTranslations);
        CSEventManager::AddListener(CSEventType::OnLanguageChanged, counter);
    }
    ~LocalisationTest() override {
        ResetAll();
        platform::engine::PrefStore::CloseCurrentForTests();
        // The resource root is shared by the whole process, so a folder set by one test must not
        // remain for the next.
        platform::engine::Resources::SetRoot({});
    }
    void Device(SystemLanguage l) { fx.engine->device().systemLanguage = l; }
    // Gives -1 as long as no language has been chosen.
    int Saved() { return LocalSaveManager::Instance().common_Language.GetValue(); }
};
}  // namespace

TEST(TranslateColumnTable, EachTitleTypeReadsItsColumnAndOthersReadEnglish) {
    TranslateDataSeria row;
    const char* names[] = {"en", "zh_cn", "zh_tw", "ar", "fr",  "de", "hi", "it", "pt",
                           "ru", "es",    "th",    "ja", "ind", "tr", "ko", "vi"};
    // Must stay in the same order as the names above, since both arrays are walked with one index.
    std::string* cells[] = {&row.en, &row.zh_cn, &row.zh_tw, &row.ar, &row.fr,  &row.de, &row.hi, &row.it, &row.pt,
                            &row.ru, &row.es,    &row.th,    &row.ja, &row.ind, &row.tr, &row.ko, &row.vi};
    // Each cell holds the name of its own column, so reading a wrong column shows up as a wrong
    // name.
    for (int i = 0; i < 17; ++i) *cells[i] = names[i];
    // Title types count from 1 and the array from 0: type 13 must read names[12], which is "ja".
    for (int type = 2; type <= 17; ++type) EXPECT_EQ(TranslateColumn::Of(row, type), names[type - 1]) << type;
    // Type 1 is English itself; the others lie outside 2 to 17 and end at English too, with no
    // error for negative numbers.
    for (int type : {-1, 0, 1, 18, 100}) EXPECT_EQ(TranslateColumn::Of(row, type), "en") << type;
}

TEST_F(LocalisationTest, LanguageChoiceTable) {
    const auto& table = *JsonDataManager::LanguageData;
    struct Case {
        const char* what;
        int saved;
        SystemLanguage device;
        bool domestic;
        int expected;
    };
    // Japanese is claimed by ids 4 and 5, and the first row in table order wins. A saved id that
    // the table lacks gives 1 and does not go back to the device language, although Japanese would
    // match.
    const Case cases[] = {
        {"no choice, Japanese device: first non-1 match", -1, SystemLanguage::Japanese, false, 4},
        {"no choice, French device", -1, SystemLanguage::French, false, 5},
        {"no choice, English device stays 1", -1, SystemLanguage::English, false, 1},
        {"no choice, Korean listed under id 1 only", -1, SystemLanguage::Korean, false, 1},
        {"no choice, unlisted device", -1, SystemLanguage::German, false, 1},
        {"saved choice wins over the device", 3, SystemLanguage::Japanese, false, 3},
        {"saved id the table lacks falls back to 1", 42, SystemLanguage::Japanese, false, 1},
        {"domestic build forces 2", 5, SystemLanguage::French, true, 2},
        {"domestic build without a choice", -1, SystemLanguage::Japanese, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageChoice::Choose(table, c.saved, kSys(c.device), c.domestic), c.expected) << c.what;

    // Even a forced language is checked against the table.
    JsonData<LanguageDataSeria, int> noTwo;
    noTwo.SetDataText(R"({"datas":[{"id":1,"translateTitleType":1}]})");
    EXPECT_EQ(LanguageChoice::Choose(noTwo, -1, 0, true), 1);  // forced 2 is missing too
    // A table that was never given any data must still yield a usable id.
    JsonData<LanguageDataSeria, int> never;
    EXPECT_EQ(LanguageChoice::Choose(never, -1, 0, false), 1);
}

TEST_F(LocalisationTest, InitChoosesAppliesAnnouncesAndSaves) {
    Device(SystemLanguage::Japanese);
    // Without this, a choice left in the store would win over the device and the test would prove
    // nothing about it.
    ASSERT_EQ(Saved(), -1);
    LanguageManager& lm = LanguageManager::Instance();
    lm.Init();
    // Outside domestic builds the Japanese device leads to id 4, the first row that lists it.
    const int expected = DefineSymbols::IsCN() ? 2 : 4;
    EXPECT_EQ(lm.currentLanguageId, expected);
    ASSERT_TRUE(lm.currentLanguageData);
    EXPECT_EQ(lm.currentLanguageData->id, expected);
    // Init announces the language once, so labels created earlier get their text.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Saved(), expected);
    // Written through: a restart reads the choice back.
    platform::engine::PrefStore::Current().ReopenForTests();
    // Discards the values held in memory, so the following read can only come from the reopened
    // store.
    LocalSaveManager::ResetForTests();
    LocalSaveManager::Instance().Init();
    EXPECT_EQ(Saved(), expected);
}

TEST_F(LocalisationTest, LookupsAndTheirFallbacks) {
    LanguageManager& lm = LanguageManager::Instance();
    // Changing the language works without a preceding Init.
    lm.ChangeLanguage(4);
    EXPECT_EQ(lm.GetText("hello"), "こんにちは");
    EXPECT_EQ(lm.GetText("only_en"), "English only");  // empty cell: the English one
    EXPECT_EQ(lm.GetText("missing"), "missing");       // no row: the key itself
    // The row exists, so the empty English cell is the answer; the key is returned only when there
    // is no row.
    EXPECT_EQ(lm.GetText("empty"), "");
    // A lookup with an explicit language leaves the current one, 4, untouched. Its fallback also
    // differs: a missing row gives an empty text here, where the short form gives the key.
    EXPECT_EQ(lm.GetText("hello", 5), "Bonjour");
    EXPECT_EQ(lm.GetText("only_en", 2), "English only");
    EXPECT_EQ(lm.GetText("missing", 2), "");  // no row: the empty text
    // This form takes a row instead of a key, so null means that no row was found and the given
    // default is used.
    EXPECT_EQ(lm.GetText(nullptr, 2, "default"), "default");
    EXPECT_EQ(lm.GetText(JsonDataManager::TranslateData->GetDataFromId("hello"), 2, "default"), "你好");
}

TEST_F(LocalisationTest, LanguageTheTableLacksReadsEnglishInsteadOfFailing) {
    LanguageManager& lm = LanguageManager::Instance();
    lm.ChangeLanguage(99);
    // The id is kept and saved as requested even though no row backs it; only the row stays empty,
    // and lookups then use the English column.
    EXPECT_EQ(lm.currentLanguageId, 99);
    EXPECT_FALSE(lm.currentLanguageData);
    EXPECT_EQ(lm.GetText("hello"), "Hello");
    EXPECT_EQ(lm.GetText("hello", 99), "Hello");
    EXPECT_EQ(Saved(), 99);
    // Tables refilled or dropped by the scripts: still no stale row.
    lm.ChangeLanguage(5);
    JsonDataManager::LanguageData->SetDataText(R"({"datas":[{"id":1,"translateTitleType":1}]})");
    EXPECT_EQ(lm.GetText("hello"), "Bonjour");  // the row in use is the language's own copy
    // With no translation table at all, a lookup behaves as for a missing row and returns the key.
    JsonDataManager::TranslateData = nullptr;
    EXPECT_EQ(lm.GetText("hello"), "hello");
}

TEST_F(LocalisationTest, TranslatedLabelsFollowChangesOnlyWithHotChange) {
    auto makeLabel = [](const char* name, bool hot) {
        SceneObject* obj = SceneObject::Create(name);
        // The object is inactive while its components are added, which holds back their creation
        // step. Otherwise the label would start with an empty key and without its hotChange
        // setting.
        obj->SetActive(false);
        auto* label = obj->AddComponent<platform::uikit::Text>();
        auto* tt = obj->AddComponent<TranslateText>();
        tt->translateKey = "hello";
        tt->hotChange = hot;
        obj->SetActive(true);  // creation step with the fields set, as a template does
        return std::make_pair(label, tt);
    };
    // Before the language manager has a language, nothing is shown or stored.
    auto [early, earlyTT] = makeLabel("Early", true);
    // The call is dropped completely: if it stored the key, the label would show "English only"
    // instead of the greeting once a language is set.
    earlyTT->SetText("only_en");
    EXPECT_EQ(early->text(), "");
    EXPECT_EQ(earlyTT->translateKey, "hello");

    LanguageManager::Instance().ChangeLanguage(2);
    auto [hot, hotTT] = makeLabel("Hot", true);
    auto [cold, coldTT] = makeLabel("Cold", false);
    EXPECT_EQ(hot->text(), "你好");
    EXPECT_EQ(cold->text(), "你好");
    EXPECT_EQ(early->text(), "你好");  // it listened from its creation

    LanguageManager::Instance().ChangeLanguage(5);
    EXPECT_EQ(hot->text(), "Bonjour");
    // Without hotChange the label is translated at creation and keeps that text through later
    // changes.
    EXPECT_EQ(cold->text(), "你好");
    hotTT->SetText("only_en");
    EXPECT_EQ(hot->text(), "English only");
    // SetText with a key also replaces the stored one, so later language changes translate the new
    // key.
    EXPECT_EQ(hotTT->translateKey, "only_en");
    hotTT->SetText();  // empty: the stored key again
    EXPECT_EQ(hot->text(), "English only");

    // A destroyed label stops listening.
    SceneObject::DestroyImmediate(hot->sceneObject());
    // A listener left behind by the destroyed label would be called here on an object that no
    // longer exists.
    LanguageManager::Instance().ChangeLanguage(4);
    EXPECT_EQ(early->text(), "こんにちは");
    // The early label and the fixture's counter are still listening, so removing one label must
    // not clear the whole event.
    EXPECT_EQ(CSEventManager::HasListeners(CSEventType::OnLanguageChanged), true);
}

TEST_F(LocalisationTest, PreLoginTextsComeFromTheBuiltInTablesWithoutFallback) {
    const auto root = fx.dir.path() / "BuiltIn";
    // The pre-login manager loads its own copies from the resource root, so the tables set by the
    // fixture play no part in its texts.
    Write(root / "Json" / "Language.json", LanguageTable());
    Write(root / "Json" / "LoginTranslate.json", R"({"datas":[
      {"id":"CheckVersion","en":"Checking version","ja":"バージョン確認"},
      {"id":"UpzipRes","en":"Unpacking"},
      {"id":"GameInit","en":"Starting","ja":"起動中"},
      {"id":"SDKLoginFailure","en":"Login failed","ja":"ログイン失敗"},
      {"id":"Confirm","en":"Confirm","ja":"確認"}
    ]})");
    // Must precede Init, which loads from this root.
    platform::engine::Resources::SetRoot(root);
    Device(SystemLanguage::Japanese);
    LoginLanguageManager& login = LoginLanguageManager::Instance();
    login.Init();
    EXPECT_EQ(changes, 0);   // no event
    EXPECT_EQ(Saved(), -1);  // and nothing saved
    // The checks above hold in both kinds of build; those below expect Japanese, whereas a
    // domestic build uses language 2.
    if (DefineSymbols::IsCN()) GTEST_SKIP() << "domestic build: language 2";
    EXPECT_EQ(login.currentLanguageId, 4);
    EXPECT_EQ(login.GetText(LoginTextKey::Confirm), "確認");
    EXPECT_EQ(login.GetText(LoginTextKey::CheckVersion), "バージョン確認");
    EXPECT_EQ(login.GetText("SDKLoginFailure"), "ログイン失敗");
    EXPECT_EQ(login.GetText(LoginTextKey::UpzipRes), "");            // empty cell: no English fallback
    EXPECT_EQ(login.GetText(LoginTextKey::RecommendUpdateApp), "");  // no such row
    EXPECT_EQ(login.GetText("nothing"), "");
    // Fixed at start-up: a later change of the game language does not move it.
    LanguageManager::Instance().ChangeLanguage(5);
    EXPECT_EQ(login.GetText(LoginTextKey::Confirm), "確認");
}

TEST_F(LocalisationTest, MissingBuiltInTablesGiveEmptyTextsAndAnError) {
    // The folder does not exist, so both tables fail to load. The manager must still settle on
    // language 1 and answer with empty texts.
    platform::engine::Resources::SetRoot(fx.dir.path() / "Nothing");
    LoginLanguageManager& login = LoginLanguageManager::Instance();
    login.Init();
    EXPECT_EQ(login.currentLanguageId, 1);
    EXPECT_EQ(login.GetText(LoginTextKey::Confirm), "");
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, "Json/LoginTranslate"));
}

TEST_F(LocalisationTest, SampleBuiltInTablesCoverEveryPreLoginKey) {
    platform::engine::Resources::SetRoot(kdvtest::SourceDir() / "sample" / "resources");
    LoginLanguageManager& login = LoginLanguageManager::Instance();
    login.Init();
    // The order matters: row i of the sample table must carry the i-th name, because rows are
    // fetched by index.
    const char* names[] = {"CheckVersion",
                           "UpzipRes",
                           "GameInit",
                           "SDKLoginFailure",
                           "Confirm",
                           "DownloadProgress",
                           "NeedUpdateApp",
                           "CheckVersionFailure",
                           "DownloadFailure",
                           "Tips",
                           "DownloadPatch_Content",
                           "DownloadPatch_Goon",
                           "DownloadPatch_EnterGame",
                           "download_needMoreSpace",
                           "Cancel",
                           "RecommendUpdateApp"};
    for (int i = 0; i < 16; ++i) {
        // A table that is too short stops the test here, before the row is dereferenced. Rows
        // after the sixteenth are not looked at.
        const auto* row = login.loginTranslateData.GetDataFromIndex(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->id, names[i]);
        // Only the English cell is required. Pre-login lookups have no fallback, so an empty one
        // would leave an English player with a blank text.
        EXPECT_FALSE(row->en.empty()) << names[i];
    }
}
