// The lottery board's windows from their code-built assets against the devserver: the
// light's run for a single and a multiple draw, the cakes given back after a failed
// draw, the marquee, and the quick buy that any purchase closes.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>

#include "assets/TopTip.h"
#include "assets/tests/PlayedSounds.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/Text.h"
#include "features/events/lottery/HammyLotteryData.h"
#include "features/events/lottery/tests/LotteryFixture.h"
#include "features/shop/IPayChannelPicker.h"
#include "ui/TapShowItem.h"
#include "screens/events/lottery/UIHammyLotteryProgress.h"
#include "screens/reward/tests/MilestonePlaces.h"
#include "core/Services.h"
#include "core/Language.h"
#include "features/union/IShopItemDesc.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "interface.pb.h"
#include "table.pb.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "screens/events/lottery/LotteryPrefabs.h"
#include "tools/devserver/LostReplies.h"
#include "screens/events/lottery/UIHammyLotteryPanel.h"
#include "screens/events/lottery/UIHammyLotteryQuickBuyPanel.h"
#include "ui/UICdnImage.h"
#include "ui/tests/CdnPictures.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {
namespace {

using namespace lottery;

class LotteryPanelTest : public PrefabWindowTest<LotteryTest> {
protected:
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterLotteryPrefabs();
    }
    UIHammyLotteryPanel* OpenPanel() {
        auto* panel = Make<UIHammyLotteryPanel>(UIHammyLotteryPanel::AssetPath);
        if (panel) panel->Open({}, {});
        engine().RunFrame();
        return panel;
    }
    // Presses a draw button and runs until the draw has ended; returns the seconds from
    // the press to the first step of the slow-down (the first gap above full speed).
    double DrawToEnd(UIHammyLotteryPanel& panel, bool multiple) {
        const double start = engine::Time::timeAsDouble();
        double slowDown = -1;
        panel.OnClickLotteryBtn(multiple);
        EXPECT_TRUE(panel.IsPlaying());
        for (int i = 0; i < 60 * 120 && panel.IsPlaying(); ++i) {
            engine().RunFrame();
            const auto& trace = panel.LightTrace();
            if (slowDown < 0 && trace.size() > 4 && trace.back().gap > 0.026f)
                slowDown = engine::Time::timeAsDouble() - start;
        }
        EXPECT_FALSE(panel.IsPlaying());
        return slowDown;
    }
    static std::vector<UIHammyLotteryPanel::LightStep> Tail(const std::vector<UIHammyLotteryPanel::LightStep>& trace,
                                                            std::size_t n) {
        return {trace.end() - static_cast<std::ptrdiff_t>(std::min(n, trace.size())), trace.end()};
    }
    int EndTips() {
        int n = 0;
        for (const ShownTip& tip : TopTip::ShownLog()) n += tip.message == "HammyLottey.ActEnd";
        return n;
    }
    PlayedSounds sounds_;
};

TEST_F(LotteryPanelTest, TheLightSpeedsUpRunsAndSlowsDownOntoTheWinningCell) {
    struct Case {
        int cells;
        double replyDelay;
        std::size_t slowSteps;
    };
    for (const Case& c : {Case{12, 0, 17}, Case{14, 0, 21}, Case{12, 6, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cells << " cells, reply after " << c.replyDelay << " s");
        mgr_->CurrentFocusIndex = 0;
        StartParty(LotteryBoard(c.cells, 5, {Draw({5})}));
        ASSERT_EQ(PostDev("/dev/lottery/state", LotteryBoard(c.cells, 5, {Draw({5})}).dump()), 200);
        // The board is asked once; a later opening keeps its cells.
        mgr_->Data.HammyGridDataDict.clear();
        pb::HammyInfoRsp info;
        for (int k = 0; k < c.cells; ++k) {
            auto* cell = info.add_tablereward();
            cell->set_id(k + 1);
            cell->set_level(1);
        }
        mgr_->Data.ParseData(info);
        UIHammyLotteryPanel* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        if (c.replyDelay > 0) api_->Inject("gateway/rpc", devserver::Fault::Delay(c.replyDelay));
        const double slowDown = DrawToEnd(*panel, false);
        const auto& trace = panel->LightTrace();
        ASSERT_GE(trace.size(), 8u);
        // Speed-up: 0.4, 0.2, 0.1, 0.05, then full speed.
        EXPECT_FLOAT_EQ(trace[0].gap, 0.4f);
        EXPECT_FLOAT_EQ(trace[3].gap, 0.05f);
        EXPECT_FLOAT_EQ(trace[4].gap, 0.025f);
        // The light stops on cell id 5 (ring place 4), at a gap of at least 0.3.
        EXPECT_EQ(trace.back().place, 4);
        EXPECT_EQ(mgr_->CurrentFocusIndex, 4);
        EXPECT_GE(trace.back().gap, 0.3f / 1.17f);
        EXPECT_GE(slowDown, std::max(2.5, c.replyDelay));
        if (c.slowSteps) {
            // The slow-down: from seven past the target, gaps growing by 1.17 from 0.025.
            const auto slow = Tail(trace, c.slowSteps);
            EXPECT_EQ(trace[trace.size() - c.slowSteps - 1].place, (4 + 7) % c.cells);
            for (std::size_t k = 0; k < slow.size(); ++k)
                EXPECT_NEAR(slow[k].gap, 0.025 * std::pow(1.17, static_cast<double>(k)), 1e-4) << k;
            EXPECT_LT(trace[trace.size() - c.slowSteps - 1].gap, 0.0251f);
            if (c.cells == 12) {
                EXPECT_NEAR(slow.back().gap, 0.308, 0.001);
                const double seconds = std::accumulate(slow.begin(), slow.end(), 0.0,
                                                       [](double sum, const auto& step) { return sum + step.gap; });
                EXPECT_NEAR(seconds, 1.97, 0.01);
            }
        }
        panel->CloseWithoutParam();
        engine().RunFrame();
    }
}

TEST_F(LotteryPanelTest, TheMultipleDrawLightsTheRingThenFlashes) {
    StartParty(LotteryBoard(12, 20, {Draw({3})}));
    UIHammyLotteryPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    sounds_.clear();
    DrawToEnd(*panel, true);
    // After the lap, three flashes sound (the first of the four lightings is silent), and a
    // prize that is not big has no fanfare.
    const std::vector<std::string> played = sounds_.played();
    const auto firstFlash = std::find(played.begin(), played.end(), UIHammyLotteryPanel::MultiSound);
    EXPECT_EQ(sounds_.Count(UIHammyLotteryPanel::MultiSound), 3);
    EXPECT_EQ(std::count(firstFlash, played.end(), std::string(UIHammyLotteryPanel::MoveSound)), 0);
    // The lap's twelve moves sound just before the flashes (the play log keeps the newest).
    ASSERT_GE(firstFlash - played.begin(), 12);
    EXPECT_EQ(std::count(firstFlash - 12, firstFlash, std::string(UIHammyLotteryPanel::MoveSound)), 12);
    EXPECT_EQ(sounds_.Count(UIHammyLotteryPanel::BigPrizeSound), 0);
    // One lap of the ring after the reply: every cell lit, and the light on the target.
    const auto lap = Tail(panel->LightTrace(), 12);
    std::vector<int> places;
    for (const auto& step : lap) places.push_back(step.place);
    std::sort(places.begin(), places.end());
    std::vector<int> all(12);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(places, all);
    EXPECT_EQ(lap.back().place, lap.front().place == 0 ? 11 : lap.front().place - 1);
    for (UIHammyLotteryGridItem* cell : panel->GridItems()) EXPECT_TRUE(!cell->Data() || cell->IsFocused());
    EXPECT_EQ(mgr_->CurrentFocusIndex, 2);
    EXPECT_EQ(mgr_->CakeNum(), 11);
    // Half a second after the reward window, only the winning cell stays lit.
    engine().RunFor(0.6);
    int lit = 0;
    for (UIHammyLotteryGridItem* cell : panel->GridItems()) lit += cell->Data() && cell->IsFocused();
    EXPECT_EQ(lit, 1);
    EXPECT_TRUE(panel->GridItems()[2]->IsFocused());
}

TEST_F(LotteryPanelTest, ABigPrizeSoundsItsFanfareOnceAndASingleDrawNeverFlashes) {
    StartParty(LotteryBoard(12, 20, {Draw({5}, true)}));
    UIHammyLotteryPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    sounds_.clear();
    DrawToEnd(*panel, false);
    EXPECT_EQ(sounds_.Count(UIHammyLotteryPanel::BigPrizeSound), 1);
    EXPECT_EQ(sounds_.Count(UIHammyLotteryPanel::MultiSound), 0);
    ASSERT_FALSE(sounds_.played().empty());
    EXPECT_EQ(sounds_.played().back(), UIHammyLotteryPanel::BigPrizeSound);
}

// The big-prize block waits for its picture from the CDN; a picture that does not come
// gives the built-in one in its place.
TEST_F(LotteryPanelTest, TheBigPrizeShowsItsDownloadedPictureOrTheBuiltInOne) {
    engine::test::TempDir temp{"lottery-cdn"};
    auto pictures = std::make_unique<CdnPictures>(engine(), *server_, temp.path(),
                                                  "HammyLottery.BigPrize = bigprize.png\n", false);
    ASSERT_TRUE(pictures->Ready());
    StartParty(LotteryBoard(12, 5, {Draw({1})}));
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "picture on the CDN" : "no picture");
        if (present) pictures->Put("bigprize.png");
        UIHammyLotteryPanel* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        engine::GameObject* block = panel->_bigPrizeWrapperGo.get();
        ASSERT_NE(block, nullptr);
        ASSERT_NE(panel->_insetBg.get(), nullptr);
        EXPECT_EQ(panel->_insetBg->Url(), pictures->Url("bigprize.png"));
        EXPECT_FALSE(block->activeSelf()) << "hidden until the picture has answered";
        for (int i = 0; i < 600 && !block->activeSelf(); ++i) engine().RunFrame();
        EXPECT_TRUE(block->activeSelf());
        EXPECT_EQ(panel->_insetBg->loadSucc(), present);
        EXPECT_EQ(panel->_insetBg->gameObject().activeSelf(), present);
        EXPECT_EQ(panel->_defaultBgGo->activeSelf(), !present);
        panel->CloseWithoutParam();
        engine().RunFrame();
    }
    pictures.reset();
}

// A refused draw gives the cakes back. One whose reply was lost may have been made: the
// cakes are not given back but read from the server, whether it made the draw or not.
TEST_F(LotteryPanelTest, AFailedDrawGivesTheCakesBack) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool endsEvent;
        bool lost;
    };
    const Case cases[] = {
        {"refused beyond the cakes (100040)",
         [this] { ASSERT_EQ(PostDev("/dev/lottery/state", LotteryBoard(12, 0, {Draw({5})}).dump()), 200); }, false,
         false},
        {"the event is over (110003)",
         [this] {
             nlohmann::json board = LotteryBoard(12, 5, {Draw({5})});
             board["over"] = true;
             ASSERT_EQ(PostDev("/dev/lottery/state", board.dump()), 200);
         },
         true, false},
        {"no reply, not made", [this] { api_->Inject("gateway/rpc", devserver::Fault::Drop(), 1); }, false, true},
        {"an unreadable reply, made",
         [this] {
             ASSERT_EQ(PostDev("/dev/lottery/state", LotteryBoard(12, 5, {Draw({5})}).dump()), 200);
             devserver::LoseNextReply(*api_, "gateway/rpc", devserver::LostReply::Garbage);
         },
         false, true},
    };
    StartParty(LotteryBoard(12, 5, {Draw({5})}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIHammyLotteryPanel* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        c.arrange();
        const int cakes = mgr_->CakeNum();
        const int tips = EndTips();
        panel->OnClickLotteryBtn(false);
        EXPECT_EQ(mgr_->CakeNum(), cakes - 1);
        for (int i = 0; i < 60 * 120 && panel->IsPlaying(); ++i) engine().RunFrame();
        EXPECT_FALSE(panel->IsPlaying());
        if (c.lost) {
            EXPECT_TRUE(ReadBacks::Running());
            EXPECT_EQ(mgr_->CakeNum(), cakes - 1) << "not given back while the server's count is read";
        }
        for (int i = 0; i < 60 * 120 && ReadBacks::Running(); ++i) engine().RunFrame();
        EXPECT_EQ(mgr_->CakeNum(), c.lost ? DevState().value("cake", -1) : cakes);
        // The event's end during the draw tells the player, yet the window stays.
        EXPECT_EQ(EndTips() > tips, c.endsEvent);
        EXPECT_TRUE(panel->IsOpened());
        engine().RunFor(1);
        panel->CloseWithoutParam();
        engine().RunFrame();
        api_->SetDeduplication(true);
    }
}

// A draw the server made and paid whose reply names no cell of the board: the light
// stops, and the cakes are what the server kept, read back, with one tip.
TEST_F(LotteryPanelTest, ADrawTheBoardCannotShowKeepsTheServersCakes) {
    SetTexts({lottery::HammyLotteryMgr::DrawNotShownTip});
    StartParty(LotteryBoard(12, 5, {Draw({}), Draw({99})}));
    for (const char* name : {"no steps", "a first step off the board"}) {
        SCOPED_TRACE(name);
        UIHammyLotteryPanel* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        const int cakes = DevState().value("cake", 0);
        const auto shown = [] {
            int n = 0;
            for (const ShownTip& tip : TopTip::ShownLog())
                n += tip.message == Language::GetText(lottery::HammyLotteryMgr::DrawNotShownTip);
            return n;
        };
        const int before = shown();
        panel->OnClickLotteryBtn(false);
        for (int i = 0; i < 60 * 120 && panel->IsPlaying(); ++i) engine().RunFrame();
        EXPECT_FALSE(panel->IsPlaying());
        engine().RunFor(1);
        EXPECT_EQ(DevState().value("cake", 0), cakes - 1) << "the server kept the draw's cake";
        EXPECT_EQ(mgr_->CakeNum(), cakes - 1) << "read back, not given back";
        EXPECT_EQ(shown() - before, 1);
        panel->CloseWithoutParam();
        engine().RunFrame();
    }
}

TEST_F(LotteryPanelTest, BroadcastLinesFollowTheLineOnShowAndNamesStayText) {
    nlohmann::json board = LotteryBoard(12, 5, {Draw({5})});
    board["broad"] = nlohmann::json::array();
    for (int i = 0; i < 5; ++i)
        board["broad"].push_back({{"username", "L" + std::to_string(i)}, {"reward", {{{"type", "money"}, {"num", i}}}}});
    StartParty(board);
    UIHammyLotteryPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    HammyLotteryTopTips* tips = panel->TopTips();
    ASSERT_NE(tips, nullptr);
    engine().RunFor(0.1);
    ASSERT_EQ(tips->HammyLotteryTopMessageList.size(), 5u);
    EXPECT_TRUE(tips->Strip()->activeSelf());
    tips->PlayingIndex = 2;  // line 3 of 5 on show
    PushDispatch::Dispatch(Json::parse(
        R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":2002,"param":{"username":"<b>Z","reward":[{"type":"money","num":7},{"type":"money","num":8}]}}})"));
    std::vector<std::string> starts;
    for (const auto& line : tips->HammyLotteryTopMessageList) starts.push_back(line.Content.substr(0, 2));
    const std::string escaped = "<\xE2\x80\x8B";
    EXPECT_EQ(starts, (std::vector<std::string>{"L0", "L1", "L2", "<\xE2", "<\xE2", "L3", "L4"}));
    const std::string& line = tips->HammyLotteryTopMessageList[3].Content;
    EXPECT_EQ(line.find("<b>"), std::string::npos);
    EXPECT_EQ(line.rfind(escaped, 0), 0u);
    EXPECT_EQ(tips->NextText()->text(), line);
    // Shown, the name's '<' is text: the line lays out as with the mark-up off.
    tips->CurrentText()->set_text(line);
    const float marked = tips->CurrentText()->preferredWidth();
    tips->CurrentText()->set_supportRichText(false);
    EXPECT_EQ(tips->CurrentText()->preferredWidth(), marked);
}

TEST_F(LotteryPanelTest, ABigCellsTapShowsTheShopsBubbleAndTheBarPreviewsTheLastStage) {
    struct Bubble final : IShopItemDesc {
        void Hide() override {}
        void Show(engine::Vector3 worldPos, const std::string& text, float showTime) override {
            shows.push_back(text + "|" + std::to_string(showTime));
            at = worldPos;
        }
        std::vector<std::string> shows;
        engine::Vector3 at{};
    } bubble;
    Services::Provide<IShopItemDesc>(bubble, &bubble);
    StartParty(LotteryBoard(12, 5, {Draw({5})}));
    UIHammyLotteryPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    UIHammyLotteryGridItem* big = nullptr;
    UIHammyLotteryGridItem* small = nullptr;
    for (UIHammyLotteryGridItem* cell : panel->GridItems()) {
        if (!cell->Data()) continue;
        (cell->Data()->Level > 2 ? big : small) = cell;
    }
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    small->OnClick();
    EXPECT_TRUE(bubble.shows.empty());
    big->OnClick();
    EXPECT_EQ(bubble.shows, std::vector<std::string>{Language::GetText("HammyLottery.BigRewardTips") + "|0.000000"});
    EXPECT_EQ(bubble.at, big->transform().Find("Normal")->position()) << "at the unlit look";

    // The bar's button shows the last stage's rewards under the "claimed/total" subtitle.
    auto* bar = panel->gameObject().GetComponentInChildren<UIHammyLotteryProgress>(true);
    ASSERT_NE(bar, nullptr);
    auto* preview = panel->gameObject().GetComponentInChildren<UIBigRewardPreview>(true);
    ASSERT_NE(preview, nullptr);
    bar->OnBigRewardBtnClick();
    engine().RunFrame();
    EXPECT_EQ(preview->PreviewItems().size(), mgr_->FinalStageRewards().size());
    EXPECT_FALSE(preview->PreviewItems().empty());
    ASSERT_NE(preview->_currentProgressText, nullptr);
    EXPECT_EQ(preview->_currentProgressText->text(),
              std::to_string(mgr_->CurrentStageLevel()) + "/" + std::to_string(mgr_->ToatalStageLevel()));
    ASSERT_NE(preview->_tapShowItem, nullptr);
    EXPECT_TRUE(preview->_tapShowItem->IsShowing());
    Services::RemoveAllFor(&bubble);
}

// The stage boxes stand along the bar's fill, the last at its end: each at its share of
// the fill's length from the fill's left end.
TEST_F(LotteryPanelTest, TheStageBoxesStandAlongTheBarTheLastAtItsEnd) {
    StartParty(LotteryBoard(12, 5, {Draw({5})}));
    UIHammyLotteryPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    auto* slider = panel->gameObject().GetComponentInChildren<RewardTargetProgressSlider>(true);
    ASSERT_NE(slider, nullptr);
    const std::vector<float> places = MilestonePlaces(*slider);
    ASSERT_FALSE(places.empty());
    EXPECT_TRUE(AlongTheFillTheLastAtItsEnd(places));
}

TEST_F(LotteryPanelTest, AnyPurchaseClosesTheQuickBuy) {
    // The shop's channel selector, asked once when the window is made.
    struct Picker final : IPayChannelPicker {
        engine::Routine ShowPullUp(engine::Transform* parent, int pid, StatusCallback onStatus,
                                   std::optional<ReportModules> modules) override {
            calls.push_back((parent ? parent->gameObject().name() : std::string("none")) + "|" + std::to_string(pid) +
                            "|" + (modules ? std::to_string(modules->module1) + "/" + std::to_string(modules->module2) : ""));
            if (onStatus) onStatus(LocalPayManager::CreateStatus::Created);
            co_return;
        }
        std::vector<std::string> calls;
    } picker;
    Services::Provide<IPayChannelPicker>(picker, &picker);
    StartParty(LotteryBoard(12, 5, {Draw({5})}));
    auto* quick = Make<UIHammyLotteryQuickBuyPanel>(UIHammyLotteryQuickBuyPanel::AssetPath);
    ASSERT_NE(quick, nullptr);
    quick->Open({}, {});
    engine().RunFrame();
    // One offer per catalogue id of the reply, in "sort" order.
    EXPECT_EQ(quick->Items().size(), mgr_->Data.HammyLotteryPidList.size());
    EXPECT_EQ(picker.calls, std::vector<std::string>{"ChannelGroup|0|1/109"});
    EXPECT_EQ(quick->ChannelSelectorStatus(), static_cast<int>(LocalPayManager::CreateStatus::Created));
    ASSERT_TRUE(quick->IsOpened());
    EventCenter::Invoke(EventNames::PaySuccessBeforeShowReward, std::make_shared<ShopListItem>());
    engine().RunFor(1);
    EXPECT_FALSE(quick->IsOpened());
    quick->Open({}, {});
    engine().RunFrame();
    EXPECT_EQ(picker.calls.size(), 1u) << "a window kept for reuse keeps its selector";
    Services::RemoveAllFor(&picker);
}

TEST_F(LotteryPanelTest, TheUnlockTipShowsItsTextAndAnOpenWithoutOneCloses) {
    auto* tip = Make<UIHammyLotteryFucUnlockTipsPanel>(UIHammyLotteryFucUnlockTipsPanel::AssetPath);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->_descText, nullptr);
    auto data = std::make_shared<HammyFucunlockTipData>("pet");
    data->Tips = "Reach the next island";
    tip->Open({}, data);
    engine().RunFrame();
    EXPECT_TRUE(tip->IsOpened());
    EXPECT_EQ(tip->_descText->text(), "Reach the next island");
    ASSERT_NE(tip->_confirmBtn, nullptr);
    tip->_confirmBtn->onClick().Invoke();
    engine().RunFrame();
    EXPECT_FALSE(tip->IsOpened());

    tip->_descText->set_text("");
    tip->Open({}, std::shared_ptr<HammyFucunlockTipData>());
    engine().RunFrame();
    EXPECT_FALSE(tip->IsOpened()) << "nothing to tell";
    EXPECT_EQ(tip->_descText->text(), "");
}

TEST_F(LotteryPanelTest, TheQuickBuysOffersReadTheStoresPricesKnownBeforeTheyWake) {
    // The catalogue sells the reply's two cake offers for money; the store has answered
    // their prices before the window opens, so no price-back event comes to redraw them.
    auto prices = std::make_shared<pb::PayPriceConfigAry>();
    auto products = std::make_shared<pb::ProductInfoConfigAry>();
    for (int i : {1, 2}) {
        pb::PayPriceConfig* price = prices->add_ary();
        price->set_priceid(i);
        price->set_androidid("cakes" + std::to_string(i));
        price->set_price(99 * i);
        pb::ProductInfoConfig* product = products->add_ary();
        product->set_pid(9100 + i);
        product->set_priceid(i);
        product->set_tradetype(pb::TradeTypeHammyLottery);
        pb::CommonRewardItem* cakes = product->add_buyitem();
        cakes->set_type("cake");
        cakes->set_num(5 * i);
    }
    auto* catalogue = managers_->AddComponent<ProductMgr>();
    catalogue->OnPriceConfig(prices);
    catalogue->ParseShopItemCfg(products);
    EventCenter::Invoke(EventNames::ProductInfoBack,
                        nlohmann::json::parse(R"([{"sku": "cakes1", "price": "US$0.99"}, {"sku": "cakes2", "price": "US$1.99"}])"));
    StartParty(LotteryBoard(12, 5, {Draw({5})}));

    // Built hidden, as a shipped window waits to be opened: its offers are filled before
    // they are awake.
    std::string error;
    engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(UIHammyLotteryQuickBuyPanel::AssetPath,
                                                                               "Window", nlohmann::json::object(), &error);
    ASSERT_NE(asset, nullptr) << error;
    asset->SetActive(false);
    engine::GameObject* made = engine::Instantiate(*asset);
    made->SetActive(true);
    engine::Ref<engine::GameObject> window(made);
    auto* quick = made->GetComponent<UIHammyLotteryQuickBuyPanel>();
    ASSERT_NE(quick, nullptr);
    quick->Open({}, {});
    engine().RunFrames(3);
    std::vector<std::string> shown;
    for (const UIHammyLotteryQuickBuyItem* offer : quick->Items())
        shown.push_back(offer->transform().Find("Buy/Price")->gameObject().GetComponent<engine::ui::Text>()->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"US$0.99", "US$1.99"}));
    engine::Destroy(made);
    engine::Destroy(asset);
    engine().RunFrame();
}

}  // namespace
}  // namespace game::test
