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
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    PackTest();
    ~PackTest() override;
    void SetUp() override;
    void TearDown() override;

    // Replies come over loopback in real time: on a busy machine many frames may pass first.
    template <class P>
    void RunUntil(P done, int maxFrames = 30000) {
        GiftBagTest::RunUntil(std::move(done), maxFrames);
    }

    // The tables (file name to rows) as one new server record.
    void PublishTables(const std::map<std::string, nlohmann::json>& tables);
    // Store prices for the three store ids of the price table.
    void SyncStorePrices();
    void PostPacks(const nlohmann::json& packs);
    std::string PackCalls();
    static int Count(const std::string& calls, const std::string& what);
    // The grow box's user-action records of `action` received (they go out in real time).
    int ActionReports(int action, int waitForAtLeast);
    void Paid(int pid, bool trade = false);
    void Stopped(int pid, PayResultType type);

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
