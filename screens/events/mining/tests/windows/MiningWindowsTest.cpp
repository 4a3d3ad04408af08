// The mining windows against the devserver: the main window opened and left through the
// window manager under the cloud cover; which boxes can be claimed, a claim from the
// reward panel and the limit, the messages in order; each window, over the spin page on
// the game canvas, holding the screen while it shows.

#include <fstream>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "engine/assets/BundleFile.h"
#include "engine/tests/TempDir.h"
#include "state/GameCamera.h"
#include "state/tests/IdleCamera.h"
#include "state/Global.h"
#include "state/ICloudCover.h"
#include "state/PhysicalBtnBack.h"
#include "tools/devserver/BundleCdn.h"
#include "ui/CloudManage.h"
#include "ui/WindowManager.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/PopupPresses.h"

#include "engine/assets/Prefab.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/assets/Asset.h"
#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"
#include "engine/ui/Text.h"
#include "features/events/mining/tests/MiningFixture.h"
#include "interface.pb.h"
#include "screens/events/common/tests/PrefabBundles.h"
#include "screens/events/mining/MiningPrefabs.h"
#include "screens/events/mining/MinecraftExchangePanel.h"
#include "screens/events/mining/UIMinecraft.h"
#include "screens/events/mining/UIMinecraftMsg.h"
#include "table.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"
#include "engine/ui/ShownText.h"
#include "features/reward/RewardMgr.h"
#include "engine/ui/RectTransform.h"
#include "ui/HangTagAnchor.h"

namespace game::test {
namespace {

using mining::MinecraftData;

class MiningWindowsTest : public MiningTest {
protected:
    void SetUp() override {
        MiningTest::SetUp();
        InstallPopupCurves();
        mining::RegisterMiningPrefabs();
    }
    void TearDown() override {
        for (auto& window : windows_)
            if (window) engine::Destroy(window.get());
        engine().RunFrame();
        MiningTest::TearDown();
    }
    // A window made from its asset and opened outside the window manager, as the manager
    // opens it (its popup shown, then its opening hook with the parameter when given one;
    // an optional record travels bare, as the typed opens pass it).
    template <class W, class... Param>
    W& Open(const char* path, const Param&... param) {
        engine::GameObject* templ = engine::assets::PrefabRegistry::BuildTemplate(path, "Window", nullptr);
        engine::GameObject* go = engine::Instantiate(*templ);
        engine::Destroy(templ);
        windows_.emplace_back(go);
        W& window = *go->GetComponent<W>();
        static_cast<UIWin&>(window).Open({}, std::any(param...));
        return window;
    }
    void Click(engine::Component& window, const char* path) {
        engine::Transform* found = window.transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->gameObject().GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->onClick().Invoke();
    }
    void Table() {
        pb::MinecraftExchangeConfigAry table;
        for (const char* combine : {"1_2", "2_3"}) {
            pb::MinecraftExchangeConfig* row = table.add_ary();
            row->set_piececombine(combine);
            for (int i = 0; i < 3; ++i) {
                pb::CommonRewardItem* reward = row->add_reward();
                reward->set_type("money");
                reward->set_num(100 * (i + 1));
            }
        }
        mgr_->exchangeData.LoadConfig(table);
    }

    std::vector<engine::Ref<engine::GameObject>> windows_;
};

TEST_F(MiningWindowsTest, ABoxIsClaimedFromTheRewardPanelAndTheLimitStopsIt) {
    StartMine(MineEvent({"n1 n1 n1", "#0 #0 #0"}));
    Table();
    auto& panel = Open<mining::MinecraftExchangePanel>(mining::MinecraftExchangePanel::AssetPath);
    ASSERT_EQ(panel.Items().size(), 2u);
    // Pieces 1 and 2 owned, 3 not: only the first box opens.
    EXPECT_TRUE(panel.Items()[0]->CanReward());
    EXPECT_FALSE(panel.Items()[1]->CanReward());

    // Opened without a row (a bare open), the panel lists nothing.
    auto& bare = Open<mining::MinecraftRewardPanel>(mining::MinecraftRewardPanel::AssetPath);
    ASSERT_NE(bare.transform().Find("Content/Rewards"), nullptr);
    EXPECT_TRUE(bare.transform().Find("Content/Rewards")->children().empty());

    auto& reward = Open<mining::MinecraftRewardPanel>(mining::MinecraftRewardPanel::AssetPath, 0);
    engine::Transform* rewards = reward.transform().Find("Content/Rewards");
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->children().size(), 3u);
    Click(reward, "Content/Claim");
    RunUntil([&] { return Calls(Mgr::ExchangeCommand) == 1 && mgr_->exchangeData.HasExchangeGiftCount == 1; });
    EXPECT_EQ(DevCalls(Mgr::ExchangeCommand)[0]["exchangeID"], "1_2");
    EXPECT_EQ(mgr_->GetPieceNum(0), 0);
    EXPECT_EQ(mgr_->GetPieceNum(1), 0);
    // "MinecraftUpdateProp" refreshed the panel: nothing can be claimed now.
    EXPECT_FALSE(panel.Items()[0]->CanReward());

    // At the limit: the claim shows the over-limit tip and sends nothing.
    mgr_->exchangeData.HasExchangeGiftCount = 3;
    const std::size_t tips = TopTip::ShownLog().size();
    // The claim closed the reward panel; it opens again.
    Open<mining::MinecraftRewardPanel>(mining::MinecraftRewardPanel::AssetPath, 0).Reward();
    engine().RunFrames(30);
    EXPECT_EQ(Calls(Mgr::ExchangeCommand), 1);
    EXPECT_EQ(TopTip::ShownLog().size(), tips + 1);
    // The event is not listed: a row shows the out-of-time tip and the panel closes.
    panel.OnRowAction(0);
    EXPECT_EQ(TopTip::ShownLog().size(), tips + 2);
}

// A box's rewards read as a player reads them: the item's name and its count, the coins
// scaled by the island's coefficient; never the item's key.
TEST_F(MiningWindowsTest, TheRewardPanelNamesEachRewardAndScalesTheCoins) {
    StartMine(MineEvent({"n1 n1 n1", "#0 #0 #0"}));
    Table();
    LanguageController::Instance()->LanguageDict()["PropName.money"] = "Coins";
    engine::GameObject* rewards = engine::GameObject::Create("RewardMgr");
    rewards->AddComponent<RewardMgr>()->SetIslandCoefficient(2);
    auto& reward = Open<mining::MinecraftRewardPanel>(mining::MinecraftRewardPanel::AssetPath, 0);
    engine::Transform* rows = reward.transform().Find("Content/Rewards");
    ASSERT_NE(rows, nullptr);
    std::vector<std::string> read;
    for (engine::Transform* row : rows->children())
        if (auto* text = row->gameObject().GetComponent<engine::ui::Text>()) read.push_back(text->text());
    EXPECT_EQ(read, (std::vector<std::string>{"Coins x200", "Coins x400", "Coins x600"}));
    engine::Destroy(rewards);
}

TEST_F(MiningWindowsTest, TheRaisedLimitPulsesTheCountRedThenWhite) {
    StartMine(MineEvent({"n1 n1 n1", "#0 #0 #0"}));
    Table();
    LanguageController::Instance()->LanguageDict()["AngryBird.exchange.Count"] = "{0}:{1}/{2}";
    auto& panel = Open<mining::MinecraftExchangePanel>(mining::MinecraftExchangePanel::AssetPath);
    auto* count = panel.transform().Find("Content/Count")->gameObject().GetComponent<engine::ui::Text>();
    ASSERT_NE(panel.SubsidyTag(), nullptr);
    engine().RunFor(1);
    ASSERT_NE(panel.SubsidyTag()->itemRect(), nullptr);
    EXPECT_LT(panel.SubsidyTag()->itemRect()->sizeDelta().y, 0) << "no advert to offer: the tag stays up";

    EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, std::string("minecraft"));
    engine().RunFor(0.5f);
    EXPECT_EQ(count->text().rfind("FFFFFF:", 0), 0u) << "another subsidy";
    EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, std::string("minecraftRewardLimit"));
    engine().RunFor(0.25f);
    EXPECT_EQ(count->text().rfind("FF0000:", 0), 0u);
    EXPECT_GT(count->transform().localScale().x, 1.0f);
    engine().RunFor(0.3f);
    EXPECT_EQ(count->text().rfind("FFFFFF:", 0), 0u);
    EXPECT_FLOAT_EQ(count->transform().localScale().x, 1.0f);
}

// The exchange panel's body pops in as it opens and out before it closes, each time.
// What a player reads on the exchange, reward and message windows: each exchange row
// shows the pieces it takes by their pictures, the free-offer tag shows its picture, the
// reward panel's claim reads its caption and an empty message list its note; the screen
// check names none of them.
TEST_F(MiningWindowsTest, TheWindowsButtonsAndNoteReadAsAPlayerSeesThem) {
    for (const auto& [key, text] : game::test::ServedEnglishTexts())
        if (key == "Common.claimReward" || key == "UI.Minecraft.MsgList.NoMsg")
            LanguageController::Instance()->LanguageDict()[key] = text;
    // The faults under `part` (the window's other texts are the census's, with the pack).
    auto unread = [](const engine::GameObject& window, const std::string& part = "/") {
        std::vector<std::string> out;
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window, {}))
            if ((fault.what.find("button with") != std::string::npos || fault.what == "is shown empty") &&
                fault.path.find(part) != std::string::npos)
                out.push_back(fault.path + " " + fault.what);
        return out;
    };
    StartMine(MineEvent({"n1 n1 n1", "#0 #0 #0"}));
    Table();
    auto& panel = Open<mining::MinecraftExchangePanel>(mining::MinecraftExchangePanel::AssetPath);
    ASSERT_EQ(panel.Items().size(), 2u);
    const auto* first = panel.Items()[0]->transform().Find("Icons/Icon0")->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(first->overrideSprite(), nullptr);
    EXPECT_EQ(first->overrideSprite()->name(), "MinePiece_1");
    engine::Transform* tag = panel.transform().Find("Content/HangTag/HangItem(Clone)/Tag");
    if (!tag) tag = panel.transform().Find("Content/HangTag/HangItem/Tag");
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(tag->gameObject().GetComponent<engine::ui::Image>()->overrideSprite(), nullptr);
    EXPECT_EQ(unread(panel.gameObject(), "/List/"), std::vector<std::string>{});
    EXPECT_EQ(unread(panel.gameObject(), "/HangTag/"), std::vector<std::string>{});

    auto& reward = Open<mining::MinecraftRewardPanel>(mining::MinecraftRewardPanel::AssetPath, 0);
    engine::Transform* claim = reward.transform().Find("Content/Claim/Text");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->gameObject().GetComponent<engine::ui::Text>()->text(), "Claim");
    EXPECT_EQ(unread(reward.gameObject()), std::vector<std::string>{});

    auto& messages = Open<mining::UIMinecraftMsg>(mining::UIMinecraftMsg::AssetPath);
    engine::Transform* note = messages.transform().Find("Content/NoMsg");
    ASSERT_NE(note, nullptr);
    RunUntil([&] { return note->gameObject().activeInHierarchy(); }, 600);
    EXPECT_EQ(note->gameObject().GetComponent<engine::ui::Text>()->text(), "No piece messages yet.");
    EXPECT_EQ(unread(messages.gameObject()), std::vector<std::string>{});
}

TEST_F(MiningWindowsTest, TheExchangePanelsBodyPopsInAndOut) {
    StartMine(MineEvent({"n1 n1 n1", "#0 #0 #0"}));
    Table();
    auto& panel = Open<mining::MinecraftExchangePanel>(mining::MinecraftExchangePanel::AssetPath);
    engine::Transform* body = panel.transform().Find("Content");
    ASSERT_NE(body, nullptr);
    for (int opening = 1; opening <= 2; ++opening) {
        EXPECT_TRUE(body->gameObject().activeInHierarchy()) << opening;
        EXPECT_LT(body->localScale().x, 0.5f) << opening << ": the body starts small";
        engine().RunFor(1);
        EXPECT_FLOAT_EQ(body->localScale().x, 1.0f) << opening;
        Click(panel, "Content/Close");
        RunUntil([&] { return !panel.IsOpened(); }, 600);
        EXPECT_FALSE(body->gameObject().activeSelf()) << opening << ": the body went first";
        engine().RunFrames(2);
        static_cast<UIWin&>(panel).Open({}, {});
    }
}

TEST_F(MiningWindowsTest, TheMessageWindowListsTheMessagesInOrder) {
    nlohmann::json event = MineEvent({"n1 n1 n1", "#0 #0 #0"});
    event["messages"] = {{{"msgID", 1}, {"msgType", 1}, {"createTime", 1000}, {"params", {2002, 501, 2}}},
                         {{"msgID", 2}, {"msgType", 2}, {"createTime", 10}, {"validTime", 99999999999},
                          {"params", {2002, 501, 0, 3, 0}}}};
    StartMine(event);
    auto* window = &Open<mining::UIMinecraftMsg>(mining::UIMinecraftMsg::AssetPath);
    RunUntil([&] { return window->DataList().size() == 2u; });
    EXPECT_EQ(window->DataList()[0].MsgId, 2);
    engine::Transform* list = window->transform().Find("Content/List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->children().size(), 2u);
    // The waiting offer shows its answer button, the sent piece does not.
    EXPECT_TRUE(list->children()[0]->Find("CheckButton")->gameObject().activeSelf());
    EXPECT_FALSE(list->children()[1]->Find("CheckButton")->gameObject().activeSelf());
    EXPECT_EQ(list->children()[1]->Find("Content")->gameObject().GetComponent<engine::ui::Text>()->text(),
              "UI.Minecraft.MsgList.SendMe 3");
}


// The cover as the rig sees it: up or not.
class TestCover final : public ICloudCover {
public:
    engine::Ref<CloudManage> AddToRig(engine::GameObject&) override { return nullptr; }
    bool IsVisible(const CloudManage&) override { return shown; }
    engine::Routine Show(CloudManage&, int) override {
        shown = true;
        co_return;
    }
    void Hide(CloudManage&) override { shown = false; }
    bool shown = false;
};

// A rig that moves as the game's does where the window relies on it: a new status comes
// under the leaf cover, which it then takes away; the status it already has plays nothing.
class CoverRig final : public IdleCamera {
public:
    CoverRig() { status = CameraStatus::Wheel; }
    CloudManage* Cloud() const override { return cloud.get(); }
    engine::Routine Play(CameraStatus s, std::any, std::function<void()> callback) override {
        const CameraStatus final = s == CameraStatus::Main ? CameraStatus::Wheel : s;
        if (final != status) {
            ICloudCover& cover = Services::Get<ICloudCover>();
            co_await cover.Show(*cloud, CloudManage::leaf);
            status = final;
            cover.Hide(*cloud);
        }
        if (callback) callback();
    }
    engine::Ref<CloudManage> cloud;
};

class MiningMainWindowTest : public MiningWindowsTest {
protected:
    void SetUp() override {
        MiningWindowsTest::SetUp();
        PhysicalBtnBack::Init();
        Services::Remove<ICloudCover>();
        Services::Provide<ICloudCover>(cover_, this);
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        rig_ = camera->AddComponent<CoverRig>();
        rig_->cloud = camera->AddComponent<CloudManage>();
        Global::set_Camera(rig_);
        // The window and the icon set in the event's module bundle, on a loopback CDN.
        cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.path().string()});
        std::string bundle;
        ASSERT_TRUE(GameAssetRequest::ParseDynamicPath(mining::UIMinecraft::AssetPath, bundle));
        ServeBundle(*cdn_, cdnDir_.path(),
                    PrefabBundle(bundle, {{"UI_Minecraft", mining::UIMinecraft::AssetPath},
                                          {"UI_MinecraftExchangePanel", mining::MinecraftExchangePanel::AssetPath},
                                          {"UI_MinecraftRewardPanel", mining::MinecraftRewardPanel::AssetPath},
                                          {"UI_MinecraftMsg", mining::UIMinecraftMsg::AssetPath},
                                          {"propAssets", mining::IconAssetPath}}),
                    "minecraft-v1");
        managers_->AddComponent<GameAssets>();
        ui_ = managers_->AddComponent<UIManager>();
    }
    void TearDown() override {
        Global::set_Camera(nullptr);
        if (rig_) engine::Destroy(&rig_->gameObject());
        Services::RemoveAllFor(this);
        MiningWindowsTest::TearDown();
    }

    TestCover cover_;
    CoverRig* rig_ = nullptr;
    UIManager* ui_ = nullptr;
    std::unique_ptr<devserver::BundleCdn> cdn_;
    engine::test::TempDir cdnDir_{"mining-windows"};
};

// The opening brings the cover in and the camera's move takes it away; a camera already
// off (a window before left it so) moves nowhere, and the cover left up would take the
// back key for as long as the window is open. Leaving likewise ends uncovered.
TEST_F(MiningMainWindowTest, TheMainWindowOpensAndLeavesUncoveredWhereverTheCameraIs) {
    struct Case {
        const char* what;
        CameraStatus before;   // the camera as the opening finds it
        CameraStatus atLeave;  // as the leaving finds it
        bool byKey;            // left by the back key, else by the close button
    };
    nlohmann::json event = MineEvent({"n1 n1 n1", "#0 #0 #0"});
    event["isReward"] = true;
    StartMine(event);
    for (const Case& c : {Case{"from the main screen", CameraStatus::Wheel, CameraStatus::Disable, true},
                          Case{"with the camera left off", CameraStatus::Disable, CameraStatus::Disable, true},
                          Case{"the camera back at the wheel", CameraStatus::Wheel, CameraStatus::Wheel, false}}) {
        rig_->status = c.before;
        Run(mgr_->ShowMain());
        auto* window = ui_->GetWinInstance<mining::UIMinecraft>(WinID::UIMinecraft);
        ASSERT_NE(window, nullptr) << c.what;
        ASSERT_TRUE(ui_->IsWinShowing(WinID::UIMinecraft)) << c.what;
        EXPECT_EQ(rig_->status, CameraStatus::Disable) << c.what;
        EXPECT_FALSE(cover_.shown) << c.what;
        EXPECT_FALSE(PhysicalBtnBack::IsDisableBackButton()) << c.what;

        rig_->status = c.atLeave;
        if (c.byKey) PhysicalBtnBack::OnClick();
        else Click(*window, "Close");
        RunUntil([&] { return !ui_->IsWinShowing(WinID::UIMinecraft) && rig_->status == CameraStatus::Wheel; });
        engine().RunFrames(30);
        EXPECT_FALSE(ui_->IsWinShowing(WinID::UIMinecraft)) << c.what;
        EXPECT_FALSE(cover_.shown) << c.what;
        EXPECT_FALSE(PhysicalBtnBack::IsDisableBackButton()) << c.what;
    }
}

// Over the spin page on the game canvas, each window holds the screen: a press beside its
// own controls, or on a control of what lies under it, lands on the canvas's under-popup
// blocker, never on the window beneath or the spin button.
class MiningPopupTest : public MiningMainWindowTest {
protected:
    void SetUp() override {
        MiningMainWindowTest::SetUp();
        managers_->AddComponent<PopupMgr>();
        canvas_ = MakeMainGameCanvas();
        spin_ = MakeSpinButtonBeneath(spins_);
    }
    void TearDown() override {
        if (canvas_) engine::Destroy(canvas_.get());
        engine().RunFrame();
        MiningMainWindowTest::TearDown();
    }
    template <class W>
    W* Showing(WinID id) {
        RunUntil([&] { return ui_->IsWinShowing(id); }, 60 * 10);
        engine().RunFor(1.0);  // settled
        return ui_->GetWinInstance<W>(id);
    }
    engine::GameObject& Part(engine::Component& window, const char* path) {
        engine::Transform* found = window.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->gameObject() : window.gameObject();
    }
    // Presses at the screen's edges and at the centre of each control `under`: each lands
    // on `win`'s layer and runs nothing there.
    void ExpectHeld(const char* what, UIWin& win, const std::vector<engine::GameObject*>& under) {
        std::vector<engine::Vector2> presses = ScreenEdges();
        presses.push_back(engine::ui::ScreenCenterOf(*spin_));
        for (engine::GameObject* go : under) presses.push_back(engine::ui::ScreenCenterOf(*go));
        for (engine::Vector2 at : presses) {
            EXPECT_EQ(PressEscaping(win.gameObject(), at), "") << what << ": a press at " << at.x << "," << at.y;
            engine::ui::ClickAt(at);
        }
        EXPECT_EQ(spins_, 0) << what;
        EXPECT_TRUE(win.IsOpened()) << what;
    }

    engine::Ref<engine::GameObject> canvas_;
    engine::GameObject* spin_ = nullptr;
    int spins_ = 0;
};

TEST_F(MiningPopupTest, EachWindowHoldsTheScreenWhileItShows) {
    nlohmann::json event = MineEvent({"n1 n1 n1", "#0 #0 #0"});
    event["isReward"] = true;
    StartMine(event);
    ListEvent("minecraft", 104);
    Table();
    Run(mgr_->ShowMain());
    auto* main = Showing<mining::UIMinecraft>(WinID::UIMinecraft);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(PopupMgr::IsPopupActive()) << "the start-up queue goes on under it";
    ExpectHeld("the main window", *main, {});

    // The exchange panel over it: the main window's buttons beside the panel take nothing.
    ASSERT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(Part(*main, "Exchange"))));
    auto* exchange = Showing<mining::MinecraftExchangePanel>(WinID::UIMinecraftExchangePanel);
    ASSERT_NE(exchange, nullptr);
    ExpectHeld("the exchange panel", *exchange, {&Part(*main, "Close"), &Part(*main, "Rule"), &Part(*main, "Exchange")});
    EXPECT_TRUE(main->IsOpened());

    // A box's reward panel over the exchange panel, then the trade messages.
    ASSERT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(Part(*exchange, "Content/List/Item0"))));
    auto* reward = Showing<mining::MinecraftRewardPanel>(WinID::UIMinecraftRewardPanel);
    ASSERT_NE(reward, nullptr);
    ExpectHeld("the reward panel", *reward,
               {&Part(*exchange, "Content/Trade"), &Part(*exchange, "Content/Close"), &Part(*main, "Close")});
    ASSERT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(Part(*reward, "Content/Close"))));
    RunUntil([&] { return !ui_->IsWinShowing(WinID::UIMinecraftRewardPanel); }, 60 * 10);
    engine().RunFor(1.0);

    ASSERT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(Part(*exchange, "Content/TradeMsg"))));
    auto* messages = Showing<mining::UIMinecraftMsg>(WinID::UIMinecraftMsg);
    ASSERT_NE(messages, nullptr);
    ExpectHeld("the trade messages", *messages, {&Part(*exchange, "Content/Trade"), &Part(*main, "Close")});
    EXPECT_TRUE(exchange->IsOpened());
}

// What a player reads on the board and its panels: each button says what it does, and a
// label with nothing to say (a covered block's reward, the count of a prop run out, the
// row counter's unused digits) is not left showing a blank.
TEST_F(MiningMainWindowTest, TheBoardAndItsButtonsShowNoBlank) {
    for (const auto& [key, text] : ServedEnglishTexts()) LanguageController::Instance()->LanguageDict()[key] = text;
    StartMine(MineEvent({"n1 n1 n1", "#0 #0 #0", "n2 n2 n2"}, 0));
    Run(mgr_->ShowMain());
    auto* main = ui_->GetWinInstance<mining::UIMinecraft>(WinID::UIMinecraft);
    ASSERT_NE(main, nullptr);
    engine().RunFor(1.0);
    auto captions = [](const engine::GameObject& root) {
        std::map<std::string, std::string> read;
        for (const engine::ui::ShownLabel& label : engine::ui::ShownLabels(&root))
            if (label.path.ends_with("/Text")) {
                const std::string button = label.path.substr(0, label.path.size() - 5);
                read[button.substr(button.rfind('/') + 1)] = label.text;
            }
        return read;
    };
    std::map<std::string, std::string> read = captions(main->gameObject());
    EXPECT_EQ(read["Exchange"], "Exchange");
    EXPECT_EQ(read["FinalRewardBtn"], "Prize");
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&main->gameObject(), {}))
        ADD_FAILURE() << fault.path << " " << fault.what;

    Click(*main, "Exchange");
    RunUntil([&] { return ui_->IsWinShowing(WinID::UIMinecraftExchangePanel); });
    auto* exchange = ui_->GetWinInstance<mining::MinecraftExchangePanel>(WinID::UIMinecraftExchangePanel);
    ASSERT_NE(exchange, nullptr);
    engine().RunFor(1.0);
    read = captions(exchange->gameObject());
    EXPECT_EQ(read["Trade"], "Trade");
    EXPECT_EQ(read["TradeMsg"], "Messages");
}

}  // namespace
}  // namespace game::test
