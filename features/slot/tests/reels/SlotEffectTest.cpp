// The result effects on the virtual clock: coin showers restarted within their time,
// the coin sounds by symbol size, what Init stores, results that show nothing, the
// shield's flight and its turn into spins, the energy bottle, the energy check after a
// result and the cash king's head frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/FadeImage.h"
#include "assets/tests/PlayedSounds.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotEffect.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/SlotPeers.h"
#include "features/slot/WheelButtonNew.h"
#include "features/slot/tests/WheelOrBuildPage.h"
#include "ui/Popup.h"
#include "state/Global.h"

namespace game::slot::test {
namespace {

using game::test::ServicesTest;
using game::test::WheelOrBuildPage;

SlotResultData Result(const char* type, std::uint32_t param, bool valid = true) {
    SlotResultData result{std::string_view(type)};
    result.item.set_param(param);
    result.SetDataValid(valid);
    return result;
}

class EnergyChecks final : public IEnergyShortcut {
public:
    void CheckEnergy() override { ++checks; }
    bool IsExcuteProcess() override { return false; }
    int checks = 0;
};

class Tutorial final : public ISlotTutorial {
public:
    bool IsInNoviceGuide() override { return inGuide; }
    bool CanPlayWheel() override { return true; }
    void ForbidNextSpin() override {}
    bool IsGuideIntroduceFinish() override { return introduced; }
    float WheelAnimationPauseTime() override { return 1; }
    void SetEnergyBottleEffectStatus(bool done) override { bottleShown = done; }
    bool inGuide = false, introduced = true, bottleShown = false;
};

class SlotEffectTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Services::Provide<IEnergyShortcut>(energy_, this);
        Services::Provide<ISlotTutorial>(tutorial_, this);
        Services::Provide<INavigation>(page_, this);
        BetData::SetMultiple(1);
        managers_ = engine::GameObject::Create("Managers");
        mgr_ = managers_->AddComponent<SlotMgr>();
        // Built inactive, as an asset is, so that its objects are set before it wakes.
        engine::GameObject* slot = engine::GameObject::Create("Slot");
        slot->SetActive(false);
        effect_ = slot->AddComponent<SlotEffect>();
        BuildShield(*slot);
        BuildHead(*slot);
        BuildBottle(*slot);
        EventCenter::AddListener(EventNames::ShieldFly, [this](const engine::Vector3& at) { flights_.push_back(at); },
                                 this);
    }
    void TearDown() override {
        engine::Destroy(&effect_->gameObject());
        engine::Destroy(managers_);
        engine().RunFrame();
        ServicesTest::TearDown();
    }
    engine::GameObject* Child(engine::GameObject& parent, const char* name, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
        go->SetActive(active);
        return go;
    }
    void BuildShield(engine::GameObject& slot) {
        SlotEffect::ShieldEffect shield;
        shield._effectGO = Child(slot, "ShieldEffect", false);
        shield._animGO = Child(*shield._effectGO, "Shield", false);
        shield._betAnimGO = Child(*shield._effectGO, "BetShield", false);
        shield._multipleText = Child(*shield._effectGO, "MultipleText")->AddComponent<engine::ui::Text>();
        shield._flyShieldTrans = &Child(*shield._effectGO, "FlyShield")->transform();
        shield._flyShieldTrans->set_position({1, 0, 0});
        shield._betFlyShieldTrans = &Child(*shield._effectGO, "BetFlyShield")->transform();
        shield._betFlyShieldTrans->set_position({2, 0, 0});
        effect_->SetShieldEffect(shield);
    }
    void BuildHead(engine::GameObject& slot) {
        engine::GameObject* frame = Child(slot, "HeadFrame");
        frame->AddComponent<engine::ui::Image>();
        effect_->SetCashKingHead({frame->AddComponent<FadeImage>(), Child(slot, "TitleEffect", false),
                                  Child(slot, "HeadEffect", false)});
    }
    void BuildBottle(engine::GameObject& slot) {
        engine::GameObject* bottle = Child(slot, "EnergyBottle", false);
        auto data = std::make_shared<engine::anim::SkeletonData>("Bottle");
        data->animations.push_back({"animation", 2.5f, {{0.6f, "go_1", 0, 0, ""}}});
        Child(*bottle, "Skeleton")->AddComponent<engine::anim::SkeletonAnimation>()->set_skeletonDataAsset(data);
        effect_->SetEnergyEffect(bottle);
    }
    void Wake() { effect_->gameObject().SetActive(true); }
    // Presents the result with the playing flag set, as the spin does.
    void Present(const SlotResultData& result) {
        mgr_->SetPlaying(true);
        effect_->PlaySlotResultEffect(result);
    }

    game::test::PlayedSounds sounds_;
    EnergyChecks energy_;
    Tutorial tutorial_;
    WheelOrBuildPage page_;
    std::vector<engine::Vector3> flights_;
    engine::GameObject* managers_ = nullptr;
    SlotMgr* mgr_ = nullptr;
    SlotEffect* effect_ = nullptr;
};

}  // namespace

TEST_F(SlotEffectTest, InitStoresOnlyAttackAndRaidEffectsOnce) {
    Wake();
    EXPECT_TRUE(effect_->Init("money"));
    EXPECT_TRUE(effect_->IsReady("money")) << "nothing stored: ready at once";
    EXPECT_TRUE(effect_->Init("money"));
    EXPECT_TRUE(effect_->Init("fire"));
    EXPECT_FALSE(effect_->Init("fire")) << "the second Init of the same effect";
    EXPECT_FALSE(effect_->IsReady("fire")) << "still loading";
    EXPECT_TRUE(effect_->IsReady(""));
}

TEST_F(SlotEffectTest, AResultNotValidOrOfScoreShowsNothingAndClearsTheFlag) {
    Wake();
    Present(Result("money", 1, false));
    EXPECT_FALSE(mgr_->IsPlaying()) << "cleared at once";
    EXPECT_EQ(energy_.checks, 0) << "a result not valid checks no energy";
    Present(Result("score", 1));
    engine().RunFrame();
    EXPECT_FALSE(mgr_->IsPlaying());
    EXPECT_EQ(energy_.checks, 1) << "a score result still checks the energy";
    EXPECT_TRUE(sounds_.played().empty());
    EXPECT_EQ(effect_->PlayingMoneyEffects(), 0);
}

TEST_F(SlotEffectTest, CoinSoundsAndEffectsFollowTheSymbolSizeClamped) {
    Wake();
    struct Case {
        std::uint32_t param;
        std::size_t effect;
        const char* sound;
    };
    for (const Case& c : {Case{0, 0, "SlotGoldSmall.mp3"}, Case{1, 0, "SlotGoldSmall.mp3"},
                          Case{4, 3, "SlotGoldMiddle.mp3"}, Case{9, 5, "SlotGoldLarge.mp3"}}) {
        SCOPED_TRACE(c.param);
        sounds_.clear();
        Present(Result("money", c.param));
        engine().RunFrames(2);
        EXPECT_FALSE(mgr_->IsPlaying()) << "the flag does not wait for the hide";
        EXPECT_TRUE(effect_->MoneyEffect(c.effect)->activeSelf());
        EXPECT_EQ(sounds_.played(), std::vector<std::string>{c.sound});
        engine().RunFor(3.0);
        EXPECT_FALSE(effect_->MoneyEffect(c.effect)->activeSelf());
    }
}

TEST_F(SlotEffectTest, ACoinResultWithinItsTimeRestartsTheSameEffect) {
    Wake();
    Present(Result("money", 2));
    engine().RunFor(1.5);
    EXPECT_EQ(effect_->PlayingMoneyEffects(), 1);
    Present(Result("money", 2));
    engine().RunFrames(2);
    EXPECT_EQ(effect_->PlayingMoneyEffects(), 1) << "the first hide was dropped";
    EXPECT_TRUE(effect_->Light()->activeSelf());
    engine().RunFor(1.5);  // past the first one's 2.5 s
    EXPECT_TRUE(effect_->MoneyEffect(1)->activeSelf());
    EXPECT_TRUE(effect_->Light()->activeSelf());
    engine().RunFor(1.2);  // past the second one's 2.5 s
    EXPECT_FALSE(effect_->MoneyEffect(1)->activeSelf());
    EXPECT_FALSE(effect_->Light()->activeSelf());
    EXPECT_EQ(effect_->PlayingMoneyEffects(), 0);
}

TEST_F(SlotEffectTest, AShieldFliesFromTheWheelWhenItsTurnEnds) {
    struct Case {
        const char* name;
        std::int32_t multiple;
        const char* anim;
        engine::Vector3 from;
        const char* text;
    };
    // The plain bet's shield flies from the multiplied one's start, and the other way.
    for (const Case& c : {Case{"plain", 1, "Shield", {2, 0, 0}, ""}, Case{"x3", 3, "BetShield", {1, 0, 0}, "x3"}}) {
        SCOPED_TRACE(c.name);
        Wake();
        flights_.clear();
        sounds_.clear();
        // The shield shows the bet of its own spin, whatever the choice is by then.
        BetData::SetMultiple(c.multiple == 1 ? 5 : 1);
        SlotResultData result = Result("shield", 1);
        result.spin.multiple = c.multiple;
        Present(result);
        engine().RunFor(0.2);
        const SlotEffect::ShieldEffect& shield = effect_->Shield();
        engine::GameObject* anim = c.multiple > 1 ? shield._betAnimGO : shield._animGO;
        EXPECT_EQ(anim->name(), c.anim);
        EXPECT_TRUE(shield._effectGO->activeSelf());
        EXPECT_TRUE(anim->activeSelf());
        EXPECT_EQ(effect_->MultipleText(), c.text);
        EXPECT_EQ(sounds_.played(), std::vector<std::string>{"WheelWinShield.mp3"});
        EXPECT_TRUE(flights_.empty()) << "not before the turn ends";
        EventCenter::Invoke(EventNames::ShieldGainRotateFinish);
        engine().RunFrame();
        ASSERT_EQ(flights_.size(), 1u);
        EXPECT_EQ(flights_[0].x, c.from.x);
        EXPECT_FALSE(anim->activeSelf());
        EXPECT_TRUE(mgr_->IsPlaying()) << "the presentation lasts 2.5 s";
        engine().RunFor(2.5);
        EXPECT_FALSE(mgr_->IsPlaying());
        EXPECT_EQ(energy_.checks, 0) << "a shield's energy check comes after its flight";
    }
}

// A bet's shield tells its multiple under it; a later single shield keeps the text but
// shows no label, neither the earlier bet's nor a blank.
TEST_F(SlotEffectTest, OnlyABetsShieldShowsItsMultiple) {
    Wake();
    for (const std::int32_t multiple : {3, 1}) {
        SCOPED_TRACE(multiple);
        SlotResultData result = Result("shield", 1);
        result.spin.multiple = multiple;
        Present(result);
        engine().RunFor(0.2);
        const SlotEffect::ShieldEffect& shield = effect_->Shield();
        EXPECT_EQ(shield._multipleText->gameObject().activeSelf(), multiple >= 2);
        EXPECT_EQ(effect_->MultipleText(), "x3");
        EventCenter::Invoke(EventNames::ShieldGainRotateFinish);
        engine().RunFor(3.0);
    }
}

TEST_F(SlotEffectTest, InTheTutorialTheShieldWaitsTheWheelPauseBeforeItFlies) {
    Wake();
    tutorial_.inGuide = true;
    Present(Result("shield", 1));
    engine().RunFor(0.2);
    EventCenter::Invoke(EventNames::ShieldGainRotateFinish);
    engine().RunFor(0.9);
    EXPECT_TRUE(flights_.empty());
    engine().RunFor(0.2);
    EXPECT_EQ(flights_.size(), 1u);
}

TEST_F(SlotEffectTest, ShieldsTurnedIntoSpinsShowTheEnergyAndTheirGainThenCheckTheEnergy) {
    Wake();
    auto energy = Global::userData->Energy();
    energy->set_Value(10);
    energy->SyncRealValue(15);
    EventCenter::Invoke(EventNames::WheelShieldToSpin, 5);
    engine().RunFrame();
    EXPECT_EQ(energy->ShowValue(), 15) << "shown at its real value at once";
    EXPECT_TRUE(effect_->GainTexts().empty());
    EXPECT_EQ(energy_.checks, 0);
    engine().RunFor(0.3);
    EXPECT_EQ(effect_->GainTexts(), std::vector<std::string>{"+5"});
    // Without the energy display the gain text ends at once, and the check follows it.
    EXPECT_EQ(energy_.checks, 1);
}

TEST_F(SlotEffectTest, TheEnergyBottleMovesToTheSpinButtonAndGoesAfterShowingTheGain) {
    Wake();
    WheelButtonNew::WheelButtonPosition = {0, -7, 0};
    auto energy = Global::userData->Energy();
    energy->set_Value(3);
    energy->SyncRealValue(13);
    SlotResultData result = Result("tili", 1);
    result.TotalEnergy = 13;
    result.totalNum = 10;
    Present(result);
    engine().RunFor(0.1);
    engine::GameObject* bottle = effect_->EnergyBottle();
    ASSERT_NE(bottle, nullptr);
    EXPECT_TRUE(bottle->activeSelf());
    engine().RunFor(1.2);  // past "go_1" and its 0.4 s move
    EXPECT_FLOAT_EQ(bottle->transform().position().y, -7);
    EXPECT_EQ(energy->ShowValue(), 3) << "shown once the bottle's animation ends";
    engine().RunFor(1.3);
    EXPECT_EQ(energy->ShowValue(), 13);
    EXPECT_EQ(effect_->GainTexts(), std::vector<std::string>{"+10"});
    EXPECT_FALSE(tutorial_.bottleShown);
    engine().RunFor(1.1);
    EXPECT_TRUE(tutorial_.bottleShown);
    EXPECT_EQ(effect_->EnergyBottle(), nullptr) << "made anew for the next energy result";
    EXPECT_FALSE(mgr_->IsPlaying());
    EXPECT_EQ(energy_.checks, 1);
}

TEST_F(SlotEffectTest, TheHeadFrameFollowsTheRaidAndTheTitleTheWheelPage) {
    Wake();
    const SlotEffect::CashKingHead& head = effect_->Head();
    EXPECT_TRUE(head._headFrameImage->Visible()) << "shown when made";
    EXPECT_TRUE(head._titleEffectGO->activeSelf()) << "on the wheel page, no tutorial, no popup";
    page_.onWheel = false;
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Build);
    EXPECT_FALSE(head._titleEffectGO->activeSelf());
    page_.onWheel = true;
    tutorial_.inGuide = true;
    EventCenter::Invoke(EventNames::GuideStepChanged, 1);
    EXPECT_FALSE(head._titleEffectGO->activeSelf());
    tutorial_.inGuide = false;
    EventCenter::Invoke(EventNames::GuideStepChanged, 1);
    EXPECT_TRUE(head._titleEffectGO->activeSelf());

    EventCenter::Invoke(EventNames::StealStatus, static_cast<StealStatus>(1));  // prepare
    engine().RunFor(0.5);
    EXPECT_FALSE(head._headEffectGO->activeSelf());
    engine().RunFor(0.1);
    EXPECT_TRUE(head._headEffectGO->activeSelf());
    engine().RunFor(4.0);
    EXPECT_FALSE(head._headEffectGO->activeSelf());

    // Disabled, it hears nothing.
    effect_->set_enabled(false);
    EventCenter::Invoke(EventNames::StealStatus, static_cast<StealStatus>(5));  // backing
    engine().RunFor(0.6);
    EXPECT_FALSE(head._headEffectGO->activeSelf());
}

TEST_F(SlotEffectTest, ThePopupStateSwitchesTheTitleEffect) {
    engine::GameObject* popupsObject = engine::GameObject::Create("PopupMgr");
    PopupMgr& popups = *popupsObject->AddComponent<PopupMgr>();
    Wake();
    const SlotEffect::CashKingHead& head = effect_->Head();
    EXPECT_TRUE(head._titleEffectGO->activeSelf());
    popups.SetActiveCount(1);
    EXPECT_FALSE(head._titleEffectGO->activeSelf());
    popups.SetActiveCount(0);
    EXPECT_TRUE(head._titleEffectGO->activeSelf());
    effect_->set_enabled(false);
    popups.SetActiveCount(1);
    EXPECT_TRUE(head._titleEffectGO->activeSelf()) << "the callback goes with the component's enable";
    engine::Destroy(popupsObject);
}

}  // namespace game::slot::test
