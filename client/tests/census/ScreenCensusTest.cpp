// The census of the screens a player meets outside the window registry: the heads-up
// display, the navigation bar and its pages, the world map, the friends window, the
// quick-buy popup and the pet skill bar, each shown as the game shows it in a booted
// client. Every control a player sees is pressed where it stands (PressCensus), and what
// falls short is held against the census table, both ways, as the window census does.

#include <algorithm>
#include <iostream>

#include "client/tests/census/CensusClient.h"
#include "client/tests/census/CensusTable.h"
#include "client/tests/census/PressCensus.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/pet/PetMgr.h"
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
                const std::set<std::string>& dragged = {}) {
        std::vector<CensusFound> found;
        std::set<std::string> seenSkips;
        int presses = 0;
        for (const PressCensus::Show& show : states) {
            PressCensus census(engine(), &CensusClient::HideOverlays);
            census.set_dragged(dragged);
            census.Run(screen, show, CensusTable::PressSkips(screen));
            for (const PressFinding& f : census.findings()) found.push_back({CensusKind::Button, f.name, f.detail});
            seenSkips.insert(census.skipped().begin(), census.skipped().end());
            presses += census.presses();
        }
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
        std::cout << "census: " << screen << ": " << presses << " presses\n";
    }
};

TEST_F(ScreenCensusTest, TheHeadsUpDisplayTakesAPlayersPresses) {
    Census("UIMain", {[&]() -> engine::GameObject* {
               BackToMain();
               return engine::GameObject::Find("UIMain");
           }});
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

}  // namespace
}  // namespace game::test
