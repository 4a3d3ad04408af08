// The signed-in client opens the world map from its packed content: bands around the
// player's theme, a drag, a swipe at the lowest theme, a tap on a passed island that
// opens the visit window, and the way back.

#include "client/tests/game/LogoutWindowsFixture.h"
#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "engine/Input.h"
#include "features/island/scene/Island.h"
#include "features/map/MapDataManager.h"
#include "screens/map/UIMapAerialViewNew.h"
#include "screens/map/UIMapAerialViewResouceManager.h"
#include "state/Global.h"
#include "ui/HeadClickUtils.h"
#include "ui/WindowBase.h"

namespace game::test {
namespace {

TEST_F(LogoutWindowsTest, TheWorldMapOpensDragsSwipesVisitsAndGoesBack) {
    using map::UIMapAerialViewNew;
    Global::islandData->islandId = 3;
    int backs = 0;
    auto opening = CoroutineProxy::Start(UIMapAerialViewNew::Show([&backs] { ++backs; }));
    RunUntil([&] { return !opening.IsRunning(); }, 60 * 30);
    UIMapAerialViewNew* map = UIMapAerialViewNew::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->loadComplete());
    EXPECT_TRUE(map->resources()->IsThemeLoaded(1));
    engine().RunFor(1.5);

    // A drag: the chart follows the finger vertically.
    auto* chart = map->islandContainer();
    const float startY = chart->anchoredPosition().y;
    engine::Input::InjectPointerDown({540, 900});
    engine().RunFrame();
    for (int y = 920; y <= 1100; y += 20) {
        engine::Input::InjectPointerMove({540, static_cast<float>(y)});
        engine().RunFrame();
    }
    EXPECT_NE(chart->anchoredPosition().y, startY);
    engine::Input::InjectPointerUp({540, 1100});
    engine().RunFrame();
    engine().RunFor(1);

    // Swiping up on the lowest theme springs back to its band.
    map->OnSwipeComplete(false);
    engine().RunFor(1);
    EXPECT_FLOAT_EQ(chart->anchoredPosition().y, 0);
    // Island taps come back half a second after the next finger up.
    engine::Input::InjectPointerDown({100, 100});
    engine().RunFrame();
    engine::Input::InjectPointerUp({100, 100});
    engine().RunFor(1);

    // A passed island opens the visit window; closing it brings the map back.
    EventCenter::Invoke(EventNames::MapIslandClick, std::int32_t{1});
    RunUntil([&] {
        UIWin* win = Windows().GetWinInstance(WinID::UICheckIsland);
        return win && win->IsOpened();
    }, 60 * 10);
    engine().RunFor(2);
    Windows().GetWinInstance(WinID::UICheckIsland)->CloseWithoutParam();
    engine().RunFor(2);
    ASSERT_NE(UIMapAerialViewNew::Instance(), nullptr);
    EXPECT_TRUE(UIMapAerialViewNew::Instance()->gameObject().activeSelf());

    UIMapAerialViewNew::Instance()->OnButtonGoBackClick();
    RunUntil([] { return UIMapAerialViewNew::Instance() == nullptr; }, 60 * 10);
    EXPECT_EQ(backs, 1);
}

// While the visit island shows a player, visiting that player again asks nothing and
// announces the shown record again; once the visit is over the next one asks again.
TEST_F(LogoutWindowsTest, ASecondVisitToTheShownPlayerReusesItsIsland) {
    ASSERT_TRUE(Global::friendIsland);
    std::vector<std::shared_ptr<IslandData>> back;
    const EventCenter::TypedListener<std::shared_ptr<IslandData>> onBack(
        [&back](const std::shared_ptr<IslandData>& data) { back.push_back(data); });
    EventCenter::AddListener(EventNames::FriendIslandDataBack, onBack, this);
    auto planetCalls = [this] {
        int n = 0;
        for (const devserver::GameCall& call : api_->Calls("gateway/rpc")) n += call.cmd == pb::CMD_PLANET_INFO_REQ;
        return n;
    };
    const int before = planetCalls();
    auto shown = [] {
        const Island* island = Global::friendIsland.get();
        return island && island->Data() && island->Data()->PlayerData && island->Data()->PlayerData->Uid == 30001;
    };
    EventCenter::Invoke(EventNames::ToFriendIsland, std::int64_t{30001});
    RunUntil(shown, 60 * 20);
    ASSERT_TRUE(shown());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(planetCalls(), before + 1);

    EventCenter::Invoke(EventNames::ToFriendIsland, std::int64_t{30001});
    engine().RunFor(1);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1], back[0]) << "the shown record, announced again";
    EXPECT_EQ(planetCalls(), before + 1);

    EventCenter::Invoke(EventNames::HideFriendIsland);
    engine().RunFor(1);
    EventCenter::Invoke(EventNames::ToFriendIsland, std::int64_t{30001});
    RunUntil([&] { return back.size() == 3u; }, 60 * 20);
    EXPECT_EQ(planetCalls(), before + 2);
    EventCenter::RemoveListener(EventNames::FriendIslandDataBack, onBack);
    EventCenter::Invoke(EventNames::HideFriendIsland);
    engine().RunFor(1);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// A head opens another player's card, except during the novice tutorial and on a head
// set up with Init(uid).
TEST_F(LogoutWindowsTest, AHeadClickOpensTheCardOutsideTheTutorial) {
    auto opened = [this] {
        return Windows().GetWinInstance(WinID::UIUserInfoShow) != nullptr ||
               Windows().IsWinCreating(WinID::UIUserInfoShow);
    };
    engine::GameObject* go = engine::GameObject::Create("Head");
    auto* head = go->AddComponent<map::HeadClickUtils>();
    UserHeadInfo other(std::make_shared<PlayerBaseData>(8001, "Rival", ""));
    struct Case {
        const char* name;
        int guideStep;
        bool cleared;
        bool opens;
    };
    for (auto c : {Case{"tutorial", 3, false, false}, Case{"cleared", 0, true, false}, Case{"card", 0, false, true}}) {
        SCOPED_TRACE(c.name);
        Global::userData->set_GuideStep(c.guideStep);
        head->Init(other, std::make_shared<CheckIslandInfo>(std::function<void()>{}, std::function<void()>{}), {},
                   UserCardScene::Friend, "");
        if (c.cleared) head->Init(8001);
        head->OnClick();
        EXPECT_EQ(opened(), c.opens);
        engine().RunFor(0.5);
    }
}

}  // namespace
}  // namespace game::test
