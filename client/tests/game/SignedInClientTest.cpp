// The signed-in client of the logout tests' fixture: what is missing at "GameStart" (the
// list in NotBuiltYet.cpp), the first spins against the devserver, the screens the back
// key passes over and the first islands' quit prompt.

#include <algorithm>
#include <iterator>
#include <gmock/gmock.h>

#include "client/Features.h"
#include "client/GameGeneralMiniLogicMgr.h"
#include "core/IslandData.h"
#include "core/LanguageController.h"
#include "client/tests/game/LogoutWindowsFixture.h"
#include "client/tests/game/NotBuiltYet.h"
#include "engine/assets/Prefab.h"
#include "state/Global.h"
#include "ui/WindowRegistry.h"
#include "screens/main/UIMainEntrance.h"
#include "screens/shop/UIShop.h"
#include "screens/union/UINoUnionPanel.h"
#include "screens/union/UnionMainPanel.h"

namespace game::test {
namespace {

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(LogoutWindowsTest, AtGameStartOnlyWhatIsNotBuiltIsMissing) {
    // Interfaces whose callers this binary does not link are known by name only here.
    Services::Register<ISlot>();
    Services::Register<ISocial>();
    Services::Register<IRewards>();
    Services::Register<IRewardPreview>();
    Services::Register<IPlatformSocial>();
    Services::Register<IInvites>();
    Services::Register<IAccountBinding>();
    std::vector<std::string> services, pushes;
    for (const NotBuilt& entry : NotBuiltYet()) {
        services.insert(services.end(), entry.services.begin(), entry.services.end());
        pushes.insert(pushes.end(), entry.pushes.begin(), entry.pushes.end());
    }
    EXPECT_EQ(Services::Missing(), Sorted(services)) << "a service is missing that is not listed, or listed and provided";
    EXPECT_EQ(Sorted(PushDispatch::Unhandled()), Sorted(pushes))
        << "a push kind has no handler that is not listed, or is listed and handled";
    EXPECT_EQ(Services::Refused(), std::vector<std::string>{}) << "a start-up step or a manager provided twice";
    for (const NotBuilt& entry : NotBuiltYet())
        for (const std::string& window : entry.windows) {
            const auto& members = pivotra::EnumInfo<WinID>::members;
            const auto* member = std::find_if(std::begin(members), std::end(members),
                                              [&](const auto& m) { return window == m.name; });
            ASSERT_NE(member, std::end(members)) << window << " is no window id";
            const std::string* path = WinConfig::GetPath(member->value);
            ASSERT_NE(path, nullptr) << window;
            EXPECT_FALSE(engine::assets::PrefabRegistry::IsRegistered(*path)) << window << " is listed and built";
        }
}

TEST_F(LogoutWindowsTest, AtGameStartTheProvidersAreWhatTheFeatureListStates) {
    std::vector<std::string> stated;
    for (const auto* list : {&Features::Startup(), &Features::Managers()})
        for (const FeatureEntry& entry : *list) stated.insert(stated.end(), entry.provides.begin(), entry.provides.end());
    stated = Sorted(stated);
    const std::vector<std::string> provided = Services::Provided();
    // Stated but not yet provided at this point of the signed-in fixture's run: the guide
    // manager is made again on its first use after a logout.
    const std::vector<std::string> notYetHere = {"IGuestLogin", "IGuide"};
    std::vector<std::string> unstated, unprovided;
    std::set_difference(provided.begin(), provided.end(), stated.begin(), stated.end(), std::back_inserter(unstated));
    std::set_difference(stated.begin(), stated.end(), provided.begin(), provided.end(), std::back_inserter(unprovided));
    std::erase_if(unprovided, [&](const std::string& name) {
        return std::find(notYetHere.begin(), notYetHere.end(), name) != notYetHere.end();
    });
    EXPECT_EQ(unstated, std::vector<std::string>{}) << "provided, and its feature entry does not state it";
    EXPECT_EQ(unprovided, std::vector<std::string>{}) << "stated in the feature list, and not provided";
}

}  // namespace
TEST_F(LogoutWindowsTest, ThreeSpinsAfterTheLoginTakeTheDevserversRepliesInOrder) {
    using slot::SlotMgr;
    SlotMgr* slot = SlotMgr::Instance();
    ASSERT_NE(slot, nullptr);
    RunUntil([slot] { return slot->DetailBack(); });
    const std::int32_t multiple = slot::BetData::Multiple();
    for (int spin = 0; spin < 3; ++spin) {
        ASSERT_TRUE(slot->PlaySlot(slot::SlotSpin{multiple}));
        RunUntil([slot] { return !slot->IsPlaying(); });
    }
    Settle();
    int details = 0;
    std::vector<std::uint32_t> multiples;
    for (const devserver::GameCall& call : api_->Calls("gateway/rpc")) {
        if (call.cmd == pb::CMD_SLOT_DETAIL_REQ) ++details;
        pb::SlotPlayRpcReq req;
        if (call.cmd == pb::CMD_SLOT_PLAY_REQ && req.ParseFromString(call.body)) multiples.push_back(req.multiple());
    }
    EXPECT_EQ(details, 1);
    EXPECT_EQ(multiples, std::vector<std::uint32_t>(3, static_cast<std::uint32_t>(multiple)));
    // The built-in replies: coins, then energy, then a shield.
    EXPECT_EQ(Global::userData->Money()->Value(), 103000);
    EXPECT_EQ(Global::userData->Energy()->Value(), 57);
    EXPECT_EQ(Global::islandData->shield, 1);
}

}  // namespace game::test

namespace game::test {
namespace {

// The screens under the popups (the main entrance, the pages) are not closed by the back
// key: none of them is on its stack, so with no popup open the back key falls back on the
// page shown. (The fixture's island overlay is a stand-in window.)
TEST_F(LogoutWindowsTest, TheScreensUnderThePopupsStayOffTheBackKeysStack) {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    const std::vector<std::string> stack = PhysicalBtnBack::Names();
    std::vector<std::string> screens;
    for (UIWin* win : ui->OpenWindows())
        if (dynamic_cast<UIMainEntrance*>(win) || dynamic_cast<UIShop*>(win) || dynamic_cast<UINoUnionPanel*>(win) ||
            dynamic_cast<UIUnionMainPanel*>(win))
            screens.push_back(win->gameObject().name());
    EXPECT_THAT(screens, testing::Contains("UIMainEntrance"));
    for (const std::string& name : screens) EXPECT_EQ(std::count(stack.begin(), stack.end(), name), 0) << name;
}

// On the spin page of island 1 with a building to afford, quitting from the settings
// first asks whether to build, in the words of the language pack.
// One building of five levels, 100 coins a level.
class CheapIsland final : public IIslandConfig {
public:
    std::int32_t BuildingNum() const override { return 1; }
    std::int32_t BuildingMaxLevel() const override { return 5; }
    std::int64_t GetBuildingPrice(std::int32_t, std::int32_t, bool) const override { return 100; }
    Discount DiscountCfg() const override { return {}; }
};

TEST_F(LogoutWindowsTest, TheFirstIslandsQuitPromptShowsItsTexts) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["UI.QuitBuildOrMiner.tip"] = "You still have buildings to build.";
    texts["UI.QuitBuildOrMiner.nousegold"] = "Quit";
    texts["UI.QuitBuildOrMiner.usegold"] = "Build";
    ASSERT_NE(Global::islandData, nullptr);
    Global::islandData->islandId = 1;
    Global::islandData->config = std::make_shared<CheapIsland>();
    Global::islandData->buildingDataList.assign(1, {});
    Services::Get<INavigation>().JumpToAssignedPage(NavigationPageIndex::Wheel,
                                                    SelectPageChangeSceneType::NavigaionTab);
    Settle();
    GameGeneralMiniLogicMgr* logic = GameGeneralMiniLogicMgr::Instance();
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(logic->IsShowQuitPrePanel()) << "the spin page of island 1 with a building to afford";

    logic->ShowQuitPanel(QuitSource::Setting);
    RunUntil([this] { return Windows().IsWinShowing(WinID::UIConfirmOption); });
    Settle();
    const std::string shown = Windows().DumpOpenWindows();
    for (const char* text : {"You still have buildings to build.", "Quit", "Build"})
        EXPECT_NE(shown.find(std::string("\n  ") + text + "\n"), std::string::npos) << text << " in\n" << shown;
    EXPECT_EQ(shown.find("UI.QuitBuildOrMiner"), std::string::npos) << shown;
}

}  // namespace
}  // namespace game::test
