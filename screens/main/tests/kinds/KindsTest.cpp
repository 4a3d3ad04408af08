// The ordinary entrance kinds in their columns: the gift-bag ground, the activity
// panel's notices, the invitation count, the local icon a failed CDN icon falls back to,
// the cash-out icon and notice, and the wheel event's icon address.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IAssetFacade.h"
#include "core/LanguageController.h"
#include "core/UserData.h"
#include "core/Utils.Images.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/IEntranceSources.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "features/main/entrance/tests/FakeEntranceSources.h"
#include "screens/main/tests/EntranceFixture.h"
#include "state/Global.h"
#include "ui/UICdnImage.h"

namespace game::test {
namespace {

// Opens the entrance window with chosen entrances in its left column and checks what their items
// show and do. A test adds records to the registry, sets the fake sources, opens an item by id and
// kind, then changes the records or sources. A change is picked up when an event is sent, a
// callback or method is called, or time runs on, so tests keep that order: change, trigger, check.
// The fixture's fakes are shared with the services, which is how a later change reaches an item
// already open. Tests that touch the global island or guide step put it back to 0 themselves.
class KindsTest : public EntranceTest {
protected:
    void SetUp() override {
        EntranceTest::SetUp();
        for (const char* id :
             {"activity", "achievePackage", "inviteNew", "passMedal", "bindAccount", "starBox", "unionStarComp", "starComp",
              "earningOnline", "wheelEvent", "mission"})
            registry_->paths[id] = MainEntranceKinds::EntrancePath(id);
        Services::Provide<IEntranceSources>(std::static_pointer_cast<IEntranceSources>(sources_), this);
        Services::Provide<IAssetFacade>(std::static_pointer_cast<IAssetFacade>(assets_), this);
    }
    // Waits until the left column has finished loading and holds the id. The dynamic_cast makes
    // the callers' null check a check of the kind too: an item of another class gives nullptr just
    // as a missing id does.
    template <class Kind>
    Kind* Open(const std::string& id) {
        MainEntranceAnchor* left = Anchor(OpenEntrances(), true);
        RunUntil([&] { return !left->IsLoadingItems() && left->Items().contains(id); });
        auto found = left->Items().find(id);
        return found == left->Items().end() ? nullptr : dynamic_cast<Kind*>(found->second.get());
    }
    // Reads the object's own flag only, so an object under a hidden parent still counts as shown;
    // an empty reference counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

    std::shared_ptr<FakeEntranceSources> sources_ = std::make_shared<FakeEntranceSources>();
    std::shared_ptr<RecordingAssets> assets_ = std::make_shared<RecordingAssets>();
};

TEST_F(KindsTest, EachIdGetsItsKindAndOthersNone) {
    EXPECT_EQ(MainEntranceKinds::EntrancePath("wheelEvent"), "Common/MainEntrance/MainEntranceItem_WheelEvent");
    EXPECT_EQ(MainEntranceKinds::EntrancePath("guess"), "Common/MainEntrance/MainEntranceItem_SmashEggs");
    // The lookup minds case: "guess" has a path while "Guess" gets the same empty answer as an
    // unknown id.
    EXPECT_EQ(MainEntranceKinds::EntrancePath("Guess"), "");
    EXPECT_EQ(MainEntranceKinds::EntrancePath("dailyPack"), "");
}

// The task centre's entrance is its own asset, so the rewards of the missions land on it,
// and its tap runs its record's click (the jump to the task centre).
TEST_F(KindsTest, TheMissionEntranceIsItsOwnAssetAndATapRunsItsRecord) {
    auto record = registry_->Add(TopLeft, "mission", 1);
    auto* mission = Open<MainEntranceItem_Normal>("mission");
    ASSERT_NE(mission, nullptr);
    EXPECT_NE(mission->_flyAnchor.get(), nullptr);
    auto* button =
        mission->transform().Find("MainEntranceBaseItem/Content/Icon/0")->gameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    // The click is checked after a frame, so the test does not depend on it running inside
    // Press().
    engine().RunFrame();
    EXPECT_EQ(record->clicks, std::vector<ActivityPosition>{TopLeft});
}

TEST_F(KindsTest, AGiftBagHidesItsIconGroundAndTheInvitationKeepsIt) {
    registry_->Add(TopLeft, "achievePackage", 1);
    registry_->Add(TopLeft, "inviteNew", 2);
    // Set before the item is opened, so the first text, "7", comes from opening and needs no
    // event.
    Global::islandData->islandId = 7;
    auto* pack = Open<MainEntranceItem_AchieveGiftBag>("achievePackage");
    auto* invite = Open<MainEntranceItem_Invite>("inviteNew");
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(invite, nullptr);
    EXPECT_FALSE(Shown(pack->_icon->GroundBg));
    EXPECT_TRUE(Shown(invite->_icon->GroundBg));
    EXPECT_EQ(pack->_islandNumText->text(), "7");
    Global::islandData->islandId = 8;
    // The event names another activity on purpose: the pack rereads the island number whatever id
    // the event carries.
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("other"));
    EXPECT_EQ(pack->_islandNumText->text(), "8");
    // The island data is global and outlives the test, so the number is put back for the tests
    // that follow.
    Global::islandData->islandId = 0;
}

TEST_F(KindsTest, TheInvitationCountShowsOnTheRedPointAndNothingForNone) {
    auto record = registry_->Add(TopLeft, "inviteNew", 1);
    // The record's notice turns the red point on, while the number on it comes from the sources.
    record->notice = true;
    sources_->invited = 3;
    auto* invite = Open<MainEntranceItem_Invite>("inviteNew");
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(Shown(invite->_redPointGO));
    EXPECT_EQ(invite->_redPointNum->text(), "3");
    sources_->invited = 0;
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("inviteNew"));
    // A count of 0 gives an empty text, not "0".
    EXPECT_EQ(invite->_redPointNum->text(), "");
}

// A red point counts only where its kind counts something: the invitation's count shows
// while there is one, and any other entrance's red point is a dot with no blank number.
TEST_F(KindsTest, ARedPointShowsANumberOnlyWhileItCountsSomething) {
    for (const char* id : {"inviteNew", "achievePackage"}) registry_->Add(TopLeft, id, 1)->notice = true;
    sources_->invited = 3;
    auto* invite = Open<MainEntranceItem_Invite>("inviteNew");
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(invite->_redPointNum->gameObject().activeSelf());
    sources_->invited = 0;
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("inviteNew"));
    // The record's notice is still set, so the dot stays; only the number's node goes off with the
    // count.
    EXPECT_TRUE(Shown(invite->_redPointGO));
    EXPECT_FALSE(invite->_redPointNum->gameObject().activeSelf());

    // Asked for as the base class, so the cast accepts whatever kind the gift bag has.
    auto* box = Open<MainEntranceItem>("achievePackage");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Shown(box->_redPointGO));
    engine::Transform* num = box->transform().Find("MainEntranceBaseItem/Content/RedPoint/Num");
    // The node has to exist and be off; if it were simply gone from the asset, this check would
    // fail.
    ASSERT_NE(num, nullptr);
    EXPECT_FALSE(num->gameObject().activeSelf());
}

TEST_F(KindsTest, TheActivityEntranceFollowsNoticesOfThePanelsActivities) {
    auto entrance = registry_->Add(TopLeft, "activity", 1);
    registry_->Add(ActivityPosition::ActivityPositionActivityPanel, "dailyGift", 1);
    auto* item = Open<MainEntranceItem_Activity>("activity");
    ASSERT_NE(item, nullptr);
    // Set after opening and without an event, so the red point stays off until a notice the
    // entrance listens to makes it read the flag.
    entrance->notice = true;
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("activity"));  // not on the panel
    EXPECT_FALSE(Shown(item->_redPointGO));
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string());  // no id
    EXPECT_FALSE(Shown(item->_redPointGO));
    // The event carries the panel activity's id, but the notice set above is the entrance's own:
    // the id only decides whether to look again.
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("dailyGift"));
    EXPECT_TRUE(Shown(item->_redPointGO));
}

TEST_F(KindsTest, WithoutACdnImageAddressTheLocalIconIsAskedFor) {
    registry_->Add(TopLeft, "inviteNew", 1);
    auto* invite = Open<MainEntranceItem_Invite>("inviteNew");
    ASSERT_NE(invite, nullptr);
    Frames(2);
    // Compares the whole list, so a second request or a request for any other path fails as well.
    EXPECT_EQ(assets_->paths, std::vector<std::string>{"Common/Main/MainEntrance/DynamicIcon/Icon_inviteNew"});
    // Nothing loaded: the icon stays hidden.
    EXPECT_FALSE(invite->_icon->IconImage->gameObject().activeSelf());
}

// Gives "none" for an image without a sprite, so a failed comparison prints a name where it would
// otherwise follow a null sprite.
std::string SpriteName(const engine::ui::Image& image) { return image.sprite() ? image.sprite()->name() : "none"; }

// The name is what the tests compare; the texture, rectangle and pivot only make the sprite
// complete.
std::shared_ptr<engine::assets::Sprite> MakeSprite(const std::string& name) {
    return std::make_shared<engine::assets::Sprite>(name, std::make_shared<engine::assets::Texture2D>(name, 32, 32),
                                                    engine::Rect{0, 0, 32, 32}, engine::Vector2{0.5f, 0.5f}, 100.f,
                                                    engine::Vector4{});
}

// The status picks the icon, and the skin is asked before the cached sprite is used. The normal
// icon has two names, "entrance" in the skin and "Entrance_cash" in the cache, while the locked
// one is "Entrance_cashLock" in both.
TEST_F(KindsTest, TheCashOutIconIsTheCachedOneOfItsStatusUnlessTheSkinHasIt) {
    auto record = registry_->Add(TopLeft, "earningOnline", 1);
    auto* cash = Open<MainEntranceItem_earningOnline>("earningOnline");
    ASSERT_NE(cash, nullptr);
    engine::ui::Image& icon = *cash->_icon->IconImage;
    EXPECT_EQ(SpriteName(icon), "Entrance_cash");
    EXPECT_TRUE(icon.gameObject().activeSelf());
    EXPECT_EQ(sources_->skinAsked, std::vector<std::string>{"entrance"}) << "the skin's name of the normal icon";
    EXPECT_TRUE(assets_->paths.empty()) << "no dynamic icon is loaded";

    struct Case {
        const char* name;
        ActivityStatus status;
        const char* skinSprite;  // what the skin holds, "" for nothing
        const char* askedFor;
        const char* shown;
    };
    // Locked and waiting share the lock icon, active and new the normal one. In the waiting case
    // the skin holds "Entrance_cashLock", so that name is asked for and the sprite called "skin"
    // shows; in the new case the skin is empty, so "entrance" is asked for and the cached
    // "Entrance_cash" shows.
    for (const Case& c : {Case{"locked, no skin", ActivityStatus::ActivityStatusLock, "", "Entrance_cashLock", "Entrance_cashLock"},
                          Case{"waiting, the skin's", ActivityStatus::ActivityStatusWaitingOnline, "Entrance_cashLock",
                               "Entrance_cashLock", "skin"},
                          Case{"active, the skin's", ActivityStatus::ActivityStatusActive, "entrance", "entrance", "skin"},
                          Case{"new, no skin", ActivityStatus::ActivityStatusNew, "", "entrance", "Entrance_cash"}}) {
        SCOPED_TRACE(c.name);
        record->status = c.status;
        // Each case starts from an empty skin, or a sprite of the case before would answer for it.
        sources_->skin.clear();
        if (*c.skinSprite) sources_->skin[c.skinSprite] = MakeSprite("skin");
        // The item rereads the status and the skin on this event; changing the record alone is not
        // what the test relies on.
        EventCenter::Invoke(EventNames::EarningOnlineSkinBack);
        EXPECT_EQ(sources_->skinAsked.back(), c.askedFor);
        EXPECT_EQ(SpriteName(icon), c.shown);
    }
    // A cache without the status's sprite keeps what shows.
    cash->_iconCache->Delete(MainEntranceItem_earningOnline::LockSprite);
    record->status = ActivityStatus::ActivityStatusLock;
    // The count has to stay the same below: with no cached sprite for the status, the item stops
    // before it asks the skin.
    const std::size_t asked = sources_->skinAsked.size();
    EventCenter::Invoke(EventNames::EarningOnlineSkinBack);
    EXPECT_EQ(SpriteName(icon), "Entrance_cash");
    EXPECT_EQ(sources_->skinAsked.size(), asked);
    // Disabled, it no longer hears the skin.
    cash->gameObject().SetActive(false);
    EventCenter::Invoke(EventNames::EarningOnlineSkinBack);
    EXPECT_EQ(sources_->skinAsked.size(), asked);
}

TEST_F(KindsTest, TheCashOutRedPointIsTheEventsNoticeAndItNeverShowsTheNewFlag) {
    auto record = registry_->Add(TopLeft, "earningOnline", 1);
    record->newFlag = true;
    // The record and the sources disagree here, and again the other way round further down, so the
    // red point shows which of the two it follows.
    record->notice = false;
    sources_->earningNotice = true;
    auto* cash = Open<MainEntranceItem_earningOnline>("earningOnline");
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(Shown(cash->_redPointGO));
    EXPECT_FALSE(Shown(cash->_newFlagGO));
    sources_->earningNotice = false;
    record->notice = true;
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("earningOnline"));
    EXPECT_FALSE(Shown(cash->_redPointGO));
}

TEST_F(KindsTest, TheWheelEventShowsTheIconOfItsSubEventAndTapsRunTheRecord) {
    sources_->wheelIconUrl = "http://127.0.0.1:9/img/changeLog/wheelEvent_3.png";
    auto record = registry_->Add(TopLeft, "wheelEvent", 1);
    record->notice = true;
    auto* wheel = Open<MainEntranceItem_WheelEvent>("wheelEvent");
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(wheel->_cdnImage, nullptr);
    // Only the address is compared; the test does not wait for a picture to arrive.
    EXPECT_EQ(wheel->_cdnImage->Url(), sources_->wheelIconUrl);
    EXPECT_TRUE(Shown(wheel->_redPointGO));
    ASSERT_NE(wheel->_nameText, nullptr);
    ASSERT_NE(wheel->_rightAttachTrans, nullptr);
    wheel->transform().Find("MainEntranceBaseItem/Content/Icon/0")->gameObject().GetComponent<engine::ui::Button>()->Press();
    Frames(1);
    EXPECT_EQ(record->clicks, std::vector<ActivityPosition>{TopLeft});
}

// Answers from plain fields that a test can change between events. The defaults describe a quiet
// box: looked at, no tips, detail opened today, and -1 for no target reached.
class GrowBox final : public GrowBoxEntranceData {
public:
    bool hasCheck() const override { return checked; }
    bool hasProgressTips() const override { return tips; }
    bool HasCheckDetailToday() const override { return today; }
    std::int32_t CurrentReachTargetIndex() const override { return reached; }
    bool checked = true, tips = false, today = true;
    std::int32_t reached = -1;
};

TEST_F(KindsTest, TheBindingPromptReplaysEveryTwoSeconds) {
    registry_->Add(TopLeft, "bindAccount", 1);
    auto* bind = Open<MainEntranceItem_BindAccount>("bindAccount");
    ASSERT_NE(bind, nullptr);
    // Each replay starts the prompt from its beginning: count the restarts over 5 s.
    int restarts = 0;
    // The state's normalised time rises while it plays, so a value below the previous frame's
    // marks a restart.
    float last = bind->_animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    for (int i = 0; i < 5 * 60; ++i) {
        Frames(1);
        engine::anim::AnimatorStateInfo info = bind->_animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.name, "TiShi");
        if (info.normalizedTime < last) ++restarts;
        last = info.normalizedTime;
    }
    // With a replay every two seconds, 5 seconds hold the ones at about 2 s and 4 s; the next
    // would come at 6 s.
    EXPECT_EQ(restarts, 2);
}

TEST_F(KindsTest, TheGrowBoxFollowsItsActiveAndGreyRulesAndShowsNothingWithoutARecord) {
    registry_->Add(TopLeft, "starBox", 1);
    // No record when the entrance is made and bound.
    auto* box = Open<MainEntranceItem_GrowBox>("starBox");
    ASSERT_NE(box, nullptr);
    // Without a record the item must still open, with the red point off and the box animation
    // disabled.
    EXPECT_FALSE(Shown(box->_redPointGO));
    EXPECT_FALSE(box->_boxAnimator->enabled());
    GrowBox data;
    sources_->growBox = &data;
    struct Case {
        const char* name;
        bool checked, tips, today;
        int reached;
        bool active, colourful;
    };
    // Active means not looked at, or progress tips, or the detail not opened today. Colour needs
    // an active box or a reached target: in the last row the three flags are quiet but the index
    // is 0, so the box stands still and keeps its colour, while -1 in the row before turns it
    // grey.
    for (const Case& c : {Case{"not looked at", false, false, true, -1, true, true},
                          Case{"progress tips", true, true, true, -1, true, true},
                          Case{"detail not opened today", true, false, false, -1, true, true},
                          Case{"quiet, no target", true, false, true, -1, false, false},
                          Case{"quiet, a target reached", true, false, true, 0, false, true}}) {
        SCOPED_TRACE(c.name);
        data.checked = c.checked;
        data.tips = c.tips;
        data.today = c.today;
        data.reached = c.reached;
        EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("starBox"));
        EXPECT_EQ(Shown(box->_redPointGO), c.active);
        EXPECT_EQ(box->_boxAnimator->enabled(), c.active);
        // Colour is the image without a material of its own; the grey look is a material set on
        // it.
        EXPECT_EQ(box->_boxImage->material() == nullptr, c.colourful);
    }
}

TEST_F(KindsTest, TheUnionChampionshipShowsItsCountdownThenTheEndTextOrTheRank) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["UI.IslandChampionship.ActBtn.End"] = "Ended";
    texts["ActivityName.unionStarComp"] = "Union Cup";
    sources_->unionRank = "12";
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as "01:02:05". The fake does not
    // count down, so the text is the same after the second run below.
    sources_->unionLeft = 3725;
    registry_->Add(TopLeft, "unionStarComp", 1);
    auto* cup = Open<MainEntranceItem_UnionChampionship>("unionStarComp");
    ASSERT_NE(cup, nullptr);
    Seconds(1.0);
    EXPECT_EQ(cup->_nameText->text(), "01:02:05");
    EXPECT_EQ(cup->_rankText->text(), "12");
    sources_->unionLeft = 0;
    // The entrance must have registered its callback with the sources by now; the test then calls
    // it in their place.
    ASSERT_TRUE(sources_->unionCallback);
    sources_->unionCallback();
    EXPECT_EQ(cup->_nameText->text(), "Union Cup");
    EXPECT_EQ(cup->_rankText->text(), "Ended");
    // The time left is still 0: a waiting reward is enough to bring the rank back in place of the
    // end text.
    sources_->unionReward = true;
    sources_->unionCallback();
    EXPECT_EQ(cup->_rankText->text(), "12");
}

TEST_F(KindsTest, TheIslandChampionshipShowsRankCountdownAndEndAndRisesWhileARewardWaits) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["UI.IslandChampionship.ActBtn.End"] = "Ended";
    texts["ActivityName.Name.starComp"] = "Island Cup";
    sources_->status = MainEntranceItem_IslandChampionship::Championing;
    sources_->rank = 5;
    sources_->championLeft = 3725;
    registry_->Add(TopLeft, "starComp", 1);
    auto* cup = Open<MainEntranceItem_IslandChampionship>("starComp");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->_rankText->text(), "5");
    EXPECT_EQ(cup->_timeText->text(), "01:02:05");
    // Its stage hanger hangs under the right attach point of the left column.
    EXPECT_NE(cup->_rightAttachTrans->gameObject().GetComponentInChildren<MainEntranceIslandChampionProgress>(true), nullptr);

    sources_->championLeft = 0;
    // No event is sent: the item finds the spent countdown by its own regular check, and 1.1
    // seconds leave room for one a second.
    Seconds(1.1);
    EXPECT_EQ(cup->_timeText->text(), "Island Cup");
    sources_->status = MainEntranceItem_IslandChampionship::FinishReward;
    sources_->championReward = true;
    EventCenter::Invoke(EventNames::IslandChampionStatusChange, std::int32_t{2});
    EXPECT_EQ(cup->_rankText->text(), "Ended");
    EXPECT_TRUE(cup->IsRising());
    sources_->status = MainEntranceItem_IslandChampionship::None;
    // The reward flag is still set here, so the item comes down because of the status: a reward
    // alone does not keep it risen.
    EventCenter::Invoke(EventNames::IslandChampionStatusChange, std::int32_t{0});
    EXPECT_FALSE(cup->IsRising());
    EXPECT_EQ(cup->_rankText->text(), "");
}

TEST_F(KindsTest, TheRankUpFlashRunsMaskThenIconThenShowsTheNewRankAndEndsASecondLater) {
    sources_->status = MainEntranceItem_IslandChampionship::Championing;
    sources_->rank = 5;
    registry_->Add(TopLeft, "starComp", 1);
    auto* cup = Open<MainEntranceItem_IslandChampionship>("starComp");
    ASSERT_NE(cup, nullptr);
    ASSERT_TRUE(cup->_flashMask);
    EXPECT_FALSE(cup->_flashMask->activeSelf());
    EXPECT_FALSE(cup->_flashEffect->activeSelf());
    // Changed without an event, so the label goes on showing 5 until the flash itself brings in
    // the new rank.
    sources_->rank = 4;
    // A counter and not a flag, so a callback that ran twice would be noticed.
    int done = 0;
    cup->ShowRankUp([&] { ++done; });
    EXPECT_TRUE(cup->_flashMask->activeSelf());
    EXPECT_EQ(cup->_rankText->text(), "5") << "the old rank until the icon has scaled";
    // The stages overlap no check: at 0.5 s the icon scales, at 1.1 s the effect and the new rank
    // show, and at 2.2 s the callback has run.
    Seconds(0.5);  // the mask's flash ends: the icon scales
    EXPECT_EQ(cup->_iconAnimator->currentStateName(), "scale");
    EXPECT_EQ(cup->_rankText->text(), "5");
    Seconds(0.6);  // the icon's scale ends
    EXPECT_FALSE(cup->_flashMask->activeSelf());
    EXPECT_TRUE(cup->_flashEffect->activeSelf());
    EXPECT_EQ(cup->_rankText->text(), "4");
    EXPECT_EQ(done, 0);
    Seconds(1.1);
    EXPECT_EQ(done, 1);
}

TEST_F(KindsTest, WithoutAChampionshipTheIslandChampionshipRetiresNearItsEnd) {
    // The limit in seconds: with 900 left the entrance stays, with 500 left it asks its record to
    // refresh.
    sources_->noChampionship = 600;
    auto record = registry_->Add(TopLeft, "starComp", 1);
    record->leftSecond = 900;
    record->showLeftSecond = true;
    auto* cup = Open<MainEntranceItem_IslandChampionship>("starComp");
    ASSERT_NE(cup, nullptr);
    // Its first check ran before the record was bound: it starts again on the next enabling.
    cup->gameObject().SetActive(false);
    cup->gameObject().SetActive(true);
    Seconds(1.1);
    EXPECT_EQ(record->refreshes, 0);
    record->leftSecond = 500;
    Seconds(1.1);
    // Exactly one refresh: the wait is long enough for the check to run once after the time fell
    // below the limit.
    EXPECT_EQ(record->refreshes, 1);
}

// A gain inside one level: from 10 to 60 of the 100 points needed, with the level staying at 1.
// The counter tells how often the animation got as far as applying the new values.
class PassLevels final : public PassProgressData {
public:
    std::int32_t LastLevel() const override { return 1; }
    std::int64_t LastExp() const override { return 10; }
    std::int32_t CurrentLevel() const override { return 1; }
    std::int64_t CurrentExp() const override { return 60; }
    bool HasNextLevel() const override { return true; }
    std::int64_t NeedExp(std::int32_t) const override { return 100; }
    void ApplyLevelAndExp() override { ++applied; }
    int applied = 0;
};

TEST_F(KindsTest, ThePassRunsTheHangerOfItsSideOnlyAndNotDuringTheTutorial) {
    registry_->Add(TopLeft, "passMedal", 1);
    auto* pass = Open<MainEntranceItem_Pass>("passMedal");
    ASSERT_NE(pass, nullptr);
    PassLevels levels;
    sources_->pass = &levels;
    // Before the attach point pops in, nothing runs.
    pass->ShowProgressAnimat();
    Seconds(1.0);
    // The early call is dropped, not kept for later: a second on, nothing has been applied.
    EXPECT_EQ(levels.applied, 0);
    Seconds(0.5);
    // An item in the left column uses the hanger on its right. The one on the left is looked up
    // with the extra flag because it is not active.
    auto* used = pass->_rightAttachTrans->gameObject().GetComponentInChildren<MainEntrancePassProgress>();
    auto* other = pass->_leftAttachTrans->gameObject().GetComponentInChildren<MainEntrancePassProgress>(true);
    ASSERT_NE(used, nullptr);
    ASSERT_NE(other, nullptr);
    pass->ShowProgressAnimat();
    EXPECT_EQ(used->_totalProgressText->text(), "/100");
    // The unused hanger has to exist and stay blank, which shows that the call went to one side
    // only.
    EXPECT_EQ(other->_totalProgressText->text(), "");
    Seconds(1.0);
    EXPECT_EQ(levels.applied, 1);
    // The tutorial keeps the attach point hidden: no animation.
    Global::userData->set_GuideStep(4);
    // Makes the item read the new guide step, so the attach point is hidden before the animation
    // is asked for again.
    pass->RefreshAttachingPointVisible();
    pass->ShowProgressAnimat();
    Seconds(1.0);
    EXPECT_EQ(levels.applied, 1);
    // The user data is global too, so the guide step is put back.
    Global::userData->set_GuideStep(0);
}

TEST_F(KindsTest, AnExpiredPassTapTipsAndHidesTheEntrance) {
    LanguageController::Instance()->LanguageDict()["UIPass.ActEnd"] = "The pass has ended";
    auto record = registry_->Add(TopLeft, "passMedal", 1);
    // With 30 seconds left the first tap reaches the record. At 0 the second tap is held back, so
    // the click count stays at 1 and the entrance hides itself.
    record->leftSecond = 30;
    auto* pass = Open<MainEntranceItem_Pass>("passMedal");
    ASSERT_NE(pass, nullptr);
    auto* button = pass->transform().Find("MainEntranceBaseItem/Content/Icon/0")->gameObject().GetComponent<engine::ui::Button>();
    button->Press();
    Frames(1);
    EXPECT_EQ(record->clicks.size(), 1u);
    record->leftSecond = 0;
    button->Press();
    Frames(1);
    EXPECT_EQ(record->clicks.size(), 1u);
    EXPECT_FALSE(pass->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
