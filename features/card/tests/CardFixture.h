#pragma once
// The card collection against the devserver on loopback: the activity centre's fixture
// (a signed-in player on island 5, the day keeper, a feature gate) with the
// configuration centre reading the card tables from a configuration CDN on the same
// server, and the card manager on the game controller. The player's cards are the
// devserver's card state ("/dev/card/state"); tables come from their JSON form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CdnFetch.h"
#include "core/ConfigCenterMgr.h"
#include "core/LanguageController.h"
#include "core/tests/CoreFakes.h"
#include "engine/Application.h"
#include "engine/tests/TempDir.h"
#include "features/activity/tests/ActivityFixture.h"
#include "features/card/GuardCardMgr.h"
#include "features/card/ICardWindows.h"
#include "features/card/LimitCardBoxMgr.h"
#include "net/PushDispatch.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/tablegen/PublishTables.h"

namespace game::test {

// A table description of the content (content/devserver/config/<name>.json).
inline nlohmann::json ContentRows(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(CARD_FIXTURE_DIR) / ".." / ".." / ".." / ".." /
                                       "content" / "devserver" / "config" / (name + ".json");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str())["ary"];
}

// The card windows as a test scripts them; unscripted, they answer as the null object.
struct ScriptedCardWindows final : ICardWindows {
    std::function<bool()> isInUseUniversalCard;
    std::function<void(const GuardCardRewardAnimatData&)> playGroupRewardAnimat;
    std::function<void(std::shared_ptr<RewardData>, std::vector<int>)> showUpgrade;
    std::function<void()> closeTradeFriendList;

    bool IsInUseUniversalCard() override { return isInUseUniversalCard && isInUseUniversalCard(); }
    void PlayGroupRewardAnimat(const GuardCardRewardAnimatData& data) override {
        if (playGroupRewardAnimat)
            playGroupRewardAnimat(data);
        else
            ICardWindows::Null().PlayGroupRewardAnimat(data);
    }
    void ShowUpgrade(std::shared_ptr<RewardData> reward, std::vector<int> cards) override {
        if (showUpgrade) showUpgrade(std::move(reward), std::move(cards));
    }
    void CloseTradeFriendList() override {
        if (closeTradeFriendList)
            closeTradeFriendList();
        else
            ICardWindows::Null().CloseTradeFriendList();
    }
};

class CardTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        ServeConfigCdn(root_);
        centre_ = managers_->AddComponent<ConfigCenterMgr>();
        cards_ = managers_->AddComponent<GuardCardMgr>();
        Services::Provide<ICardWindows>(windows_, this);
        // The content comes on with the game's start.
        engine().RunFrame();
        EventCenter::Invoke(EventNames::GameStart);
    }
    void TearDown() override {
        StopConfigCdn();
        Services::Remove<ICardWindows>();
        ActivityTest::TearDown();
        ConfigCenterMgr::ResetKeys();
    }

    // Publishes the tables (file name to JSON rows) as one new server record.
    void PublishTables(const std::map<std::string, nlohmann::json>& tables) { PublishConfigTables(*centre_, tables); }
    void PublishCardTables() {
        PublishTables({{"GuardCardNew.bytes", ContentRows("GuardCardNew")},
                       {"LimitCardBox.bytes", ContentRows("LimitCardBox")}});
    }

    // A text of the loaded language.
    static void SetText(const std::string& key, const std::string& value) {
        LanguageController::Instance()->LanguageDict()[key] = value;
    }
    void PostState(const nlohmann::json& state) { ASSERT_EQ(PostDev("/dev/card/state", state.dump()), 200); }

    // The loading phase that starts the collection, run until the counts are applied.
    void LoadCards() {
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
        RunUntil([&] { return cards_->GetCardBaseInfo(CardType::GuardCard).isDataBack; });
    }
    // A new manager in place of the current one (a restart; the preferences stay).
    void Restart() {
        engine::Destroy(cards_);
        engine().RunFrame();
        cards_ = managers_->AddComponent<GuardCardMgr>();
        engine().RunFrame();
    }
    template <class R>
    void Run(R routine) {
        auto handle = cards_->StartRoutine(std::move(routine));
        RunUntil([&] { return !handle.IsRunning(); });
    }
    GuardCardCardPtr Card(int id) { return cards_->GetCardData(id, "guardCard"); }
    std::size_t CallsTo(const std::string& path) { return api_->Calls(path).size(); }

    engine::test::TempDir temp_{"cards"};
    std::filesystem::path root_ = temp_.path();
    ScriptedCardWindows windows_;
    ConfigCenterMgr* centre_ = nullptr;
    GuardCardMgr* cards_ = nullptr;
};

}  // namespace game::test
