/*
 * Exercises the attack target panel and its list rows through direct calls and events, with no
 * touches involved. A test usually starts an attack, selects a tab or sends a switch event, then
 * runs frames until the panel settles and checks what it shows. The panel and the attack each
 * report a current target, so the switch tests compare both, along with the number of island
 * requests sent. The row tests build a single row outside the list and press it by calling its
 * handler. The report fixture adds a local server, so that a click can be followed to the record
 * it leaves there.
 */
#include <gtest/gtest.h>

#include "core/ReportHelper.h"
#include "core/UserId.h"
#include "engine/ui/Canvas.h"
#include "sdk/core/KTHttpClient.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Server.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/attack/AttackIslandMgr.h"
#include "features/social/FriendMgr.h"
#include "features/social/PlatformSocialHandlerBase.h"
#include "features/social/PlatformSocialMgr.h"
#include "screens/attack/AttackPrefabs.h"
#include "screens/attack/tests/controller/AttackFlowFixture.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/PhysicalBtnBack.h"
#include "state/IStartSource.h"
#include "ui/tests/TestStartSource.h"

namespace game::attack::test {
namespace {

class AttackTargetPanelTest : public AttackFlowTest {
protected:
    void SetUp() override {
        AttackFlowTest::SetUp();
        // Tests set start_.guest after this call and the panel has to notice, so the service must
        // be this very member and not a copy of it.
        Services::Provide<IStartSource>(start_, this);
    }
    // ASSERT_NE returns from its function without a value, which a function returning a reference
    // does not allow, so it sits in a void lambda. Call this only once StartAttack has run, since
    // the return line dereferences the instance whatever the check found.
    AttackTargetPanel& Panel() {
        [&] { ASSERT_NE(AttackTargetPanel::Instance(), nullptr); }();
        return *AttackTargetPanel::Instance();
    }
    // Looks through the friends only: the random target and the revenge targets give null here.
    // The result is the attack's own record, so a flag changed on it is seen by whatever else
    // holds that record.
    std::shared_ptr<InteractTargetDataBase> FriendOf(UserId uid) {
        for (const auto& target : attack_->AttackInfoDatas()->friendList)
            if (target->Uid() == uid) return target;
        return nullptr;
    }
    // Sends the same event as a row's button. The panel reacts before Invoke returns, which is why
    // tests can read SwitchRunning on the very next line.
    void Switch(std::shared_ptr<InteractTargetDataBase> target) {
        EventCenter::Invoke(EventNames::AttackSwitchTarget, std::move(target));
    }
    // Keeps the order of the rows, so comparing the result with a list of ids checks their order
    // too.
    std::vector<std::int64_t> Uids(const std::vector<std::shared_ptr<InteractTargetDataBase>>& rows) {
        std::vector<std::int64_t> out;
        for (const auto& row : rows) out.push_back(row->Uid());
        return out;
    }

    game::test::TestStartSource start_;
};

TEST_F(AttackTargetPanelTest, TheTabsListTheRandomTargetBeforeTheRevengesAndTheFriends) {
    StartAttack(FireInfo(0, {30004, 30001}, {30020}));
    AttackTargetPanel& panel = Panel();
    EXPECT_TRUE(panel.TabShown(AttackTargetPanel::RevengePageIndex));
    EXPECT_TRUE(panel.TabShown(AttackTargetPanel::FriendPageIndex));
    EXPECT_FALSE(panel.SliderPanelVisible());
    EXPECT_TRUE(panel.TouchesCaught());
    panel.SelectTabIndex(AttackTargetPanel::RevengePageIndex);
    // 30010 is the random target. It is not among the ids passed to FireInfo, yet it comes first:
    // one random target and one revenge target make the two rows counted next.
    EXPECT_EQ(Uids(panel.CurrentDataList()), (std::vector<std::int64_t>{30010, 30020}));
    EXPECT_EQ(AttackTargetPanel::Mode()->GetListCount(), 2);
    EXPECT_EQ(pets_.hides > 0, true);
    panel.SelectTabIndex(AttackTargetPanel::FriendPageIndex);
    // Only the number is checked, as the friends are sorted by the attack's records and need not
    // keep the order given to FireInfo.
    EXPECT_EQ(panel.CurrentDataList().size(), 2u);
    // Index 1 is the last of the two friends. It is still a target row, because no invite row is
    // added for a player who is not a guest.
    EXPECT_EQ(AttackTargetPanel::Mode()->GetItemPrefabIndex(1), AttackTargetPanel::TargetItemKind);
    // InvalidPageIndex stands for no tab at all; selecting it folds the list, and the pets' skills
    // come back.
    panel.SelectTabIndex(AttackTargetPanel::InvalidPageIndex);
    EXPECT_EQ(pets_.shows.back(), true);
}

TEST_F(AttackTargetPanelTest, AGuestSeesAnInviteItemAfterTheFriends) {
    start_.guest = true;
    StartAttack(FireInfo(0, {30004}));
    AttackTargetPanel& panel = Panel();
    panel.SelectTabIndex(AttackTargetPanel::FriendPageIndex);
    EXPECT_TRUE(panel.IsShowInviteItem());
    EXPECT_EQ(AttackTargetPanel::Mode()->GetListCount(), 2);
    // The invite row's index equals the number of friends: the one friend has index 0 and the
    // invite row index 1, which makes the list two long.
    EXPECT_EQ(AttackTargetPanel::Mode()->GetItemPrefabIndex(1), AttackTargetPanel::GuestItemKind);
    panel.SelectTabIndex(AttackTargetPanel::RevengePageIndex);
    EXPECT_FALSE(panel.IsShowInviteItem());
}

TEST_F(AttackTargetPanelTest, TheTutorialHidesTheFriendsTab) {
    guide_.novice = true;
    StartAttack(FireInfo(0, {30004}));
    EXPECT_TRUE(Panel().TabShown(AttackTargetPanel::RevengePageIndex));
    EXPECT_FALSE(Panel().TabShown(AttackTargetPanel::FriendPageIndex));
}

TEST_F(AttackTargetPanelTest, ASwitchToTheCurrentTargetStartsNothing) {
    StartAttack(FireInfo(0, {30004}));
    Switch(attack_->AttackInfoDatas()->randomTargetData);
    EXPECT_FALSE(Panel().SwitchRunning());
    // Gives a late request some frames to go out, so the empty log below means that none was sent,
    // not that none was sent yet.
    RunFrames(5);
    EXPECT_TRUE(CallsOf(pb::CMD_PLANET_INFO_REQ).empty());
}

TEST_F(AttackTargetPanelTest, ASwitchAsksForTheIslandAndMakesTheTargetCurrent) {
    StartAttack(FireInfo(0, {30004, 30001}));
    Panel().SelectTabIndex(AttackTargetPanel::FriendPageIndex);
    Switch(FriendOf(30001));
    EXPECT_TRUE(Panel().SwitchRunning());
    RunUntil([&] { return !Panel().SwitchRunning(); });
    ASSERT_EQ(CallsOf(pb::CMD_PLANET_INFO_REQ).size(), 1u);
    EXPECT_EQ(Panel().CurrentTargetUser()->Uid(), 30001);
    EXPECT_EQ(attack_->CurrentTargetData()->Uid(), 30001);
    EXPECT_FALSE(Panel().SliderPanelVisible());
    // The end of the switch does not by itself say that the new island is in place, so the island
    // is waited for separately before switching back.
    RunUntil([&] { return attack_->CurrentIslandData() && attack_->CurrentIslandData()->islandId == 2; });
    // Back to the random target: its island is kept, nothing is asked.
    Switch(attack_->AttackInfoDatas()->randomTargetData);
    RunUntil([&] { return !Panel().SwitchRunning(); });
    // Counts requests over the whole test, so a total still at one means the way back added none.
    EXPECT_EQ(CallsOf(pb::CMD_PLANET_INFO_REQ).size(), 1u);
    EXPECT_EQ(attack_->CurrentTargetData()->Uid(), 30010);
    // Compares pointers: the attack must hold the very island kept for the random target, not an
    // equal one loaded again.
    EXPECT_EQ(attack_->CurrentIslandData(), attack_->AttackInfoDatas()->randomIslandData);
}

// The title's head goes with the target's island: shown at once with the first island,
// hidden as a switch sinks it, faded in with its effect as the next one rises.
TEST_F(AttackTargetPanelTest, TheTitlesHeadHidesWithTheIslandAndFadesInWithTheNextOne) {
    StartAttack(FireInfo(0, {30004, 30001}));
    engine::Transform* title = Panel().transform().Find("Container/Title");
    ASSERT_NE(title, nullptr);
    auto* anim = title->gameObject().GetComponent<AttackLoadAnim>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->head, nullptr);
    ASSERT_NE(anim->headEffect, nullptr);
    // The animation's nick object and the panel's name text are one object, so hiding the head's
    // nick hides the name in the title.
    ASSERT_EQ(anim->nick.get(), &Panel()._nameText->gameObject());
    EXPECT_FLOAT_EQ(anim->head->color().a, 1);
    EXPECT_TRUE(anim->nick->activeSelf());
    EXPECT_FALSE(anim->headEffect->activeSelf());

    Panel().SelectTabIndex(AttackTargetPanel::FriendPageIndex);
    Switch(FriendOf(30001));
    // The switch is caught at two moments. ShowEffect turns true while the head is hidden, and the
    // effect object becomes active only when the fade in begins; waiting for the end of the switch
    // could miss both.
    RunUntil([&] { return anim->ShowEffect(); });
    EXPECT_FLOAT_EQ(anim->head->color().a, 0) << "hidden as the island sinks";
    EXPECT_FALSE(anim->nick->activeSelf());
    RunUntil([&] { return anim->headEffect->activeSelf(); });
    EXPECT_TRUE(anim->nick->activeSelf());
    EXPECT_LT(anim->head->color().a, 1) << "fading in";
    // Runs a tenth of a second past the fade's length, so that the last frame step cannot leave
    // the alpha just short of 1.
    engine().RunFor(AttackLoadAnim::FadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(anim->head->color().a, 1);
}

TEST_F(AttackTargetPanelTest, ASecondSwitchStopsTheFirstAndRestoresItsTitle) {
    StartAttack(FireInfo(0, {30004, 30001}));
    Switch(FriendOf(30004));
    ASSERT_TRUE(Panel().SwitchRunning());
    EXPECT_EQ(Panel().PreviousTargetUser()->Uid(), 30010);
    Switch(FriendOf(30001));
    // The first switch's previous title came back before the second began.
    EXPECT_EQ(Panel().PreviousTargetUser()->Uid(), 30010);
    RunUntil([&] { return !Panel().SwitchRunning(); });
    EXPECT_EQ(Panel().CurrentTargetUser()->Uid(), 30001);
    EXPECT_EQ(attack_->CurrentTargetData()->Uid(), 30001);
    // A previous target is held only while a switch runs, as something to return to; a finished
    // switch clears it.
    EXPECT_EQ(Panel().PreviousTargetUser(), nullptr);
}

TEST_F(AttackTargetPanelTest, AFireLimitKeepsThePreviousTargetAndTheListOpen) {
    StartAttack(FireInfo(0, {30002}));
    Panel().SelectTabIndex(AttackTargetPanel::FriendPageIndex);
    Switch(FriendOf(30002));
    RunUntil([&] { return !Panel().SwitchRunning(); });
    // One request went out, so the refusal came with the answer and was not decided before asking.
    EXPECT_EQ(CallsOf(pb::CMD_PLANET_INFO_REQ).size(), 1u);
    EXPECT_EQ(Panel().CurrentTargetUser()->Uid(), 30010);
    EXPECT_EQ(attack_->CurrentTargetData()->Uid(), 30010);
    // A switch that succeeds folds the list; after a refusal it stays open, so the player can pick
    // someone else.
    EXPECT_TRUE(Panel().SliderPanelVisible());
}

TEST_F(AttackTargetPanelTest, AHideOfAHiddenPanelDoesNothing) {
    StartAttack();
    AttackTargetPanel::Hide();
    // Recording can start after Hide because the close event is sent only once the fade is over.
    // The reference stays live and fills up as events arrive.
    auto& closes = Record(EventNames::CloseWindow);
    // The title fades out first.
    for (int i = 0; i < 600 && closes.empty(); ++i) RunFrames(1);
    EXPECT_FALSE(Panel().Visible());
    ASSERT_EQ(closes.size(), 1u);
    closes.clear();
    AttackTargetPanel::Hide();
    RunFrames(3);
    EXPECT_TRUE(closes.empty());
}

// The title fades in on a show; a hide fades it out, and only then does the panel leave
// the back-key stack and its title go away.
TEST_F(AttackTargetPanelTest, TheTitleFadesInOnAShowAndOutBeforeTheHideEnds) {
    StartAttack();
    ASSERT_TRUE(Panel().Visible());
    engine::ui::CanvasGroup* group = Panel()._popupGroup.get();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->gameObject().activeInHierarchy());
    // The attack starts as the panel shows: its title is still fading in.
    EXPECT_TRUE(Panel().PopupAnimating());
    EXPECT_LT(group->alpha(), 1.0f);
    for (int i = 0; i < 600 && Panel().PopupAnimating(); ++i) RunFrames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    AttackTargetPanel::Hide();
    auto& closes = Record(EventNames::CloseWindow);
    // Two frames move the alpha off 1 without finishing the fade, so the checks below look at the
    // middle of it.
    RunFrames(2);
    EXPECT_TRUE(Panel().PopupAnimating());
    EXPECT_LT(group->alpha(), 1.0f);
    // Taken in mid-fade as a baseline: the count must grow after this point, which shows that a
    // close event follows the fade.
    const std::size_t closesWhileFading = closes.size();
    for (int i = 0; i < 600 && Panel().PopupAnimating(); ++i) RunFrames(1);
    RunFrames(2);
    EXPECT_FALSE(group->gameObject().activeSelf());
    EXPECT_GT(closes.size(), closesWhileFading);

    // Shown again: it fades in from nothing.
    Panel().PopupShow();
    EXPECT_TRUE(group->gameObject().activeSelf());
    // Read before any frame runs, so PopupShow itself must reset the alpha to 0; otherwise the
    // title could flash at its old strength.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    RunFrames(2);
    EXPECT_GT(group->alpha(), 0.0f);
    for (int i = 0; i < 600 && Panel().PopupAnimating(); ++i) RunFrames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

class AttackTargetPanelReportTest : public AttackTargetPanelTest {
protected:
    void SetUp() override {
        AttackTargetPanelTest::SetUp();
        pivotra::KTHttpClient::Setup();
        devserver::Server::Options options;
        // The server runs on the engine's clock, so its time moves with the frames the test runs.
        options.clock = &engine().clock();
        server_ = std::make_unique<devserver::Server>(options);
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        server_->Start();
        // The settler links the engine's frames to the server and to the client's count of
        // requests in flight. Its id is kept because TearDown needs it to remove the settler.
        settler_ = engine().AddSettler(server_->Settler(&pivotra::KTHttpClient::InFlight));
        ReportHelper::SetReportApi(dataCenter_->Url());
    }
    // Takes things down in the reverse order of SetUp: the settler first, as it comes from the
    // server, then the data centre, which was built on the server, then the server, and the base
    // fixture last.
    void TearDown() override {
        engine().RemoveSettler(settler_);
        dataCenter_.reset();
        server_.reset();
        AttackTargetPanelTest::TearDown();
    }
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    int settler_ = 0;
};

// The championship tab's click is one record: the competition's modules, a click, active.
TEST_F(AttackTargetPanelReportTest, TheChampionshipTabsClickReachesTheDataCentre) {
    // A static call that needs no panel, so no attack is started here.
    AttackTargetPanel::ReportIslandChampionTabClick();
    for (int i = 0; i < 600 && dataCenter_->Records().empty(); ++i) RunFrames(1);
    const auto records = dataCenter_->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].accepted);
    // Modules Action (1), Competition (79), Empty (0); action Click (1), three item
    // columns, operation Active (1).
    const auto columns = records[0].Columns();
    bool found = false;
    // The place of these fields in the record is not assumed, so a window slides along the
    // columns. From i, four columns must read 1, 79, 0, 1; i+4 to i+6 are the item columns and are
    // skipped; i+7 must be 1. The bound keeps i+7 in range, and a record with fewer than eight
    // columns is simply not found.
    for (std::size_t i = 0; i + 7 < columns.size() && !found; ++i)
        found = std::vector<std::string>(columns.begin() + static_cast<long>(i), columns.begin() + static_cast<long>(i) + 4) ==
                    std::vector<std::string>{"1", "79", "0", "1"} &&
                columns[i + 7] == "1";
    EXPECT_TRUE(found) << records[0].line;
}

// The open list is the back key's first: the key closes it, and the panel's hide takes its
// entry off the stack.
TEST_F(AttackTargetPanelTest, TheBackKeyClosesTheOpenListFirst) {
    StartAttack();
    // Only made when there is none yet, so a second state manager is never added beside an
    // existing one.
    if (!GameStateMgr::Instance()) engine::GameObject::Create("States")->AddComponent<GameStateMgr>();
    PhysicalBtnBack::Init();
    AttackTargetPanel& panel = Panel();
    panel.SelectTabIndex(AttackTargetPanel::FriendPageIndex);
    ASSERT_EQ(PhysicalBtnBack::Names(), std::vector<std::string>{panel.gameObject().name()});
    PhysicalBtnBack::OnClick();
    EXPECT_FALSE(panel.SliderPanelVisible());
    // The list is opened again so that Hide meets a list still on the stack; otherwise the empty
    // stack at the end would only show what the back key had done.
    panel.SelectTabIndex(AttackTargetPanel::RevengePageIndex);
    AttackTargetPanel::Hide();
    RunFrames(3);
    EXPECT_TRUE(PhysicalBtnBack::Names().empty());
}

TEST_F(AttackTargetPanelTest, RowButtonsFollowTheTargetsList) {
    texts_["AttackTarget.randomButton"] = "Random";
    texts_["AttackTarget.revengeButton"] = "Revenge";
    texts_["AttackTarget.attackButton"] = "Attack";
    StartAttack(FireInfo(0, {30004}, {30020}));
    struct Case {
        std::shared_ptr<InteractTargetDataBase> target;
        bool emptyIsland;
        AttackTargetListItem::ButtonColor color;
        const char* key;
        bool tappable, grey;
    };
    const auto random = attack_->AttackInfoDatas()->randomTargetData;  // the current one
    const auto foe = attack_->AttackInfoDatas()->revengeTargetList.at(0);
    const auto pal = FriendOf(30004);
    // Grey and tappable are separate. The current target is grey and takes no press, while a
    // friend with an empty island is grey but still tappable, since pressing that row has an
    // answer of its own.
    const Case cases[] = {
        {random, false, AttackTargetListItem::ButtonColor::Blue, "AttackTarget.randomButton", false, true},
        {foe, false, AttackTargetListItem::ButtonColor::Yellow, "AttackTarget.revengeButton", true, false},
        {pal, false, AttackTargetListItem::ButtonColor::Yellow, "AttackTarget.attackButton", true, false},
        {pal, true, AttackTargetListItem::ButtonColor::Yellow, "AttackTarget.attackButton", true, true},
    };
    RegisterAttackPrefabs();
    engine::GameObject* go = engine::GameObject::Create("Row");
    auto* row = go->AddComponent<AttackTargetListItem>();
    // One row serves all the cases, so each SetItem must replace everything the case before it
    // left behind.
    for (const Case& c : cases) {
        // Written to the shared record, so it outlasts the loop: the last case leaves pal with an
        // empty island, and the presses below start from that.
        c.target->isShowEmpty = c.emptyIsland;
        row->SetItem(c.target);
        EXPECT_EQ(row->Color(), c.color) << c.key;
        EXPECT_EQ(row->ButtonKey(), c.key);
        EXPECT_EQ(row->Tappable(), c.tappable) << c.key;
        EXPECT_EQ(row->Grey(), c.grey) << c.key;
        EXPECT_FALSE(row->TipEnabled());
    }
    // A friend with an empty island is not switched to: it is not a platform friend.
    texts_["AttackTarget.targetEmpty"] = "nothing to attack there";
    auto& switches = Record(EventNames::AttackSwitchTarget);
    tips_.clear();
    row->SetItem(pal);
    row->OnAttack();
    EXPECT_TRUE(switches.empty());
    ASSERT_FALSE(tips_.empty());
    EXPECT_EQ(tips_.messages().back(), "nothing to attack there");
    // Changed on the record with no new SetItem, and the next press does switch: OnAttack reads
    // the flag at the time of the press.
    pal->isShowEmpty = false;
    row->OnAttack();
    EXPECT_EQ(switches.size(), 1u);
    engine::Destroy(go);
}

// Records the quiet messages the social platform is asked to send.
class RecordingQuiet final : public PlatformSocialHandlerBase {
public:
    void SendQuiet(const std::shared_ptr<QuietMessageDataBase>& data) override {
        // Notes the type and the ids before the base class handles the message, so the record
        // shows what was asked for whatever the base then does.
        sent.push_back({data->Param.Type, data->Param.platformIdList});
        PlatformSocialHandlerBase::SendQuiet(data);
    }
    std::vector<std::pair<ShareType, std::vector<std::string>>> sent;
};

TEST_F(AttackTargetPanelTest, APlatformFriendWithAnEmptyIslandIsAskedBackToBuild) {
    StartAttack(FireInfo(0, {30004}, {30020}));
    // A global that outlives the test, so it is set here instead of relying on its earlier value,
    // and set back to false at the end.
    Global::IsHideShareEntry = false;
    auto* friends = managers_->AddComponent<FriendMgr>();
    friends->ApplyFriendList(Json::parse(
        R"({"data": {"30004": {"uid": 30004, "name": "Pal", "siteuid": "fb-30004", "frdSrc": "1"}}})"));
    ASSERT_TRUE(friends->IsSocialFriend(30004));
    auto* platform = managers_->AddComponent<PlatformSocialMgr>();
    auto handler = std::make_unique<RecordingQuiet>();
    // The raw pointer is taken before the move, since handler is empty afterwards. The platform
    // then owns the object, and quiet is valid only as long as the platform keeps it.
    RecordingQuiet* quiet = handler.get();
    platform->SetHandler(std::move(handler));
    RegisterAttackPrefabs();
    engine::GameObject* go = engine::GameObject::Create("Row");
    auto* row = go->AddComponent<AttackTargetListItem>();
    const auto pal = FriendOf(30004);
    pal->isShowEmpty = true;
    row->SetItem(pal);
    auto& switches = Record(EventNames::AttackSwitchTarget);
    tips_.clear();
    row->OnAttack();
    EXPECT_TRUE(switches.empty()) << "nothing to attack there";
    EXPECT_TRUE(tips_.empty());
    ASSERT_EQ(quiet->sent.size(), 1u);
    EXPECT_EQ(quiet->sent[0].first, ShareType::EmptyIsland);
    // The message goes to the friend's siteuid from the friend list, not to the game uid 30004.
    EXPECT_EQ(quiet->sent[0].second, (std::vector<std::string>{"fb-30004"}));
    // With the share entries hidden the row switches as any other.
    Global::IsHideShareEntry = true;
    row->OnAttack();
    // Still the one message from the first press: the second press switched and sent nothing more,
    // although the island is still marked empty.
    EXPECT_EQ(quiet->sent.size(), 1u);
    EXPECT_EQ(switches.size(), 1u);
    Global::IsHideShareEntry = false;
    engine::Destroy(go);
}

}  // namespace
}  // namespace game::attack::test
