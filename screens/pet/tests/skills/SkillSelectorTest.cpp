// The skill bar: when it shows, the kept ids, the taps (skill, locked hint, trial
// ending), a feed that charges the bottle and taps again, the quick purchase
// of hearts, the guide's events, and the tip bubble.

#include "screens/pet/tests/skills/PetSkillFixture.h"

#include "engine/Input.h"
#include "engine/ui/Text.h"
#include "net/ReadBacks.h"
#include "screens/pet/UILittleTip.h"
#include "tools/devserver/LostReplies.h"

namespace game::pet::test {
namespace {

using Ids = std::optional<std::vector<int>>;

// Each row first sets up kept ids and, where asked, a pet in use, then shows the bar once more. No
// ids at all (nullopt) falls back on the kept ones, while an empty list replaces them: kept {2, 6}
// with nullopt shows {2, 6}, but with {} shows nothing and leaves nothing kept. A locked feature
// or a pet in use leaves the kept ids as they were.
TEST_F(PetSkillTest, TheBarShowsOnlyWhenThePetFeatureIsOpenNoPetIsInUseAndThereAreIds) {
    struct Case {
        const char* name;
        bool open;
        bool inUse;
        Ids kept;  // shown first, with the feature open
        Ids shown;
        std::vector<int> expectShown;
        std::vector<int> expectKept;
    };
    const std::vector<Case> cases = {
        {"the attack's pets", true, false, std::nullopt, std::vector<int>{2, 3, 6}, {2, 3, 6}, {2, 3, 6}},
        {"feature locked", false, false, std::nullopt, std::vector<int>{2, 3, 6}, {}, {}},
        {"none without kept ids", true, false, std::nullopt, std::nullopt, {}, {}},
        {"empty without kept ids", true, false, std::nullopt, std::vector<int>{}, {}, {}},
        {"none with kept ids", true, false, std::vector<int>{2, 6}, std::nullopt, {2, 6}, {2, 6}},
        {"empty with kept ids", true, false, std::vector<int>{2, 6}, std::vector<int>{}, {}, {}},
        {"a pet in use", true, true, std::vector<int>{2, 6}, std::vector<int>{3}, {}, {2, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UISkillSelector::Reset();
        RunFrames(1);
        // The previous row may have locked the feature, and the kept ids can only be stored while
        // it is open.
        unlock_.open = true;
        if (c.kept) {
            ShowBar(c.kept);
            ASSERT_NE(Bar(), nullptr);
        }
        if (c.inUse) {
            // The eel is owned and full, so one tap starts its skill without opening the panel.
            // The effect has to end before the row goes on.
            Tap(2);
            RunUntil([] { return !UISkillSelector::IsPlayingEffect(); });
            ASSERT_EQ(UISkillSelector::UsingId(), 2);
        }
        unlock_.open = c.open;
        // Hiding first makes the next showing responsible for what is active. With a pet in use
        // the bar has already gone, so that row needs no Hide.
        if (c.kept && !c.inUse) {
            UISkillSelector::Hide();
            RunFrames(2);
        }
        ShowBar(c.shown);
        RunFrames(1);
        if (c.expectShown.empty()) {
            EXPECT_FALSE(UISkillSelector::Active());
        } else {
            EXPECT_TRUE(UISkillSelector::Active());
            EXPECT_EQ(ShownIds(), c.expectShown);
        }
        EXPECT_EQ(UISkillSelector::ShowingPets(), c.expectKept);
    }
}

// Hiding keeps the ids, so the attack can show its pets again. The camera's Wheel status drops
// both the kept ids and the pet in use, and it does so within the event: the two checks after it
// run without a frame between.
TEST_F(PetSkillTest, TheAttackShowsItsPetsAndTheKeptIdsGoWhenTheCameraReachesTheWheel) {
    services_->ShowSkills(true);
    RunUntil([&] { return UISkillSelector::Active(); });
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 3, 6}));
    services_->HideSkills();
    RunFrames(2);
    EXPECT_FALSE(UISkillSelector::Active());
    services_->ShowSkills(false);
    RunUntil([&] { return UISkillSelector::Active(); });
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 3, 6}));
    Tap(2);
    RunUntil([] { return !UISkillSelector::IsPlayingEffect(); });
    ASSERT_TRUE(UISkillSelector::IsUsingPet(2));
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    EXPECT_TRUE(UISkillSelector::ShowingPets().empty());
    EXPECT_FALSE(UISkillSelector::IsUsingAnyPet());
    RunFrames(1);
    services_->DestroySkills();
    RunFrames(1);
    // With nullopt only kept ids could bring the bar up; as none are left, no instance is created.
    ShowBar(std::nullopt);
    EXPECT_EQ(Bar(), nullptr);
}

// Input is blocked from the tap until the eel's effect ends, and the model stays in the water
// afterwards until CleanUsing removes it.
TEST_F(PetSkillTest, APetThatCanUseItsSkillStartsItTheEelWithInputBlockedUntilItIsInTheWater) {
    ShowBar(std::vector<int>{2, 3, 6});
    Tap(2);
    RunFrames(1);
    EXPECT_EQ(UISkillSelector::UsingId(), 2);
    EXPECT_TRUE(UISkillSelector::IsPlayingEffect());
    EXPECT_FALSE(InputEnabled());
    // The model is fetched while the effect plays and is the same object whose resting position is
    // checked later.
    auto* eel = dynamic_cast<ElectricEel*>(UISkillSelector::PetModel());
    ASSERT_NE(eel, nullptr);
    RunUntil([] { return !UISkillSelector::IsPlayingEffect(); });
    RunFrames(2);
    EXPECT_TRUE(InputEnabled());
    EXPECT_EQ(eel->transform().position(), ElectricEel::WaterPosition);
    EXPECT_EQ(sounds_.Count("PetEelSkill1.mp3"), 1);
    EXPECT_FALSE(UISkillSelector::Active());
    // While a pet is in use the bar stays away.
    ShowBar(std::nullopt);
    EXPECT_FALSE(UISkillSelector::Active());
    services_->CleanUsing();
    RunFrames(1);
    EXPECT_EQ(UISkillSelector::PetModel(), nullptr);
    EXPECT_FALSE(UISkillSelector::IsUsingAnyPet());
}

// The shark has to be made usable first, since the devserver starts it locked. When its effect
// ends the shell exists but is inactive, and the attack's pet choice reports 6. CleanUsing sets
// that choice back to 0 and unloads the shell's asset, without waiting for a frame.
TEST_F(PetSkillTest, TheSharkBecomesTheCannonShellAndItsAssetGoesWithTheCleaning) {
    SetPet(R"({"uid": 700, "id": 6, "mp": 3})");
    // An owned shark (a trial of an hour) with full mana.
    ASSERT_EQ(PostDev("/dev/pet/trial", R"({"uid": 700, "id": 6, "seconds": 3600})"), 200);
    // SetPet loaded the list before the trial was granted, so the client has to load it again to
    // see the shark as usable.
    LoadPets();
    ShowBar(std::vector<int>{2, 3, 6});
    Tap(6);
    RunUntil([] { return !UISkillSelector::IsPlayingEffect(); });
    auto* shell = dynamic_cast<SharkShell*>(UISkillSelector::PetModel());
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->gameObject().activeSelf());
    EXPECT_EQ(sounds_.Count("PetSharkSkill.mp3"), 1);
    EXPECT_TRUE(services_->IsUsingPet(6));
    EXPECT_EQ(Services::Get<IAttackPetChoice>().ChosenPet(), 6);
    EXPECT_TRUE(GameAssets::LoadedAssets().count(UISkillSelector::SharkShellPath()));
    UISkillSelector::CleanUsing();
    EXPECT_EQ(Services::Get<IAttackPetChoice>().ChosenPet(), 0) << "a cleaned bar has no pet in use";
    EXPECT_FALSE(GameAssets::LoadedAssets().count(UISkillSelector::SharkShellPath()));
}

// The first tap opens the panel with the locked part instead of the heart part, and the second
// closes it. Neither starts a skill, so UsingId stays 0.
TEST_F(PetSkillTest, ALockedPetsTapTogglesItsUnlockHint) {
    ShowBar(std::vector<int>{2, 3, 6});
    Tap(6);
    ASSERT_TRUE(Bar()->ContentOpen());
    EXPECT_TRUE(Bar()->locked()->activeSelf());
    EXPECT_FALSE(Bar()->useHeart()->activeSelf());
    // The text comes from "{0} guard cards" in the fixture, filled with 1.
    EXPECT_EQ(Bar()->unlockTip()->text(), "1 guard cards");
    EXPECT_EQ(Bar()->desc1()->text(), "Shark:bites");
    Tap(6);
    EXPECT_FALSE(Bar()->ContentOpen());
    EXPECT_EQ(UISkillSelector::UsingId(), 0);
}

// The panel opens while the turtle's trial still runs, and nothing is tapped afterwards: the end
// of the trial alone has to close it.
TEST_F(PetSkillTest, APetWhoseTrialEndsWithItsPanelOpenClosesThePanel) {
    ASSERT_EQ(PostDev("/dev/pet/trial", R"({"uid": 700, "id": 3, "seconds": 3})"), 200);
    LoadPets();
    ShowBar(std::vector<int>{2, 3, 6});
    Tap(3);
    ASSERT_TRUE(Bar()->ContentOpen());
    EXPECT_TRUE(Bar()->experience()->activeSelf());
    EXPECT_TRUE(Bar()->useHeart()->activeSelf());
    // The trial lasts 3 seconds, so 4.5 on the virtual clock passes its end with time to spare.
    engine().RunFor(4.5);
    EXPECT_FALSE(Bar()->ContentOpen());
}

// The eel starts at 2 of 3 mana, so a tap opens the panel instead of starting the skill. One free
// feed adds 1 mana and takes the free count from 3 to 2. At 3 of 3 the bottle is full, and the
// skill starts without a second Tap in the test.
TEST_F(PetSkillTest, AFeedFromThePanelChargesTheBottleAndTapsAgain) {
    SetPet(R"({"uid": 700, "id": 2, "mp": 2})");
    ShowBar(std::vector<int>{2, 3, 6});
    Tap(2);
    ASSERT_TRUE(Bar()->ContentOpen());
    EXPECT_EQ(Bar()->manaValueText()->text(), "2/3");
    EXPECT_EQ(Bar()->freeHeartNumText()->text(), "3 free");
    EXPECT_FALSE(Bar()->FreeFeedGreyed());
    EXPECT_FLOAT_EQ(Bar()->CurMana(), 2.0f / 3);
    Bar()->freeFeedBtn()->Press();
    // The sound marks the moment the feed has been answered and the charging is under way; input
    // is blocked then and comes back after the skill's effect.
    RunUntil([&] { return sounds_.Count("PetAddEnergy.mp3") == 1; });
    EXPECT_FALSE(InputEnabled());
    EXPECT_EQ(Bar()->freeHeartNumText()->text(), "2 free");
    RunUntil([&] { return Bar()->chargeSpine()->activeSelf(); });
    EXPECT_FLOAT_EQ(Bar()->CurMana(), 1);
    RunUntil([] { return UISkillSelector::UsingId() == 2; });
    EXPECT_FALSE(Bar()->ContentOpen());
    EXPECT_FALSE(Bar()->chargeSpine()->activeSelf());
    RunUntil([] { return !UISkillSelector::IsPlayingEffect(); });
    RunFrames(2);
    EXPECT_TRUE(InputEnabled());
}

// From 0 mana one feed gives 1 of 3, which is too little for the skill, so the panel returns and
// no pet is in use. The turtle's refused feed follows in the same bar.
TEST_F(PetSkillTest, AFeedThatLeavesThePetShortOpensThePanelAgainAndAFailedOneChangesNothing) {
    SetPet(R"({"uid": 700, "id": 2, "mp": 0})");
    ShowBar(std::vector<int>{2, 3, 6});
    Tap(2);
    Bar()->feedBtn()->Press();
    RunUntil([&] { return sounds_.Count("PetAddEnergy.mp3") == 1; });
    RunUntil([&] { return InputEnabled(); }, 600);
    RunFrames(2);
    EXPECT_TRUE(Bar()->ContentOpen());
    EXPECT_EQ(Bar()->manaValueText()->text(), "1/3");
    EXPECT_EQ(UISkillSelector::UsingId(), 0);
    // Another pet's tap closes the open panel; the next opens the turtle's. It is on
    // trial: the server refuses its feed and the panel stays as it was.
    Tap(3);
    EXPECT_FALSE(Bar()->ContentOpen());
    Tap(3);
    ASSERT_TRUE(Bar()->ContentOpen());
    // Counted just before the press, because the eel's feed is already among the recorded calls.
    const std::size_t feeds = CallsOf(pb::CMD_PET_FEED_REQ).size();
    Bar()->feedBtn()->Press();
    RunUntil([&] { return CallsOf(pb::CMD_PET_FEED_REQ).size() == feeds + 1; });
    // These frames give the refusal time to arrive. The sound count staying at 1, from the eel's
    // feed, shows that no charging began.
    RunFrames(30);
    EXPECT_EQ(sounds_.Count("PetAddEnergy.mp3"), 1);
    EXPECT_TRUE(Bar()->ContentOpen());
}

// A feed from the panel whose reply is lost is sent once, and the panel shows the mana and
// hearts the server then holds.
TEST_F(PetSkillTest, AFeedWhoseReplyIsLostShowsThePanelWhatTheServerHolds) {
    SetPet(R"({"uid": 700, "id": 2, "mp": 0})");
    ShowBar(std::vector<int>{2, 3, 6});
    Tap(2);
    ASSERT_TRUE(Bar()->ContentOpen());
    const std::size_t feeds = CallsOf(pb::CMD_PET_FEED_REQ).size();
    // The list requests are counted before the press too: one more of them shows that the client
    // asked for the pets' state after losing the feed's reply.
    const std::size_t lists = CallsOf(pb::CMD_PET_LIST_REQ).size();
    // Has to be armed right before the press, since it hits the next gateway reply, whichever
    // request that belongs to.
    devserver::LoseNextReply(*api_, "gateway/rpc", devserver::LostReply::CutMidBody);
    Bar()->feedBtn()->Press();
    RunUntil([&] { return CallsOf(pb::CMD_PET_LIST_REQ).size() == lists + 1; });
    RunUntil([&] { return !ReadBacks::Running() && InputEnabled(); });
    api_->SetDeduplication(true);
    EXPECT_EQ(CallsOf(pb::CMD_PET_FEED_REQ).size(), feeds + 1);
    ASSERT_TRUE(Bar()->ContentOpen());
    // The server did carry out the feed although its reply was lost: mana 0 + 1 gives "1/3", and
    // hearts 5 - 1 give "4".
    EXPECT_EQ(Bar()->manaValueText()->text(), "1/3");
    EXPECT_EQ(Bar()->heartNumText()->text(), "4");
}

// Without hearts the feed button hides the bar and calls the quick purchase instead of sending a
// feed request. The bar returns with the same ids once the purchase releases the content.
TEST_F(PetSkillTest, ABoughtHeartWithNoneLeftOpensTheQuickPurchaseAndTheBarComesBack) {
    SetPet(R"({"uid": 700, "id": 2, "mp": 0})");
    user_->Heart()->set_Value(0);
    ShowBar(std::vector<int>{2, 3, 6});
    Tap(2);
    const std::size_t feeds = CallsOf(pb::CMD_PET_FEED_REQ).size();
    ASSERT_TRUE(Bar()->ContentOpen());
    Bar()->feedBtn()->Press();
    RunFrames(2);
    EXPECT_FALSE(UISkillSelector::Active());
    RunUntil([&] { return !quickBuy_.bought.empty(); }, 200);
    // The recorder joins property, report module and skin with slashes.
    EXPECT_EQ(quickBuy_.bought, (std::vector<std::string>{"heart/5/orange"}));
    // The purchase still holds the content during these frames, so the bar must not come back
    // early.
    RunFrames(20);
    EXPECT_FALSE(UISkillSelector::Active());
    quickBuy_.Release();
    RunUntil([] { return UISkillSelector::Active(); });
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(CallsOf(pb::CMD_PET_FEED_REQ).size(), feeds);
}

// The bought item counts as hearts only because it is the fixture's heartItem. The event arrives
// while the turtle's panel is open, so the next showing opens that panel by itself, for id 3,
// without a tap.
TEST_F(PetSkillTest, AHeartBoughtInTheAttackReopensThePanelAtTheNextShowing) {
    ShowBar(std::vector<int>{2, 3, 6});
    Tap(3);
    ASSERT_TRUE(Bar()->ContentOpen());
    EventCenter::Invoke(EventNames::TradeGoodsSucc, quickBuy_.heartItem);
    UISkillSelector::Hide();
    RunFrames(2);
    ShowBar(std::nullopt);
    EXPECT_TRUE(Bar()->ContentOpen());
    EXPECT_EQ(Bar()->ContentShowingId(), 3);
}

TEST_F(PetSkillTest, ShowingRaisesTheGuideEventAndTheOctopusOptionActivatesItsGuide) {
    GuideMgr* guides = &GuideMgr::Instance();
    ASSERT_NE(guides, nullptr);
    ShowBar(std::vector<int>{2, 6});
    EXPECT_TRUE(guides->HasEvent(GuideEvent::UISkillSelectorShow));
    // Has to be checked before the bar with id 4 appears, as captured lines are never removed.
    EXPECT_FALSE(Logged("Usectopus"));
    ShowBar(std::vector<int>{4});
    EXPECT_TRUE(Logged("Usectopus"));
    // Hide takes back the guide event at once; no frame runs before the check.
    UISkillSelector::Hide();
    EXPECT_FALSE(guides->HasEvent(GuideEvent::UISkillSelectorShow));
    EXPECT_EQ(UISkillSelector::GetOptionByID(2), nullptr);
}

// The bubble grows to full scale after it is shown and is back at scale 0 once a key press has
// hidden it.
TEST_F(PetSkillTest, TheTipBubbleShowsOnItsTargetAndAnyPressHidesIt) {
    std::vector<bool> carried;
    // Kept in a variable because the same listener is needed to remove it. It writes to a local
    // vector, so it must be gone before the test returns.
    EventCenter::TypedListener<bool> listener([&carried](const bool& value) { carried.push_back(value); });
    EventCenter::AddListener(UILittleTip::CarryEffectEvent, listener, this);
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform().set_position({100, 50, 0});
    Run(UILittleTip::Show(&target->transform(), "a tip", {0, 10, 0}));
    UILittleTip* tip = UILittleTip::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->Visible());
    EXPECT_EQ(tip->text()->text(), "a tip");
    // Half a second is enough for the growth to finish; the scale is then exactly 1.
    engine().RunFor(0.5);
    EXPECT_EQ(tip->transform().localScale().x, 1);
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    RunFrames(2);
    EXPECT_FALSE(tip->Visible());
    EXPECT_EQ(tip->transform().localScale().x, 0);
    // One showing and one hiding raise exactly two events, first false and then true.
    EXPECT_EQ(carried, (std::vector<bool>{false, true}));
    EventCenter::RemoveListener(UILittleTip::CarryEffectEvent, listener);
    engine::Destroy(target);
}

}  // namespace
}  // namespace game::pet::test
