#pragma once
// The scratch-card event against the devserver on the virtual clock: the events' fixture
// with the manager on the game controller, a state posted to the devserver (the
// fixture file's shape: a configuration, a condition and cards dealt in order), the
// event listed and its first info applied, and a bet multiple from a one-row table.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/LanguageController.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/slot/BetData.h"
#include "table.pb.h"

namespace game::test {

// A position as the devserver deals it: kind 0 no win, 1 win, 2 lucky icon.
inline nlohmann::json Cell(int position, int num, int kind = 0, bool open = false, int prize = 100) {
    nlohmann::json cell = {{"position", position}, {"num", num}, {"status", kind}, {"isOpen", open}};
    if (kind != 2) cell["reward"] = {{"type", "money"}, {"num", prize}};
    return cell;
}

// A card of six positions, the first `open` already open, paying `reward`.
inline nlohmann::json Card(int open = 0,
                           nlohmann::json reward = nlohmann::json::array({{{"type", "money"}, {"num", 500}}}),
                           std::vector<int> wins = {7, 12}) {
    nlohmann::json positions = nlohmann::json::array();
    for (int i = 0; i < 6; ++i) positions.push_back(Cell(i, i == 0 ? 7 : 20 + i, i == 0 ? 1 : 0, i < open));
    return {{"wins", wins}, {"positions", positions}, {"reward", std::move(reward)}};
}

inline nlohmann::json ScratchState(nlohmann::json cards, int remainderCard = 1, int ticket = 90, int need = 100,
                                   bool collect = true) {
    return {{"config",
             {{"eventCfg",
               {{{"event", "attack"}, {"ticket", 5}},
                {{"event", "steal"}, {"ticket", 8}},
                {{"event", "spin"}, {"ticket", 1}}}},
              {"ticketCfg", {{"stage", 1}, {"ticket", need}, {"card", 2}}},
              {"buy",
               {{"price", 50},
                {"discountedPrice", 30},
                {"exchangeTicketPrice", 20},
                {"retainMultiplePrice", 40},
                {"retainMultipleRewardCard", 3},
                {"defaultBuyCardNum", 5}}},
              {"showMultiple", true}}},
            {"condition",
             {{"status", 0},
              {"isDiscount", true},
              {"isExchangeTicket", true},
              {"isRetainMultiple", true},
              {"isCollectTicket", collect}}},
            {"remainderCard", remainderCard},
            {"ticket", ticket},
            {"diamond", 500},
            {"bonusPool", 100000},
            {"scrolls", nlohmann::json::array()},
            {"cards", std::move(cards)}};
}

class ScratchTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        managers_->AddComponent<ServerNotices>();
        mgr_ = managers_->AddComponent<scratchcard::ScratchCardMgr>();
        SetTexts({"ScratchCard.WrongData"});
        SetBet(1);
    }
    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        EventTest::TearDown();
    }

    void SetBet(int multiple) {
        pb::SlotBetMultipleConfigAry table;
        table.add_ary()->set_multiple(static_cast<std::uint32_t>(multiple));
        slot::BetData::Init(&table, 100000);
        slot::BetData::SetMultiple(multiple);
    }

    // The state on the devserver, the event listed and its first info applied.
    void StartEvent(const nlohmann::json& state) {
        ASSERT_EQ(PostDev("/dev/scratchcard/state", state.dump()), 200);
        ListEvent("scratchCard", 93);
        RunUntil([&] { return mgr_->IsDataUpdated; });
        ASSERT_TRUE(mgr_->IsDataUpdated);
    }
    nlohmann::json DevState() { return nlohmann::json::parse(GetDev("/dev/scratchcard/state")); }
    int Calls(const std::string& path) {
        int n = 0;
        for (const auto& call : nlohmann::json::parse(GetDev("/dev/scratchcard/calls")))
            n += call.value("path", "") == path;
        return n;
    }
    // Opens one position; what the callback got (-1: no call).
    int Open(int position) {
        int answer = -1;
        std::function<void(bool)> callback = [&answer](bool ok) { answer = ok ? 1 : 0; };
        Run(mgr_->ScratchAtPosition(position, callback));
        return answer;
    }

    scratchcard::ScratchCardMgr* mgr_ = nullptr;
};

}  // namespace game::test
