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
Rows PassLevels(int levels);

std::map<std::string, Rows> PassTables(int levels = 4, int popTime = 2);

// The devserver's pass record.
nlohmann::json PassRecord(int medals, int payLock = 0, nlohmann::json free = nlohmann::json::object(),
                          nlohmann::json pay = nlohmann::json::object(), int diamond = 1000);

class PassTest : public EventTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    PassTest();
    ~PassTest() override;
    void SetUp() override;

    void SetBet(int multiple);

    // Publishes the tables to the client's CDN and the devserver as one new record.
    void PublishTables(const std::map<std::string, Rows>& tables);

    // Tables and record in place, the pass listed, its tables and info in.
    void StartPass(const nlohmann::json& record, const std::map<std::string, Rows>& tables = PassTables());

    pass::PassRuntimeData& Data() { return mgr_->Data(); }
    nlohmann::json DevState() { return nlohmann::json::parse(GetDev("/dev/pass/state")); }
    std::vector<nlohmann::json> Calls(int cmd);
    static int Medals() { return Global::userData->PassMedal()->ValueInt(); }

    ConfigCenterMgr* centre_ = nullptr;
    UIManager* ui_ = nullptr;
    pass::PassMgr* mgr_ = nullptr;
};

}  // namespace game::test
