/*
 * Carries the player from a jump type to the window, page or feature behind it. Jump blocks the
 * input and runs DoJump, which looks the type up in kTable, and Run then applies the row's unlock
 * and activity gates. Types with their own case in Run's switch are handled there and return. The
 * others fall through to the end of Run, where the row's flags alone decide what closes and what
 * opens. Other features are reached through service interfaces, so this code does not depend on
 * the classes that implement them.
 */
#include "features/hud/JumpInfoHelper.h"

#include <string>

#include "assets/IActivity.h"
#include "assets/IFucUnlock.h"
#include "assets/IPets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "features/island/IWorldMap.h"
#include "features/island/build/BuildMgr.h"
#include "features/main/INavigationPageContent.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/hud/IEventJumps.h"
#include "features/hud/IFriendsWindow.h"
#include "features/hud/IGiftBagJumps.h"
#include "features/hud/IIslandChampionship.h"
#include "features/hud/ILimitCardBox.h"
#include "features/hud/IPictureBulletins.h"
#include "features/hud/ITaskCenter.h"
#include "features/hud/IUnionJumps.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/PlayCamera.h"
#include "ui/IInvites.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using T = JumpInfoHelper::Target;
using J = JumpType;

// clang-format off
constexpr T kTable[] = {
    {J::InviteReward, "ToInviteReward", "", "", false, WinID::None},
    {J::CheckSelfIsland, "ToMap", "", "", true, WinID::None},
    {J::Map, "ToMap", "", "", true, WinID::None},
    {J::UnionTask, "ToUnionTask", "family", "", false, WinID::None},
    {J::Union, "ToUnion", "family", "", false, WinID::None},
    {J::Island, "ToIsland", "", "", true, WinID::None},
    {J::Wheel, "ToWheel", "", "", true, WinID::None},
    {J::SendEnergy, "ToSendEnergy", "", "", false, WinID::None},
    {J::GoldIsland, "ToGoldMine", "", "", false, WinID::None},
    {J::Dungeon, "ToDungeon", "", "dungeon", true, WinID::None, true},
    {J::Puzzle, "ToPuzzle", "", "", false, WinID::None, true},
    {J::AngryBird, "ToAngryBird", "", "slingshot", true, WinID::None},
    {J::Pet, "ToPet", "pet", "", false, WinID::None},
    {J::BuildIsland, "ToBuildIsland", "", "", true, WinID::None},
    {J::UnionInfo, "ToUnionInfo", "family", "", false, WinID::None},
    {J::DungeonFriendList, "ToDungeonFriends", "", "dungeon", true, WinID::None, true},
    {J::PlayBet, "ToBet", "bet", "", true, WinID::None},
    {J::CallBack, "ToCallBack", "", "callBack", false, WinID::None},
    {J::TimeGiftBag, "ToTimeGiftBag", "", "", false, WinID::None},
    {J::Shop, "ToShop", "", "", false, WinID::None},
    {J::SuperGiftBag, "ToSuperGiftBag", "", "", false, WinID::None},
    {J::ActivityConsume, "ToActivityConsume", "", "", false, WinID::UIActivityConsume},
    {J::WheelEvent, "ToTaskPanel", "", "", false, WinID::None},
    {J::GuardCardExchange, "ToGuardCardExchange", "", "guardCardExchange", false, WinID::UIGuardCardBoxExchange},
    {J::PlanetUpgrade, "ToPlanetUpgrade", "", "planetUpgrade", false, WinID::UIPlanetUpgrade},
    {J::ShopEnergy, "ToShop", "", "", false, WinID::None},
    {J::ShopMoney, "ToShop", "", "", false, WinID::None},
    {J::ShopItem, "ToShop", "", "", false, WinID::None},
    {J::ShopGuardCardBox, "ToShop", "", "", false, WinID::None},
    {J::Recruitment, "ToRecruitment", "", "recruitment", false, WinID::None, true},
    {J::IslandChampionship, "ToIslandChampion", "", "starComp", false, WinID::None},
    {J::GuardCard, "ToGuardCard", "", "", true, WinID::None},
    {J::UnionChampion, "ToUnionChampion", "", "unionStarComp", false, WinID::UnionChampionshipRankPanel},
    {J::ActivityPanel, "ToActionActivityPanel", "", "", false, WinID::UIActionActivity},
    {J::RecommendPanel, "", "", "", false, WinID::None},
    {J::RankList, "ToRankList", "", "", false, WinID::LeaderboardPanel},
    {J::WishTree, "ToWishTree", "", "", false, WinID::None, true},
    {J::GrowBox, "ToGrowBox", "", "", false, WinID::None},
    {J::NoticeBoard, "ToNoticeBoard", "", "", false, WinID::UINoticeBoard},
    {J::BonusExchange, "ToBonusExchange", "", "", false, WinID::BonusExchangePanel},
    {J::IndentMission, "ToIndentMission", "", "fruit", false, WinID::UIIndentMission},
    {J::GroupBanner, "ToGroupBanner", "", "", false, WinID::UIJoinFbGroup},
    {J::TaskPanel, "ToTaskPanel", "", "", false, WinID::None},
    {J::SmashEggs, "ToSmashEggs", "", "", false, WinID::None, true},
    {J::GoldCardExchange, "ToGoldCardExchange", "", "legendaryGuardCard", false, WinID::UIGoldCardExchange},
    {J::BulletinPicture, "ToBulletinPicture", "", "", false, WinID::None},
    {J::Pass, "ToPassPanel", "", "passMedal", false, WinID::UIPass, true},
    {J::ScratchCard, "ToScratchCardPanel", "", "scratchCard", false, WinID::UIScratchCard, true},
    {J::MultiGiftBag, "ToMultiGiftBag", "", "", false, WinID::None},
    {J::AchieveGiftBag, "ToAchieveGiftBag", "", "achievePackage", false, WinID::None},
    {J::WheelEventDetails, "ToWheelEventDetails", "", "wheelEvent", false, WinID::UIWheelEventDetails},
    {J::BigPack, "BigPackMgr.Enter", "", "", false, WinID::None},
    {J::HammyLottery, "HammyLotteryMgr.OpenHammyLotteryPanel", "", "", false, WinID::None, true},
    {J::BindAccount, "ToBindAccount", "", "", false, WinID::UIGuestAccountBinding},
    {J::LimitCardBox, "ToLimitCardBox", "", "", false, WinID::None},
    {J::LunaTreasureHunt, "UITreasureHuntMainView.Show", "", "", false, WinID::None, true},
    {J::Minecraft, "UIMinecraft.Show", "", "", false, WinID::None, true},
    {J::MultiStagePack, "MultiStagePackMgr.Enter", "", "", false, WinID::None},
};
// clang-format on

void CloseAllPopups() {
    // Does nothing when there is no UI manager.
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWinNotBottom(WinID::None);
}

// Without a UI manager the routine ends at once and opens nothing, so a jump is dropped quietly
// and not left waiting.
engine::Routine OpenWindow(WinID id) {
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(id);
}
// The type_identity_t keeps `param` out of template deduction, so Params comes from the window id
// alone and the argument is converted to it. The parameter is held by value, which keeps it alive
// in the coroutine's frame until OpenWin takes it.
template <class Params>
engine::Routine OpenWindow(WindowId<Params> id, std::type_identity_t<Params> param) {
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(id, {}, std::move(param));
}

}  // namespace

std::span<const JumpInfoHelper::Target> JumpInfoHelper::Table() { return kTable; }

// Searches from the top, so the first row with the type wins, and gives null for a type without a
// row. The pointer leads into a table that lives as long as the program, so callers may keep it
// across a co_await.
const JumpInfoHelper::Target* JumpInfoHelper::Find(JumpType type) {
    for (const Target& row : kTable)
        if (row.type == type) return &row;
    return nullptr;
}

// The four specific shop jumps map to their own group, and any other type lands on AdBox. A plain
// J::Shop therefore opens the shop at AdBox, and so would a new shop type added without a case
// here.
ShopGroupType JumpInfoHelper::ShopGroupOf(JumpType type) {
    switch (type) {
        case J::ShopEnergy: return ShopGroupType::Energy;
        case J::ShopMoney: return ShopGroupType::Money;
        case J::ShopItem: return ShopGroupType::Prop;
        case J::ShopGuardCardBox: return ShopGroupType::GuardCardBox;
        default: return ShopGroupType::AdBox;
    }
}

// The input stays off until the whole jump has ended, including camera moves and the awaited
// services. A handler that never finished would leave the player unable to tap.
engine::Routine JumpInfoHelper::Jump(JumpType type, std::any param) {
    co_await GameStateUtils::DisableInputUntil(DoJump(type, std::move(param)));
}

engine::Routine JumpInfoHelper::DoJump(JumpType type, std::any param) {
    const Target* target = Find(type);
    // A type without a row and a row without a name both end here, before any gate is asked.
    if (!target || target->name.empty()) co_return;
    co_await Run(*target, type, std::move(param));
}

// Takes the row by reference and reads it again after suspensions, so it must come from the static
// table and not from a temporary.
engine::Routine JumpInfoHelper::Run(const Target& target, JumpType type, std::any param) {
    // Both gates come before the switch, so they hold for the types handled there too. The unlock
    // is asked first, and a jump refused by it never asks about the activity. A row without a key
    // skips that gate.
    if (!target.unlock.empty() && !Services::Get<IFucUnlock>().IsActOpen(target.unlock, true)) co_return;
    if (!target.activity.empty() && !Services::Get<IActivity>().IsActivityShow(target.activity, false)) co_return;
    // A case that returns here bypasses the row's closesPopups, event and window fields, so its
    // handler has to do that work itself. A new type that only opens a window needs just a table
    // row.
    switch (type) {
        case J::CheckSelfIsland:
        case J::Map: co_await ToMap(); co_return;
        case J::Island: co_await ToIsland(); co_return;
        case J::Wheel: co_await ToWheel(); co_return;
        case J::BuildIsland: co_await ToBuildIsland(); co_return;
        // The row's unlock key was already checked above, so this goes straight to the wheel and
        // does not repeat the check in ToBet.
        case J::PlayBet: co_await ToWheel(); co_return;
        case J::GoldIsland: ToGoldMine(); co_return;
        case J::GuardCard: ToGuardCard(); co_return;
        case J::Shop:
        case J::ShopEnergy:
        case J::ShopMoney:
        case J::ShopItem:
        case J::ShopGuardCardBox: ToShop(type); co_return;
        case J::RankList: co_await ToRankList(); co_return;
        case J::BindAccount: co_await ToBindAccount(); co_return;
        case J::TimeGiftBag: co_return;
        case J::SuperGiftBag: Services::Get<IGiftBagJumps>().ShowSuperGiftBag(); co_return;
        case J::MultiGiftBag: Services::Get<IGiftBagJumps>().TriggerMultiPayGiftBag(); co_return;
        case J::AchieveGiftBag: Services::Get<IGiftBagJumps>().ShowAchieveGiftBag(); co_return;
        case J::GrowBox: Services::Get<IGiftBagJumps>().ShowGrowBox(); co_return;
        case J::BigPack: Services::Get<IGiftBagJumps>().EnterBigPack(); co_return;
        case J::MultiStagePack: Services::Get<IGiftBagJumps>().EnterMultiStagePack(); co_return;
        case J::AngryBird:
            // Closed by hand, because the return below skips the row's closesPopups. The rest is
            // left to whoever listens for the event.
            CloseAllPopups();
            EventCenter::Invoke(EventNames::AngryBirdEnter);
            co_return;
        case J::SendEnergy: co_await Services::Get<IFriendsWindow>().ShowFriendsWindow(); co_return;
        case J::BulletinPicture:
            // The activity is checked here and not through the row, so the frame below passes
            // whether or not the bulletins show.
            if (Services::Get<IActivity>().IsActivityShow("bulletinPicture", false))
                Services::Get<IPictureBulletins>().ShowAllBulletins();
            co_await engine::NextFrame{};
            co_return;
        case J::InviteReward:
            co_await engine::NextFrame{};
            Services::Get<IInvites>().OpenInvitePanel(ShareType::InviteShare, {});
            co_return;
        case J::IslandChampionship: co_await Services::Get<IIslandChampionship>().Enter(); co_return;
        case J::LimitCardBox: Services::Get<ILimitCardBox>().OpenWin(); co_return;
        case J::CallBack: co_await Services::Get<ITaskCenter>().Show(true); co_return;
        case J::WheelEvent:
        case J::TaskPanel: co_await Services::Get<ITaskCenter>().Show(false); co_return;
        case J::Pet: Services::Get<IPets>().ShowPetWindow(); co_return;
        // The tab numbers are the argument of the ToUnionPanel event: 0 for the tasks, 1 for the
        // union itself.
        case J::UnionTask: co_await ToUnionPanelTab(0); co_return;
        case J::Union: co_await ToUnionPanelTab(1); co_return;
        case J::UnionInfo: Services::Get<IUnionJumps>().ShowOwnUnionInfo(); co_return;
        case J::BonusExchange:
            // The review build offers no gift codes.
            if (Global::IsAppVerify) co_return;
            // Leaves the switch so that the row's own window, BonusExchangePanel, is opened at the
            // end.
            break;
        default: break;
    }
    // Must come before anything opens below, or the new window would be closed along with the old
    // ones.
    if (target.closesPopups) CloseAllPopups();
    // An event row goes to the events even when it names a window as well. Pass has both, so its
    // UIPass is not opened from here. This is also the one branch that hands `param` on; the other
    // jumps drop it.
    if (target.event) {
        co_await Services::Get<IEventJumps>().DoJump(type, std::move(param));
        co_return;
    }
    // A row that gets this far without a window ends with nothing opened.
    if (target.window != WinID::None) co_await OpenWindow(target.window);
}

// On the union's main window only its tab changes; elsewhere the player is taken there.
engine::Routine JumpInfoHelper::ToUnionPanelTab(std::int32_t tab) {
    // EnterUnion takes no tab, so `tab` has an effect only when the union's window is already
    // showing.
    IUnionJumps& unions = Services::Get<IUnionJumps>();
    if (unions.IsUnionPanel()) {
        EventCenter::Invoke(EventNames::ToUnionPanel, tab);
        co_return;
    }
    co_await unions.EnterUnion();
}

// Closes the popups itself, since Run returns before it reaches the row's flag. ToIsland and
// ToWheel do the same.
engine::Routine JumpInfoHelper::ToMap() {
    CloseAllPopups();
    co_await Services::Get<IWorldMap>().Show({});
}

engine::Routine JumpInfoHelper::ToIsland() {
    CloseAllPopups();
    co_await PlayCamera(CameraStatus::Build);
}

// The parameter is accepted and ignored; the wheel is shown the same way for every caller.
engine::Routine JumpInfoHelper::ToWheel(std::any) {
    CloseAllPopups();
    co_await PlayCamera(CameraStatus::Wheel);
}

engine::Routine JumpInfoHelper::ToBuildIsland() {
    co_await ToIsland();
    // Read after the await, because the page and the camera can change while the move is running.
    // The build view opens only if the player is on the build page and the camera, when there is
    // one, has the Build status. Otherwise the jump ends on the island.
    const GameCamera* camera = Global::Camera();
    if (!Services::Get<INavigation>().IsOnBuildPage() || !camera || camera->Status() != CameraStatus::Build) co_return;
    KTDebug::LogInfo(LogTag, "ToBuildIsland: the build view");
    island::BuildMgr::Show();
}

// Checks the unlock itself, for callers that do not come through Run's gate.
engine::Routine JumpInfoHelper::ToBet() {
    if (!Services::Get<IFucUnlock>().IsActOpen("bet", true)) co_return;
    co_await ToWheel();
}

// The manager may not exist yet. The jump then leaves a warning in the log and nothing changes on
// screen.
void JumpInfoHelper::ToGoldMine() {
    if (SavingPotMgr* mine = SavingPotMgr::Instance())
        mine->Enter();
    else
        KTDebug::LogWarning(LogTag, "ToGoldMine: no coin-mine manager");
}

// Guard cards are reached through the navigation's Shop page, entered as if by its tab.
void JumpInfoHelper::ToGuardCard() {
    CloseAllPopups();
    Services::Get<INavigation>().JumpToAssignedPage(NavigationPageIndex::Shop, SelectPageChangeSceneType::NavigaionTab);
}

// Popups are left open on this way, unlike the jumps to the map, the island and the wheel.
void JumpInfoHelper::ToShop(JumpType type) { Services::Get<IShopPage>().JumpToShop(ShopGroupOf(type)); }

// The star tab.
engine::Routine JumpInfoHelper::ToRankList() { co_await OpenWindow(WindowIds::LeaderboardPanel, 2); }

engine::Routine JumpInfoHelper::ToBindAccount() {
    // Only a guest has an account left to bind, so for other players the jump ends without a
    // window.
    if (!Global::IsGuest()) co_return;
    co_await OpenWindow(WinID::UIGuestAccountBinding);
}

}  // namespace game
