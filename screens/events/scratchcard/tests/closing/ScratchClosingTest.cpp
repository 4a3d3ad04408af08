// Closing the event's windows as the window manager opens them from the event's module
// bundle: with a card open, 161 closes only once the leave dialog (163) says leave; and
// the event's end with 161 (through the jump), 163 and the multiplier explanation (164)
// from its buttons and the keep-multiplier offer (162) from a won card open: 148407 in the
// info, open or exchange reply closes the four and stops the listeners, and the offer
// closed that way starts no next card.

#include <gtest/gtest.h>

#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Selectable.h"
#include "screens/events/scratchcard/ScratchCardPanelItem.h"
#include "screens/events/scratchcard/UIScratchCard.h"
#include "screens/events/scratchcard/UIScratchSideWins.h"
#include "screens/events/scratchcard/tests/ScratchWindowFixture.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"

namespace game::test {
namespace {

using namespace scratchcard;

constexpr WinID kClosed[] = {WinID::UIScratchCard, WinID::UIScratchBuyMutiple, WinID::UIScratchLeave,
                             WinID::UIScratchCardMutipleTips};

class ScratchOpenedWindowsTest : public ScratchWindowTest {
protected:
    void SetUp() override {
        ScratchWindowTest::SetUp();
        engine::assets::BundleSource bundle;
        ASSERT_TRUE(GameAssetRequest::ParseDynamicPath(UIScratchCard::AssetPath, bundle.name));
        for (const std::string path : {ScratchCardMgr::SliderAssetPath, UIScratchCard::AssetPath,
                                       UIScratchBuyMutiple::AssetPath, UIScratchLeave::AssetPath,
                                       UIScratchCardMutipleTips::AssetPath})
            bundle.assets.push_back({path.substr(path.rfind('/') + 1), engine::assets::AssetKind::Prefab, path, {}});
        AssetBundleManager::SetLoadedAssetBundles(
            bundle.name, engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(bundle)));
        managers_->AddComponent<GameAssets>();
        managers_->AddComponent<PopupMgr>();
        ui_ = managers_->AddComponent<UIManager>();
        EventCenter::AddListener(
            EventNames::ScratchFreshBuyBtn, [this](const MyScratchCardBuyType&) { ++purchaseOffers_; }, this);
    }
    // Window 161 through the event's jump, after its card entry.
    UIScratchCard* OpenCard() {
        Run(mgr_->OpenScratchCard());
        auto* win = ui_->GetWinInstance<UIScratchCard>(WinID::UIScratchCard);
        EXPECT_NE(win, nullptr);
        if (win) RunUntil([&] { return Showing(WinID::UIScratchCard) && !win->IsPlayingAnim(); }, 600);
        return win;
    }
    bool Showing(WinID id) const { return ui_->IsWinShowing(id); }
    bool AnyShowing() const {
        for (WinID id : kClosed)
            if (Showing(id)) return true;
        return false;
    }

    UIManager* ui_ = nullptr;
    int purchaseOffers_ = 0;
};

TEST_F(ScratchOpenedWindowsTest, WithACardOpenTheWindowClosesOnlyWhenTheLeaveDialogSaysLeave) {
    StartEvent(ScratchState(nlohmann::json::array({Card(1)}), 1));
    UIScratchCard* win = OpenCard();
    ASSERT_NE(win, nullptr);
    for (const bool leave : {false, true}) {
        win->OnClickClose();
        RunUntil([&] { return Showing(WinID::UIScratchLeave); });
        auto* dialog = ui_->GetWinInstance<UIScratchLeave>(WinID::UIScratchLeave);
        ASSERT_NE(dialog, nullptr);
        dialog->Answer(leave);
        Seconds(1);
        EXPECT_FALSE(Showing(WinID::UIScratchLeave)) << leave;
        EXPECT_EQ(Showing(WinID::UIScratchCard), !leave) << leave;
    }
}

class ScratchClosingTest : public ScratchOpenedWindowsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScratchClosingTest, A148407ReplyClosesTheEventsWindowsAndStopsTheListeners) {
    const std::string path = GetParam();
    StartEvent(ScratchState(nlohmann::json::array({Card(1)}), 1, 50));
    UIScratchCard* win = OpenCard();
    ASSERT_NE(win, nullptr);
    // A card is open: closing asks first.
    win->OnClickClose();
    win->MutipleUI()->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
    // A won card at multiple 3 whose reward has shown: the offer to keep it.
    mgr_->Data.mutiple = 3;
    mgr_->Data.popStayMutiple = true;
    mgr_->Data.rewardItem.reset();
    mgr_->GetReward();
    RunUntil([&] {
        return Showing(WinID::UIScratchLeave) && Showing(WinID::UIScratchCardMutipleTips) &&
               Showing(WinID::UIScratchBuyMutiple);
    });
    ASSERT_TRUE(Showing(WinID::UIScratchCard));
    const int infos = Calls("info");

    ASSERT_EQ(PostDev("/dev/scratchcard/over", "{}"), 200);
    if (path == "info") {
        mgr_->IsDataUpdated = false;
        Run(mgr_->FreshDataAndUI());
    } else if (path == "open") {
        win->Board()->ShownItems()[2]->Scratch();
        RunUntil([&] { return Calls("open") > 0; });
    } else {
        Run(mgr_->Buy(MyScratchCardBuyType::ScratchCardBuyTypeNormal));
    }
    RunUntil([&] { return !AnyShowing(); }, 300);
    for (WinID id : kClosed) EXPECT_FALSE(Showing(id)) << path << " " << static_cast<int>(id);
    EXPECT_FALSE(mgr_->IsListening()) << path;

    // The offer closed without an answer: neither the next card nor a purchase offer.
    Seconds(2);
    EXPECT_EQ(Calls("info"), infos + (path == "info" ? 1 : 0)) << path;
    EXPECT_EQ(purchaseOffers_, 0) << path;
    // No more points, even with no card open.
    mgr_->Data.nowStatue = ScratchCardStatus::Default;
    EventCenter::Invoke(EventNames::OnWheelRotateFinish, std::string("fire"));
    EXPECT_EQ(mgr_->Data.processData.hasPoints, 50) << path;
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, ScratchClosingTest, ::testing::Values("info", "open", "exchange"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace game::test
