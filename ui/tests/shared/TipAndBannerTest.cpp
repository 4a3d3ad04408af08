// The little tip's placement and closing, and the push banner: one banner per record,
// the spin-button lock held until the last banner goes, records dropped outside play.

#include "core/Services.h"
#include "engine/assets/Asset.h"
#include "enum.pb.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "assets/IDungeon.h"
#include "ui/ConfirmContent.h"
#include "ui/OnlineInformData.h"
#include "ui/UILittltTip.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/tests/IdleServices.h"
#include "ui/tests/TestGuide.h"
#include "ui/tests/shared/SharedWindowsFixture.h"

namespace game::test {
namespace {

// Two suites cover short-lived messages on top of the game. The tip tests open a tip through the
// untyped window door, step time past its pop-in, timer and shrink, and follow the PetCarryEffect
// events it sends as it comes and goes. The banner tests show records through UIInform::Show and
// check what outlives a single banner: the spin-button lock, the asset references, the notices to
// the guides and the services asked for a head picture. Service doubles live on a test's stack, so
// a test removes them at its end.
class LittleTipTest : public SharedWindowsTest {
protected:
    void SetUp() override {
        SharedWindowsTest::SetUp();
        // Keeps the values in the order they arrive: false when a tip opens, true when it closes.
        // One full life of a tip therefore reads as false, true.
        EventCenter::AddListener(EventNames::PetCarryEffect, [this](bool carry) { petCarry_.push_back(carry); }, this);
    }
    // Returns as soon as the opening routine has ended, when the tip is still at scale zero; tests
    // run further time to see it in place.
    UILittltTip* OpenTip(UILittltTip::Param param, WinID id = WinID::UILittleTip) {
        Finish(CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*manager_, id, {}, std::move(param))));
        return manager_->GetWinInstance<UILittltTip>(id);
    }
    bool Closed(WinID id = WinID::UILittleTip) const {
        UIWin* win = manager_->GetWinInstance(id);
        // A tip without an instance counts as closed too.
        return !win || !win->IsOpened();
    }

    std::vector<bool> petCarry_;
};

TEST_F(LittleTipTest, PopsOutOfTheTargetWithItsOffsetAndClosesAtATap) {
    engine::GameObject* target = engine::GameObject::Create("Button");
    target->transform().set_position({120, 340, 0});
    UILittltTip* shown = nullptr;
    UILittltTip::Param param(&target->transform(), "Tap to spin", {10, 20});
    param.SetCallBack([&](UILittltTip* tip) { shown = tip; });
    UILittltTip* tip = OpenTip(param);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->content()->text(), "Tap to spin");
    EXPECT_EQ(petCarry_, std::vector<bool>{false});
    // The pop-in starts from nothing, so size and place are checked after the 0.4 seconds below,
    // when the shown callback has run as well.
    EXPECT_EQ(tip->transform().localScale(), engine::Vector3::zero());

    engine().RunFor(0.4);
    EXPECT_EQ(shown, tip);
    EXPECT_EQ(tip->transform().localScale(), engine::Vector3::one());
    const engine::Vector3 at = tip->transform().position();
    // The target's position plus the offset: 120 + 10 gives 130 across, and 340 + 20 gives 360 up.
    EXPECT_NEAR(at.x, 130, 1e-3);
    EXPECT_NEAR(at.y, 360, 1e-3);

    Tap();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(petCarry_, (std::vector<bool>{false, true}));
}

TEST_F(LittleTipTest, WithoutATargetTheTipStaysWhereItsAssetPutsItAndTheOffsetIsIgnored) {
    UILittltTip::Param param("Rules", 0);
    // An offset that would be plain to see if it were applied; the tip must stay at zero because
    // there is no target to measure it from.
    param.Offset = {50, 50};
    UILittltTip* tip = OpenTip(param, WinID::UILittleTipDown);
    engine().RunFor(0.4);
    EXPECT_EQ(tip->rect()->anchoredPosition(), engine::Vector2::zero());
    engine().RunFor(5);
    EXPECT_FALSE(Closed(WinID::UILittleTipDown));  // no timer
    // The Escape key closes a tip just as a tap does, and the pet event follows in the same way.
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    engine().RunFrame();
    EXPECT_TRUE(Closed(WinID::UILittleTipDown));
    EXPECT_EQ(petCarry_, (std::vector<bool>{false, true}));
}

TEST_F(LittleTipTest, TheTimerClosesTheTipAfterItsShrink) {
    OpenTip(UILittltTip::Param("Energy refills hourly", 2));
    // At 2.1 seconds the 2 second timer has run out, but the tip still counts as open while it
    // shrinks; at 2.4 it is closed.
    engine().RunFor(2.1);
    EXPECT_FALSE(Closed());  // shrinking
    engine().RunFor(0.3);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(petCarry_, (std::vector<bool>{false, true}));
}

TEST_F(LittleTipTest, WrongParametersLeaveTheTipEmpty) {
    // A bare number is not a tip's parameter record. The refusal is logged, and no pet event is
    // sent, since the tip never starts its show.
    Finish(CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*manager_, WinID::UILittleTipUp, {}, 42)));
    EXPECT_EQ(Lines("Wrong openParams to open Win"), 1);
    EXPECT_TRUE(petCarry_.empty());
}

// A record whose confirm is counted.
class CountingInform : public OnlineInformData {
public:
    // The counter belongs to the caller and must outlive the record; here it is a field of the
    // fixture.
    explicit CountingInform(int* confirms) : confirms_(confirms) {}
    void OnClickConfirm() override { ++*confirms_; }

private:
    int* confirms_;
};

class PushBannerTest : public SharedWindowsTest {
protected:
    std::shared_ptr<OnlineInformData> Record(std::string content = "Bob attacked you") {
        auto data = std::make_shared<CountingInform>(&confirms_);
        data->Content = std::move(content);
        data->Nick = "Bob";
        return data;
    }
    // Searches from every root object, so a banner is found wherever it was attached.
    std::vector<UIInform*> Banners() const {
        std::vector<UIInform*> out;
        for (engine::GameObject* root : engine::GameObject::Roots())
            for (UIInform* b : root->GetComponentsInChildren<UIInform>()) out.push_back(b);
        return out;
    }
    // The last banner found is the newest, because a newer one is a later sibling on the same
    // layer. Null means a dropped record only when no older banner is showing, as otherwise the
    // older one comes back.
    UIInform* ShowNow(std::shared_ptr<OnlineInformData> data) {
        Finish(CoroutineProxy::Start(UIInform::Show(std::move(data))));
        auto banners = Banners();
        return banners.empty() ? nullptr : banners.back();
    }
    bool SpinEnabled() const { return states_->WheelButonEnabled().Value(); }
    // Waits for the banner's object to go off, because the banner is still leaving after the
    // press.
    void Confirm(UIInform* banner) {
        banner->confirmButton()->Press();
        RunUntil([&] { return !banner->gameObject().activeSelf(); });
    }

    int confirms_ = 0;
};

TEST_F(PushBannerTest, TheSpinButtonStaysLockedUntilTheLastBannerGoes) {
    UIInform* first = ShowNow(Record("first"));
    UIInform* second = ShowNow(Record("second"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    EXPECT_FALSE(SpinEnabled());
    EXPECT_TRUE(UIInform::IsActive());
    // The newer banner lies above the older one.
    EXPECT_GT(second->transform().GetSiblingIndex(), first->transform().GetSiblingIndex());

    Confirm(first);
    EXPECT_EQ(confirms_, 1);
    // The lock is shared by all banners: with two showing, the first confirm must leave it in
    // place and the second must free it.
    EXPECT_FALSE(SpinEnabled());  // the other banner still shows
    EXPECT_TRUE(UIInform::IsActive());

    Confirm(second);
    EXPECT_EQ(confirms_, 2);
    EXPECT_TRUE(SpinEnabled());
    EXPECT_FALSE(UIInform::IsActive());
}

TEST_F(PushBannerTest, TheBannerIsNotModalAndLandsOnThePopupCanvas) {
    UIInform* banner = ShowNow(Record());
    ASSERT_NE(banner->popup(), nullptr);
    // The banner sits on the popup layer but is not counted as a popup, so the game behind it is
    // not held as it would be by a modal window.
    EXPECT_FALSE(banner->popup()->isPopup);
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    EXPECT_EQ(banner->transform().parent(), &canvas_->Popup->transform());
    EXPECT_EQ(banner->content()->text(), "Bob attacked you");
}

// The record's text names the other player by placeholder; the banner sets in the name,
// shortened, and drops the money marks.
TEST_F(PushBannerTest, TheBannerSetsTheOtherPlayersNameIntoItsText) {
    struct Case {
        std::string content;
        std::string nick;
        std::string shown;
    };
    // The placeholder of the first name, number 0. The cases set it at the start, in the middle,
    // twice and not at all, and one has "[$1,000]" lose its brackets and dollar sign to read
    // "1,000".
    const std::string name = ConfirmContent::GetNamePlaceholderText(0);
    for (const Case& c : {Case{name + " helped you!", "Ada", "Ada helped you!"},
                          Case{name + " raided [$1,000] coins", "Bob", "Bob raided 1,000 coins"},
                          Case{"Your friend " + name + " and " + name, "Ann", "Your friend Ann and Ann"},
                          Case{"A gift!", "Ann", "A gift!"}}) {
        auto data = Record(c.content);
        data->Nick = c.nick;
        UIInform* banner = ShowNow(data);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->content()->text(), c.shown);
        // Confirmed before the next case, so that the banner found next is the one just shown.
        Confirm(banner);
    }
}

TEST_F(PushBannerTest, IconsHeadAndButtonTextFollowTheRecord) {
    auto data = Record();
    // Two pets and a prop. The fixture's set holds the pets Fish and Eel and the prop Shield;
    // shark lies beyond the two pets and so takes the last, Eel.
    data->iconList = {ConfirmMsgType::goldFish, ConfirmMsgType::shark, ConfirmMsgType::miniShield};
    data->ConfirmButtonText = "Revenge";
    UIInform* banner = ShowNow(data);
    ASSERT_EQ(banner->petIcon()->childCount(), 3);
    EXPECT_EQ(banner->petIcon()->GetChild(1)->gameObject().name(), "shark");
    // Each kind's icon from the shared pet and prop set (a pet beyond the set takes its last).
    std::vector<std::string> sprites;
    for (int i = 0; i < 3; ++i) {
        auto* icon = banner->petIcon()->GetChild(i)->gameObject().GetComponent<engine::ui::Image>();
        // A missing sprite is noted as an empty name, so the comparison fails with a readable list
        // and not with a crash.
        sprites.push_back(icon->sprite() ? icon->sprite()->name() : "");
    }
    EXPECT_EQ(sprites, (std::vector<std::string>{"Fish", "Eel", "Shield"}));
    EXPECT_FALSE(banner->extraHead()->activeSelf());  // no head address
    EXPECT_EQ(banner->btnText()->text(), "Revenge");

    // The sender's head and frame come from the social service.
    struct RecordingSocial final : IdleSocial {
        void SetHeadPicture(engine::GameObject&, const std::string& url) override { heads.push_back(url); }
        void SetHeadFrameSprite(std::int32_t frameId, engine::ui::Image* image) override {
            frames.push_back(frameId);
            framed = image;
        }
        std::vector<std::string> heads;
        std::vector<std::int32_t> frames;
        engine::ui::Image* framed = nullptr;
    } social;
    // Provided after the first banner, whose record has no head address and so needs no picture.
    Services::Provide<ISocial>(social, this);
    auto withHead = Record();
    withHead->headUrl = "https://cdn.example/head/7.jpg";
    withHead->headFrameId = 12;
    UIInform* other = ShowNow(withHead);
    EXPECT_TRUE(other->extraHead()->activeSelf());
    EXPECT_EQ(other->petIcon()->childCount(), 0);
    EXPECT_EQ(social.heads, (std::vector<std::string>{"https://cdn.example/head/7.jpg"}));
    EXPECT_EQ(social.frames, (std::vector<std::int32_t>{12}));
    ASSERT_NE(social.framed, nullptr);
    EXPECT_EQ(social.framed->gameObject().name(), "HeadFrame");
    // The recorder is a local object, so its registration must end before the test returns.
    Services::RemoveAllFor(this);
}

TEST_F(PushBannerTest, RecordsOutsidePlayOrUnderAGuideAreDropped) {
    Global::gameStatus = GameStatus::Loading;
    EXPECT_EQ(ShowNow(Record()), nullptr);
    Global::gameStatus = GameStatus::Playing;
    // A record refused during loading is dropped and not queued: a few frames after play begins
    // there is still no banner.
    engine().RunFrames(5);
    EXPECT_TRUE(Banners().empty());  // the loading-phase record never shows

    UIInform::CanShow = false;
    EXPECT_EQ(ShowNow(Record()), nullptr);
    // The switch is static and outlasts this test's objects, so it is turned on again, which also
    // shows that records are then let through.
    UIInform::CanShow = true;
    EXPECT_NE(ShowNow(Record()), nullptr);
}

// A boss raid's battle holds the whole screen: a record that comes during it is dropped.
TEST_F(PushBannerTest, RecordsDuringABossRaidBattleAreDropped) {
    // Answers both battle questions from one flag, so the test can end the battle by changing a
    // single value.
    struct Dungeon final : IDungeon {
        bool HasBattleView() override { return inBattle; }
        bool IsGuiding() override { return false; }
        bool IsInBattle() override { return inBattle; }
        bool inBattle = true;
    } dungeon;
    Services::Provide<IDungeon>(dungeon, this);
    EXPECT_EQ(ShowNow(Record()), nullptr);
    EXPECT_TRUE(Banners().empty());
    // With the battle over a new record shows; the one that came during it does not return.
    dungeon.inBattle = false;
    EXPECT_NE(ShowNow(Record()), nullptr);
    Services::RemoveAllFor(this);
}

// The tutorial's step on an attacked island waits for the banner's confirm button as its
// finger's target and for the banner to go: the guides hear it come and go, and a finger
// at the target's place on the screen, beside the sender's head, confirms it.
TEST_F(PushBannerTest, TheGuidesHearTheBannerAndTheirTargetIsItsConfirmButtonWhereAFingerPressesIt) {
    TestGuide guide;
    Services::Provide<IGuide>(guide, this);
    auto data = Record();
    data->headUrl = "https://cdn.example/head/7.jpg";
    UIInform* banner = ShowNow(data);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(guide.informActive, std::vector<bool>{true});
    // The guide is handed the confirm button's own transform, so its finger points at the thing
    // that has to be pressed.
    ASSERT_EQ(guide.TargetsOf(GuideTargetID::UIInformConfirmBtn),
              std::vector<engine::Transform*>{&banner->confirmButton()->transform()});
    // The banner drops in from elsewhere, so its place on the screen is read once it has come to
    // rest.
    engine().RunFor(1);  // dropped in
    engine::GameObject& target = guide.targets[static_cast<int>(GuideTargetID::UIInformConfirmBtn)]->gameObject();
    const engine::Vector2 at = engine::ui::ScreenCenterOf(target);
    // A press by screen position, unlike Press() on the button, fails if the head or the text lies
    // over it.
    EXPECT_TRUE(engine::ui::PressDown(at).Reaches(target)) << "the head or the text covers the button";
    // A frame between press and release lets the engine take them as two steps.
    engine().RunFrame();
    engine::ui::PressUp(at);
    RunUntil([&] { return !banner->gameObject().activeSelf(); });
    EXPECT_EQ(confirms_, 1);
    EXPECT_EQ(guide.informActive, (std::vector<bool>{true, false}));
    Services::RemoveAllFor(this);
}

TEST_F(PushBannerTest, LogoutDestroysTheBannersAndReleasesTheirAsset) {
    ShowNow(Record());
    ShowNow(Record());
    // Each banner holds a reference of its own on the shared asset, so both must be given back
    // before the count is 0.
    EXPECT_EQ(References(UIInform::AssetPath), 2);
    engine().RunFor(1);  // shown
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    // The banners are looked for after a frame, which gives the logout's destruction time to take
    // effect.
    engine().RunFrame();
    EXPECT_TRUE(Banners().empty());
    EXPECT_EQ(References(UIInform::AssetPath), 0);
    EXPECT_FALSE(UIInform::IsActive());
    EXPECT_TRUE(SpinEnabled());
}

TEST_F(PushBannerTest, ARecordWhoseSessionEndsDuringTheLoadIsDropped) {
    engine::RoutineHandle show = CoroutineProxy::Start(UIInform::Show(Record()));
    // Proves that the load is still under way, so the logout below really falls in the middle of
    // it.
    ASSERT_TRUE(show.IsRunning());
    // Status and event change together, as at a real logout. When the load ends, the routine must
    // notice that play is over, give back the asset and leave the spin button unlocked.
    Global::gameStatus = GameStatus::Login;
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    Finish(show);
    EXPECT_TRUE(Banners().empty());
    EXPECT_EQ(References(UIInform::AssetPath), 0);
    EXPECT_TRUE(SpinEnabled());
}

}  // namespace
}  // namespace game::test
