#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/tests/census/CensusParams.h"
#include "core/CoroutineProxy.h"
#include "core/InteractTargetDataBase.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/assets/Asset.h"
#include "features/activity/BulletinPictureMgr.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/events/bossraid/DungeonData.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/cashout/EarningOnlineData.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/rank/BeyondFriendController.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardWinParams.h"
#include "features/settings/SettingsWinParams.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/slot/spin/BrokeProtect.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeData.h"
#include "features/social/profile/UserCardRules.h"
#include "features/union/UnionGroup.h"
#include "report.pb.h"
#include "screens/social/UICheckHead.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "table.pb.h"
#include "ui/AskHelpWinParams.h"
#include "ui/CheckIslandInfo.h"
#include "ui/ConfirmDialogs.h"
#include "ui/IRewardPreview.h"

namespace game::test {

// The unity build shares one anonymous namespace among the census files: these helpers
// keep to their own.
namespace {
namespace af {

constexpr UserId kFriend = kCensusFriend;

template <class T>
CensusParam With(std::function<T()> make, bool common = false) {
    return CensusParamOf<T>(std::move(make), common);
}

std::shared_ptr<PlayerBaseData> FriendBase() {
    FriendMgr* friends = FriendMgr::Instance();
    const auto entry = friends ? friends->GetFriendByUid(kFriend) : nullptr;
    if (entry && entry->BaseData()) return std::make_shared<PlayerBaseData>(*entry->BaseData());
    auto base = std::make_shared<PlayerBaseData>();
    base->Uid = kFriend;
    return base;
}

// A draw's rewards as the reply hands them over; its totals stay the server's, so the
// presentation's end changes no counter.
RewardDisplayInfoPtr DrawReward() {
    auto info = RewardDisplayInfo::Make();
    info->commonRewardData = std::make_shared<RewardData>("money", 1000, 0);
    return info;
}

// The withdrawal stage of the event's table whose prize is (or is not) a top-up card.
cashout::EarningOnlineApplyClientReqPtr WithdrawRequest(bool phone) {
    using namespace cashout;
    if (const EarningOnlineMgr* mgr = EarningOnlineMgr::Instance())
        for (const EarningOnlineQuotaPtr& quota : mgr->GetQuotaData())
            if (quota && quota->Reward && (quota->Reward->PropertyKey() == EarningRewardType::PhoneCard) == phone)
                return std::make_shared<EarningOnlineApplyClientReq>(0, quota->Reward->Num(), quota->Stage, 0);
    return std::make_shared<EarningOnlineApplyClientReq>(0, 0, phone ? 2 : 1, 0);
}

// The entrance's bulletins: every one that can show (the census world's bulletin
// activity brings them).
std::shared_ptr<activity::UIBulletinsOpenParam> Bulletins() {
    using namespace activity;
    auto param = std::make_shared<UIBulletinsOpenParam>();
    if (const BulletinPictureMgr* mgr = BulletinPictureMgr::Instance())
        for (const BulletinDataPtr& bulletin : mgr->AllBulletins())
            if (bulletin && bulletin->ShowAble()) param->bulletinDatas.push_back(bulletin);
    return param;
}

}  // namespace af
}  // namespace

void AddCensusParamsAF(WinIDMap<CensusParam>& params) {
    using af::With;
    // A system reward of the message centre asks for an address to send it to.
    params[WinID::SubmitEmailPanel] = With<SubmitEmailWinParams>(
        [] { return SubmitEmailWinParams{SubmitEmailWinParams::SystemReward}; });
    // The wish tree's draw.
    params[WinID::UIActivityReward] = With<ActivityRewardWinParamsPtr>(
        [] { return std::make_shared<ActivityRewardWinParams>(af::DrawReward()); });
    params[WinID::UIAdvertisingLottery] = With<std::shared_ptr<AdvertisingConfirmParam>>([] {
        SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
        auto data = subsidies ? subsidies->GetSceneData(SceneSubsidyType::Lottery)
                              : std::make_shared<SceneSubsidyData>(SceneSubsidyType::Lottery);
        return std::make_shared<AdvertisingConfirmParam>(std::move(data), [](bool, bool) {});
    });
    // The wheel's offer to multiply a small coin win for an advert (a coin offer: a
    // prop offer's title is a localised sprite, which the devserver's language serves none of).
    params[WinID::UIConfirmAdvertising] = With<std::shared_ptr<AdvertisingConfirmParam>>([] {
        SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
        auto data = subsidies ? subsidies->GetSceneData(SceneSubsidyType::WheelMinMoney) : nullptr;
        if (!data) data = std::make_shared<SceneSubsidyData>(SceneSubsidyType::WheelMinMoney);
        return std::make_shared<AdvertisingConfirmParam>(std::move(data), [](bool, bool) {});
    });
    // The union's recruit button.
    params[WinID::UIAskForHelp] = With<AskHelpWinParams>([] { return UIUnionInfoPanel::RecruitPicker(); });
    // A friend's island that has taken its attacks for the day.
    params[WinID::UIAttackTimesLimitTips] = With<std::shared_ptr<InteractTargetDataBase>>([] {
        auto target = std::make_shared<InteractTargetDataBase>();
        target->BaseData()->Uid = af::kFriend;
        target->SetupFriendData();
        target->SetType(SlotFireType::Friend);
        return target;
    });
    // A star rise that passed a friend: the controller holds the ranking the game's rise
    // made (the friend still ahead, Ada, the friend she passed) when the popup opens.
    params[WinID::BeyondFriendPanel] = With<std::any>([] {
        BeyondFriendController& ranking = *BeyondFriendController::Instance();
        std::vector<std::shared_ptr<FriendData>> friends;
        if (const FriendMgr* mgr = FriendMgr::Instance()) friends = mgr->GetAllFriendList();
        std::erase(friends, nullptr);
        if (friends.size() >= 2)
            ranking.InitRankData({ranking.SetOtherFriendData(*friends[0], 1), ranking.SetSelfFriendData(2, 2),
                                  ranking.SetOtherFriendData(*friends[1], 3)});
        return std::any{};
    });
    params[WinID::UIBrokeProtect] = With<std::shared_ptr<slot::BrokeProtect::Param>>(
        [] { return std::make_shared<slot::BrokeProtect::Param>(1, slot::BrokeProtect::ProtectRewardUrl); });
    // The picture the social platform hands over for a friend's card.
    params[WinID::UICheckHeadPic] = With<CheckHeadImgData>([] {
        auto texture = std::make_shared<engine::assets::Texture2D>("LargeHead", UserCardRules::LargeHeadSize,
                                                                  UserCardRules::LargeHeadSize);
        return CheckHeadImgData(std::move(texture), true);
    });
    // The friend list's visit of Bruno's island; leaving it goes back to the main camera.
    params[WinID::UICheckIsland] = With<CheckIslandInfo>([] {
        CheckIslandInfo visit({}, [] {
            if (GameCamera* camera = Global::Camera()) CoroutineProxy::Start(camera->Play(CameraStatus::Main));
        });
        visit.ParseBase(UserHeadInfo(af::FriendBase()));
        return visit;
    });
    params[WinID::UIBulletins] = With<std::shared_ptr<activity::UIBulletinsOpenParam>>([] { return af::Bulletins(); }, true);
    // The chief's unbinding of the union's chat group.
    params[WinID::UIConfirmOption] = With<std::shared_ptr<ConfirmOptionParam>>(
        [] { return std::make_shared<ConfirmOptionParam>(UnionGroupMgr::UnBindDialogParam({})); }, true);
    // The pass's end notice.
    params[WinID::UIConfirmOptionNoRole] = With<UIConfirmOptionNoRole::SimpleTipsParam>(
        [] {
            UIConfirmOptionNoRole::SimpleTipsParam param;
            param.titleText = Language::GetText("UIPass.ActEnd.Title");
            param.contentText = Language::GetText("UIPass.ActEnd.Content");
            param.confirmText = Language::GetText("UIPass.ActEnd.OK");
            param.IsShowCancelButton = true;
            param.handler = [](bool) {};
            return param;
        },
        true);
    // The wish tree's five wish balls sent on entering it.
    params[WinID::UIConfirmOptionWithProperty] = With<UIConfirmOptionWithProperty::Param>(
        [] {
            UIConfirmOptionWithProperty::Param param;
            param.reward = Services::Get<IRewardPreview>().CreatePropertyReward(wishtree::WishTreeMgr::WishBallKey, 0, 0);
            param.content = Language::GetText("WishTree.Tips.SendBall", 5);
            param.titleText = Language::GetText("WishTree.Tips.SendBall.Tittle");
            param.onConfirmHander = [](bool) {};
            return param;
        },
        true);
    // The slingshot's friend list, Bruno's send button: a gift of a slingshot prop.
    params[WinID::UIDonatePanel] = With<TradeInfo>([] {
        FriendMgr* friends = FriendMgr::Instance();
        return TradeInfo(0, friends ? friends->GetFriendByUid(af::kFriend) : nullptr, FriendTradeType::SendFriend, 0,
                         TradeSource::AngryBird, 0);
    });
    params[WinID::UIDisplayReward3D] = With<RewardDisplayInfoPtr>([] { return af::DrawReward(); });
    // The raid's own boss, timed out with the hit points it had left. The census world has
    // no boss of its own (the entrance answers 0 hit points), and the game opens the window
    // only on a failure, which always has a boss: one of the raid's 260 hit points, 120 left.
    params[WinID::UIDungeonFailed] = With<dungeon::DungeonFailInfo>([] {
        const dungeon::DungeonMgr* raid = dungeon::DungeonMgr::Instance();
        if (raid && raid->Data.joinTotalHp > 0)
            return dungeon::DungeonFailInfo(raid->Data.joinRemainHp, raid->Data.joinTotalHp);
        if (raid && raid->Data.totalHp > 0) return dungeon::DungeonFailInfo(raid->Data.remainHp, raid->Data.totalHp);
        return dungeon::DungeonFailInfo(120, 260);
    });
    // The quota page's exchange of a stage.
    params[WinID::UIEarningOnlineWithdrawCash] = With<cashout::EarningOnlineApplyClientReqPtr>(
        [] { return af::WithdrawRequest(false); });
    params[WinID::UIEarningOnlineWithdrawPhone] = With<cashout::EarningOnlineApplyClientReqPtr>(
        [] { return af::WithdrawRequest(true); });
    // The bank form's request once Ada has typed her account.
    params[WinID::UIEarningOnlineWithdrawCashConfirm] = With<cashout::EarningOnlineApplyClientReqPtr>([] {
        auto req = af::WithdrawRequest(false);
        const cashout::EarningOnlineMgr* mgr = cashout::EarningOnlineMgr::Instance();
        const std::string bank = mgr && !mgr->listBank.empty() ? mgr->listBank.front() : std::string();
        req->SetChannel(bank, cashout::EarningOnlineChannelType::Bank);
        const auto self = Global::userData ? Global::userData->BaseData() : nullptr;
        req->SetAccount("0123456789", self ? self->Name : std::string());
        return req;
    });
    // The record the manager hands over after a cash application: pending, of the first stage's amount.
    params[WinID::UIEarningOnlineShare] = With<cashout::EarningOnlineApplyPtr>([] {
        auto record = std::make_shared<cashout::EarningOnlineApplyData>();
        record->auditStatus = cashout::EarningOnlineAuditStatus::Init;
        record->withDrawAmount = af::WithdrawRequest(false)->applyNum;
        record->applyID = 1;
        return record;
    });
    // The census world's top-up card, as the withdrawal's reply hands it over.
    params[WinID::UIEarningOnlineWithdrawPhoneConfirm] = With<std::shared_ptr<cashout::EarningOnlinePhoneInfo>>([] {
        auto card = std::make_shared<cashout::EarningOnlinePhoneInfo>();
        card->Serial = "SN-00000000";
        card->Pin = "4817-2093-5561";
        card->Exp = "2027-12-31";
        card->Product = "AIS";
        card->Denomination = 10;
        return card;
    });
    // The pass's boost, priced above the diamonds Ada holds.
    params[WinID::UIFastPaymentOptional] = With<FastPaymentOptionalOpenParam>([] {
        std::int64_t diamonds = 0;
        if (Global::userData)
            if (auto diamond = Global::userData->Diamond()) diamonds = diamond->RealValue();
        return FastPaymentOptionalOpenParam("diamond", diamonds + 1,
                                            ReportModules(pb::ReportMod1Action, pb::ReportMod2Pass));
    });
}

}  // namespace game::test
