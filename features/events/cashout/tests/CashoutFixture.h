#pragma once
// The cash-out event against the devserver on the virtual clock: the events' fixture with
// a player of country "TH", the configuration centre reading the event's nine tables from
// a configuration CDN on the same server (published from their JSON rows by tablegen), the
// window manager (so window openings are attempted and logged) and the manager on the
// game controller. The devserver's state is posted per test.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/CdnFetch.h"
#include "core/ConfigCenterMgr.h"
#include "core/LanguageController.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/tests/CoreFakes.h"
#include "engine/Application.h"
#include "engine/tests/TempDir.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "features/events/common/tests/EventFixture.h"
#include "ui/WindowManager.h"

namespace devserver {
class ConfigCdn;
}

namespace game {
class GuideMgr;
class IGuideOverlay;
}  // namespace game

namespace game::test {

using Rows = nlohmann::json;

// The event's tables for "TH" with a row of "ID" beside each country-keyed one.
std::map<std::string, Rows> CashoutTables();

// The devserver's state: balance, stages as the tables have them, no application yet.
nlohmann::json CashoutState(std::int64_t coin = 1000);

class CashoutTest : public EventTest {
protected:
    static constexpr const char* kAccountNumber = "778899001122";
    static constexpr const char* kAccountName = "Somchai Account";

    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    CashoutTest();
    ~CashoutTest() override;
    void SetUp() override;
    void TearDown() override;

    // Publishes the tables (file name to JSON rows) as one new server record.
    void PublishTables(const std::map<std::string, nlohmann::json>& tables);
    // The tables read (after their random delay) by a fresh LoadConfig.
    void LoadTables();
    // Tables and devserver state in place, the event listed, its tables and info in.
    void StartEvent(const nlohmann::json& state = CashoutState(), const std::map<std::string, Rows>& tables = CashoutTables());

    // The guide manager started on `overlay`, no guide finished, the guide tables holding the
    // event's target rows alone (a target without its row is not registered).
    GuideMgr& ServeGuides(IGuideOverlay& overlay);

    nlohmann::json DevState();
    int Calls(int cmd);
    int LoggedAnywhere(const std::string& text) const;

    ConfigCenterMgr* centre_ = nullptr;
    UIManager* ui_ = nullptr;
    cashout::EarningOnlineMgr* cashout_ = nullptr;
};

}  // namespace game::test
