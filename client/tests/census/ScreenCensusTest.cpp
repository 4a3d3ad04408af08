// The census of the screens a player meets outside the window registry: the heads-up
// display, the navigation bar and its pages, the world map, the friends window, the
// quick-buy popup, the pet skill bar, the top tip, the slingshot's view, the boss raid's
// overlays, the puzzle board, the advert entrances and a guide's step, each shown as the
// game shows it in a booted client. Every control a player sees is pressed where it stands (PressCensus), and what
// falls short is held against the census table, both ways, as the window census does.

#include <algorithm>
#include <iostream>

#include "client/tests/census/CensusClient.h"
#include "client/tests/census/CensusTable.h"
#include "client/tests/census/PressCensus.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "features/adverts/AdvertisingEnergyBottleEntrance.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "features/events/slingshot/AngryBirdView.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/pet/PetMgr.h"
#include "screens/adverts/SceneSubsidyEntrance.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "screens/events/bossraid/UIDungeonBattle.h"
#include "screens/events/bossraid/UIDungeonOverlays.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "screens/guide/UIGuide.h"
#include "screens/island/UIBuild.h"
#include "engine/Screen.h"
#include "screens/main/UINavigationPage.h"
#include "screens/map/UIMapAerialViewNew.h"
#include "screens/pet/UISkillSelector.h"
#include "screens/shop/QuickBuyProp.h"
#include "screens/social/UIMyFriends.h"
#include "state/INavigation.h"
#include "ui/OnlineInformData.h"
#include "ui/UIInform.h"
#include "ui/WindowManager.h"

namespace game::test {
namespace {

class ScreenCensusTest : public CensusClient {
protected:
    UIManager& Windows() { return *UIManager::Instance(); }

    // Runs a routine of the game to its end, as its opener would.
    bool Await(engine::Routine routine, int maxFrames = 1200) {
        auto handle = CoroutineProxy::Start(std::move(routine));
        const bool ended = RunFramesUntil([&] { return !handle.IsRunning(); }, maxFrames);
        engine().RunFrames(2);
        return ended;
    }

    // The main screen as the player comes back to it: no popup, the given page.
    void BackToMain(NavigationPageIndex page = NavigationPageIndex::Wheel) {
        ClosePopups();
        Services::Get<INavigation>().JumpToAssignedPage(page, SelectPageChangeSceneType::NavigaionTab);
        engine().RunFor(1.0);
        ClosePopups();
    }

    // Presses every control of one screen in each of its states and holds the findings
    // against the table's entries of that screen.
    // `dragged` names the paths whose content the screen drags with a finger of its own.
    void Census(const std::string& screen, const std::vector<PressCensus::Show>& states,
                const std::set<std::string>& dragged = {}, bool freshEachPress = false) {
        std::vector<CensusFound> found;
        std::set<std::string> seenSkips;
        int presses = 0;
        for (const PressCensus::Show& show : states) {
            PressCensus census(engine(), &CensusClient::HideOverlays);
            census.set_dragged(dragged);
            census.set_freshEachPress(freshEachPress);
            census.Run(screen, show, CensusTable::PressSkips(screen));
            for (const PressFinding& f : census.findings()) found.push_back({CensusKind::Button, f.name, f.detail});
            seenSkips.insert(census.skipped().begin(), census.skipped().end());
            presses += census.presses();
        }
        Hold(screen, std::move(found), seenSkips, presses);
        std::cout << "census: " << screen << ": " << presses << " presses\n";
    }

    void Hold(const std::string& screen, std::vector<CensusFound> found, const std::set<std::string>& seenSkips,
              int presses) {
        // Rows of one list and pages that share a control stand once.
        std::sort(found.begin(), found.end(), [](const CensusFound& a, const CensusFound& b) { return a.name < b.name; });
        found.erase(std::unique(found.begin(), found.end(),
                                [](const CensusFound& a, const CensusFound& b) { return a.name == b.name; }),
                    found.end());
        // A screen the census world shows with nothing to press stands in the table too.
        if (presses == 0) found.push_back({CensusKind::Window, screen, "nothing to press"});
        const auto [unlisted, stale] =
            CensusTable::Hold(found, [&](const std::string& name) { return name == screen; }, seenSkips);
        EXPECT_EQ(unlisted, "") << "falls short and is not in the census table:" << unlisted;
        EXPECT_EQ(stale, "") << "in the census table and no longer falls short (take it out):" << stale;
    }

    // An event's screen as its entrance brings it up (the jump the activity centre's row
    // makes); `root` finds it once it shows.
    engine::GameObject* ShowEvent(JumpType jump, const std::function<engine::GameObject*()>& root) {
        if (engine::GameObject* shown = root(); shown && shown->activeInHierarchy()) {
            ClosePopups();
            return root();
        }
        BackToMain();
        if (!Await(JumpInfoHelper::Jump(jump), 2400)) return nullptr;
        RunFramesUntil([&] { return root() && root()->activeInHierarchy(); }, 2400);
        // The entry's own windows (an opening gift, a first-time guide's) go as a player's
        // tap would send them.
        engine().RunFor(2.0);
        ClosePopups();
        return root() && root()->activeInHierarchy() ? root() : nullptr;
    }

    // The pressable controls under the roots, each as "<root>/<path>".
    static std::vector<std::pair<std::string, engine::ui::Selectable*>> ControlsOf(
        const std::vector<engine::GameObject*>& roots) {
        std::vector<std::pair<std::string, engine::ui::Selectable*>> out;
        for (engine::GameObject* root : roots) {
            if (!root) continue;
            for (auto* control : root->GetComponentsInChildren<engine::ui::Selectable>())
                if (IsPressable(*control) && engine::ui::IsPressableNow(*control))
                    out.emplace_back(root->name() + "/" + PressCensus::PathUnder(control->gameObject(), *root), control);
        }
        return out;
    }
};

// The counts' buttons jump to a page of the navigation bar, which no window's closing
// undoes: each press is judged from the spin page. The entrance columns are the window
// census's (UIMainEntrance is a window of the registry), the bar is the navigation test's
// and the energy bottle the advert entrances'.
TEST_F(ScreenCensusTest, TheHeadsUpDisplayTakesAPlayersPresses) {
    Census("UIMain", {[&]() -> engine::GameObject* {
               BackToMain();
               return engine::GameObject::Find("UIMain");
           }},
           {}, true);
}

TEST_F(ScreenCensusTest, TheNavigationBarAndEachPageTakeAPlayersPresses) {
    std::vector<PressCensus::Show> pages;
    for (NavigationPageIndex page : {NavigationPageIndex::Shop, NavigationPageIndex::GuardCard, NavigationPageIndex::Wheel,
                                     NavigationPageIndex::Build, NavigationPageIndex::Union})
        pages.push_back([this, page]() -> engine::GameObject* {
            BackToMain(page);
            return UINavigationPage::Existing() ? &UINavigationPage::Existing()->gameObject() : nullptr;
        });
    Census("UINavigationPage", pages);
}

// The build page's panel (its gift box, mini shield and part items) lies on its page: the
// navigation test presses it there, and on the spin page a player can press none of it.
TEST_F(ScreenCensusTest, TheBuildPagesPanelTakesPressesOnlyOnItsPage) {
    const auto panelControls = [] {
        island::UIBuild* panel = island::UIBuild::Instance();
        std::vector<std::string> names;
        for (const auto& [name, control] : ControlsOf({panel ? &panel->gameObject() : nullptr})) names.push_back(name);
        return names;
    };
    BackToMain(NavigationPageIndex::Build);
    const std::vector<std::string> onItsPage = panelControls();
    EXPECT_NE(std::find(onItsPage.begin(), onItsPage.end(),
                        "UIBuild/TopContainer/Container/ProgressContainer/GiftBoxContainer"),
              onItsPage.end())
        << "the gift box is not pressable on the build page";
    ASSERT_NE(UINavigationPage::Existing(), nullptr);
    EXPECT_TRUE(island::UIBuild::Instance()->transform().IsChildOf(UINavigationPage::Existing()->transform()))
        << "the panel is not on the build page, so the navigation test does not press it";
    BackToMain(NavigationPageIndex::Wheel);
    EXPECT_EQ(panelControls(), std::vector<std::string>{}) << "the build page's panel takes presses on the spin page";
}

TEST_F(ScreenCensusTest, TheWorldMapTakesAPlayersPresses) {
    Census("UIMapAerialView", {[&]() -> engine::GameObject* {
               if (map::UIMapAerialViewNew::Existing()) Await(map::UIMapAerialViewNew::GoBackAndDestroy());
               BackToMain();
               if (!Await(map::UIMapAerialViewNew::Show())) return nullptr;
               RunFramesUntil([] { return map::UIMapAerialViewNew::Existing() && map::UIMapAerialViewNew::Existing()->loadComplete(); },
                              1200);
               engine().RunFor(1.0);
               return map::UIMapAerialViewNew::Existing() ? &map::UIMapAerialViewNew::Existing()->gameObject() : nullptr;
           }},
           // The chart follows the finger: the islands past the screen's edge come into view.
           {"IslandContainer"});
}

TEST_F(ScreenCensusTest, TheFriendsWindowTakesAPlayersPresses) {
    Census("UIMyFriends", {[&]() -> engine::GameObject* {
               if (UIMyFriends::Existing()) UIMyFriends::Hide(true);
               BackToMain();
               if (!Await(UIMyFriends::Show(UIMyFriends::ShowType::platfrom, true))) return nullptr;
               engine().RunFor(1.0);
               return UIMyFriends::Existing() ? &UIMyFriends::Existing()->gameObject() : nullptr;
           }});
}

TEST_F(ScreenCensusTest, TheQuickBuyPopupTakesAPlayersPresses) {
    Census("QuickBuyProp", {[&]() -> engine::GameObject* {
               QuickBuyProp::Hide();
               BackToMain();
               QuickBuyProp::OpenParam param;
               param.PropertyName = wishtree::WishTreeMgr::WishBallKey;
               if (!Await(QuickBuyProp::Show(std::move(param)))) return nullptr;
               engine().RunFor(1.0);
               return QuickBuyProp::Existing() && QuickBuyProp::Active() ? &QuickBuyProp::Existing()->gameObject() : nullptr;
           }});
}

TEST_F(ScreenCensusTest, ThePushBannerTakesAPlayersPresses) {
    Census("UIInform", {[&]() -> engine::GameObject* {
               BackToMain();
               // A friend's attack, as the push client brings it.
               if (!Await(UIInform::Show(std::make_shared<OnlineInformData>(HandleType::Attack, "Bruno", true))))
                   return nullptr;
               engine().RunFor(1.0);
               for (engine::GameObject* root : engine::GameObject::Roots())
                   for (UIInform* banner : root->GetComponentsInChildren<UIInform>())
                       if (banner->gameObject().activeInHierarchy()) return &banner->gameObject();
               return nullptr;
           }});
}

TEST_F(ScreenCensusTest, ThePetSkillBarTakesAPlayersPresses) {
    Census("UISkillSelector", {[&]() -> engine::GameObject* {
               pet::UISkillSelector::Hide();
               BackToMain();
               // As an attack shows it: with the pets that help in attacks.
               pet::PetMgr* pets = pet::PetMgr::Instance();
               if (!Await(pet::UISkillSelector::Show(pets ? pets->AttackShows() : std::vector<int>{}))) return nullptr;
               engine().RunFor(1.0);
               return pet::UISkillSelector::Existing() ? &pet::UISkillSelector::Existing()->gameObject() : nullptr;
           }});
}

TEST_F(ScreenCensusTest, TheTopTipTakesAPlayersPress) {
    Census("TopTip", {[&]() -> engine::GameObject* {
               const auto shown = []() -> engine::GameObject* {
                   for (TopTip* tip : TopTip::Live())
                       if (tip->gameObject().activeInHierarchy() && tip->data() && tip->panel() &&
                           tip->panel()->anchoredPosition().y == TopTip::ShownY)
                           return &tip->gameObject();
                   return nullptr;
               };
               if (engine::GameObject* tip = shown()) return tip;
               BackToMain();
               // As the chat shows one, over whatever screen the player is on.
               TopTip::ShowTopTip(Language::GetText("E.131500"), TopTip::DefaultStayTime);
               RunFramesUntil([&] { return shown() != nullptr; }, 120);
               return shown();
           }});
}

TEST_F(ScreenCensusTest, TheSlingshotViewTakesAPlayersPresses) {
    Census("AngryBirdView", {[&]() -> engine::GameObject* {
               return ShowEvent(JumpType::AngryBird, []() -> engine::GameObject* {
                   if (!slingshot::AngryBirdContext::HasInstance()) return nullptr;
                   const auto& view = slingshot::AngryBirdContext::Instance()->View;
                   return view ? &view->gameObject() : nullptr;
               });
           }});
}

TEST_F(ScreenCensusTest, TheBossRaidsOverlaysTakeAPlayersPresses) {
    const auto overlay = [&](auto existing) {
        return [this, existing]() -> engine::GameObject* {
            return ShowEvent(JumpType::Dungeon, [existing]() -> engine::GameObject* {
                auto* shown = existing();
                return shown ? &shown->gameObject() : nullptr;
            });
        };
    };
    Census("UIDungeonMain", {overlay([] { return dungeon::UIDungeonMain::Existing(); })});
    // The battle's overlay, once the player has summoned the own boss (the summon
    // confirm's yes) and gone in to it (the main overlay's attack button).
    const auto battle = []() -> engine::GameObject* {
        auto* shown = dungeon::UIDungeonBattle::Existing();
        return shown && shown->gameObject().activeInHierarchy() ? &shown->gameObject() : nullptr;
    };
    Census("UIDungeonBattle", {[&, battle]() -> engine::GameObject* {
               if (battle()) return battle();
               if (!overlay([] { return dungeon::UIDungeonMain::Existing(); })()) return nullptr;
               dungeon::DungeonMgr* raid = dungeon::DungeonMgr::Instance();
               if (!raid) return nullptr;
               if (!raid->IsSelfBossSummoned()) Await(raid->CreateBattleRoutine(), 2400);
               if (!raid->IsInBattle() && dungeon::UIDungeonMain::Existing()) dungeon::UIDungeonMain::Existing()->EnterDungeon();
               RunFramesUntil([&] { return battle() != nullptr; }, 2400);
               engine().RunFor(2.0);
               ClosePopups();
               return battle();
           }});
    // Last: its press leaves the raid.
    Census("UIDungeonExit", {overlay([] { return dungeon::UIDungeonExit::Existing(); })});
}

TEST_F(ScreenCensusTest, ThePuzzleBoardTakesAPlayersPresses) {
    const auto board = []() -> engine::GameObject* {
        return puzzle::UIPuzzle::Existing() ? &puzzle::UIPuzzle::Existing()->gameObject() : nullptr;
    };
    Census("UIPuzzle", {[&]() -> engine::GameObject* {
               // A press picks a piece up or moves the board: each is judged on the board as
               // it opens, so it is closed and entered again.
               if (board() && board()->activeInHierarchy()) {
                   puzzle::UIPuzzle::Existing()->Hide();
                   RunFramesUntil([&] { return !board() || !board()->activeInHierarchy(); }, 600);
               }
               // Over the wheel, as the activity row leaves it; closing the popups would take
               // the board's place on the back key's stack with them.
               if (!board()) BackToMain();
               // The board's entry, which the activity row's jump runs.
               if (!Await(puzzle::UIPuzzle::Enter(), 2400)) return nullptr;
               engine().RunFor(3.0);
               return board() && board()->activeInHierarchy() ? board() : nullptr;
           }},
           {}, true);
}

TEST_F(ScreenCensusTest, TheAdvertEntrancesTakeAPlayersPresses) {
    const auto entrance = [&](NavigationPageIndex page) {
        return [this, page]() -> engine::GameObject* {
            BackToMain(page);
            for (engine::GameObject* root : engine::GameObject::Roots())
                for (SceneSubsidyEntrance* shown : root->GetComponentsInChildren<SceneSubsidyEntrance>())
                    if (shown->gameObject().activeInHierarchy()) return &shown->gameObject();
            for (engine::GameObject* root : engine::GameObject::Roots())
                for (AdvertisingEnergyBottleEntrance* bottle : root->GetComponentsInChildren<AdvertisingEnergyBottleEntrance>())
                    if (bottle->gameObject().activeInHierarchy()) return &bottle->gameObject();
            return nullptr;
        };
    };
    Census("SceneSubsidyEntrance", {entrance(NavigationPageIndex::Wheel), entrance(NavigationPageIndex::Build)});
}

// A guide's step holds the screen under its mask: only the step's target takes a tap, in
// the mask's hole. The bet guide, as the unlocked bet starts it: a line on the mask, then
// the finger on the bet button.
TEST_F(ScreenCensusTest, TheGuideOverlayLetsOnlyItsTargetTakeAPress) {
    BackToMain();
    GuideMgr& guides = GuideMgr::Instance();
    ASSERT_FALSE(guides.IsGuideFinish(GuideID::Bet)) << "the census world's player has not met the bet guide";
    guides.ActiveGuide(GuideID::Bet);
    const auto overlay = [] { return UIGuide::Existing(); };
    ASSERT_TRUE(RunFramesUntil([&] { return overlay() && overlay()->texts() && overlay()->texts()->dialog; }, 1200))
        << "the guide's line did not show";
    engine().RunFor(GuideTexts::EarliestTapSeconds + 0.5);
    const auto screens = [] {
        return std::vector<engine::GameObject*>{engine::GameObject::Find("UIMain"),
                                                UINavigationPage::Existing() ? &UINavigationPage::Existing()->gameObject() : nullptr};
    };
    std::vector<CensusFound> found;
    int underMask = 0, presses = 0;
    // Everything the wheel screen shows lies under the mask: a press there reaches the
    // overlay, not the control.
    const auto underTheMask = [&](const std::string& step, const engine::GameObject* target) {
        for (const auto& [name, control] : ControlsOf(screens())) {
            if (target && control->transform().IsChildOf(target->transform())) continue;
            const engine::ui::PressReach reach = engine::ui::ReachAt(engine::ui::ScreenCenterOf(control->gameObject()));
            // While a line shows, the game's input cover holds every press as the mask would.
            const engine::GameObject* cover = engine::GameObject::Find("DisableAll");
            if (reach.hit && (reach.hit->transform().IsChildOf(overlay()->transform()) ||
                              (cover && reach.hit.get() == cover)))
                ++underMask;
            else
                found.push_back({CensusKind::Button, "UIGuide:" + name,
                                 "a press during the guide's " + step + " reaches '" +
                                     (reach.hit ? PressCensus::PathUnder(*reach.hit, *engine::GameObject::Find("GameCanvas")) : std::string("nothing")) + "'"});
        }
    };
    underTheMask("line", nullptr);
    // The line goes with a tap anywhere; the finger comes on its target.
    const engine::Vector2 middle{static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
    engine::ui::PressDown(middle);
    engine().RunFrame();
    engine::ui::PressUp(middle);
    const GuideTarget* target = nullptr;
    ASSERT_TRUE(RunFramesUntil([&] {
        target = guides.GetTarget(GuideTargetID::BetMultipleButton);
        return overlay()->finger() && overlay()->finger()->Visible() && target && target->transform;
    }, 1200)) << "the finger did not come on the bet button";
    engine().RunFor(1.0);
    engine::GameObject& button = target->transform->gameObject();
    underTheMask("finger", &button);
    // The target takes the press through the hole and the step ends with it.
    auto* control = button.GetComponentInChildren<engine::ui::Selectable>();
    ASSERT_NE(control, nullptr);
    const engine::Vector2 at = engine::ui::ScreenCenterOf(control->gameObject());
    bool ran = false;
    engine::ui::PressReach reach;
    {
        engine::ui::PressProbe probe(*control);
        reach = engine::ui::PressDown(at);
        engine().RunFrame();
        engine::ui::PressUp(at);
        ran = probe.calls() > 0;
    }
    ++presses;
    const std::string name = "UIGuide:BetMultipleButton";
    if (!reach.Reaches(control->gameObject()))
        found.push_back({CensusKind::Button, name, "the press reaches '" + (reach.hit ? reach.hit->name() : std::string("nothing")) + "'"});
    else if (!ran)
        found.push_back({CensusKind::Button, name, "the press reaches it and its handler does not run"});
    engine().RunFor(2.0);
    EXPECT_FALSE(guides.IsForceGuideingById(GuideID::Bet)) << "the target's press ends the guide";
    Hold("UIGuide", std::move(found), {}, presses);
    std::cout << "census: UIGuide: " << presses << " presses, " << underMask
              << " controls held under its mask or the input cover\n";
}

}  // namespace
}  // namespace game::test
