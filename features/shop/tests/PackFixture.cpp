/*
 * Extends the gift-bag fixture with a report server, a configuration CDN and the pack managers.
 * PublishTables uploads tables and loads them through the configuration centre, while Paid and
 * Stopped raise the payment events by hand. PackCalls, Count and ActionReports then read back what
 * the game sent. Static state set here is put back in TearDown, because it would otherwise reach
 * the next test.
 */
#include "features/shop/tests/PackFixture.h"

namespace game::shop::test {

PackTest::PackTest() = default;

PackTest::~PackTest() = default;

void PackTest::SetUp() {
    GiftBagTest::SetUp();
    ConfigCenterMgr::ResetKeys();
    dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
    ReportHelper::SetReportApi(dataCenter_->Url());
    // A folder of this test's own: the configuration centre keeps its tables there.
    std::filesystem::create_directories(temp_.path() / "data");
    engine::Application::set_persistentDataPath((temp_.path() / "data").string());
    std::filesystem::create_directories(temp_.path() / "configcdn");
    configCdn_ = std::make_unique<devserver::ConfigCdn>(
        *server_, devserver::ConfigCdn::Options{.folder = (temp_.path() / "configcdn").string()});
    // Ties the engine's settling to the CDN fetches in flight; the handle is kept so TearDown can
    // remove the settler.
    fetchSettler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight(); }));
    game::test::detail::Fakes().answers.ConfigCdnUrl = [this] { return configCdn_->BaseUrl(); };
    // Parses the product table a second time, after the base set-up, now with the pack products in
    // it.
    products_->ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", PackProductTable()));
    products_->SetGroupListSource([this](ShopGroupType type) {
        std::vector<ShopListItemPtr> out;
        // Items is read on each call, so products parsed later are found too. The bound is
        // inclusive: pid 800 passes and 799 does not.
        for (const auto& [pid, item] : products_->Items)
            if (item->ProductInfo && item->GroupType() == type && pid >= 800)  // the pack products only
                out.push_back(item);
        return out;
    });
    // Added once the data folder, the CDN address and the settler are in place, so its loading can
    // rely on them.
    configCentre_ = managers_->AddComponent<ConfigCenterMgr>();
    stages_ = managers_->AddComponent<MultiStagePackMgr>();
    bigPack_ = managers_->AddComponent<BigPackMgr>();
    growBox_ = managers_->AddComponent<GrowBoxMgr>();
    PayController::SetRealPaySuccess(true);
    // The tips the packs show read as their keys.
    for (const char* key : {"MultiStagePack.DataErrorTip", "MultiStagePack.Wait", "Productdata.Official.NotBack",
                            "BigPack.DataErrorTip", "BigPack.Wait"})
        LanguageController::Instance()->LanguageDict()[key] = key;
}

void PackTest::TearDown() {
    if (managers_) engine::Destroy(managers_);
    // Nulled so that the base TearDown does not destroy the same object again.
    managers_ = nullptr;
    engine().RunFrame();
    // Fetches still under way finish while the server and its settler exist; only then is the
    // settler removed.
    server_->Settle([] { return CdnFetch::InFlight(); });
    engine().RemoveSettler(fetchSettler_);
    ConfigCenterMgr::ResetKeys();
    PayController::SetRealPaySuccess(false);
    GiftBagTest::TearDown();
}

void PackTest::PublishTables(const std::map<std::string, nlohmann::json>& tables) {
    // Static, so the number keeps rising across the tests of one process and a file name is not
    // reused for different content.
    static int s_version = 0;
    const int version = ++s_version;
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [key, rows] : tables) {
        // The last six characters, the length of ".bytes", are cut off and put back after the
        // version: "Stage.bytes" at version 3 becomes "Stage_3.bytes". Keys must therefore end in
        // that suffix.
        const std::string file = key.substr(0, key.size() - 6) + "_" + std::to_string(version) + ".bytes";
        configCdn_->Put(file, tablegen::EncodeTable(key, nlohmann::json{{"ary", rows}}.dump()));
        record[key] = file;
    }
    const std::string name = "gae_v" + std::to_string(version) + ".json";
    configCdn_->Put(name, record.dump());
    // The tables and the record naming them are uploaded before the load starts, and the wait
    // below lets a test use them as soon as this returns.
    auto handle = configCentre_->StartRoutine(configCentre_->InitAndPreLoad(name, {}));
    RunUntil([&] { return !handle.IsRunning(); });
}

void PackTest::SyncStorePrices() {
    products_->OnOfficialInfoBack(nlohmann::json::parse(R"([{"sku": "com.pivotra.island.coins1", "price": "0.99"},
        {"sku": "com.pivotra.island.coins2", "price": "4.99"}, {"sku": "com.pivotra.island.pack1", "price": "9.99"}])"));
}

void PackTest::PostPacks(const nlohmann::json& packs) { ASSERT_EQ(PostDev("/dev/shop/packs", packs.dump()), 200); }

std::string PackTest::PackCalls() { return GetDev("/dev/shop/packs/calls"); }

int PackTest::Count(const std::string& calls, const std::string& what) {
    int n = 0;
    // The search resumes one character on, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (std::size_t at = calls.find(what); at != std::string::npos; at = calls.find(what, at + 1)) ++n;
    return n;
}

int PackTest::ActionReports(int action, int waitForAtLeast) {
    const auto count = [&] {
        int n = 0;
        for (const auto& record : dataCenter_->Records()) {
            const auto c = record.Columns();
            // The size test comes before columns 19 and 21 are read, so shorter rows are passed
            // over.
            if (!c.empty() && c[0] == "t_user_action" && c.size() > 21 && c[19] == "83" && c[21] == std::to_string(action)) ++n;
        }
        return n;
    };
    // Reports arrive apart from the frames, so this waits up to ten seconds for the wanted number.
    // The steady clock keeps that limit free of changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count() < waitForAtLeast && std::chrono::steady_clock::now() < giveUp) {
        engine().RunFrame();
        std::this_thread::yield();
    }
    // Thirty more frames give surplus reports a chance to arrive, so a test expecting exactly one
    // can notice a second.
    engine().RunFrames(30);
    return count();
}

// Raises the events that close a purchase, whereas Bought raises those that come before the
// reward.
void PackTest::Paid(int pid, bool trade) {
    ShopListItemPtr item = products_->GetItemByPid(pid);
    if (trade)
        EventCenter::Invoke(EventNames::TradeGoodsSucc, item);
    else
        EventCenter::Invoke(EventNames::PaySucc, item);
}

// Imitates a payment that ended with the given result; the purchase holds the catalogue's item for
// pid, and no payment is run.
void PackTest::Stopped(int pid, PayResultType type) {
    EventCenter::Invoke(EventNames::PaymentStoped, PayResult(Purchase{products_->GetItemByPid(pid)}, type));
}

}  // namespace game::shop::test
