// The purchase packs' windows made from their builders: the multi-stage pack's cards in
// last-three mode and after a completed stage, the big pack's slots by stage, the grow
// box's first opening and a reached target, and the trade window of a Prop item.

#include <algorithm>

#include <google/protobuf/util/json_util.h>

#include "screens/reward/tests/MilestonePlaces.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/shop/BigPackMgr.h"
#include "features/shop/GrowBoxMgr.h"
#include "features/shop/MultiStagePackMgr.h"
#include "features/shop/tests/GiftBagProducts.h"
#include "features/shop/tests/PackProducts.h"
#include "interface.pb.h"
#include "report.pb.h"
#include "table.pb.h"
#include "screens/shop/UIBigPack.h"
#include "screens/shop/UIGrowBox.h"
#include "screens/shop/UIMultiStagePack.h"
#include "screens/shop/tests/ShopWindowFixture.h"

namespace game::shop::test {
namespace {

// The parse check does not stop the test: on malformed JSON it records a failure with the
// offending text and still returns the message, so later assertions may fail as a consequence.
template <class M>
M FromJson(const std::string& text) {
    M message;
    EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(text, &message).ok()) << text;
    return message;
}

// Adds the pack managers to the shop fixture. The raw pointers below belong to components on
// controller_, so they must not be deleted here.
class PackWindowsTest : public ShopWindowTest {
protected:
    // The base set-up has to run first because controller_ is used here. The catalogue is then
    // loaded before the managers are added, and two frames pass before a test body starts.
    void SetUp() override {
        ShopWindowTest::SetUp();
        // The pack products in place of the content's rows of the same ids.
        json table = json::parse(GiftBagProductTable());
        const json packs = json::parse(PackProducts);
        json& rows = table["ary"];
        // The iterator advances only when a row is kept, since erase already returns the following
        // row; incrementing after an erase would skip one. A row without a PID counts as 0.
        for (auto it = rows.begin(); it != rows.end();) {
            const int pid = it->value("PID", 0);
            const bool replaced = std::any_of(packs.begin(), packs.end(), [pid](const json& p) { return p.value("PID", 0) == pid; });
            it = replaced ? rows.erase(it) : it + 1;
        }
        // Appended only after the rows with matching ids are gone, so a pack product does not end
        // up beside the content's row of the same id.
        for (const auto& row : packs) rows.push_back(row);
        LoadCatalogue(table.dump());
        centre_ = controller_->AddComponent<activity::ActivityCenterMgr>();
        stages_ = controller_->AddComponent<MultiStagePackMgr>();
        bigPack_ = controller_->AddComponent<BigPackMgr>();
        growBox_ = controller_->AddComponent<GrowBoxMgr>();
        Frames(2);
    }
    // A live window from its asset path's builder, opened without a parameter.
    template <class W>
    W& Open(const char* path, std::optional<bool>* closedWith = nullptr) {
        // The built template serves only as the source of the copy and is destroyed at once; the
        // component returned to the test lives on the instantiated object.
        engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(path, "Window", nullptr);
        EXPECT_NE(asset, nullptr) << path;
        engine::GameObject* live = engine::Instantiate(*asset);
        engine::Destroy(asset);
        auto* win = live->GetComponent<W>();
        // The pointer is captured by value, so the optional it points to must still exist whenever
        // the window closes. A close without a result leaves it empty, which looks the same as not
        // having closed.
        win->Open([closedWith](const WinClosed<bool>& closed) {
            if (closedWith) *closedWith = closed.result ? std::optional(*closed.result) : std::nullopt;
        }, {});
        Frames(2);
        return *win;
    }
    // Five stages of products 601 to 605, bought 1, 2, 1, 1, 1 times, the player on `stage`.
    void Stages(int stage, int boughtInIt) {
        std::string rows;
        for (int i = 0; i < 5; ++i)
            rows += std::string(i ? "," : "") + R"({"levelID": )" + std::to_string(1001 + i) +
                    R"(, "levelInfo": [{"modelID": 1, "pid": )" + std::to_string(601 + i) + R"(, "buyLimit": )" +
                    (i == 1 ? "2" : "1") + "}]}";
        auto config = FromJson<pb::MultiStagePackConfigAry>(R"({"ary": [)" + rows + "]}");
        auto rsp = FromJson<pb::MultiStagePackInfoRsp>(R"({"modelID": 1, "curStage": )" + std::to_string(1001 + stage) +
                                                       R"(, "buyTimes": )" + std::to_string(boughtInIt) + "}");
        // A failed assertion here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(stages_->Data().Parse(rsp, config));
    }

    activity::ActivityCenterMgr* centre_ = nullptr;
    MultiStagePackMgr* stages_ = nullptr;
    BigPackMgr* bigPack_ = nullptr;
    GrowBoxMgr* growBox_ = nullptr;
};

// A missing label becomes a readable mismatch in the failure output instead of a null dereference.
std::string Text(engine::ui::Text* text) { return text ? text->text() : "<none>"; }

TEST_F(PackWindowsTest, MultiStageCardsInLastThreeModeUnlockWithoutAMove) {
    // Index 2 of five stages leaves exactly 603, 604 and 605, which is what sets the last-three
    // flag checked next.
    Stages(2, 0);
    ASSERT_TRUE(stages_->Data().reachLastThreeStage);
    std::optional<bool> closedWith;
    auto& win = Open<UIMultiStagePack>("DynamicModules/MultiStagePack/UIMultiStagePack", &closedWith);
    ASSERT_EQ(win.Items().size(), 3u);
    EXPECT_EQ(win.CurrentStageIndex(), 0);
    // The stage's Id is compared with product ids (603), not with the level ids (1003) from the
    // configuration.
    const std::vector<int> shown = {win.Items()[0]->Stage()->Id, win.Items()[1]->Stage()->Id, win.Items()[2]->Stage()->Id};
    EXPECT_EQ(shown, (std::vector<int>{603, 604, 605}));
    EXPECT_FALSE(win.Items()[0]->LockObject()->activeSelf());
    EXPECT_TRUE(win.Items()[1]->LockObject()->activeSelf());
    EXPECT_EQ(Text(win.Items()[0]->RemainText()), "1/1");
    EXPECT_FALSE(win.MaskShown());
    // A completed stage unlocks the second card in place.
    stages_->Data().AddBuyTime();
    EventCenter::Invoke(EventNames::MultiStagePackBuyTimeChange, true);
    // The data was changed before the event was raised, because the event carries only whether the
    // stage was completed. The wait gives the unlocking time to finish.
    Seconds(2);
    // The cards stay where they are in this mode, so the index moves from 0 to 1; in an early
    // stage the row itself shifts instead.
    EXPECT_EQ(win.CurrentStageIndex(), 1);
    EXPECT_FALSE(win.Items()[1]->LockObject()->activeSelf());
    EXPECT_TRUE(win.HasTradeOrPay());
    // A purchase in flight holds the mask and the back key.
    EventCenter::Invoke(EventNames::UIMultiStagePackInputState, false);
    EXPECT_TRUE(win.MaskShown());
    win.HandlerForBackButton();
    // Time for a close to run through, so that the still empty result shows the back key was
    // really ignored.
    Seconds(1);
    EXPECT_FALSE(closedWith.has_value());
    EventCenter::Invoke(EventNames::UIMultiStagePackInputState, true);
    win.CloseWin();
    Seconds(1);
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_TRUE(*closedWith) << "the window closes with whether a purchase succeeded";
}

TEST_F(PackWindowsTest, MultiStageRowMovesOnAfterAnEarlyStage) {
    Stages(0, 0);
    auto& win = Open<UIMultiStagePack>("DynamicModules/MultiStagePack/UIMultiStagePack");
    ASSERT_NE(win.NextItem(), nullptr);
    // The card in waiting is three stages ahead of the first: 604 behind 601 here, and 605 behind
    // 602 once the row has moved.
    EXPECT_EQ(win.NextItem()->Stage()->Id, 604);
    stages_->Data().AddBuyTime();
    EventCenter::Invoke(EventNames::MultiStagePackBuyTimeChange, true);
    Seconds(3);
    EXPECT_FALSE(win.IsPlayingAnim());
    EXPECT_EQ(win.Items()[0]->Stage()->Id, 602);
    EXPECT_EQ(win.NextItem()->Stage()->Id, 605);
    // The label reads remaining over limit. Product 602 is the one with a limit of 2, so it starts
    // at 2/2 and one purchase brings it to 1/2.
    EXPECT_EQ(Text(win.Items()[0]->RemainText()), "2/2");
    // A purchase that does not complete the stage only counts down the first card.
    stages_->Data().AddBuyTime();
    EventCenter::Invoke(EventNames::MultiStagePackBuyTimeChange, false);
    EXPECT_EQ(Text(win.Items()[0]->RemainText()), "1/2");
}

TEST_F(PackWindowsTest, BigPackSlotsShowTheirStagesState) {
    // Levels 1 and 2 are bought out, level 3 is current with one of two purchases made, and level
    // 4 is untouched. Product 704 sits on level 3 and 703 on level 4, so slots follow the levels
    // and not the product ids.
    auto rsp = FromJson<pb::BigPackDetailRsp>(R"({"current": 3, "finished": 0, "ModeID": 7, "levels": [
        {"total": 1, "bought": 1, "pid": 701, "levelId": 1}, {"total": 1, "bought": 1, "pid": 702, "levelId": 2},
        {"total": 2, "bought": 1, "pid": 704, "levelId": 3}, {"total": 1, "bought": 0, "pid": 703, "levelId": 4}]})");
    // The window stays open only while its activity is.
    ListActivity(*centre_, "bigPack", "1");
    Frames(2);
    bigPack_->Data().Parse(rsp);
    auto& win = Open<UIBigPack>("DynamicModules/BigPack/UIBigPack");
    const auto& slots = win.Items();
    // Guards the index 4 used below: four levels are sent, so the fifth slot is the first one
    // without a stage.
    ASSERT_GE(slots.size(), 5u);
    EXPECT_TRUE(slots[0]->StageImage()->activeSelf());
    EXPECT_TRUE(slots[1]->StageImage()->activeSelf());
    EXPECT_FALSE(slots[2]->StageImage()->activeSelf());
    EXPECT_FALSE(slots[2]->LockObject()->activeSelf());
    EXPECT_EQ(Text(slots[2]->RemainText()), "1/2");
    EXPECT_TRUE(slots[3]->LockObject()->activeSelf());
    EXPECT_FALSE(slots[4]->gameObject().activeSelf()) << "a slot beyond the stages is hidden";
    // The last purchase of the stage moves the pack on: the slot shows its bought-out picture.
    bigPack_->AddBuyTimes();
    // No event is raised by the test: the purchase goes through the manager, not its data, and
    // that alone must refresh the window. It is the second of two, so level 3 completes and level
    // 4 unlocks.
    Seconds(3);
    EXPECT_TRUE(slots[2]->StageImage()->activeSelf());
    EXPECT_FALSE(slots[3]->LockObject()->activeSelf());
}

// The grow box's activity listed, its detail two targets with the value on the first.
std::shared_ptr<GrowBoxData> TwoTargetGrowBox(activity::ActivityCenterMgr& centre) {
    ListActivity(centre, "starBox", "1");
    // Fetched after the activity is listed. It may be null, and the callers assert on that before
    // using it.
    std::shared_ptr<GrowBoxData> data = GrowBoxMgr::Data();
    if (!data) return nullptr;
    // The current value of 10 equals the first target and is below the second target's 20, so
    // exactly one target is reached.
    data->SetupDetail(json::parse(R"({"data": {"curValue": 10, "cfgList": [
        {"id": 9, "type": 1, "buyNum": 30, "value": 10, "rewardList": [{"type": "money", "num": 100, "maxNum": 100}]},
        {"id": 9, "type": 1, "buyNum": 30, "value": 20, "rewardList": [{"type": "money", "num": 300, "maxNum": 300}]}]}})"));
    return data;
}

TEST_F(PackWindowsTest, GrowBoxFirstOpeningShowsOnlyTheIntroduction) {
    std::shared_ptr<GrowBoxData> data = TwoTargetGrowBox(*centre_);
    ASSERT_NE(data, nullptr);
    auto& first = Open<UIGrowBox>("DynamicModules/StarBox/UIGrowBox");
    EXPECT_TRUE(first.FirstTimeMask()->activeSelf());
    EXPECT_FALSE(first.CloseButton()->activeSelf());
    data->_hasCheck = true;
    // Changing the flag does not redraw an open window by itself; the content is set again so that
    // the targets replace the introduction.
    first.SetContent(false);
    EXPECT_FALSE(first.FirstTimeMask()->activeSelf());
    ASSERT_EQ(first.TargetChecks().size(), 2u);
    EXPECT_TRUE(first.TargetChecks()[0]->activeSelf()) << "the value sits on the first target";
    EXPECT_FALSE(first.TargetChecks()[1]->activeSelf());
    EXPECT_TRUE(first.ProgressEffect()->activeSelf());
}

// The targets stand along the bar's fill, the last at its end: each at its share of the
// fill's length from the fill's left end.
TEST_F(PackWindowsTest, GrowBoxTargetsStandAlongItsBarTheLastAtItsEnd) {
    std::shared_ptr<GrowBoxData> data = TwoTargetGrowBox(*centre_);
    ASSERT_NE(data, nullptr);
    // Set before opening, so the window starts on its targets without passing through the
    // introduction.
    data->_hasCheck = true;
    auto& box = Open<UIGrowBox>("DynamicModules/StarBox/UIGrowBox");
    auto* slider = box.gameObject().GetComponentInChildren<RewardTargetProgressSlider>(true);
    ASSERT_NE(slider, nullptr);
    const std::vector<float> places = game::test::MilestonePlaces(*slider);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_TRUE(game::test::AlongTheFillTheLastAtItsEnd(places));
}

TEST_F(PackWindowsTest, ThePropItemsTradeWindowConfirmsWithTheChosenCount) {
    ShopListItemPtr item = catalogue_->GetItemByPid(203);  // a Prop item of 100 coins
    ASSERT_NE(item, nullptr);
    // Ties the window built by hand below to the one this item actually asks for.
    ASSERT_EQ(item->GetSecondaryConfirmWin(), WinID::UIShopTrade);
    engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate("Common/Shop/UI_ShopTrade", "UI_ShopTrade", nullptr);
    ASSERT_NE(asset, nullptr);
    engine::GameObject* live = engine::Instantiate(*asset);
    engine::Destroy(asset);
    auto* win = live->GetComponent<UIShopTrade>();
    std::optional<TradeController::Param> closedWith;
    // Opened by hand because the fixture's Open passes no parameter and expects a bool result,
    // while this window takes and returns a trade parameter.
    win->Open([&closedWith](const WinClosed<TradeController::Param>& closed) {
                  if (closed.result) closedWith = *closed.result;
              },
              TradeController::Param(item, ReportModules(pb::ReportMod1Pay), nullptr));
    Frames(2);
    ASSERT_NE(win->tradeTimes, nullptr);
    win->tradeTimes->OnBtnPlusClick();
    // One press of plus raises the count from 1 to 2, and 2 times 100 coins is 200.
    EXPECT_EQ(win->Cost(), 200);
    win->_tradeBtn->onClick().Invoke();
    // Null if the window did not close or closed without a result. No frames pass after the click,
    // so the callback has to run within it.
    const auto* param = closedWith ? &*closedWith : nullptr;
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->tradeTimes, 2);
}

}  // namespace
}  // namespace game::shop::test
