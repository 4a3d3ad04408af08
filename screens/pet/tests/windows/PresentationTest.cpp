// The gain window's fillings, its hold on the screen and its stop at any close, the
// new-pet window's staged pop-ins and guarded close, and the seabed's spirits and bubbles
// under a seeded random source.

#include "screens/pet/tests/windows/PetWindowsFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "screens/pet/PetLvUpEffect.h"
#include "screens/pet/SpiritController.h"
#include "screens/pet/UINewPet.h"
#include "screens/pet/UIPetChangeTip.h"
#include "screens/pet/UIPetGainExp.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/tests/GameWindowStage.h"

namespace game::pet::test {
namespace {

// Plays the pets' presentation windows and the seabed's decoration on the virtual clock and checks
// them frame by frame. Gains are described by two pet records, before and after, from which the
// window plans its bar fillings and level-ups. OpenUntilShown opens a window and counts its close
// callbacks, and the tests run until that count changes. A window may vanish with its close, so
// what it showed is copied while an engine::Ref still holds. The spirit tests count objects over
// many frames, since spirits and bubbles are reused from a fixed set.
std::shared_ptr<PetData> GainRecord(int id, int level, int exp, int need) {
    auto data = std::make_shared<PetData>();
    data->Id = id;
    data->Level = level;
    data->ExpValue = exp;
    data->LevelUpConsume = need;
    data->LvMax = 10;
    data->IsOwn = true;
    return data;
}

// Adds window opening with a close counter, and a count of the level-up effects still in the
// scene, to the windows' fixture.
class PresentationTest : public PetWindowsTest {
protected:
    // Opens a window and runs until it has opened or its close callback has run;
    // `closed` counts the callbacks.
    template <class Win>
    Win* OpenUntilShown(WinID id, std::any param, const std::shared_ptr<int>& closed) {
        // The counter is shared and captured by value, so a callback that comes after the test's
        // own variable has gone still has a valid number to raise.
        auto onClose = [closed](const WinClosed<>&) { ++*closed; };
        CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*ui_, id, onClose, std::move(param)));
        auto shown = [&] {
            auto* win = ui_->GetWinInstance<Win>(id);
            return win && win->IsOpened() && !ui_->IsWinCreating(id);
        };
        // A window that closes itself while opening would not satisfy the first condition, so the
        // callback ends the wait as well. The caller then gets null.
        RunUntil([&] { return shown() || *closed > 0; });
        return shown() ? ui_->GetWinInstance<Win>(id) : nullptr;
    }
    // The gain starts at level 3 with 50 of 100. Reaching level 3 again means no level-up and no
    // stars, and another level brings 20.
    UIPetGainExp* OpenGain(int toLevel, int toExp, int toNeed, const std::shared_ptr<int>& closed) {
        return OpenUntilShown<UIPetGainExp>(
            WinID::UIPetGainExp,
            PetGainExpOpenParam{GainRecord(1, 3, 50, 100), GainRecord(1, toLevel, toExp, toNeed), toLevel == 3 ? 0 : 20},
            closed);
    }
    // Level-up effects made and not gone; a window's own inactive template is none.
    static int PlayingEffects() {
        int n = 0;
        for (engine::GameObject* top : engine::GameObject::Roots())
            for (PetLvUpEffect* effect : top->GetComponentsInChildren<PetLvUpEffect>(true))
                n += effect->gameObject().GetComponentInParent<UIWin>() == nullptr;
        return n;
    }
};

TEST_F(PresentationTest, TheStepBetweenEstimatedNeedsIsRoundedTowardZeroToTens) {
    struct Case {
        int fromLevel, fromNeed, toLevel, toNeed, step;
    };
    // The difference in need is divided by the levels gained and cut down to tens. From 100 to 175
    // over one level gives 70, from 100 to 395 over three gives 98 and so 90, and 9 over two
    // levels gives 0. Equal levels give 0 too, a case where there is nothing to divide by.
    for (const Case& c : {Case{3, 100, 5, 300, 100}, Case{3, 100, 4, 175, 70}, Case{1, 100, 4, 395, 90},
                          Case{2, 100, 2, 100, 0}, Case{1, 100, 3, 109, 0}}) {
        EXPECT_EQ(UIPetGainExp::StepOf(*GainRecord(1, c.fromLevel, 0, c.fromNeed), *GainRecord(1, c.toLevel, 0, c.toNeed)), c.step)
            << c.fromNeed << " to " << c.toNeed;
    }
}

TEST_F(PresentationTest, FromLevelThreeToFiveTheBarFillsThreeTimesWithTheEstimateTwoHundred) {
    // Only the first and last needs are known. The step is (300 - 100) / 2 = 100, so level 4 is
    // given a need of 200. The bar runs from 50 to 100, from 0 to 200, and from 0 to 20 of 300.
    const auto fillings = UIPetGainExp::PlanFillings(*GainRecord(1, 3, 50, 100), *GainRecord(1, 5, 20, 300));
    ASSERT_EQ(fillings.size(), 3u);
    EXPECT_FLOAT_EQ(fillings[0].barFrom, 0.5f);
    EXPECT_FLOAT_EQ(fillings[0].barTo, 1);
    EXPECT_EQ(fillings[0].valueFrom, 50);
    EXPECT_EQ(fillings[0].valueTo, 100);
    EXPECT_EQ(fillings[0].need, 100);
    EXPECT_FLOAT_EQ(fillings[1].barFrom, 0);
    EXPECT_FLOAT_EQ(fillings[1].barTo, 1);
    EXPECT_EQ(fillings[1].valueTo, 200);
    EXPECT_EQ(fillings[1].need, 200);
    EXPECT_FLOAT_EQ(fillings[2].barTo, 20.f / 300);
    EXPECT_EQ(fillings[2].valueFrom, 0);
    EXPECT_EQ(fillings[2].valueTo, 20);
    EXPECT_EQ(fillings[2].need, 300);
}

TEST_F(PresentationTest, TheGainWindowPlaysTwoLevelUpsShowsTheSummaryAndClosesItself) {
    auto closed = std::make_shared<int>(0);
    auto* win = OpenUntilShown<UIPetGainExp>(
        WinID::UIPetGainExp, PetGainExpOpenParam{GainRecord(1, 3, 50, 100), GainRecord(1, 5, 20, 300), 20}, closed);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->LevelUp());
    EXPECT_EQ(win->LvUpText()->text(), "3->5");
    EXPECT_EQ(win->LvUpGainStarText()->text(), "+20");
    EXPECT_EQ(win->LvText()->text(), "3");
    // The window may go with its close: what it showed last is kept frame by frame.
    engine::Ref<UIPetGainExp> ref(win);
    bool estimateShown = false;
    int effects = 0;
    std::string level, exp;
    RunUntil([&] {
        if (ref) {
            // The estimated need is on screen only during the middle filling, so it is latched
            // when seen. The other values are overwritten in each frame and end as the last ones
            // shown.
            estimateShown = estimateShown || ref->LvExpText()->text().ends_with("/200");
            effects = ref->LevelUpEffectsStarted();
            level = ref->LvText()->text();
            exp = ref->LvExpText()->text();
        }
        return *closed == 1;
    }, 6000);
    EXPECT_TRUE(estimateShown);
    // One effect for each level gained, from 3 to 4 and from 4 to 5.
    EXPECT_EQ(effects, 2);
    EXPECT_EQ(level, "5");
    EXPECT_EQ(exp, "20/300");
    RunFrames(2);
    EXPECT_EQ(PlayingEffects(), 0) << "closing breaks the effects off";
}

// From its first frame to its close the gain holds the screen: a press at a corner or at
// the centre of what lies under it lands on the window or the canvas's under-popup
// blocker, and once it has gone the screen under it takes the press again.
TEST_F(PresentationTest, TheGainWindowHoldsTheScreenUntilItCloses) {
    // The fixture's plain canvas is replaced by the game's main canvas, whose blocker under popups
    // is part of what is tested. The member is reassigned so that it does not go on pointing at
    // the destroyed one.
    engine::Destroy(canvas_);
    canvas_ = game::test::MakeMainGameCanvas();
    managers_->AddComponent<PopupMgr>();
    auto* root = canvas_->GetComponent<GameCanvas>();
    int pressed = 0;
    engine::GameObject* under = engine::GameObject::Create("Under", &root->Content->transform());
    // The button covers the whole content area and needs the image to be hit by a press. Each
    // click that gets through raises the counter.
    under->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    under->AddComponent<engine::ui::Image>();
    under->AddComponent<engine::ui::Button>()->onClick().AddListener([&pressed] { ++pressed; });
    RunFrames(1);
    auto closed = std::make_shared<int>(0);
    auto* win = OpenGain(5, 20, 300, closed);
    ASSERT_NE(win, nullptr);
    RunFrames(2);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Corners are taken one pixel inside the screen, because a blocker that is slightly too small
    // would leave a gap there first.
    const std::vector<engine::Vector2> presses = {{1, 1}, {w - 1, 1}, {1, h - 1}, {w - 1, h - 1},
                                                   engine::ui::ScreenCenterOf(*under)};
    for (const engine::Vector2& at : presses) {
        const engine::ui::PressReach reach = engine::ui::ReachAt(at);
        ASSERT_NE(reach.hit.get(), nullptr) << at.x << "," << at.y;
        EXPECT_TRUE(reach.hit.get() == root->disableUnderPopup() || reach.hit->transform().IsChildOf(win->transform()))
            << "a press at " << at.x << "," << at.y << " lands on " << reach.hit->name();
        // The reach shows what lies on top, and the real click then confirms that nothing passes
        // through to the button below.
        engine::ui::ClickAt(at);
    }
    EXPECT_EQ(pressed, 0);
    RunUntil([&] { return *closed == 1; }, 6000);
    RunFrames(2);
    // Also shows that the blocker is lifted with the window. If it stayed, the screen underneath
    // would remain dead to presses.
    EXPECT_TRUE(engine::ui::ReachAt({1, 1}).Reaches(*under));
}

// Closed before its end, by a close or by its window's going, the gain stops where it is:
// its level-up effects are broken off, the one made in that frame too, nothing it started
// plays on, and the window opened again at once plays its new gain alone, its bar dropped
// in whole.
TEST_F(PresentationTest, AGainWindowClosedMidwayStopsItsPresentation) {
    struct Case {
        const char* when;
        bool destroy;
        int effects;  // level-up effects made when it closes
    };
    // A height between 0.2 and 0.8 of the full scale means that the bar is in the middle of
    // dropping in, so the close interrupts a running motion.
    const auto dropping = [](const UIPetGainExp& win) {
        const engine::Transform* bar = win.transform().Find("slider");
        return bar->gameObject().activeSelf() && bar->localScale().y > 0.2f && bar->localScale().y < 0.8f;
    };
    for (const Case& c : {Case{"at the first level-up, closed", false, 1}, Case{"at the first level-up, destroyed", true, 1},
                          Case{"while the bar drops in, closed", false, 0}}) {
        SCOPED_TRACE(c.when);
        const bool destroy = c.destroy;
        auto closed = std::make_shared<int>(0);
        engine::Ref<UIPetGainExp> first(OpenGain(5, 20, 300, closed));
        ASSERT_TRUE(first);
        // The wait also ends if the window disappears, so that the condition does not read a
        // destroyed object. The assertion after it reports that case.
        RunUntil([&] { return !first || (c.effects ? first->LevelUpEffectsStarted() == 1 : dropping(*first)); });
        ASSERT_TRUE(first);
        ASSERT_EQ(PlayingEffects(), c.effects) << "the first effect is made and plays from the next frame";
        // Destroying the object goes round the window manager, so no close callback is expected. A
        // regular close must bring exactly one.
        if (destroy) engine::Destroy(&first->gameObject());
        else ui_->CloseWin(WinID::UIPetGainExp);
        RunFrames(2);
        EXPECT_EQ(PlayingEffects(), 0);
        EXPECT_EQ(*closed, destroy ? 0 : 1);
        if (first) {
            // A punch cut off halfway would leave the text enlarged, and the hidden window would
            // show it so when opened again.
            EXPECT_FLOAT_EQ(first->LvText()->transform().localScale().x, 1) << "the level's punch ends with it";
        }
        // The next gain, without a level change, over the window that may be the same.
        auto again = std::make_shared<int>(0);
        // The new gain stays at level 3, with a need of 100 and no level-up. A different level,
        // need or effect seen from here on must therefore come from the earlier gain.
        engine::Ref<UIPetGainExp> next(OpenGain(3, 80, 100, again));
        ASSERT_TRUE(next);
        if (!destroy) {
            EXPECT_EQ(next.get(), first.get()) << "the hidden window is opened again";
        }
        std::string level, exp;
        bool foreign = false;
        int effects = 0;
        RunUntil([&] {
            if (next) {
                level = next->LvText()->text();
                exp = next->LvExpText()->text();
                foreign = foreign || level != "3" || !exp.ends_with("/100");
                effects = std::max(effects, next->LevelUpEffectsStarted());
            }
            return *again == 1;
        }, 6000);
        EXPECT_FALSE(foreign) << "the earlier gain went on into this one: " << level << " " << exp;
        EXPECT_EQ(effects, 0);
        EXPECT_EQ(exp, "80/100");
        EXPECT_EQ(PlayingEffects(), 0);
        if (next) {
            EXPECT_FLOAT_EQ(next->transform().Find("slider")->localScale().y, 1) << "the bar dropped in whole";
        }
        // The first callback must not be called again when the second opening closes, though both
        // may use the same window.
        EXPECT_EQ(*closed, destroy ? 0 : 1);
    }
}

TEST_F(PresentationTest, AGainWithoutALevelChangeFillsOnceAndPlaysTheHappyMotion) {
    auto closed = std::make_shared<int>(0);
    auto* win = OpenUntilShown<UIPetGainExp>(
        WinID::UIPetGainExp, PetGainExpOpenParam{GainRecord(1, 3, 50, 100), GainRecord(1, 3, 80, 100), 0}, closed);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->LevelUp());
    EXPECT_FALSE(win->Bottom()->activeSelf());
    // At an unchanged level there is one stretch, from 50 to 80 of 100. The summary at the bottom
    // stays hidden, and the happy motion takes the place of the level-up.
    EXPECT_EQ(win->Fillings().size(), 1u);
    engine::Ref<UIPetGainExp> ref(win);
    bool happy = false;
    std::string exp;
    RunUntil([&] {
        if (ref) {
            happy = ref->HappyPlayed();
            exp = ref->LvExpText()->text();
        }
        return *closed == 1;
    }, 6000);
    EXPECT_TRUE(happy);
    EXPECT_EQ(exp, "80/100");
}

TEST_F(PresentationTest, AGainWindowWithAWrongArgumentClosesAtOnce) {
    auto closed = std::make_shared<int>(0);
    // The integer 42 is not a gain's parameter. The returned pointer is ignored, because the
    // window may already have closed by then.
    OpenUntilShown<UIPetGainExp>(WinID::UIPetGainExp, std::any(42), closed);
    RunFrames(2);
    EXPECT_EQ(*closed, 1);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIPetGainExp));
}

TEST_F(PresentationTest, TheNewPetPopsInPartByPartThenTheLastAfterThePet) {
    texts_["Pet.name7"] = "Snowball";
    texts_["Pet.shortSkill7"] = "freezes ";
    texts_["Pet.checkMore"] = "(more)";
    auto closed = std::make_shared<int>(0);
    auto* win = OpenUntilShown<UINewPet>(WinID::UINewPet, std::any(7), closed);
    ASSERT_NE(win, nullptr);
    const auto& parts = win->HideList();
    ASSERT_EQ(parts.size(), 3u);
    // The parts start at scale zero and stay so until their turn. The input is held as well, so
    // that the window cannot be confirmed half shown.
    for (engine::Transform* part : parts) EXPECT_FLOAT_EQ(part->localScale().x, 0);
    EXPECT_FALSE(InputEnabled());
    RunUntil([&] { return win->Effect()->activeSelf(); });
    EXPECT_EQ(win->PetName()->text(), "Snowball");
    // The two texts are joined as they are, so the space comes from the end of the first one.
    EXPECT_EQ(win->PetSkillInfo()->text(), "freezes (more)");
    ASSERT_NE(win->NewPetPatch(), nullptr);
    EXPECT_TRUE(win->NewPetPatch()->gameObject().activeSelf());
    EXPECT_EQ(sounds_.Count("NewPet.mp3"), 1);
    // The next-to-last part first, the first one after it, the last one after the pet.
    RunUntil([&] { return parts[1]->localScale().x > 0; });
    EXPECT_FLOAT_EQ(parts[0]->localScale().x, 0);
    EXPECT_FLOAT_EQ(parts[2]->localScale().x, 0);
    RunUntil([&] { return parts[0]->localScale().x > 0; });
    EXPECT_FLOAT_EQ(parts[2]->localScale().x, 0);
    RunUntil([&] { return InputEnabled(); });
    engine().RunFor(0.5);
    for (engine::Transform* part : parts) EXPECT_NEAR(part->localScale().x, 1, 1e-3);
    // Two taps start one close.
    win->ConfirmBtn()->Press();
    EXPECT_TRUE(win->Closing());
    // Calls the handler directly as the second tap, since the first has already marked the window
    // as closing. The five extra frames below give a second callback time to appear.
    win->OnOKClick();
    RunUntil([&] { return *closed > 0; });
    RunFrames(5);
    EXPECT_EQ(*closed, 1);
}

TEST_F(PresentationTest, TheNewPetStaysOpenWithTheBadNetworkTipWhenThereAreNoPets) {
    auto closed = std::make_shared<int>(0);
    auto* win = OpenUntilShown<UINewPet>(WinID::UINewPet, std::any(7), closed);
    RunUntil([&] { return InputEnabled(); });
    // The records are emptied after the presentation, so the window opens normally and meets the
    // lack of pets on confirm alone. Closing must fall back to false, or the window could not be
    // confirmed again.
    pets_->ClearDataAndStatus();
    tips_.clear();
    win->ConfirmBtn()->Press();
    RunUntil([&] { return !win->Closing(); });
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"bad network"});
    EXPECT_TRUE(ui_->IsWinOpened(WinID::UINewPet));
    EXPECT_EQ(*closed, 0);
}

TEST_F(PresentationTest, ANewlyGainedPetGetsItsNewTagOnceTheWindowCloses) {
    // The tag is removed first, so finding it later proves that closing the window set it. It gets
    // a wait of its own, because it may come after the callback.
    pets_->GetData(7)->SetHasNewTag(false);
    bool calledBack = false;
    pets_->PlayGainEffect(7, [&] { calledBack = true; });
    RunUntil([&] {
        auto* win = ui_->GetWinInstance<UINewPet>(WinID::UINewPet);
        return win && win->IsOpened() && InputEnabled() && !win->Presenting();
    });
    EXPECT_FALSE(calledBack);
    ui_->GetWinInstance<UINewPet>(WinID::UINewPet)->ConfirmBtn()->Press();
    RunUntil([&] { return calledBack; });
    RunUntil([&] { return pets_->GetData(7)->HasNewTag(); });
}

TEST_F(PresentationTest, ALevelUpEffectBrokenOffCallsNoCallback) {
    // Builds the least an effect needs. The child is created before the component is added, so
    // that the component can find it by name.
    auto make = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::GameObject* main = engine::GameObject::Create("mainEffect", &go->transform());
        main->SetActive(false);
        return go->AddComponent<PetLvUpEffect>();
    };
    PetLvUpEffect* broken = make("LvUp");
    ASSERT_NE(broken->MainEffect(), nullptr);
    EXPECT_EQ(broken->transform().parent(), &pets_->Root()) << "it moves under the pets' root";
    int called = 0;
    broken->Show({1, 2, 3}, 1, [&] { ++called; });
    EXPECT_TRUE(broken->MainEffect()->activeSelf());
    engine().RunFor(1);
    // Broken off after 1 s, and 2 s more pass to see that the callback does not come late.
    broken->BreakOff();
    engine().RunFor(2);
    EXPECT_EQ(called, 0);
    PetLvUpEffect* played = make("LvUp2");
    played->Show({0, 0, 0}, 1, [&] { ++called; });
    engine().RunFor(PetLvUpEffect::Life + 0.1);
    EXPECT_EQ(called, 1);
    // Two sounds for two shows: the sound belongs to Show, so the effect that was broken off has
    // played it as well.
    EXPECT_EQ(sounds_.Count("PetLvUp.mp3"), 2);
}

TEST_F(PresentationTest, TheChangeTipShowsWithoutItsLanguageArraysAndClosesOnConfirm) {
    auto closed = std::make_shared<int>(0);
    auto* win = OpenUntilShown<UIPetChangeTip>(WinID::UIPetChangeTip, {}, closed);
    ASSERT_NE(win, nullptr);
    // The test supplies no language arrays, so the content stays empty. The window must still open
    // and react to its button, found by its name in the prefab.
    EXPECT_EQ(win->ContentTrans()->childCount(), 0) << "no titles, no sections";
    win->transform().Find("confirmBtn")->gameObject().GetComponent<engine::ui::Button>()->Press();
    RunUntil([&] { return *closed == 1; });
}

// ---- spirits and bubbles ----

class SpiritTest : public PetWindowsTest {
protected:
    // Null when the seabed has no such child, so that the tests can assert it before use.
    SpiritController* Controller() {
        engine::Transform* t = Window()->transform().Find("SpiritController");
        return t ? t->gameObject().GetComponent<SpiritController>() : nullptr;
    }
    static int ActiveSpirits(const SpiritController& c) {
        int n = 0;
        // Slots may be empty, since spirits are made when first needed. Made counts the filled
        // slots, this one the spirits now rising.
        for (UIPetSpirit* s : c.spirits()) n += s && s->active();
        return n;
    }
    static int Made(const SpiritController& c) {
        int n = 0;
        for (UIPetSpirit* s : c.spirits()) n += s != nullptr;
        return n;
    }
};

TEST_F(SpiritTest, AtMostFiveSpiritsRiseAndBurstsOfThirtyToThirtyNineComeFromThePool) {
    OpenSeabed();
    SpiritController* c = Controller();
    ASSERT_NE(c, nullptr);
    EXPECT_GE(Made(*c), 1) << "with no gap the first spirit starts at once";
    int bursts = 0;
    // Long enough, at 3600 frames, for spirits to retire and be used again. The limit on rising
    // spirits is checked in each frame, because a brief excess would not show at the end.
    for (int i = 0; i < 60 * 60; ++i) {
        engine().RunFrame();
        ASSERT_LE(ActiveSpirits(*c), SpiritController::SpiritCount);
        // The size of a burst is read when the counter moves, so each burst noticed is checked
        // once and must lie between 30 and 39.
        if (c->BurstsStarted() != bursts) {
            bursts = c->BurstsStarted();
            EXPECT_GE(c->LastBurstCount(), 30);
            EXPECT_LE(c->LastBurstCount(), 39);
        }
    }
    EXPECT_LE(Made(*c), SpiritController::SpiritCount);
    EXPECT_GE(bursts, 10);
    // Many bursts are served from a limited number of bubbles, which works only if faded ones
    // return. The idle count below confirms that they do.
    EXPECT_LE(c->bubblePool()->instantiatedCount(), SpiritController::PoolSize);
    EXPECT_GT(c->bubblePool()->idleCount(), 0u) << "faded bubbles go back to the pool";
}

TEST_F(SpiritTest, ABubbleFadesBackToItsPoolWithinTwoAndAHalfSeconds) {
    OpenSeabed();
    SpiritController* c = Controller();
    engine::GameObject* go = c->bubblePool()->Retrive();
    auto* bubble = go->GetComponent<UIPetBubble>();
    // Counted after the bubble was taken out, so its return raises the number by one. Other
    // bubbles may return meanwhile, hence a lower bound and not an exact count.
    const std::size_t idle = c->bubblePool()->idleCount();
    bubble->Init(c->bubblePool(), c->bubbleSpawn().front(), &c->transform());
    EXPECT_GE(bubble->c.a, 0.8f);
    EXPECT_LE(bubble->c.a, 1.f);
    bubble->img()->set_color({1, 1, 1, 1});
    const engine::Vector2 from = bubble->anchor();
    // The two runs straddle 2.5 s: at 2.4 s the bubble is still visible, and at 2.6 s it must be
    // back in the pool.
    engine().RunFor(2.4);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_GT(bubble->anchor().y, from.y + 150) << "it rises";
    engine().RunFor(0.2);
    EXPECT_GE(c->bubblePool()->idleCount(), idle + 1);
}

TEST_F(SpiritTest, ASpiritAtTwentyInAnAreaFourHundredHighRetiresAfterTwentyFiveSeconds) {
    engine::GameObject* area = engine::GameObject::Create("area", &canvas_->transform());
    area->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({600, 400});
    engine::GameObject* go = engine::GameObject::Create("spirit", &area->transform());
    go->AddComponent<engine::ui::RectTransform>();
    auto* spirit = go->AddComponent<UIPetSpirit>();
    // The spirit learns the height of its area from its parent, so a frame is run before the
    // shared value is read.
    RunFrames(1);
    EXPECT_FLOAT_EQ(UIPetSpirit::heigh, 400);
    spirit->Show();
    EXPECT_GE(spirit->anchor().x, UIPetSpirit::Margin);
    EXPECT_LE(spirit->anchor().x, 600 - UIPetSpirit::Margin);
    // Set after Show, so that a speed chosen there cannot replace it.
    spirit->speed = 20;
    // At 20 units a second the two checks fall after about 496 and 504 units. The spirit thus
    // travels about 500, well past the height of 400, before it retires.
    engine().RunFor(24.8);
    EXPECT_TRUE(spirit->active());
    engine().RunFor(0.4);
    EXPECT_FALSE(spirit->active());
}

TEST_F(SpiritTest, BubblesAndSpiritsStartDimmedDuringTheCarrySelection) {
    OpenSeabed();
    SpiritController* c = Controller();
    struct Case {
        bool masking;
        float shade;
    };
    for (const Case& k : {Case{true, 0.2f}, Case{false, 1}}) {
        // The flag is read when a bubble or spirit starts, so it is set before Init and Show. The
        // red channel stands for the shade: 0.2 while a carry slot is being chosen, 1 otherwise.
        Mgr().IsCarryMasking = k.masking;
        auto* bubble = c->bubblePool()->Retrive()->GetComponent<UIPetBubble>();
        bubble->Init(c->bubblePool(), c->bubbleSpawn().front(), &c->transform());
        EXPECT_FLOAT_EQ(bubble->c.r, k.shade) << k.masking;
        UIPetSpirit* spirit = c->spirits().front();
        ASSERT_NE(spirit, nullptr);
        spirit->Show();
        EXPECT_FLOAT_EQ(spirit->Graphic()->color().r, k.shade) << k.masking;
    }
    // Restores the manager's flag, so that what starts later is not dimmed.
    Mgr().IsCarryMasking = false;
}

TEST_F(SpiritTest, OneSpawnRectangleTakesEveryBurstAndDestroyingLeavesNoBubble) {
    engine::GameObject* root = engine::GameObject::Create("background", &canvas_->transform());
    root->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({600, 800});
    engine::GameObject* pref = engine::GameObject::Create("bubblePref", &root->transform());
    pref->AddComponent<engine::ui::RectTransform>();
    pref->AddComponent<engine::ui::Image>();
    pref->AddComponent<UIPetBubble>();
    // The sample bubble is switched off so that it does not move or fade itself and serves for
    // copying alone.
    pref->SetActive(false);
    engine::GameObject* spawn = engine::GameObject::Create("bubbleSpawn", &root->transform());
    engine::GameObject::Create("only", &spawn->transform())->AddComponent<engine::ui::RectTransform>();
    // Added last, because the controller must find the sample and the spawn areas already in place
    // under its object.
    auto* single = root->AddComponent<SpiritController>();
    ASSERT_EQ(single->bubbleSpawn().size(), 1u);
    int seen = 0;
    // Stops after at least three bursts and in the middle of one, when the number of bubbles out
    // leaves 12 over a multiple of 30. The destruction below then meets bubbles in motion. The
    // frame limit ends the loop if that moment does not come.
    for (int i = 0; i < 60 * 20 && !(seen >= 3 && single->BubblesOut() % 30 == 12); ++i) {
        engine().RunFrame();
        if (single->BurstsStarted() > seen) {
            seen = single->BurstsStarted();
            EXPECT_EQ(single->LastBurstSpawn(), single->bubbleSpawn().front());
        }
    }
    EXPECT_GE(seen, 3);
    engine::Destroy(root);
    RunFrames(2);
    int left = 0;
    // Searches the whole scene, inactive objects included, so that idle bubbles left behind by the
    // pool count as well as moving ones.
    for (engine::GameObject* top : engine::GameObject::Roots())
        left += static_cast<int>(top->GetComponentsInChildren<UIPetBubble>(true).size());
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace game::pet::test
