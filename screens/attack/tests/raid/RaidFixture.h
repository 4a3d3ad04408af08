/*
 * Builds a raid scene and moves it from an accepted target to a shown result, so that a test
 * states only what differs. SetUp puts the panels' service and the controller on managers_, and
 * AddBundles lists the prefabs that the raid loads by path. StartRaid then hands the controller a
 * target, sends ToSteal and waits for the pick buttons. After it, Tap presses one button and
 * WaitForResult waits for the result panel. Tap needs StartRaid first, because the panel and its
 * buttons come with the raid.
 */
#pragma once
// The raid's tests: the attack's scene fixture plus packed bundles of the raid's assets,
// the result panel, the building buttons, the target's card, the faces, the target panel
// and the help cards, and the panels' service and a raid controller on the managers.

#include "engine/ui/Selectable.h"
#include "features/attack/StealController.h"
#include "features/attack/tests/AttackSceneFixture.h"
#include "screens/attack/AttackPanels.h"
#include "screens/attack/AttackPrefabs.h"
#include "screens/attack/CashKingPanel.h"
#include "screens/attack/ConfirmPanel.h"
#include "screens/attack/Emoji.h"
#include "screens/attack/StealButton.h"
#include "screens/attack/UIAttackTimesLimitTips.h"
#include "screens/attack/UICashKingHead.h"

namespace game::attack::test {

// A raid target: the cash king's profile on island 1 with five buildings.
inline pb::SlotStealTarget StealTarget(std::uint32_t multiple = 2, std::int64_t lockMoney = 250000) {
    // Tests expect the default values by number: multiple 2 is read back from the controller,
    // 250000 is its DisplayMoney, and the full raid's 14,000 is already doubled.
    pb::SlotStealTarget target;
    *target.mutable_profile() = Profile(20002, "Kingsley the Great", 1, {3, 3, 4, 3, 4});
    target.set_lockmoney(lockMoney);
    target.set_multiple(multiple);
    return target;
}

class RaidTest : public AttackSceneTest {
protected:
    // The base goes first because the two components are added to its managers_. The frame at the
    // end lets them start before a test's first line.
    void SetUp() override {
        AttackSceneTest::SetUp();
        // {0} takes the name and {1} the amount, which gives "You took 14,000 from Kingsley th..!"
        // for the default target.
        texts_["StealResult.suc"] = "You took {1} from {0}!";
        texts_["UICashKingPanel.NoReward"] = "nothing here";
        texts_["UI.Confirm.CountDown"] = "{0}";
        managers_->AddComponent<AttackPanels>();
        controller_ = managers_->AddComponent<StealController>();
        RunFrames(1);
    }
    void TearDown() override {
        // The panel is found through a static Instance, so one left open would satisfy the next
        // test's WaitForResult. It goes while the scene still stands.
        if (ConfirmPanel::Instance()) engine::Destroy(&ConfirmPanel::Instance()->gameObject());
        AttackSceneTest::TearDown();
    }

    void RegisterPrefabs() override { RegisterAttackPrefabs(); }
    void AddBundles(std::vector<json>& bundles) const override {
        // Entries join the bundle already in the list. Only its own assets array grows here, not
        // the vector being walked, so the loop's reference stays valid.
        for (json& bundle : bundles)
            if (bundle["name"] == "assets/steal") {
                bundle["assets"].push_back(game::test::PrefabEntry("Steal", StealController::AssetPath));
                bundle["assets"].push_back(game::test::PrefabEntry("UICashKingHead", UICashKingHead::AssetPath));
            }
        bundles.push_back(game::test::Bundle(
            "assets/ui", {game::test::PrefabEntry("ConfirmPanel", ConfirmPanel::AssetPath)}));
        bundles.push_back(
            game::test::Bundle("assets/islandbutton", {game::test::PrefabEntry("AttackSelect", "IslandButton/AttackSelect")}));
        // Pushed ahead of the loop that looks up assets/common by name, so that this bundle
        // receives the attack's pieces too.
        bundles.push_back(game::test::Bundle(
            "assets/common", {game::test::PrefabEntry("AttackTargetUser", "Common/AttackUI/AttackTargetUser"),
                              game::test::PrefabEntry("UIAttackTimesLimitTips", UIAttackTimesLimitTips::AssetPath)}));
        bundles.push_back(game::test::Bundle("assets/emoji", {game::test::PrefabEntry("EmojiItem", "Emoji/EmojiItem")}));
        // The attack's pieces, its money drop, target panel and hit effect.
        for (json& bundle : bundles)
            if (bundle["name"] == "assets/common")
                for (const auto& [name, path] : {std::pair{"AttackAssets", "Common/Attack/AttackAssets"},
                                                 {"DropMoney", "Common/DropMoney"},
                                                 {"AttackTargetPanel", "Common/AttackUI/AttackTargetPanel"}})
                    bundle["assets"].push_back(game::test::PrefabEntry(name, path));
        bundles.push_back(game::test::Bundle(
            "assets/wheelhelp",
            {game::test::PrefabEntry("FriendHelpCardContainer", "WheelHelp/FriendHelpCardContainer"),
             game::test::PrefabEntry("Eff_1", "WheelHelp/Eff_1"), game::test::PrefabEntry("Eff_2", "WheelHelp/Eff_2"),
             game::test::PrefabEntry("Eff_3", "WheelHelp/Eff_3"), game::test::PrefabEntry("Eff_4", "WheelHelp/Eff_4")}));
        bundles.push_back(game::test::Bundle(
            "assets/effects/effect_bomb",
            {game::test::PrefabEntry("BuildingBomb", "Effects/Effect_Bomb/BuildingBomb", json{{"lifetime", 1.5}})}));
    }

    // Initialize and "ToSteal", run until the raid stands ready with its buttons shown.
    void StartRaid(const pb::SlotStealTarget& target = StealTarget()) {
        // A failed ASSERT leaves only this method. A caller that must stop as well wraps the call
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(controller_->Initialize(target));
        // A true from Initialize means the target was accepted; the preparation ends some frames
        // later, and ToSteal is sent after that.
        RunUntil([&] { return controller_->IsInitialized(); });
        EventCenter::Invoke(EventNames::ToSteal);
        RunUntil([&] { return controller_->Status() == StealStatus::Ready; });
        CashKingPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        // The last bubble stands for the whole row. The empty check comes first because back() on
        // an empty vector is undefined.
        RunUntil([&] { return !panel->_bubbleList.empty() && panel->_bubbleList.back()->Showing(); });
    }
    // A tap on pick button `index`, as the player makes it.
    void Tap(std::int32_t index) {
        CashKingPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        // Presses the button object directly, with no screen position involved. The index must lie
        // within the list.
        panel->_bubbleList[static_cast<std::size_t>(index)]->button->Press();
    }
    // Looked up on each call instead of kept, since the panel is gone once the raid is Inactive.
    CashKingPanel* Panel() const { return CashKingPanel::Of(controller_); }
    ConfirmPanel* WaitForResult() {
        RunUntil([] { return ConfirmPanel::Instance() && ConfirmPanel::Instance()->Visible(); }, 6000);
        // Callers check this for null before they use it.
        return ConfirmPanel::Instance();
    }

    // Belongs to managers_, so it must not be used after managers_ is destroyed.
    StealController* controller_ = nullptr;
};

}  // namespace game::attack::test
