/*
 * Drives localisation from the resource list down to finished lookups against a local test server,
 * without a game scene. The early tests call the XML table, the HTTP retriever and the string
 * table loader directly; the later ones start the manager through InitI18N and then query it. A
 * start picks the entry for the current language, downloads its ResConf.xml and runs one loader
 * per resource, so a fault in any of these steps shows up as a failed start. The controller
 * supplies the packed texts and their md5 record, which must be read before the manager starts if
 * they are to spare a download.
 */
#include "core/I18NManager.h"

#include <gmock/gmock.h>

#include "core/I18NConfRetriever.h"
#include "core/PrefsKeys.h"
#include "core/tests/locale/LocaleFixture.h"
#include "engine/assets/Asset.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;

// Both are paths below the CDN root. The second is what the manager builds when the German bundle
// is absent: folder and "-f002" suffix stay German, and just the language part of the bundle name
// turns into "english".
const char* const kEnglishFont = "English/dynamiclanguage_generalfont_english-f001";
const char* const kGermanFallbackFont = "German/dynamiclanguage_generalfont_english-f002";

// Flattens the table to "name=path" strings in list order, so one ElementsAre checks order, names
// and paths together.
std::vector<std::string> Names(const I18NResConfTable& table) {
    std::vector<std::string> names;
    for (const I18NResConf& conf : table.GetResConfList()) names.push_back(conf.name + "=" + conf.resourcePath);
    return names;
}

// ---- the resource table ----

TEST_F(LocaleTest, ResourceTableKeepsThisPlatformsElementsInOrderWithLaterNamesReplacingEarlier) {
    // The kind is matched without regard to letter case, and tag names do not matter, just the
    // attributes. "Language" is met first with "one" and later with "two": the entry takes the new
    // value but keeps its first position, which is why it comes before Font.General. The iOS
    // element is dropped before names are compared, so it cannot take part in the replacement.
    const auto table = I18NResConfTable::Parse("XmL", R"(<?xml version="1.0"?>
        <root>
          text between
          <!-- a comment -->
          <a name="Language" resourcePath="one" unpackerType="stringtable" extra="ignored"/>
          <b name="Font.General" resourcePath="ios" unpackerType="assetbundle" platform="iOS"/>
          <c name="Font.General" resourcePath="android" unpackerType="assetbundle" platform="Android"/>
          <d name="Language" resourcePath="two" unpackerType="stringtable"/>
          <e/>
        </root>)");
    ASSERT_TRUE(table);
    EXPECT_THAT(Names(*table), ElementsAre("Language=two", "Font.General=android"));
    EXPECT_EQ(table->GetResConf("Language")->ToString(), "name=Language, resourcePath=two, unpackerType=stringtable");
    EXPECT_EQ(table->GetResConf("Missing"), nullptr);
}

TEST_F(LocaleTest, ResourceTableRefusesWhatItCannotRead) {
    // An unsupported kind is refused before the content counts, with a message of its own that
    // differs from the parse error below.
    EXPECT_FALSE(I18NResConfTable::Parse("json", "{}"));
    EXPECT_EQ(Logged("not supported conf type:json"), 1);
    EXPECT_FALSE(I18NResConfTable::Parse("xml", "<root><unclosed></root>"));
    EXPECT_FALSE(I18NResConfTable::Parse("xml", ""));
    EXPECT_EQ(Logged("parse res conf error. xml:<root><unclosed></root>"), 1);
    // Logged counts messages that contain the given text. This shorter text matches the broken
    // document and the empty one, hence 2, while the longer text above matches just the first.
    EXPECT_EQ(Logged("parse res conf error. xml:"), 2);

    // A nameless element costs only itself: the table is still returned, here with an empty list.
    // Callers must therefore tell a missing table from an empty one.
    const auto table = I18NResConfTable::Parse("xml", R"(<r><x resourcePath="p" unpackerType="stringtable"/></r>)");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->GetResConfList().empty());
    EXPECT_EQ(Logged("res conf without name skipped"), 1);
}

TEST_F(LocaleTest, ResourceTableReadsNoDocumentTypeAndExpandsNoEntities) {
    // The document type is passed over and references stay as plain characters. Expanded, "&b;"
    // would stand for 10 times "&a;", or 100 letters, and "&secret;" would pull in a local file;
    // the expected path still holds both references exactly as written.
    const auto table = I18NResConfTable::Parse("xml", R"(<?xml version="1.0"?>
        <!DOCTYPE r [
          <!ENTITY secret SYSTEM "file:///etc/passwd">
          <!ENTITY a "aaaaaaaaaa"> <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
        ]>
        <r><res name="Language" resourcePath="&secret;&b;" unpackerType="stringtable"/></r>)");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetResConfList().size(), 1u);
    EXPECT_EQ(table->GetResConf("Language")->resourcePath, "&secret;&b;");
}

// ---- retrieval ----

engine::Routine Fetch(int retryTimes, std::string url, std::optional<std::string>* out, bool* done) {
    // The retriever and the callback live in the coroutine frame and so outlast the waits inside
    // Retrive. The out and done pointers belong to the test, which has to run the engine until
    // done is set before its locals go out of scope.
    I18NConfRetriever_HTTP retriever(retryTimes);
    std::function<void(std::optional<std::string>)> take = [out](std::optional<std::string> b) { *out = std::move(b); };
    co_await retriever.Retrive(std::move(url), take);
    *done = true;
}

TEST_F(LocaleTest, RetrievalMakesRetryTimesPlusOneAttemptsOneAfterTheOther) {
    // With the count -1 the fault outlasts all requests of the loop, until ClearFaults. The count
    // 1 further down is used up by a single request.
    server_->Inject("GET", "/cdn/i18n/English/ResConf.xml", devserver::Fault::Status(500), -1);
    // Attempts are the retry count plus one, with negative counts treated as zero: 0 gives 1, 2
    // gives 3, and -4 gives 1 rather than none.
    for (const auto& [retries, attempts] : std::vector<std::pair<int, std::size_t>>{{0, 1}, {2, 3}, {-4, 1}}) {
        server_->ClearRequests();
        // The preset value makes the check below meaningful: an empty result can then come only
        // from the callback having been called with no bytes.
        std::optional<std::string> bytes = "unset";
        bool done = false;
        CoroutineProxy::StartWithoutStop(Fetch(retries, cdn_->Url("English/ResConf.xml"), &bytes, &done));
        RunUntil([&] { return done; });
        EXPECT_FALSE(bytes) << retries;
        EXPECT_EQ(server_->RequestCount("GET", "/cdn/i18n/English/ResConf.xml"), attempts) << retries;
    }
    // Each failed attempt logs once, so the three rounds add up to 1 + 3 + 1 = 5.
    EXPECT_EQ(Logged("Failed: path = " + cdn_->Url("English/ResConf.xml")), 5);

    // A later attempt that succeeds ends the retrieval with its bytes.
    server_->ClearFaults();
    server_->ClearRequests();
    // The first request is refused and the second answered, so the retrieval stops at 2 of the 3
    // attempts it may make. The server counts the refused request as well.
    server_->Inject("GET", "/cdn/i18n/English/ResConf.xml", devserver::Fault::Refuse(), 1);
    std::optional<std::string> bytes;
    bool done = false;
    CoroutineProxy::StartWithoutStop(Fetch(2, cdn_->Url("English/ResConf.xml"), &bytes, &done));
    RunUntil([&] { return done; });
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find("<I18NResConf>"), std::string::npos);
    EXPECT_EQ(server_->RequestCount("GET", "/cdn/i18n/English/ResConf.xml"), 2u);
}

// ---- string tables ----

TEST(StringTableTest, TheRemoteMd5IsTheLastDashedPartOfTheAddress) {
    // The part after the last dash is taken and the ".txt" ending removed, even when doubled, as
    // in "x-y.txt.txt". An address without a dash is no error: it comes back whole except for the
    // ending, and such a value matches no md5 record.
    for (const auto& [path, md5] : std::vector<std::pair<std::string, std::string>>{
             {"https://cdn/i18n/English/Language-0a1b2c.txt", "0a1b2c"},
             {"https://cdn/i18n/English/Language.txt", "https://cdn/i18n/English/Language"},
             {"a-b-c.txt", "c"},
             {"x-y.txt.txt", "y"}})
        EXPECT_EQ(I18NResLoader_StringTable::GetRemoteMd5(path), md5) << path;
}

// Taking both arguments by value keeps them in the coroutine frame, so a conf passed as a
// temporary stays valid while Init waits for the network.
engine::Routine InitLoader(std::shared_ptr<I18NResLoader> loader, I18NResConf conf) { co_await loader->Init(conf); }

TEST_F(LocaleTest, ABackgroundStringTableCountsAsLoadedAtOnceAndReportsWhenDone) {
    // The loader writes into this very map, because the parameter registered below shares
    // ownership of it. That is how the test can watch the merge from outside.
    auto table = std::make_shared<I18NStringTable>(I18NStringTable{{"Common.Hello", "old"}, {"Kept", "yes"}});
    int done = 0;
    // The registered name must equal the name in the conf given to Init, and registration has to
    // come first: the loader finds the caller's table and callback through it.
    Manager()->RegisterLoaderAppointedParam(
        "Tips", std::make_shared<I18NResLoaderAppointedParam_StringTable>(table, true, nullptr, [&] { ++done; }));

    auto loader = I18NResLoaderFactory::Create("stringtable");
    CoroutineProxy::StartWithoutStop(
        InitLoader(loader, {"Tips", cdn_->Url("German/Language-d0d0d0.txt"), "stringtable"}));
    // Success here means that the load was started. The texts arrive some frames later, so code
    // that needs them must wait for the callback, not for this flag.
    EXPECT_TRUE(loader->IsInitedSuccess);
    EXPECT_EQ(done, 0);
    RunUntil([&] { return done == 1; });
    // Keys it brings are overwritten or added; the others stay.
    EXPECT_EQ((*table)["Common.Hello"], "Hallo (Server)");
    EXPECT_EQ((*table)["Common.ServerOnly"], "nur vom Server");
    EXPECT_EQ((*table)["Kept"], "yes");
    std::string text;
    EXPECT_TRUE(loader->Query("Kept", text, true));
    EXPECT_EQ(text, "yes");

    // A failed one still reports, after six attempts, and adds nothing.
    auto failing = I18NResLoaderFactory::Create("stringtable");
    CoroutineProxy::StartWithoutStop(InitLoader(failing, {"Tips", cdn_->Url("German/Missing-00.txt"), "stringtable"}));
    // The flag is true even for a file that will turn out not to exist, and the callback carries
    // no result, so a caller cannot learn of the failure from either.
    EXPECT_TRUE(failing->IsInitedSuccess);
    RunUntil([&] { return done == 2; });
    EXPECT_EQ(server_->RequestCount("GET", "/cdn/i18n/German/Missing-00.txt"), 6u);
    // Two keys at the start plus Common.ServerOnly from the first load make 3.
    EXPECT_EQ(table->size(), 3u);
}

// ---- initialisation ----

TEST_F(LocaleTest, PackedTextsMatchingTheServerFileAreUsedWithoutDownloadingIt) {
    // The bundle has to be on the server before the start, because a bundle that cannot be fetched
    // fails the whole initialisation. Controller()->Initialize() needs the two frames to finish
    // reading the packed texts and their md5 record, against which the loader compares the
    // "e0e0e0" in the server's file name.
    PublishFontBundle("dynamiclanguage_generalfont_english", kEnglishFont);
    Controller()->Initialize();
    engine().RunFrames(2);
    ASSERT_TRUE(InitI18N());

    EXPECT_EQ(cdn_->Hits("English/ResConf.xml"), 1u);
    EXPECT_EQ(cdn_->Hits("English/Language-e0e0e0.txt"), 0u);
    EXPECT_EQ(Logged("Match local file with type = Language, md5 = e0e0e0"), 1);
    EXPECT_EQ(Language::GetText("Common.Hello"), "Hello (packed)");
    EXPECT_EQ(Manager()->GetCurrentLocalizedLanguage(), "English");
    // Kinds in capitals load too; the bundle comes once and is registered.
    EXPECT_EQ(cdn_->Hits("English/AssetBundleTable-ab01.txt"), 1u);
    EXPECT_THAT(bundles_.registered, ElementsAre("dynamiclanguage_generalfont_english"));
    ASSERT_TRUE(Manager()->QueryGeneralFont("MainFont"));
    // PublishFontBundle was called without a size, so 30 is its default; the German test passes 26
    // to tell the fallback font apart.
    EXPECT_EQ(Manager()->QueryGeneralFont("MainFont")->fontSize(), 30);
}

TEST_F(LocaleTest, AMatchingRecordWithNoPackedTextsStillDownloads) {
    // Only the texts go; the md5 record stays and still says "e0e0e0". A match alone must not skip
    // the download, or the game would be left with an empty dictionary.
    fs::remove(root_ / "packed/Localization/English/Language.txt");
    PublishFontBundle("dynamiclanguage_generalfont_english", kEnglishFont);
    Controller()->Initialize();
    engine().RunFrames(2);
    ASSERT_TRUE(Controller()->LanguageDict().empty());
    ASSERT_TRUE(InitI18N());

    EXPECT_EQ(cdn_->Hits("English/Language-e0e0e0.txt"), 1u);
    EXPECT_EQ(Language::GetText("Common.Hello"), "Hello (server)");
    EXPECT_TRUE(Controller()->IsInitialized());
}

TEST_F(LocaleTest, ServerTextsMergeIntoThePackedOnesAndAMissingBundleFallsBackToEnglish) {
    // The choice is stored before the controller initialises, so the German packed texts are the
    // ones read and later merged into.
    engine::PlayerPrefs::SetString(PrefsKeys::Language, "German");
    PublishFontBundle("dynamiclanguage_generalfont_english", kGermanFallbackFont, 26);
    Controller()->Initialize();
    engine().RunFrames(2);
    ASSERT_EQ(Controller()->LanguageDict()["Common.Hello"], "Hallo (gepackt)");
    ParseSwitches({Switch("German", "de-DE", "15")});
    ASSERT_TRUE(InitI18N());

    EXPECT_EQ(cdn_->Hits("German/Language-d0d0d0.txt"), 1u);
    EXPECT_EQ(Controller()->LanguageDict()["Common.Hello"], "Hallo (Server)");
    EXPECT_EQ(Language::GetText("Common.ServerOnly"), "nur vom Server");
    // The order matters: the German bundle is asked for first, and the English one only after that
    // failed. Just the bundle that was really loaded is registered, and so it is also the one
    // unloaded by Dispose.
    EXPECT_THAT(bundles_.fetched, ElementsAre(cdn_->Url("German/dynamiclanguage_generalfont_german-f002"),
                                                  cdn_->Url(kGermanFallbackFont)));
    EXPECT_THAT(bundles_.registered, ElementsAre("dynamiclanguage_generalfont_english"));
    ASSERT_TRUE(Manager()->QueryGeneralFont("MainFont"));
    EXPECT_EQ(Manager()->QueryGeneralFont("MainFont")->fontSize(), 26);

    Manager()->Dispose();
    EXPECT_THAT(bundles_.unloaded, ElementsAre("dynamiclanguage_generalfont_english"));
    EXPECT_EQ(Manager()->initStatus(), E_I18NINITSTATUS::None);
    // The texts stay: they are the controller's.
    EXPECT_EQ(Controller()->LanguageDict()["Common.ServerOnly"], "nur vom Server");
}

TEST_F(LocaleTest, ABundleNameWithoutUnderscoreFallsBackToTheDefaultLanguageName) {
    // No bundle is published under "german", so the first fetch fails. The name has no underscore
    // after which a language part could be swapped, so it is replaced whole: German/german/icons-7
    // becomes German/english/icons-7. The capitalised folder is left as it is.
    WriteCdn("German/ResConf.xml",
             R"(<r><res name="Sprite.Localized" resourcePath="{cdn}German/german/icons-7" unpackerType="assetbundle"/></r>)");
    PublishBundle("english", "German/english/icons-7", nlohmann::json::array());
    Controller()->SetCurrentLanguage("German");
    ASSERT_TRUE(InitI18N());
    EXPECT_THAT(bundles_.registered, ElementsAre("english"));
}

TEST_F(LocaleTest, EveryFailureOfTheChainFailsTheInitialisation) {
    // Starts as true so that the final false must have come from the callback.
    bool reported = true;
    int reports = 0;
    // Registered once, the listener hears all five results. It stays attached from one start to
    // the next, and a start after a failure needs no Dispose in between.
    Manager()->AddOnInitializeComplete([&](bool success) {
        reported = success;
        ++reports;
    });

    Controller()->SetCurrentLanguage("Korean");
    EXPECT_FALSE(InitI18N());
    EXPECT_EQ(Logged("cannot find local config of Korean"), 1);

    Controller()->SetCurrentLanguage("German");  // its bundle and the fallback are missing
    EXPECT_FALSE(InitI18N());
    EXPECT_EQ(cdn_->Hits("German/dynamiclanguage_generalfont_english-f002"), 1u);

    WriteCdn("German/ResConf.xml", R"(<r><res name="Language" resourcePath="x" unpackerType="zip"/></r>)");
    EXPECT_FALSE(InitI18N());
    EXPECT_EQ(Logged("not supported unpacker type:zip"), 1);

    WriteCdn("German/ResConf.xml", "not xml at all");
    EXPECT_FALSE(InitI18N());

    // Taken while the file still exists, so the configuration names it and the failure comes from
    // the download itself.
    const auto locals = Locals();
    fs::remove(root_ / "cdn/German/ResConf.xml");
    EXPECT_FALSE(InitI18N(locals));
    // The three starts that find a ResConf.xml ask for it once each, whatever is wrong further on;
    // bad content is not fetched again. Just the failed download is repeated, and the Korean start
    // adds no request here.
    EXPECT_EQ(cdn_->Hits("German/ResConf.xml"), 1u + 1u + 1u + 3u);  // the missing one three times
    EXPECT_EQ(Logged("RetrieveData failed: path=" + cdn_->Url("German/ResConf.xml") + ", type=xml"), 1);

    // One for each start: no configuration, missing bundles, unsupported unpacker, unreadable XML
    // and missing file.
    EXPECT_EQ(Logged("init failed"), 5);
    EXPECT_EQ(reports, 5);
    EXPECT_FALSE(reported);
    EXPECT_EQ(Manager()->initStatus(), E_I18NINITSTATUS::Failed);
}

TEST_F(LocaleTest, CallsOutOfOrderAreLoggedAndLeaveTheStatusAlone) {
    // Waiting with no start under way returns after the log line instead of hanging.
    CoroutineProxy::StartWithoutStop(Manager()->WaitForInitialized());
    EXPECT_EQ(Logged("i18nmgr is not initializing while WaitForInitialized() is called!"), 1);
    Manager()->InitializeByLastValidConf();
    EXPECT_EQ(Logged("no last valid config to init"), 1);
    pb::I18NLocalV2ConfigAry empty;
    Manager()->InitializeByPb(empty.ary());
    EXPECT_EQ(Logged("failed to parse config"), 1);
    EXPECT_EQ(Manager()->initStatus(), E_I18NINITSTATUS::None);

    // A second start while one runs is ignored.
    PublishFontBundle("dynamiclanguage_generalfont_english", kEnglishFont);
    // Initialize returns while the work is still running, so the second call meets a start in
    // progress. One request for ResConf.xml shows that it began nothing.
    Manager()->Initialize(Locals());
    Manager()->Initialize(Locals());
    RunUntil([] { return !I18NManager::Instance()->IsInitializing(); });
    EXPECT_EQ(cdn_->Hits("English/ResConf.xml"), 1u);
    EXPECT_TRUE(Manager()->IsInitedSuccess());
}

// ---- queries ----

TEST_F(LocaleTest, QueriesBeforeSuccessAnswerNothing) {
    // The last argument decides whether a failed query is logged. False keeps it quiet, while
    // QueryLanguageText below reports the same condition.
    EXPECT_FALSE(Manager()->QueryText("Common.Hello", "Language", false));
    EXPECT_EQ(Logged("not initialized"), 0);
    EXPECT_FALSE(Manager()->QueryLanguageText("Common.Hello"));
    EXPECT_EQ(Logged("not initialized(status=None) while query asset: name=Common.Hello, type=Language"), 1);
    EXPECT_FALSE(Manager()->QueryGeneralFont("MainFont"));
}

TEST_F(LocaleTest, QueriesAfterSuccessAskTheResourcesLoaders) {
    PublishFontBundle("dynamiclanguage_generalfont_english", kEnglishFont);
    Controller()->Initialize();
    engine().RunFrames(2);
    ASSERT_TRUE(InitI18N());
    ClearLogs();

    // The walk over numbered keys ends at the first one without a value. Here that is
    // Tips.Loading2, so finding the end costs one log line even on success.
    const auto tips = Manager()->QueryLanguageTextArray("Tips.Loading");
    ASSERT_TRUE(tips);
    EXPECT_THAT(*tips, ElementsAre("first", "second"));
    EXPECT_EQ(Logged("[Language] not value found, key=Tips.Loading2"), 1);
    // With no numbered text at all the result is no value, not an empty list.
    EXPECT_FALSE(Manager()->QueryLanguageTextArray("Nothing"));

    EXPECT_FALSE(Manager()->QueryText("x", "Nope", true));
    EXPECT_FALSE(Manager()->QuerySprite("x", ""));
    EXPECT_EQ(Logged("Invalid resType:Nope"), 1);
    // The text is also part of the "Nope" message, so the two failed queries count together.
    EXPECT_EQ(Logged("Invalid resType:"), 2);
    EXPECT_FALSE(Manager()->QueryGeneralFont("NoSuchFont"));  // not in the bundle: no log
    EXPECT_EQ(Logged("load asset failed"), 0);

    EXPECT_EQ(Manager()->QueryDynamicAssetBundleName("mapbundle", true), "mapbundle-1234");
}

TEST_F(LocaleTest, DynamicNamesWalkDownFromTheAppVersionToTheCompatibleOne) {
    PublishFontBundle("dynamiclanguage_generalfont_english", kEnglishFont);
    ASSERT_TRUE(InitI18N());
    struct Case {
        const char* version;
        const char* key;
        const char* expected;
    };
    // The patch number counts down to 0, then the minor number drops by one and the patch starts
    // again at 99. The first version with an entry is appended to the key; if the walk passes
    // 3.0.0 without one, the bare key is returned. A version that cannot be parsed gives the bare
    // key too.
    for (const Case& c : {
             Case{"3.5.1", "dynamicmodules_pet", "dynamicmodules_pet_3.4.98"},  // 3.5.1, 3.5.0, 3.4.99, 3.4.98
             Case{"3.4.98", "dynamicmodules_pet", "dynamicmodules_pet_3.4.98"},
             Case{"3.4.97", "dynamicmodules_pet", "dynamicmodules_pet"},          // nothing newer is tried
             Case{"3.5.1", "dynamicmodules_shop", "dynamicmodules_shop"},         // 2.9.0 lies below 3.0.0
             Case{"3.0.1", "dynamicmodules_pet", "dynamicmodules_pet"},
             Case{"not.a.version", "dynamicmodules_pet", "dynamicmodules_pet"},
         }) {
        // The version changes without a new initialisation, so the manager must read it on each
        // query rather than keep it from the start.
        engine::Application::set_version(c.version);
        EXPECT_EQ(Manager()->QueryDynamicModuleAssetABName(c.key), c.expected) << c.version << " " << c.key;
    }
    // The walk asks quietly; the 3.5.0 entry is the other platform's and never answers.
    EXPECT_EQ(Logged("not value found"), 0);
}

}  // namespace
}  // namespace game::test
