// The cash-out window's novice guide against the window from its code-built asset and
// the devserver: the walkthrough from either page, the guide reward with and without
// items, a refused reward request and the window closing mid-guide.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/LanguageController.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/IGuideOverlay.h"
#include "features/reward/RewardDisplayInfo.h"
#include "screens/events/cashout/EarningOnlineNoviceGuide.h"
#include "screens/events/cashout/tests/CashoutWindowsFixture.h"

namespace game::test {
namespace {

using namespace cashout;

// Draws nothing; records the lines read (a line takes a frame) and the fingers shown. It
// loads when the test lets it, so a guide's script starts when the test says.
class LinesOverlay final : public IGuideOverlay {
public:
    engine::Routine Initialize() override {
        while (!ready) co_await engine::NextFrame{};
    }
    bool IsLoaded() override { return true; }
    void SetCurrentGuide(const std::string&) override {}
    void Show() override {}
    void Hide() override {}
    void ShowMask(bool, GuideTargetID) override {}
    void HideMask(bool) override {}
    void ShowMaskTarget(GuideTargetID) override {}
    void SetMaskActive(bool isShow) override { maskActive = isShow; }
    void SetMaskCanClick(bool) override {}
    void ShowTopMask(GuideTargetID) override {}
    void HideTopMask() override {}
    void ShowFinger(GuideTargetID key, float) override { fingers.push_back(key); }
    void ShowFingerSyn(GuideTargetID key, float) override { fingers.push_back(key); }
    void ShowLongPress(GuideTargetID, float) override {}
    void HideFinger() override {}
    void ShowSwipe(bool, float) override {}
    void HideSwipe() override {}
    void ShowDrag(engine::Vector2, engine::Vector2, float) override {}
    void ShowSlidingAround(engine::Vector2, engine::Vector2, bool, float, float) override {}
    void HideDrag() override {}
    engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem> item) override {
        lines.push_back(item->Context + "@" + std::to_string(static_cast<int>(item->OffsetY)));
        co_await engine::NextFrame{};
    }
    void ShowDialogSyn(std::shared_ptr<DialogConfigItem>) override {}
    void HideDialog() override {}
    engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem>) override { co_return; }
    float GetPosY() override { return 0; }

    std::vector<std::string> lines;
    std::vector<GuideTargetID> fingers;
    bool maskActive = false;
    bool ready = false;
};

class CashoutNoviceGuideTest : public CashoutWindowsTest {
protected:
    void SetUp() override {
        CashoutWindowsTest::SetUp();
        GuideConfig::Reset();
        // The event's target rows: a target without its row is not registered.
        GuideConfig::SetSource([](const std::string& path) -> std::string {
            if (path == "GuideConfig/targetConfig") return R"({"target": [{"targetid": 112}, {"targetid": 113}, {"targetid": 114}, {"targetid": 115}, {"targetid": 116}, {"targetid": 117}, {"targetid": 118}, {"targetid": 119}]})";
            return R"({"_d": []})";
        });
        Services::Provide<IGuideOverlay>(overlay_, this);
        guides_ = &GuideMgr::Instance();
        guides_->InitData();
        guides_->InitGuideFinishData(0);
        LanguageController::Instance()->LanguageDict()["EarningOnlineNoviceGuide.GuideReward.Tips"] = "{0} red coins worth {1}";
        EarningOnlineNoviceGuide::Register();
        EventCenter::AddListener(EventNames::OnConstructGotReward,
                                 [this](const std::shared_ptr<RewardDisplayInfo>& info) { shown_.push_back(info); }, this);
    }
    void TearDown() override {
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        engine().RunFrame();
        CashoutWindowsTest::TearDown();
    }

    // The window open with its data and the guide's targets, on the given page; the
    // guide's script (which the window's data started) only then.
    UIEarningOnline* OpenAndGuide(const nlohmann::json& state, EarningOnlineTabType page) {
        StartEvent(state);
        UIEarningOnline* window = OpenWindow();
        if (!window) return nullptr;
        RunUntil([&] { return guides_->IsContainTargetKey(GuideTargetID::EarningOnlinePlayBtn); });
        EXPECT_NE(guides_->CurrentGuide(), nullptr);
        window->_tab->SetDefaultSelectIndex(static_cast<int>(page));
        overlay_.ready = true;
        return window;
    }
    bool Idle() const { return guides_->CurrentGuide() == nullptr; }
    bool Pointed(GuideTargetID id) const { return std::count(overlay_.fingers.begin(), overlay_.fingers.end(), id) > 0; }
    // Taps the target the finger waits on.
    void Tap(GuideTargetID id) {
        RunUntil([&] { return Pointed(id); });
        const GuideTarget* target = guides_->GetTarget(id);
        ASSERT_NE(target, nullptr);
        engine::GameObject& go = target->transform->gameObject();
        auto* button = go.GetComponent<engine::ui::Button>();
        if (!button) button = go.GetComponentInChildren<engine::ui::Button>(true);
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    int Reports() const {
        int n = 0;
        for (const auto& call : api_->Calls(GuideMgr::ReportPath))
            if (call.Field("pos").value_or("") == std::to_string(static_cast<int>(GuideID::EarningOnlineNovice))) ++n;
        return n;
    }
    static std::vector<std::string> Walkthrough(bool lottery) {
        std::vector<std::string> lines = {"EarningOnlineNoviceGuide_1@0", "EarningOnlineNoviceGuide_2@0", "EarningOnlineNoviceGuide_3@230"};
        if (lottery) lines.push_back("EarningOnlineNoviceGuide_4@-320");
        return lines;
    }

    LinesOverlay overlay_;
    GuideMgr* guides_ = nullptr;
    std::vector<std::shared_ptr<RewardDisplayInfo>> shown_;
};

TEST_F(CashoutNoviceGuideTest, FromTheWithdrawPageTheGuideWalksToThePlayButton) {
    UIEarningOnline* window = OpenAndGuide(CashoutState(), EarningOnlineTabType::WithDraw);
    ASSERT_NE(window, nullptr);
    Tap(GuideTargetID::EarningOnlineLotteryTab);
    Tap(GuideTargetID::EarningOnlinePlayBtn);
    RunUntil([&] { return Idle(); });
    EXPECT_EQ(overlay_.lines, Walkthrough(true));
    EXPECT_FALSE(Pointed(GuideTargetID::EarningOnlineWithDrawTab));
    // The reply held no items: nothing shown, nothing reported.
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(Calls(EarningOnlineMgr::RewardCommand), 1);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(CashoutNoviceGuideTest, FromTheLotteryPageTheGuideSendsThePlayerToTheWithdrawTabFirst) {
    UIEarningOnline* window = OpenAndGuide(CashoutState(), EarningOnlineTabType::Lottery);
    ASSERT_NE(window, nullptr);
    Tap(GuideTargetID::EarningOnlineWithDrawTab);
    RunUntil([&] { return overlay_.lines.size() == 3; });
    EXPECT_TRUE(UIEarningOnline::IsOnAssignPage(EarningOnlineTabType::WithDraw));
    Tap(GuideTargetID::EarningOnlineLotteryTab);
    Tap(GuideTargetID::EarningOnlinePlayBtn);
    RunUntil([&] { return Idle(); });
    EXPECT_EQ(overlay_.fingers.front(), GuideTargetID::EarningOnlineWithDrawTab);
    EXPECT_EQ(overlay_.lines, Walkthrough(true));
}

TEST_F(CashoutNoviceGuideTest, TheGuideRewardIsShownAndItsClaimReportsTheGuide) {
    nlohmann::json state = CashoutState();
    state["rewards"] = {{"7", Rows::array({{{"type", "redCoin"}, {"num", 50}}})}};
    UIEarningOnline* window = OpenAndGuide(state, EarningOnlineTabType::WithDraw);
    ASSERT_NE(window, nullptr);
    RunUntil([&] { return !shown_.empty(); });
    const std::shared_ptr<RewardDisplayInfo>& info = shown_.back();
    EXPECT_EQ(info->extraMidPrefab, EarningOnlineNoviceGuide::RewardMiddleAsset);
    EXPECT_EQ(info->customBottomTip, "50 red coins worth " + std::to_string(cashout_->NoviceGuideRewardWorth));
    EXPECT_EQ(Reports(), 0);
    info->Finish();
    RunUntil([&] { return Reports() == 1; });
    RunUntil([&] { return !overlay_.lines.empty(); });
    EXPECT_TRUE(overlay_.maskActive);
}

TEST_F(CashoutNoviceGuideTest, ARefusedRewardRequestEndsTheGuideSilently) {
    nlohmann::json state = CashoutState();
    state["rewards"] = {{"7", 115000}};
    UIEarningOnline* window = OpenAndGuide(state, EarningOnlineTabType::WithDraw);
    ASSERT_NE(window, nullptr);
    RunUntil([&] { return Idle(); });
    EXPECT_TRUE(overlay_.lines.empty());
    EXPECT_TRUE(overlay_.fingers.empty());
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(Reports(), 0);
}

TEST_F(CashoutNoviceGuideTest, ClosingTheWindowMidGuideEndsIt) {
    UIEarningOnline* window = OpenAndGuide(CashoutState(), EarningOnlineTabType::WithDraw);
    ASSERT_NE(window, nullptr);
    RunUntil([&] { return !overlay_.lines.empty(); });
    window->UIWin::HandlerForBackButton();
    RunUntil([&] { return Idle(); });
    EXPECT_LT(overlay_.lines.size(), 3u);
    EXPECT_FALSE(Pointed(GuideTargetID::EarningOnlineLotteryTab));
}

}  // namespace
}  // namespace game::test
