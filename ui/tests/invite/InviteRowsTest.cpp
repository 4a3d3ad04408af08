// The friend list's trailing rows, the other callers of the invite panel, the reward
// icon, the card notice's confirm, and everything with no feature installed (the null
// services' answers).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/IGuardCard.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "engine/ui/EventSystem.h"
#include "ui/AskHelpWinParams.h"
#include "ui/IRewardPreview.h"
#include "ui/ImageWidgets.h"
#include "ui/InviteListItems.h"
#include "ui/SocialListItem.h"
#include "ui/RuleItems.h"
#include "ui/UIAskForHelp.h"
#include "ui/tests/invite/InviteFixture.h"

namespace game::test {
namespace {

// ---- list rows ----

TEST_F(InviteTest, InviteRowRunsItsActionOnlyWhileEnabled) {
    engine::GameObject* rowGo = UiObject("InviteRow");
    auto* button = UiObject("Button", rowGo)->AddComponent<engine::ui::Image>()->gameObject().AddComponent<engine::ui::Button>();
    auto* row = rowGo->AddComponent<InviteListItem>();
    row->inviteButton = button;
    // Adding the component to an active object enabled it while inviteButton was still null. The
    // off and on pair gives it a second enable with the button in place, and without that the
    // first click below would count nothing.
    row->set_enabled(false);
    row->set_enabled(true);  // binds now that its button is known
    int invited = 0;
    // Assigned after the row has bound, and cleared later without another bind, so the row has to
    // look the action up at the time of the click rather than keep a copy from its enable.
    row->onInvite = [&] { ++invited; };

    ASSERT_TRUE(engine::ui::Click(button->gameObject()));
    EXPECT_EQ(invited, 1);
    row->set_enabled(false);
    // The button is not disabled along with the row, so Click still returns true. The count
    // staying at 1 is therefore the row's doing and not a click that missed.
    ASSERT_TRUE(engine::ui::Click(button->gameObject()));
    EXPECT_EQ(invited, 1);
    row->set_enabled(true);
    row->onInvite = nullptr;
    ASSERT_TRUE(engine::ui::Click(button->gameObject()));  // no action: nothing happens
    EXPECT_EQ(invited, 1);
}

TEST_F(InviteTest, ConnectRowRunsItsActionThenOpensTheFriendInvitePanel) {
    auto* row = UiObject("ConnectRow")->AddComponent<ConnectListItem>();
    // The action records how many panels were open when it ran. 0 means it ran before the panel, 1
    // would mean after it, and the starting 99 is left in place if it never ran, so all three
    // outcomes can be told apart.
    std::size_t panelsAtAction = 99;
    row->onConnect = [&] { panelsAtAction = invitePanels.size(); };
    row->OnConnectClick();
    EXPECT_EQ(panelsAtAction, 0u);
    ASSERT_EQ(invitePanels.size(), 1u);
    EXPECT_EQ(invitePanels[0], ShareType::FriendInvite);
    // Checks the number as well as the name, so renumbering the enum fails here even though the
    // comparison by name would still pass.
    EXPECT_EQ(static_cast<int>(invitePanels[0]), 7);
    EXPECT_FALSE(panelCloseGiven[0]);

    // The action is optional and the panel does not depend on it: with no action the row still
    // opens a second panel, taking the list from 1 to 2.
    row->onConnect = nullptr;
    row->OnConnectClick();
    EXPECT_EQ(invitePanels.size(), 2u);
}

TEST_F(InviteTest, SocialRowSendsGuestsToTheAccountBindingAndOthersToTheInvitePanel) {
    engine::GameObject* go = UiObject("SocialRow");
    go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    // Kept inactive while it is put together, so the row first wakes with _button already set.
    // This replaces the disable and enable pair that the invite row needs above.
    go->SetActive(false);
    auto* row = go->AddComponent<SocialListItem>();
    row->_button = button;
    go->SetActive(true);
    std::vector<std::string> order;
    // Runs for guests and for signed-in players alike, so two clicks on different paths leave two
    // entries.
    row->OnButtonClick = [&] { order.push_back("row action"); };

    ASSERT_TRUE(engine::ui::Click(*go));
    EXPECT_EQ(invitePanels, std::vector<ShareType>{ShareType::FriendInvite});
    EXPECT_FALSE(panelCloseGiven[0]);
    EXPECT_EQ(bindings, 0);

    // The same row is used again without being rebuilt: the guest state is read at each click, not
    // when the row is enabled.
    guest = true;
    ASSERT_TRUE(engine::ui::Click(*go));
    // The binding is counted only after a frame has run, unlike the invite panel, which is there
    // as soon as Click returns.
    engine().RunFrame();
    EXPECT_EQ(bindings, 1);
    // Still the one panel from the first click, so the guest's click went to the binding instead
    // of the panel and not to both.
    EXPECT_EQ(invitePanels.size(), 1u);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(InviteTest, AskForHelpInviteClosesTheWindowThenOpensThePanelOfItsKind) {
    engine::GameObject* root = UiObject("UIAskForHelp");
    // The hierarchy is finished before the window wakes. Nothing here hands the button to the
    // window, so the names InviteButton and Container and their nesting are what tie the two
    // together; renaming either one breaks the click.
    root->SetActive(false);
    engine::GameObject* invite = UiObject("InviteButton", UiObject("Container", root));
    invite->AddComponent<engine::ui::Image>();
    invite->AddComponent<engine::ui::Button>();
    auto* window = root->AddComponent<UIAskForHelp>();
    root->SetActive(true);
    int closes = 0;
    AskHelpWinParams params({}, nullptr, nullptr);
    // The parameters carry the share type as a plain 32-bit integer, hence the cast.
    // RecruitmentInvite differs from the FriendInvite that the list rows use, so a window that
    // ignored its parameters and opened a fixed kind would fail the last check.
    params.SetInviteFriendShareType(static_cast<std::int32_t>(ShareType::RecruitmentInvite));
    window->Open([&](const WinClosed<>&) { ++closes; }, std::any(params));
    // Gives the opening a full second of engine time before the click; the same wait after the
    // click lets the closing finish, so that the close callback has been heard when closes is
    // compared.
    engine().RunFor(1.0);

    invite->SetActive(true);  // shown when the invitation activity allows its entrance
    ASSERT_TRUE(engine::ui::Click(*invite));
    engine().RunFor(1.0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(invitePanels, std::vector<ShareType>{ShareType::RecruitmentInvite});
    EXPECT_FALSE(panelCloseGiven[0]);
}

// ---- the rule page's reward row ----

TEST_F(InviteTest, RuleRewardRowShowsItsTitleAndFillsItsItemsInOrder) {
    engine::GameObject* root = UiObject("RewardRow");
    auto* title = UiObject("Title", root)->AddComponent<engine::ui::Text>();
    auto* row = root->AddComponent<UIRuleRewardItem>();
    row->_title = title;
    // The order of this list is the order of filling, which the previews check below relies on.
    row->_rewards = {UiObject("Item0", root), UiObject("Item1", root)};
    const RewardData reward("chest");

    row->Init("Rewards", reward);
    EXPECT_TRUE(title->gameObject().activeSelf());
    EXPECT_EQ(title->text(), "Rewards");
    // Each entry is the reward's key, then the object it was put on. Both items receive the same
    // reward; the row does not split it between them.
    EXPECT_EQ(previews, (std::vector<std::string>{"chest@Item0", "chest@Item1"}));

    // An empty title hides the title object, but the items are filled once more. That adds entries
    // to previews, which is why the list is cleared before the copy is counted.
    row->Init("", reward);
    EXPECT_FALSE(title->gameObject().activeSelf());

    // A copy fills its own items.
    previews.clear();
    // Instantiating has to point _title and _rewards at the copy's own children. If they still led
    // to the original, the original's title would read "Again" here instead of the empty text its
    // last Init gave it.
    engine::GameObject* copy = engine::Instantiate(*root);
    copy->GetComponent<UIRuleRewardItem>()->Init("Again", reward);
    EXPECT_EQ(copy->transform().Find("Title")->gameObject().GetComponent<engine::ui::Text>()->text(), "Again");
    EXPECT_EQ(title->text(), "");
    ASSERT_EQ(previews.size(), 2u);

    // The title comes back from hidden and empty to "Rewards" although no preview is recorded, so
    // setting the title must not depend on the rewards feature being there.
    WithdrawRewards();  // without the rewards feature only the title changes
    previews.clear();
    row->Init("Rewards", reward);
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(title->text(), "Rewards");
}

// ---- the reward icon ----

class RewardIconTest : public InviteTest {
protected:
    // Fills the item by name and sets the icon a frame later.
    class IconRewards final : public FakeRewards {
    public:
        explicit IconRewards(RewardIconTest& test) : FakeRewards(test), self(test) {}
        // Fills at once, without waiting for a frame, and leaves an entry such as "money@Icon".
        // The routine below leaves "icon star" instead, so the entries tell which of the two paths
        // an item took.
        void SetPreviewItem(engine::GameObject& target, const RewardDetailData& detail) override {
            self.filled.push_back(detail.PropertyKey + "@" + target.name());
        }
        engine::Routine SetRewardIcon(engine::ui::Image& image,
                                      std::shared_ptr<const RewardDetailData> detail) override {
            // The wait happens in a static coroutine whose parameters are copied into its frame.
            // Moving the shared pointer in keeps the detail alive until the next frame, after the
            // caller's own pointer may be gone.
            return SetIconNextFrame(&self, &image, std::move(detail));
        }
        RewardIconTest& self;
    };

    void SetUp() override {
        InviteTest::SetUp();
        engine::GameObject* go = UiObject("Prop");
        UiObject("Icon", go)->AddComponent<engine::ui::Image>();
        light = UiObject("Light", go);
        // Starts dark, so a lit light in a test can only come from the item under test.
        light->SetActive(false);
        // Added after its children exist: the test never hands Icon or Light to the item, so it
        // has to find them itself.
        item = go->AddComponent<SimplePropImageItem>();
        // The base fixture's rewards are taken out first, so that the tests here talk to
        // iconRewards_ and not to the plain fake.
        WithdrawRewards();
        Services::Provide<IRewardPreview>(iconRewards_, this);
    }
    static engine::Routine SetIconNextFrame(RewardIconTest* self, engine::ui::Image* image,
                                            std::shared_ptr<const RewardDetailData> detail) {
        co_await engine::NextFrame{};
        image->set_sprite(self->iconSprite);
        self->filled.push_back("icon " + detail->PropertyKey);
    }
    // Wraps a routine to make its end visible from outside: the flag is set only once the inner
    // routine has run to completion. The routine is taken by value so that the wrapper owns it
    // while waiting, and the flag must outlive the wrapper.
    static engine::Routine Await(engine::Routine routine, bool* done) {
        co_await std::move(routine);
        *done = true;
    }

    engine::GameObject* light = nullptr;
    SimplePropImageItem* item = nullptr;
    std::vector<std::string> filled;
    std::shared_ptr<engine::assets::Sprite> iconSprite = SpriteOf(5, 5);
    // Declared last because it holds a reference to this fixture and uses filled and iconSprite:
    // members are built in order and destroyed in reverse, so both exist for as long as it does.
    IconRewards iconRewards_{*this};
};

TEST_F(RewardIconTest, ContentFillsThePreviewItemAndLightsOnlyWhenAsked) {
    // Already set before any content is given, so Trans can be used as soon as the component has
    // been added.
    EXPECT_EQ(item->Trans, &item->transform());
    int appeared = 0;
    // The preview is filled inside the call, but the callback is only stored. It waits for
    // OnAppearAnimDone, which stands for the end of the appear animation and is called by hand
    // here.
    item->SetContent(std::make_shared<RewardDetailData>("money"), true, [&] { ++appeared; });
    EXPECT_EQ(filled, std::vector<std::string>{"money@Icon"});
    EXPECT_TRUE(light->activeSelf());
    EXPECT_EQ(appeared, 0);
    item->OnAppearAnimDone();
    EXPECT_EQ(appeared, 1);

    // Passing false has to switch off a light that the previous content switched on, since the
    // same item is filled again and again.
    item->SetContent(std::make_shared<RewardDetailData>("tili"), false, nullptr);
    EXPECT_FALSE(light->activeSelf());
    item->OnAppearAnimDone();  // the callback was replaced by none
    EXPECT_EQ(appeared, 1);
}

TEST_F(RewardIconTest, TheIconRoutineEndsWhenThePictureIsSet) {
    bool done = false;
    int appeared = 0;
    item->StartRoutine(Await(item->SetContentIEnum(std::make_shared<RewardDetailData>("star"), true, [&] { ++appeared; }),
                             &done));
    // No frame has run yet: starting the routine carries it as far as its first wait, so the light
    // is on while the picture is still to come.
    EXPECT_TRUE(light->activeSelf());
    EXPECT_FALSE(done);
    // Waits for the flag rather than for an exact number of frames; the limit of five makes a
    // routine that never ends fail the next check instead of hanging the test.
    for (int i = 0; i < 5 && !done; ++i) engine().RunFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(item->iconImage()->sprite(), iconSprite);
    // Only the icon entry is there. A "star@Icon" entry would mean that the routine had also gone
    // through SetPreviewItem.
    EXPECT_EQ(filled, std::vector<std::string>{"icon star"});
    item->OnAppearAnimDone();
    EXPECT_EQ(appeared, 1);

    // Without the rewards feature the routine ends at once and sets nothing.
    WithdrawRewards();
    done = false;
    item->StartRoutine(Await(item->SetContentIEnum(std::make_shared<RewardDetailData>("star"), false, nullptr), &done));
    engine().RunFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(filled.size(), 1u);
}

// ---- the card notice ----

engine::Routine CheckCards(int* started, int* finished) {
    // The two counters stand on either side of the wait, so a routine that was cut off in between
    // shows as started but not finished.
    ++*started;
    co_await engine::NextFrame{};
    ++*finished;
}

// The card feature's check, counted.
class CountingCards final : public IGuardCard {
public:
    bool IsGroupUnlock(int, int) override { return false; }
    // The routine holds pointers to these counters, so the object has to outlive every check that
    // it starts.
    engine::Routine CheckAndGetCompleteReward() override { return CheckCards(&started, &finished); }
    void CheckTriggerGuide() override {}
    int started = 0, finished = 0;
};

TEST_F(InviteTest, GuardCardConfirmStartsTheCardCheckOnTheSharedHost) {
    CountingCards cards;
    Services::Provide<IGuardCard>(cards, this);
    const int& started = cards.started;
    const int& finished = cards.finished;
    InformDataGuardCard notice(42);
    notice.OnClickConfirm();
    // One frame is enough for the check to pass its wait; the two extra would reveal a second run.
    for (int i = 0; i < 3; ++i) engine().RunFrame();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);

    // It runs on the scene-bound shared host: stopping that host's routines ends it.
    notice.OnClickConfirm();
    // Called before any frame runs, so the second check is still at its wait. Had it been started
    // on some other host, the three frames below would finish it and take the count to 2.
    CoroutineProxy::StopAll();
    for (int i = 0; i < 3; ++i) engine().RunFrame();
    EXPECT_EQ(finished, 1);

    // cards is a local of this test, so its registration has to end before the test returns.
    // Removing it also sets up the case of a confirm with no card feature.
    Services::RemoveAllFor(this);
    notice.OnClickConfirm();  // no card feature: nothing to check
    engine().RunFrame();
    EXPECT_EQ(finished, 1);
}

// ---- nothing installed ----

TEST_F(InviteTest, WithoutFeaturesNothingShowsButTheGuestsBindingButton) {
    WithdrawSocial();
    WithdrawRewards();
    for (bool isGuest : {false, true}) {
        // Set before Init, because the bind buttons are checked straight after it with no frame in
        // between.
        guest = isGuest;
        SCOPED_TRACE(isGuest ? "guest" : "signed in");
        InviteButtons* block = MakeBlock();
        block->Init(ShareType::InviteShare);
        InviteButtons_CustomHorizontal* row = MakeHorizontal();
        row->Init(ShareType::InviteShare);
        // With every way of sharing switched off there is nothing for the left button to offer,
        // and None marks that.
        EXPECT_EQ(row->leftButtonInfo().Way, ShareWay::None);
        // The guest state still reaches the buttons with both features withdrawn, so the bind
        // button is the one that follows isGuest while the others stay hidden in both rounds.
        EXPECT_EQ(Shown(block->_bindBtn.get()), isGuest);
        EXPECT_EQ(Shown(row->_bindBtn.get()), isGuest);
        for (engine::ui::Button* way : {block->_dialogueBtn.get(), block->_shareBtn.get(), block->_localShareBtn.get(),
                                        row->_leftButton.get(), row->_rightButton.get(), row->_extraButton.get()})
            EXPECT_FALSE(Shown(way)) << way->gameObject().name();
        EXPECT_FALSE(Shown(Bubble(block->_dialogueBtn.get())));
        EXPECT_FALSE(Shown(Bubble(row->_leftButton.get())));
        if (isGuest) {
            // Leads to the absent login service. This click is what produces the single
            // ReloginWithGuestDataBind warning counted below, while relogins stays at 0.
            EXPECT_TRUE(engine::ui::Click(block->_bindBtn->gameObject()));
        }
    }
    // The rows' and windows' actions do nothing, and say so once.
    auto* connect = UiObject("ConnectRow")->AddComponent<ConnectListItem>();
    connect->OnConnectClick();
    // Repeated on purpose: two calls and one warning show that the message is not written again
    // for each call.
    connect->OnConnectClick();
    EXPECT_EQ(Warned("IInvites.OpenInvitePanel is not provided"), 1);
    EXPECT_EQ(Warned("ILogin.ReloginWithGuestDataBind is not provided"), 1);
    EXPECT_TRUE(invites.empty());
    EXPECT_TRUE(invitePanels.empty());
    EXPECT_EQ(relogins, 0);
    // The null service returns a usable config with an empty list of ways, so callers can read
    // through the result without a null check.
    EXPECT_EQ(Services::Get<IPlatformSocial>().GetShareSwitchConfig(ShareType::FriendInvite)->wayList().size(), 0u);
}

// Sets the flag once the wrapped routine has finished, which lets a test see that a routine ends
// even if it has no other effect.
engine::Routine Flag(engine::Routine routine, bool* done) {
    co_await std::move(routine);
    *done = true;
}

TEST_F(InviteTest, NullServicesAnswerAsAbsentFeaturesAndSayItOncePerCall) {
    WithdrawSocial();
    WithdrawRewards();
    engine::GameObject* host = UiObject("Host");
    engine::GameObject* itemTemplate = UiObject("Template", host);
    const RewardData reward("chest");
    // Everything is asked twice, so the counts of 1 at the end prove that each warning is given
    // once and not once per call.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        IInvites& invitesService = Services::Get<IInvites>();
        EXPECT_EQ(invitesService.DialogueSendCount(), 0);
        EXPECT_EQ(invitesService.DialogueSendMax(), 0);
        EXPECT_EQ(invitesService.MessengerSendCount(), 0);
        EXPECT_EQ(invitesService.MessengerSendMax(), 0);
        EXPECT_EQ(invitesService.GetSendInviteReward(ShareWay::Dialogue), nullptr);
        EXPECT_FALSE(invitesService.CanShowInviteEntrance(ShareType::FriendInvite));
        // Shared by the callbacks handed over below. It has to stay 0: an absent feature drops a
        // callback without calling it, so a caller cannot count on an answer.
        int answered = 0;
        invitesService.RequestSendDialogueInviteReward([&] { ++answered; });
        invitesService.RequestSendShareInviteReward([&] { ++answered; });
        invitesService.OpenInvitePanel(ShareType::FriendInvite, [&](const WinClosed<bool>&) { ++answered; });

        ShareSwitchConfigPtr entry = Services::Get<IPlatformSocial>().GetShareSwitchConfig(ShareType::InviteShare);
        // Stops the test on null, since the next checks read through the pointer.
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->IsRewardEnable());
        for (ShareWay way : {ShareWay::Dialogue, ShareWay::ShareAll, ShareWay::ShareLocal, ShareWay::Either})
            EXPECT_FALSE(entry->IsShareEnable(way));
        Services::Get<IPlatformSocial>().Invite(ShareParam(ShareType::InviteShare, ShareOpenType::Initiative,
                                                           ShareWay::Dialogue, ShareActive::Invite,
                                                           [&](const PlatformSocialResult&) { ++answered; }));
        Services::Get<ILogin>().ReloginWithGuestDataBind();
        EXPECT_EQ(answered, 0);

        bool bound = false;
        // Routines differ from callbacks here: the null binding's routine does end, so a caller
        // that awaits it goes on instead of waiting forever.
        CoroutineProxy::Start(Flag(Services::Get<IAccountBinding>().ShowGuestAccountBinding(), &bound));
        engine().RunFrame();
        EXPECT_TRUE(bound);

        EXPECT_EQ(Services::Get<IRewardPreview>().CreatePropertyReward("money", 1, 0), nullptr);
        EXPECT_FALSE(Services::Get<IRewardPreview>().ContainsReward(reward, "chest"));
        // Template-made items are all hidden, with or without a reward.
        for (const RewardData* shown : {&reward, static_cast<const RewardData*>(nullptr)}) {
            // New items for each case, active when made, so finding them inactive afterwards is
            // the work of the call.
            std::vector<engine::GameObject*> items = {UiObject("A", host), UiObject("B", host)};
            RewardPreview::ShowByAutoLoadPreviewItem(shown, *itemTemplate, host->transform(), items);
            // The list is passed by reference and could grow; the size staying at 2 shows that
            // nothing was made from the template.
            EXPECT_EQ(items.size(), 2u);
            EXPECT_FALSE(items[0]->activeSelf());
            EXPECT_FALSE(items[1]->activeSelf());
        }
    }
    // A count of 0 would mean that the call never reached its null service, and 2 that the second
    // round warned again.
    for (const char* call :
         {"IInvites.DialogueSendCount", "IInvites.DialogueSendMax", "IInvites.MessengerSendCount",
          "IInvites.MessengerSendMax", "IInvites.GetSendInviteReward", "IInvites.CanShowInviteEntrance",
          "IInvites.RequestSendDialogueInviteReward", "IInvites.RequestSendShareInviteReward",
          "IInvites.OpenInvitePanel", "IPlatformSocial.GetShareSwitchConfig", "IPlatformSocial.Invite",
          "ILogin.ReloginWithGuestDataBind", "IAccountBinding.ShowGuestAccountBinding",
          "IRewardPreview.CreatePropertyReward", "IRewardPreview.ContainsReward", "IRewardPreview.AutoLoadPreviewItem"})
        EXPECT_EQ(Warned(std::string(call) + " is not provided"), 1) << call;
}

// A reward feature that fills template-made items: an absent reward still hides them all
// without asking it.
TEST_F(InviteTest, AnAbsentRewardHidesTemplateItemsWithoutAskingTheRewardFeature) {
    struct FillingRewards final : IdleRewardPreview {
        void AutoLoadPreviewItem(const RewardData&, engine::GameObject&, engine::Transform&,
                                 std::vector<engine::GameObject*>& items) override {
            // Counts the requests, so the test can tell items hidden by the helper from items
            // hidden by the feature.
            ++asked;
            for (engine::GameObject* item : items) item->SetActive(true);
        }
        int asked = 0;
    } filling;
    WithdrawRewards();
    Services::Provide<IRewardPreview>(filling, this);
    engine::GameObject* host = UiObject("Host");
    engine::GameObject* itemTemplate = UiObject("Template", host);
    std::vector<engine::GameObject*> items = {UiObject("A", host)};
    // Starts hidden so that being active after the first call proves the feature filled it.
    items[0]->SetActive(false);
    const RewardData reward("chest");
    RewardPreview::ShowByAutoLoadPreviewItem(&reward, *itemTemplate, host->transform(), items);
    EXPECT_EQ(filling.asked, 1);
    EXPECT_TRUE(items[0]->activeSelf());
    // The feature takes the reward by reference and cannot be told that there is none, so the
    // helper has to deal with null before asking: asked stays at 1 and the item goes from shown to
    // hidden.
    RewardPreview::ShowByAutoLoadPreviewItem(nullptr, *itemTemplate, host->transform(), items);
    EXPECT_EQ(filling.asked, 1);
    EXPECT_FALSE(items[0]->activeSelf());
    // filling is a local, so it must be unregistered before it goes out of scope.
    WithdrawRewards();
}

}  // namespace
}  // namespace game::test
