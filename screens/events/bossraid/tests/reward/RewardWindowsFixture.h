/*
 * Serves the two reward windows and drives them for the tests built on it. LastReward puts a
 * reward straight into the raid manager's data, Open shows a window and waits for it, and Counts
 * reads back the numbers on display. LastReward has to come before Open, because the reward window
 * shows what the data holds.
 */
#pragma once
// The boss raid's reward windows (17 and 20) from their code-built assets in the raid.

#include <string>
#include <vector>

#include "core/CoroutineProxy.h"
#include "engine/ui/Text.h"
#include "screens/events/bossraid/tests/RaidScreensFixture.h"
#include "screens/events/bossraid/BossRaidWindowPrefabs.h"
#include "screens/events/bossraid/UIDungeonRewardGet.h"
#include "ui/VirtualList.h"

namespace game::test {

class DungeonRewardWindowsTest : public RaidScreensTest {
protected:
    void SetUp() override {
        RaidScreensTest::SetUp();
        dungeon::RegisterBossRaidWindowPrefabs();
        ServeWindows(WinID::UIDungeonReward, {WinID::UIDungeonReward, WinID::UIDungeonRewardList});
    }
    // Replaces whatever reward was there before. Writing the JSON out and parsing it again turns
    // the test's value into the type the raid's data holds.
    void LastReward(const std::string& id, nlohmann::json reward, int extraRate) {
        dungeon::DungeonRewardInfo info;
        info.Id = id;
        info.status = 1;
        info.extraRewardRate = extraRate;
        info.rewardJson = Json::parse(reward.dump());
        mgr_->Data.LastRewardInfo = info;
    }
    // The result is null when the window is gone or is not a W, so callers assert on it before
    // use.
    template <class W = dungeon::UIDungeonRewardGet>
    W* Open(WinID id = WinID::UIDungeonReward) {
        CoroutineProxy::Start(ui_->OpenWin(id));
        RunUntil([&] { return ui_->IsWinShowing(id); });
        RunFrames(3);
        return dynamic_cast<W*>(ui_->GetWinInstance(id));
    }
    // The shown reward items by their count texts, in list order.
    std::vector<std::string> Counts(dungeon::UIDungeonRewardGet& win) {
        std::vector<std::string> texts;
        for (const VirtualListItem& item : win.vList->items())
            if (auto* view = item.itemObject ? item.itemObject->GetComponent<dungeon::UIDungeonRewardGetItem>() : nullptr)
                texts.push_back(view->_num->text());
        return texts;
    }
};

}  // namespace game::test
