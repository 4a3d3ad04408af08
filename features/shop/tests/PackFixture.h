#pragma once
// The staged packs' and the shortcut chain's set-up: the gift bags' (the devserver, the
// catalogue, the activity centre, the bags' managers) with the configuration CDN and its
// centre, the data centre for the reports, the pack products below and the three packs'
// managers (the products: PackProducts.h).

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "core/CdnFetch.h"
#include "core/ConfigCenterMgr.h"
#include "core/LanguageController.h"
#include "core/ReportHelper.h"
#include "core/tests/CoreFakes.h"
#include "engine/Application.h"
#include "engine/tests/TempDir.h"
#include "features/shop/BigPackMgr.h"
#include "features/shop/GrowBoxMgr.h"
#include "features/shop/MultiStagePackMgr.h"
#include "features/shop/tests/GiftBagFixture.h"
#include "features/shop/tests/PackProducts.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/DataCenter.h"

namespace game::shop::test {


// The gift-bag table with the pack products.
inline std::string PackProductTable() {
    nlohmann::json table = nlohmann::json::parse(GiftBagProductTable());
    std::set<int> added;
    for (const auto& row : nlohmann::json::parse(PackProducts)) added.insert(row.value("PID", 0));
    auto& rows = table["ary"];
    for (auto it = rows.begin(); it != rows.end();)
        it = added.count(it->value("PID", 0)) ? rows.erase(it) : it + 1;
    for (const auto& row : nlohmann::json::parse(PackProducts)) rows.push_back(row);
    return table.dump();
}

class PackTest : public GiftBagTest {
protected:
    void SetUp() override {
        GiftBagTest::SetUp();
        CdnFetch::Reset();
        ConfigCenterMgr::ResetKeys();
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        ReportHelper::SetReportApi(dataCenter_->Url());
        // A folder of this test's own: the configuration centre keeps its tables there.
        std::filesystem::create_directories(temp_.path() / "data");
        engine::Application::set_persistentDataPath((temp_.path() / "data").string());
        std::filesystem::create_directories(temp_.path() / "configcdn");
        configCdn_ = std::make_unique<devserver::ConfigCdn>(
            *server_, devserver::ConfigCdn::Options{.folder = (temp_.path() / "configcdn").string()});
        fetchSettler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight(); }));
        game::test::detail::Fakes().answers.ConfigCdnUrl = [this] { return configCdn_->BaseUrl(); };
        products_->ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", PackProductTable()));
        products_->SetGroupListSource([this](ShopGroupType type) {
            std::vector<ShopListItemPtr> out;
            for (const auto& [pid, item] : products_->Items)
                if (item->ProductInfo && item->GroupType() == type && pid >= 800)  // the pack products only
                    out.push_back(item);
            return out;
        });
        configCentre_ = managers_->AddComponent<ConfigCenterMgr>();
        stages_ = managers_->AddComponent<MultiStagePackMgr>();
        bigPack_ = managers_->AddComponent<BigPackMgr>();
        growBox_ = managers_->AddComponent<GrowBoxMgr>();
        PayController::IsRealPaySuccess = true;
        // The tips the packs show read as their keys.
        for (const char* key : {"MultiStagePack.DataErrorTip", "MultiStagePack.Wait", "Productdata.Official.NotBack",
                                "BigPack.DataErrorTip", "BigPack.Wait"})
            LanguageController::Instance()->LanguageDict()[key] = key;
    }
    void TearDown() override {
        if (managers_) engine::Destroy(managers_);
        managers_ = nullptr;
        engine().RunFrame();
        server_->Settle([] { return CdnFetch::InFlight(); });
        engine().RemoveSettler(fetchSettler_);
        CdnFetch::Reset();
        ConfigCenterMgr::ResetKeys();
        PayController::IsRealPaySuccess = false;
        LanguageController::Reset();
        GiftBagTest::TearDown();
    }

    // Replies come over loopback in real time: on a busy machine many frames may pass first.
    template <class P>
    void RunUntil(P done, int maxFrames = 30000) {
        GiftBagTest::RunUntil(std::move(done), maxFrames);
    }

    // The tables (file name to rows) as one new server record.
    void PublishTables(const std::map<std::string, nlohmann::json>& tables) {
        static int s_version = 0;
        const int version = ++s_version;
        nlohmann::json record = nlohmann::json::object();
        for (const auto& [key, rows] : tables) {
            const std::string file = key.substr(0, key.size() - 6) + "_" + std::to_string(version) + ".bytes";
            configCdn_->Put(file, tablegen::EncodeTable(key, nlohmann::json{{"ary", rows}}.dump()));
            record[key] = file;
        }
        const std::string name = "gae_v" + std::to_string(version) + ".json";
        configCdn_->Put(name, record.dump());
        auto handle = configCentre_->StartRoutine(configCentre_->InitAndPreLoad(name, {}));
        RunUntil([&] { return !handle.IsRunning(); });
    }
    // Store prices for the three store ids of the price table.
    void SyncStorePrices() {
        products_->OnOfficialInfoBack(nlohmann::json::parse(R"([{"sku": "com.pivotra.island.coins1", "price": "0.99"},
            {"sku": "com.pivotra.island.coins2", "price": "4.99"}, {"sku": "com.pivotra.island.pack1", "price": "9.99"}])"));
    }
    void PostPacks(const nlohmann::json& packs) { ASSERT_EQ(PostDev("/dev/shop/packs", packs.dump()), 200); }
    std::string PackCalls() { return GetDev("/dev/shop/packs/calls"); }
    static int Count(const std::string& calls, const std::string& what) {
        int n = 0;
        for (std::size_t at = calls.find(what); at != std::string::npos; at = calls.find(what, at + 1)) ++n;
        return n;
    }
    // The grow box's user-action records of `action` received (they go out in real time).
    int ActionReports(int action, int waitForAtLeast) {
        const auto count = [&] {
            int n = 0;
            for (const auto& record : dataCenter_->Records()) {
                const auto c = record.Columns();
                if (!c.empty() && c[0] == "t_user_action" && c.size() > 21 && c[19] == "83" && c[21] == std::to_string(action)) ++n;
            }
            return n;
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (count() < waitForAtLeast && std::chrono::steady_clock::now() < giveUp) {
            engine().RunFrame();
            std::this_thread::yield();
        }
        engine().RunFrames(30);
        return count();
    }
    void Paid(int pid, bool trade = false) {
        ShopListItemPtr item = products_->GetItemByPid(pid);
        if (trade)
            EventCenter::Invoke(EventNames::TradeGoodsSucc, item);
        else
            EventCenter::Invoke(EventNames::PaySucc, item);
    }
    void Stopped(int pid, PayResultType type) {
        PayOrderParam order;
        order.item = products_->GetItemByPid(pid);
        EventCenter::Invoke(EventNames::PaymentStoped, PayResult(order, type));
    }

    std::unique_ptr<devserver::DataCenter> dataCenter_;
    std::unique_ptr<devserver::ConfigCdn> configCdn_;
    int fetchSettler_ = 0;
    engine::test::TempDir temp_;
    ConfigCenterMgr* configCentre_ = nullptr;
    MultiStagePackMgr* stages_ = nullptr;
    BigPackMgr* bigPack_ = nullptr;
    GrowBoxMgr* growBox_ = nullptr;
};

}  // namespace game::shop::test
