/*
 * Drives the configuration centre against a test CDN: a server record maps config keys to file
 * names, and the centre downloads, decodes and stores the tables it names. A later start compares
 * that record with its own local record and fetches what is new, absent or unreadable. Most tests
 * run a preload, clear the request counts, change one thing and preload again, so the counts show
 * what was fetched. Others cover loads on demand, time-outs, copies built into the package and the
 * rules for keys.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/tests/TestTexts.h"
#include "core/tests/config/ConfigFixture.h"
#include "engine/tests/DiskFull.h"
#include "proto/ConfigKeys.h"
#include "table.pb.h"

namespace game::test {
namespace {

// An unreadable file gives "", so a search in the result finds nothing and the test fails there.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ConfigCenterTest : public ConfigTest {
protected:
    // The base class has to prepare the CDN first. The record comes last because it is built from
    // the file names the tables were published under. The toast text is replaced by its own key,
    // so tests can compare toasts without a language pack.
    void SetUp() override {
        ConfigTest::SetUp();
        test::SetKeysAsTexts({"Common.LoadConfigFail"});
        files_ = PublishStandardTables();
        PublishRecord(kRecord, files_);
    }

    // The returned pointer shares ownership of the table, so a test can hold one table while the
    // centre replaces it.
    std::shared_ptr<const pb::PlanetConfigAry> Planet(ConfigCenterMgr& centre) {
        return ConfigCenterMgr::As<pb::PlanetConfigAry>(centre.GetConfig("Planet.bytes"));
    }

    // Config key to CDN file name. Tests that publish another record alter a copy, so these names
    // keep describing the first one.
    std::map<std::string, std::string> files_;
};

// The record has to come first because it names the files, and the A/B pair next because its
// overrides are applied while later tables are decoded.
TEST_F(ConfigCenterTest, FirstStartDownloadsAndStoresThePreloadTables) {
    ConfigCenterMgr& centre = StartCentre();
    const auto steps = Preload(centre);

    EXPECT_TRUE(centre.IsPreLoadSuccess());
    EXPECT_EQ(centre.PreLoadFailConfigKey(), "");
    EXPECT_EQ(steps, (std::vector<std::string>{"gaeBytes", "ABTestV2.bytes", "ABTestV2Target.bytes", "Planet.bytes",
                                               "PlanetDiscount.bytes", "Scene.bytes", "SceneCategory.bytes",
                                               "RewardReplacement.bytes", "SlotBetMultiple.bytes"}));
    EXPECT_EQ(Requests(kRecord), 1u);
    // Files are requested by CDN name but stored under their key, so a new version of a table
    // replaces the old copy on disk.
    for (const auto& [key, file] : files_) {
        EXPECT_EQ(Requests(file), 1u) << file;
        EXPECT_TRUE(centre.IsConfigLoaded(key)) << key;
        EXPECT_TRUE(fs::exists(Persistent(key))) << key;
        EXPECT_EQ(centre.GetRecordConfigInfo(key).fileName, file);
    }
    ASSERT_TRUE(Planet(centre));
    EXPECT_EQ(Planet(centre)->ary(1).buildingnum(), 6u);
    EXPECT_TRUE(fs::exists(Persistent("ConfigInfo.bytes")));
    EXPECT_TRUE(fs::exists(Persistent("gaeBytes.json")));
}

TEST_F(ConfigCenterTest, SecondStartMakesNoRequest) {
    Preload(StartCentre());
    // Drops the first start's downloads from the counts, so what is counted below belongs to the
    // second start.
    cdn_->ClearCounts();

    ConfigCenterMgr& centre = RestartCentre();
    Preload(centre);
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    EXPECT_EQ(cdn_->TotalRequests(), 0u);
    ASSERT_TRUE(Planet(centre));
    EXPECT_EQ(Planet(centre)->ary(0).planetid(), 1u);
}

// The record's own file name serves as its version: a new name makes the centre fetch it. Within
// it only Planet points to another file, so two requests are expected, the record and that table.
TEST_F(ConfigCenterTest, NewRecordVersionDownloadsOnlyWhatChanged) {
    Preload(StartCentre());
    cdn_->ClearCounts();

    Publish("Planet.bytes", "Planet_2.bytes", R"({"ary": [{"planetId": 1, "buildingNum": 9}]})");
    auto files = files_;
    files["Planet.bytes"] = "Planet_2.bytes";
    PublishRecord("gae_v2.json", files);

    ConfigCenterMgr& centre = RestartCentre();
    Preload(centre, "gae_v2.json");
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    EXPECT_EQ(Requests("gae_v2.json"), 1u);
    EXPECT_EQ(Requests("Planet_2.bytes"), 1u);
    EXPECT_EQ(cdn_->TotalRequests(), 2u);
    EXPECT_EQ(Planet(centre)->ary(0).buildingnum(), 9u);
}

TEST_F(ConfigCenterTest, AnAppUpdateFetchesTheRecordAgain) {
    Preload(StartCentre());
    cdn_->ClearCounts();
    // The record keeps its name here, so the changed app version alone causes the fetch. It must
    // change before the restart.
    version_ = "1.3.0";

    ConfigCenterMgr& centre = RestartCentre();
    Preload(centre);
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    EXPECT_EQ(Requests(kRecord), 1u);
    EXPECT_EQ(cdn_->TotalRequests(), 1u);  // the tables themselves did not change
}

// A table that cannot be decoded leaves neither a copy nor a local record entry. An entry would
// make the next start take the table as up to date.
TEST_F(ConfigCenterTest, CorruptTableIsRefusedAndFetchedAgainNextStart) {
    cdn_->Put(files_["Planet.bytes"], std::string("\xff\xff\xff\xff garbage", 12));
    ConfigCenterMgr& first = StartCentre();
    Preload(first);
    EXPECT_FALSE(first.IsPreLoadSuccess());
    EXPECT_EQ(first.PreLoadFailConfigKey(), "Planet.bytes");
    EXPECT_FALSE(first.IsConfigLoaded("Planet.bytes"));
    EXPECT_FALSE(fs::exists(Persistent("Planet.bytes")));
    EXPECT_EQ(first.GetRecordConfigInfo("Planet.bytes").fileName, "");
    EXPECT_GE(Logged("Change config stream to object fail with configKey = Planet.bytes"), 1);

    // The good table goes out under the same file name, so the new download cannot come from a
    // changed record.
    Publish("Planet.bytes", files_["Planet.bytes"], R"({"ary": [{"planetId": 1}]})");
    cdn_->ClearCounts();
    ConfigCenterMgr& second = RestartCentre();
    Preload(second);
    EXPECT_TRUE(second.IsPreLoadSuccess());
    EXPECT_EQ(Requests(files_["Planet.bytes"]), 1u);
    EXPECT_TRUE(fs::exists(Persistent("Planet.bytes")));
}

// The tables are saved in the background: one whose save fails leaves no copy and no
// record entry behind, so the next start fetches it again.
TEST_F(ConfigCenterTest, ATableThatCannotBeSavedIsFetchedAgainNextStart) {
    ConfigCenterMgr& first = StartCentre();
    {
        engine::test::DiskFull full(4);
        Preload(first);
        // Has to run while the disk is still full: a save finishing after this block could
        // succeed, and the test would no longer see a failure.
        engine::SavedFile::WaitForBackgroundWrites();
    }
    EXPECT_TRUE(first.IsPreLoadSuccess());  // the tables are read, whatever their saves
    engine().RunFrame();                    // the failures reach the engine thread
    EXPECT_FALSE(fs::exists(Persistent("Planet.bytes")));
    EXPECT_EQ(first.GetRecordConfigInfo("Planet.bytes").fileName, "");
    EXPECT_GE(Logged("Cache data failed: path = " + Persistent("Planet.bytes").string()), 1);

    // With room on the disk again, the missing copy and entry lead to one request, and this time
    // the table is stored.
    cdn_->ClearCounts();
    Preload(RestartCentre());
    EXPECT_EQ(Requests(files_["Planet.bytes"]), 1u);
    EXPECT_TRUE(fs::exists(Persistent("Planet.bytes")));
}

TEST_F(ConfigCenterTest, ACorruptCopyOnDiskIsFetchedAgain) {
    Preload(StartCentre());
    // The local record still names the current file, so the failed decoding of this copy is what
    // sends the centre to the CDN. The other tables are read from disk, hence a total of one
    // request.
    std::ofstream(Persistent("Scene.bytes"), std::ios::binary | std::ios::trunc) << "\xff\xff\xff";
    cdn_->ClearCounts();

    ConfigCenterMgr& centre = RestartCentre();
    Preload(centre);
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    EXPECT_EQ(Requests(files_["Scene.bytes"]), 1u);
    EXPECT_EQ(cdn_->TotalRequests(), 1u);
}

TEST_F(ConfigCenterTest, DownloadsTimeOutOnTheEngineClock) {
    // Two attempts of 7 and 9 seconds for a table whose reply never comes.
    server_->Inject("GET", "/cdn/config/" + files_["Scene.bytes"], devserver::Fault::Drop(), 2);
    ConfigCenterMgr& centre = StartCentre();
    // The time covers the whole preload. The two attempts take 7 + 9 = 16 seconds, so the record
    // and the tables before Scene have to fit into the remaining half second.
    const double start = engine().clock().MonotonicSeconds();
    Preload(centre);
    const double spent = engine().clock().MonotonicSeconds() - start;
    EXPECT_EQ(centre.PreLoadFailConfigKey(), "Scene.bytes");
    EXPECT_EQ(Requests(files_["Scene.bytes"]), 2u);
    EXPECT_GE(spent, 16.0);
    EXPECT_LT(spent, 16.5);
    EXPECT_EQ(Logged("Download failed: url = " + cdn_->BaseUrl() + "config/" + files_["Scene.bytes"]), 2);
}

// Five seconds is less than the first attempt's limit of seven, so no second request is made.
TEST_F(ConfigCenterTest, SlowReplyWithinTheTimeOutArrives) {
    server_->Inject("GET", "/cdn/config/" + files_["Scene.bytes"], devserver::Fault::Delay(5));
    ConfigCenterMgr& centre = StartCentre();
    Preload(centre);
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    EXPECT_EQ(Requests(files_["Scene.bytes"]), 1u);
}

TEST_F(ConfigCenterTest, ServerRecordThatCannotBeHadFailsThePreload) {
    constexpr std::size_t levels = 100000;
    // The brackets match, so the text is well-formed JSON and can be refused for its depth alone.
    // It must outlive the loop below, which reads it through c_str().
    const std::string deep = "{\"Planet.bytes\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
    const struct {
        const char* name;
        const char* body;  // null: not on the CDN
        std::size_t requests;
    } cases[] = {
        {"missing.json", nullptr, 2},     // two attempts
        {"array.json", "[1, 2]", 2},      // not an object
        {"broken.json", "{\"Planet", 2},  // not JSON
        {"deep.json", deep.c_str(), 2},   // nested beyond any real record
        {"../escape.json", nullptr, 0},   // never asked for
    };
    // One centre serves all the cases, so every failure has to leave it able to preload again; the
    // good record at the end also clears the failed key.
    ConfigCenterMgr& centre = StartCentre();
    for (const auto& c : cases) {
        if (c.body) cdn_->Put(c.name, c.body);
        Preload(centre, c.name);
        EXPECT_FALSE(centre.IsPreLoadSuccess()) << c.name;
        EXPECT_EQ(centre.PreLoadFailConfigKey(), "gaeBytes") << c.name;
        EXPECT_EQ(Requests(c.name), c.requests) << c.name;
    }
    EXPECT_EQ(Logged("JSON nested deeper than"), 2) << "one line for each attempt at the deep record";
    // A later login with a good record succeeds.
    Preload(centre);
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    EXPECT_EQ(centre.PreLoadFailConfigKey(), "");
}

// The centre takes a record entry only when the key is known and the file name acceptable, yet it
// stores the downloaded record whole. That is why NotATable can be found on disk but cannot be
// requested.
TEST_F(ConfigCenterTest, RecordTakesListedKeysAndKeepsTheRestOnDisk) {
    auto files = files_;
    files["WheelEventLevels7.bytes"] = "WEL7_1.bytes";
    files["NotATable.bytes"] = "x.bytes";
    files["FunctionUnlock.bytes"] = "../../etc/passwd";
    PublishRecord(kRecord, files);
    Publish("WheelEventLevels7.bytes", "WEL7_1.bytes", R"({"ary": [{"id": 7, "level": 3}]})");

    ConfigCenterMgr& centre = StartCentre();
    // Adds the key to those the next preload loads, so it has to come before Preload.
    centre.AddDynamicPreLoadConfig("WheelEventLevels7.bytes");
    Preload(centre);
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    const auto levels = ConfigCenterMgr::As<pb::WheelEventLevelsConfigAry>(centre.GetConfig("WheelEventLevels7.bytes"));
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->ary(0).level(), 3u);
    EXPECT_NE(ReadFile(Persistent("gaeBytes.json")).find("NotATable.bytes"), std::string::npos);

    // Neither the unlisted key nor the unsafe file name entered the record.
    Run(centre, centre.RequestConfig("NotATable.bytes", nullptr));
    Run(centre, centre.RequestConfig("FunctionUnlock.bytes", nullptr));
    EXPECT_EQ(Logged("No server text for configKey : NotATable.bytes"), 1);
    EXPECT_EQ(Logged("No server text for configKey : FunctionUnlock.bytes"), 1);
    EXPECT_EQ(Requests("x.bytes"), 0u);
}

// A missing A/B table does not stop the preload, but a missing table of the fixed set does. The
// reported key is that of the later failure, Scene, and neither the tables after it nor the added
// ClientGeneral are tried.
TEST_F(ConfigCenterTest, FailedPreloadNamesTheKeyAndStopsThere) {
    auto files = files_;
    files.erase("ABTestV2Target.bytes");
    files.erase("Scene.bytes");
    PublishRecord(kRecord, files);

    ConfigCenterMgr& centre = StartCentre();
    centre.AddDynamicPreLoadConfig("ClientGeneral.bytes");
    const auto steps = Preload(centre);
    EXPECT_FALSE(centre.IsPreLoadSuccess());
    // The fixed set still ran after the A/B pair failed, and stopped at its own failure.
    EXPECT_EQ(centre.PreLoadFailConfigKey(), "Scene.bytes");
    EXPECT_TRUE(centre.IsConfigLoaded("PlanetDiscount.bytes"));
    EXPECT_EQ(steps.back(), "Scene.bytes");
    EXPECT_FALSE(fs::exists(Persistent("ConfigInfo.bytes")));  // written only after a full preload
}

TEST_F(ConfigCenterTest, RequestsOfOneKeyShareOneDownloadAndOneTable) {
    Publish("ClientGeneral.bytes", "CG_1.bytes", R"({"ary": [{"key": "UpdateTime", "value": "5"}]})");
    auto files = files_;
    files["ClientGeneral.bytes"] = "CG_1.bytes";
    PublishRecord(kRecord, files);
    ConfigCenterMgr& centre = StartCentre();
    Preload(centre);

    ConfigCenterMgr::Table first, second;
    // Both routines start before either is run to its end, so the second request meets the first
    // one's download under way. Equal pointers show that the table was decoded once. The handlers
    // hold references to locals, so both routines must finish inside this test.
    auto a = centre.StartRoutine(centre.RequestConfig("ClientGeneral.bytes", [&](auto& t) { first = t; }));
    auto b = centre.StartRoutine(centre.RequestConfig("ClientGeneral.bytes", [&](auto& t) { second = t; }));
    RunToEnd(a);
    RunToEnd(b);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Requests("CG_1.bytes"), 1u);
    EXPECT_TRUE(fs::exists(Persistent("ConfigInfo.bytes")));  // an on-demand load writes the record

    // Loaded: the handler runs before the routine first waits.
    ConfigCenterMgr::Table third;
    // Nothing runs the routine after this line: with the table loaded, the handler is called and
    // the routine ends inside StartRoutine.
    auto c = centre.StartRoutine(centre.RequestConfig("ClientGeneral.bytes", [&](auto& t) { third = t; }));
    EXPECT_EQ(third, first);
    EXPECT_FALSE(c.IsRunning());
}

// A failure handler takes the place of the toast. With one, the request makes its two attempts,
// calls it and shows nothing; without one, the player gets the toast. Both requests write the log
// line, hence two.
TEST_F(ConfigCenterTest, RequestThatCannotLoadReportsFailure) {
    auto files = files_;
    files["ClientGeneral.bytes"] = "CG_missing.bytes";
    PublishRecord(kRecord, files);
    ConfigCenterMgr& centre = StartCentre();
    Preload(centre);

    bool called = false, failed = false;
    Run(centre, centre.RequestConfig(
                    "ClientGeneral.bytes", [&](auto&) { called = true; }, [&] { failed = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Requests("CG_missing.bytes"), 2u);
    EXPECT_TRUE(tips_.empty());

    Run(centre, centre.RequestConfig("ClientGeneral.bytes", [&](auto&) { called = true; }));
    EXPECT_EQ(tips_, std::vector<std::string>{"Common.LoadConfigFail"});
    EXPECT_EQ(Logged("Load config fail for configKey : ClientGeneral.bytes"), 2);
}

// A table that is not loaded yet drops the handler: the call starts the load, shows one toast and
// returns. The caller has to ask again, and the second call runs the handler before it returns.
// The table is published as "{}", so an empty table counts as loaded too.
TEST_F(ConfigCenterTest, UseConfigImmediatelyShowsTheToastWhileItLoads) {
    Publish("ClientGeneral.bytes", "CG_1.bytes", "{}");
    auto files = files_;
    files["ClientGeneral.bytes"] = "CG_1.bytes";
    PublishRecord(kRecord, files);
    ConfigCenterMgr& centre = StartCentre();
    Preload(centre);

    int calls = 0;
    centre.UseConfigImmediately("ClientGeneral.bytes", [&](auto&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tips_.size(), 1u);
    engine().RunFrames(5);
    EXPECT_TRUE(centre.IsConfigLoaded("ClientGeneral.bytes"));
    EXPECT_EQ(calls, 0);  // not called later
    centre.UseConfigImmediately("ClientGeneral.bytes", [&](auto&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(ConfigCenterTest, BuiltInCopiesServeWithoutTheCdn) {
    // The package ships the record, the local record and one table.
    const fs::path resources = root_ / "packed" / "Resources" / "ConfigCenter";
    fs::create_directories(resources);
    // The first run produces the files that are then copied as the package's own, so they are sure
    // to agree with the record.
    Preload(StartCentre());
    fs::copy_file(Persistent("gaeBytes.json"), resources / "gaeBytes.json");
    fs::copy_file(Persistent("ConfigInfo.bytes"), resources / "ConfigInfo.bytes");
    // The lower-case name is the one the centre looks up, as the log line checked below shows.
    fs::copy_file(Persistent("Planet.bytes"), resources / "planet.bytes");
    // Without the stored files, just the built-in ones are left. Planet is served from them, while
    // Scene is listed in the copied local record but has no file, so it is downloaded.
    fs::remove_all(root_ / "data" / "ConfigCenter");
    cdn_->ClearCounts();

    ConfigCenterMgr& centre = RestartCentre();
    Preload(centre);
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    EXPECT_EQ(Requests(kRecord), 0u);
    EXPECT_EQ(Requests(files_["Planet.bytes"]), 0u);
    EXPECT_EQ(Logged("Read file[Planet.bytes] from Resources[ConfigCenter/planet]."), 1);
    EXPECT_EQ(Requests(files_["Scene.bytes"]), 1u);
}

// Without a local record nothing tells which version the stored tables are, so they are not used
// although they are still on disk. The extra request is the server record itself.
TEST_F(ConfigCenterTest, UnreadableLocalRecordStartsEmpty) {
    Preload(StartCentre());
    std::ofstream(Persistent("ConfigInfo.bytes"), std::ios::trunc) << "[not a record";
    cdn_->ClearCounts();

    ConfigCenterMgr& centre = RestartCentre();
    EXPECT_EQ(Logged("Deserialize local record fail, with exception : "), 1);
    Preload(centre);
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    EXPECT_EQ(cdn_->TotalRequests(), files_.size() + 1);  // everything again
}

// The second preload runs on the same centre and swaps the table in place of the old one. `old`
// keeps the first version alive and unchanged, so code holding a table across a reload reads
// consistent rows.
TEST_F(ConfigCenterTest, TableHandedOutKeepsItsContentWhenReplaced) {
    ConfigCenterMgr& centre = StartCentre();
    Preload(centre);
    const auto old = Planet(centre);

    Publish("Planet.bytes", "Planet_2.bytes", R"({"ary": [{"planetId": 5}]})");
    auto files = files_;
    files["Planet.bytes"] = "Planet_2.bytes";
    PublishRecord("gae_v2.json", files);
    Preload(centre, "gae_v2.json");
    EXPECT_EQ(old->ary(0).planetid(), 1u);
    EXPECT_EQ(Planet(centre)->ary(0).planetid(), 5u);
}

// The country becomes part of a key, and keys name files on disk, so anything but plain ASCII
// letters is refused, including the accented letter in the last case. "vn" gets a capital first
// letter in the key.
TEST(ConfigKeysTest, CountryKeysTakeLettersOnly) {
    ConfigCenterMgr::ResetKeys();
    EXPECT_EQ(ConfigCenterMgr::AddCountryConfigKey("vn"), "VnLocalPayment.bytes");
    EXPECT_NE(ConfigCenterMgr::Keys().Find("VnLocalPayment.bytes"), nullptr);
    for (const char* country : {"", "v1", "../x", "th_", "a-b", "th\xc3\xa9"})
        EXPECT_EQ(ConfigCenterMgr::AddCountryConfigKey(country), std::nullopt) << country;
    // The key list is static and shared by the whole test program, so the added key is removed
    // again before other tests run.
    ConfigCenterMgr::ResetKeys();
    EXPECT_EQ(ConfigCenterMgr::Keys().Find("VnLocalPayment.bytes"), nullptr);
}

// The index goes before the extension, which gives keys of the form WheelEventLevels7.bytes used
// in the record test above.
TEST(ConfigKeysTest, ConcatConfigIndexInsertsBeforeBytes) {
    EXPECT_EQ(ConfigCenterMgr::ConcatConfigIndex("NoviceGuideConf.bytes", "3"), "NoviceGuideConf3.bytes");
    EXPECT_EQ(ConfigCenterMgr::ConcatConfigIndex("WheelEventLevels.bytes", "101"), "WheelEventLevels101.bytes");
}

}  // namespace
}  // namespace game::test
