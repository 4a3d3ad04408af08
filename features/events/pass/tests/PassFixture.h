#pragma once
// The battle pass against the devserver on the virtual clock: the events' fixture with the
// configuration centre reading the pass's three tables from a configuration CDN on the same
// server (published from their JSON rows by tablegen, and the ladder and base row posted to
// the devserver too), the window manager (openings are attempted and logged) and the
// manager on the game controller.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/CdnFetch.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/LanguageController.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/tests/CoreFakes.h"
#include "engine/Application.h"
#include "engine/tests/TempDir.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/events/pass/PassMgr.h"
#include "features/slot/BetData.h"
#include "table.pb.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/tablegen/TableGen.h"
#include "ui/WindowManager.h"

namespace game::test {

using Rows = nlohmann::json;

// `levels` levels: the first needs 0 medals, the others 100; level i pays 1000 * i coins
// free and 5 * i diamonds paid; level 3 offers the pass.
inline Rows PassLevels(int levels) {
    Rows rows = Rows::array();
    for (int i = 1; i <= levels; ++i)
        rows.push_back({{"id", i},
                        {"needMedal", i == 1 ? 0 : 100},
                        {"reward", {{"free", {{{"type", "money"}, {"num", 1000 * i}}}}, {"pay", {{{"type", "diamond"}, {"num", 5 * i}}}}}},
                        {"bigPrize", i % 5 == 0 ? 1 : 0},
                        {"popUp", i == 3 ? 1 : 0}});
    return rows;
}

inline std::map<std::string, Rows> PassTables(int levels = 4, int popTime = 2) {
    return {{"PassReward.bytes", PassLevels(levels)},
            {"PassBase.bytes", Rows::array({{{"popTime", popTime},
                                             {"specialReward", {{{"type", "diamond"}, {"num", 200}}}},
                                             {"upgradeProps", {{"upgradePrice", 30}, {"buyType", 1}}}}})},
            {"PassMedalScore.bytes", Rows::array({{{"id", 5}, {"score", 5}, {"online", 1}, {"group", "score"}},
                                                  {{"id", 8}, {"score", 1}, {"online", 1}, {"group", "tili"}},
                                                  {{"id", 6}, {"score", 4}, {"online", 0}, {"group", "fire"}},
                                                  {{"id", 7}, {"score", 4}, {"online", 2}, {"group", "steal"}}})}};
}

// The devserver's pass record.
inline nlohmann::json PassRecord(int medals, int payLock = 0, nlohmann::json free = nlohmann::json::object(),
                                 nlohmann::json pay = nlohmann::json::object(), int diamond = 1000) {
    return {{"payLock", payLock}, {"passMedal", medals}, {"reward", {{"free", free}, {"pay", pay}}}, {"diamond", diamond}};
}

class PassTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        CdnFetch::Reset();
        ConfigCenterMgr::ResetKeys();
        std::filesystem::create_directories(root_ / "configcdn");
        std::filesystem::create_directories(root_ / "data");
        engine::Application::set_persistentDataPath((root_ / "data").string());
        configCdn_ = std::make_unique<devserver::ConfigCdn>(
            *server_, devserver::ConfigCdn::Options{.folder = (root_ / "configcdn").string()});
        fetchSettler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight(); }));
        detail::Fakes().answers.ConfigCdnUrl = [this] { return configCdn_->BaseUrl(); };
        centre_ = managers_->AddComponent<ConfigCenterMgr>();
        ui_ = managers_->AddComponent<UIManager>();
        mgr_ = managers_->AddComponent<pass::PassMgr>();
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"UIPass.WrongData", "UIPass.BuyBoostSucc", "UIPass.BuyBoostFail"}) texts[key] = key;
        SetBet(1);
    }
    void TearDown() override {
        server_->Settle([] { return CdnFetch::InFlight(); });
        engine().RemoveSettler(fetchSettler_);
        EventCenter::RemoveListenersOf(this);
        slot::BetData::Reset();
        EventTest::TearDown();
        CdnFetch::Reset();
        ConfigCenterMgr::ResetKeys();
    }

    void SetBet(int multiple) {
        pb::SlotBetMultipleConfigAry table;
        table.add_ary()->set_multiple(static_cast<std::uint32_t>(multiple));
        slot::BetData::Reset();
        slot::BetData::Init(&table, 100000);
        slot::BetData::SetMultiple(multiple);
    }

    // Publishes the tables to the client's CDN and the devserver as one new record.
    void PublishTables(const std::map<std::string, Rows>& tables) {
        static int s_version = 0;
        const int version = ++s_version;
        nlohmann::json record = nlohmann::json::object();
        nlohmann::json dev = nlohmann::json::object();
        for (const auto& [key, rows] : tables) {
            const std::string file = key.substr(0, key.size() - 6) + "_" + std::to_string(version) + ".bytes";
            configCdn_->Put(file, tablegen::EncodeTable(key, nlohmann::json{{"ary", rows}}.dump()));
            record[key] = file;
            if (key != "PassMedalScore.bytes") dev[key.substr(0, key.size() - 6)] = {{"ary", rows}};
        }
        ASSERT_EQ(PostDev("/dev/pass/tables", dev.dump()), 200);
        const std::string name = "gae_v" + std::to_string(version) + ".json";
        configCdn_->Put(name, record.dump());
        auto handle = centre_->StartRoutine(centre_->InitAndPreLoad(name, {}));
        RunUntil([&] { return !handle.IsRunning(); });
    }

    // Tables and record in place, the pass listed, its tables and info in.
    void StartPass(const nlohmann::json& record, const std::map<std::string, Rows>& tables = PassTables()) {
        PublishTables(tables);
        ASSERT_EQ(PostDev("/dev/pass/state", record.dump()), 200);
        ListEvent("passMedal", 92, 7 * 86400, "5");
        RunUntil([&] { return mgr_->IsInfoBack; });
    }

    void Run(engine::Routine routine, int maxFrames = 6000) {
        engine::RoutineHandle run = CoroutineProxy::Start(std::move(routine));
        RunUntil([&] { return !run.IsRunning(); }, maxFrames);
    }

    pass::PassRuntimeData& Data() { return mgr_->Data(); }
    nlohmann::json DevState() { return nlohmann::json::parse(GetDev("/dev/pass/state")); }
    std::vector<nlohmann::json> Calls(int cmd) {
        std::vector<nlohmann::json> out;
        for (const auto& call : nlohmann::json::parse(GetDev("/dev/pass/calls")))
            if (call.value("cmd", 0) == cmd) out.push_back(call);
        return out;
    }
    bool TipShown(const std::string& text) {
        for (const ShownTip& tip : TopTip::ShownLog())
            if (tip.message == text) return true;
        return false;
    }
    int OpenAttempts(const std::string& winName) const {
        int n = 0;
        for (const std::string& line : errors_)
            if (line.find("Load win resource fail with id = " + winName + ",") != std::string::npos) ++n;
        return n;
    }
    static int Medals() { return Global::userData->PassMedal()->ValueInt(); }

    std::unique_ptr<devserver::ConfigCdn> configCdn_;
    engine::test::TempDir temp_{"pass"};
    std::filesystem::path root_ = temp_.path();
    int fetchSettler_ = 0;
    ConfigCenterMgr* centre_ = nullptr;
    UIManager* ui_ = nullptr;
    pass::PassMgr* mgr_ = nullptr;
};

}  // namespace game::test
