/*
 * Loads the invite reward tables and the player's invitation counters, and derives from them the
 * reward, the stage and the entrances to offer. The activity record starts the loads through
 * InitData; they run as separate routines, so the queries must cope with tables that have not
 * arrived. Replies pass through the Apply methods, which leave the counters and rewards alone when
 * the reply failed. Between requests the push and the new-day event change the counters locally,
 * and the next good info reply replaces them. Routines that touch the manager after a wait hold a
 * Ref and test it first, because the manager can go away meanwhile.
 */
#include "features/activity/invite/InviteMgr.h"

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/reward/RewardMgr.h"
#include "features/social/PlatformSocialMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "table.pb.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

constexpr float TipSeconds = 2;

// Turns the operation into a routine that the loading cover can wait for. The pointer is taken by
// value, so the routine's frame shares ownership while it is suspended.
engine::Routine Await(std::shared_ptr<HTTPOperation> operation) { co_await operation; }

// Gives the reply only if it has a head with code 0, otherwise null, so the Apply methods need a
// single test for every kind of failure.
template <class Rsp>
const Rsp* Succeeded(const RpcOperation<Rsp>& operation) {
    const Rsp* rsp = operation.Reply();
    return rsp && rsp->has_head() && rsp->head().code() == 0 ? rsp : nullptr;
}

std::int32_t CurrentIsland() { return Global::islandData ? Global::islandData->islandId : 0; }

std::shared_ptr<RewardData> OneItem(const pb::CommonRewardItem& item) {
    return std::make_shared<RewardData>(std::vector<const pb::CommonRewardItem*>{&item});
}

// The widgets' view of the manager; answers as an idle activity without one.
class Invites final : public IInvites {
public:
    int DialogueSendCount() override { return Mgr() ? Mgr()->SendFbTimes() : 0; }
    int DialogueSendMax() override { return Mgr() ? Mgr()->MaxFbRewardTimes() : 0; }
    int MessengerSendCount() override { return Mgr() ? Mgr()->SendMessagerTimes() : 0; }
    int MessengerSendMax() override { return Mgr() ? Mgr()->MaxMessagerRewardTimes() : 0; }
    std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay way) override {
        return Mgr() ? Mgr()->GetSendInviteReward(way) : nullptr;
    }
    // Without a manager the callback is not called, so a widget must not depend on it to end a
    // wait.
    void RequestSendDialogueInviteReward(std::function<void()> callback) override {
        if (Mgr()) Mgr()->RequestSendDialogueInviteReward(std::move(callback));
    }
    void RequestSendShareInviteReward(std::function<void()> callback) override {
        if (Mgr()) Mgr()->RequestSendShareInviteReward(std::move(callback));
    }
    void OpenInvitePanel(ShareType type, InvitePanelClose onClose) override {
        if (Mgr()) Mgr()->OpenInvitePanel(type, std::move(onClose));
    }
    bool CanShowInviteEntrance(ShareType type) override { return Mgr() && Mgr()->CanShowInviteEntrance(type); }

private:
    // Looked up on each call and not stored, so this view may be created before the manager and
    // outlive it.
    static InviteMgr* Mgr() { return InviteMgr::Instance(); }
};

}  // namespace

// ---- life ----

void InviteMgr::RegisterKind(Owner owner) {
    ActivityDataFactory::RegisterKind<ActDataInvite>(ActivityName::Invite, owner);
}

std::shared_ptr<IInvites> InviteMgr::MakeInvites() { return std::make_shared<Invites>(); }

void InviteMgr::OnAwake() {
    RegisterKind(this);
    EventCenter::AddListener(EventNames::NewDays, {this, &InviteMgr::OnNewDays}, this);
    // The push content is not read: each push counts as one new inviter. The handler looks the
    // manager up when the push arrives and does nothing without one.
    PushDispatch::Register(
        BroadcastMsgType::Invite,
        [](const Json&) {
            if (InviteMgr* mgr = Instance()) mgr->UpdateInvitedNum();
        },
        this);
    // The numbers repeat RewardCommand and SendRewardCommand as text, so a change to either
    // constant has to be made here too.
    ReadBacks::Register({"cmd 3700403", "cmd 3700405"}, this, [this] { return ReadBackRoutine(); });
}

// Reads the invitation state before refreshing the game. The Ref is tested in between because the
// manager may be destroyed during the first wait.
engine::Routine InviteMgr::ReadBackRoutine() {
    engine::Ref<InviteMgr> self(this);
    co_await RequestInviteData();
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

// The day's send counters drop to 0 without a request, so sends open up again at once.
void InviteMgr::OnNewDays() { ResetSendData(); }

void InviteMgr::RaiseNotice() {
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(ActivityName::Invite));
}

// ---- tables ----

void InviteMgr::InitData() {
    StartRoutine(RequestInviteConfig());
    StartRoutine(RequestStageInviteConfig());
    StartRoutine(RequestInviteBaseConfig());
    StartRoutine(RequestInviteData());
}

// The key is taken by value because a routine's reference parameter could dangle once it suspends.
// The handler tests the Ref before calling the member. Without a config centre the routine ends
// and the current table stays.
engine::Routine InviteMgr::RequestTable(std::string key, void (InviteMgr::*setup)(const ConfigCenterMgr::Table&)) {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    engine::Ref<InviteMgr> self(this);
    ConfigCenterMgr::ConfigHandler handler = [self, setup](const ConfigCenterMgr::Table& table) {
        if (self) (self.get()->*setup)(table);
    };
    co_await centre->RequestConfig(std::move(key), handler);
}

engine::Routine InviteMgr::RequestInviteConfig() {
    return RequestTable(InviteConfigKey, &InviteMgr::SetupInviteConfig);
}
engine::Routine InviteMgr::RequestStageInviteConfig() {
    return RequestTable(StageConfigKey, &InviteMgr::SetupStageConfig);
}
engine::Routine InviteMgr::RequestInviteBaseConfig() {
    return RequestTable(BaseConfigKey, &InviteMgr::SetupBaseConfig);
}

void InviteMgr::SetupInviteConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::InviteRewardConfigAry>(table);
    if (!rows || rows->ary_size() == 0) {
        KTDebug::LogError(LogTag, "InviteReward Config error");
        return;
    }
    // Cleared only after the check above, so a bad table leaves the earlier bands in use, while a
    // good reload does not add its rows twice.
    inviteRewardsList.clear();
    for (const pb::InviteRewardConfig& row : rows->ary())
        inviteRewardsList.push_back({row.minisland(), row.maxisland(), std::make_shared<RewardData>(&row.invitereward())});
}

// Rows are kept in table order and never sorted. GetCurrentStage compares neighbours and
// HasGetAllStageReward reads the last row, so both need needNums to rise from row to row.
void InviteMgr::SetupStageConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::InviteStageRewardConfigAry>(table);
    if (!rows || rows->ary_size() == 0) {
        KTDebug::LogError(LogTag, "InviteStageReward Config error");
        return;
    }
    inviteStageRewardsList.clear();
    for (const pb::InviteStageRewardConfig& row : rows->ary())
        inviteStageRewardsList.push_back(
            {row.rewardstage(), row.neednums(), std::make_shared<RewardData>(&row.invitereward())});
}

void InviteMgr::SetupBaseConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::UserInviteBaseConfigAry>(table);
    if (!rows || rows->ary_size() == 0) {
        KTDebug::LogError(LogTag, "InviteBaseConfig Config error");
        return;
    }
    // Only the first row counts. Until it is read both send limits are 0, which refuses every
    // send.
    const pb::UserInviteBaseConfig& row = rows->ary(0);
    InviteRewardLimit = row.invitelimit();
    _maxFbRewardTimes = row.fbsendinvitelimit();
    _maxMessagerRewardTimes = row.messagesendinvitelimit();
    _sendFbReward = OneItem(row.fbsendreward());
    _sendMessagerReward = OneItem(row.messagesendreward());
}

// ---- requests ----

engine::Routine InviteMgr::RequestInviteData() {
    engine::Ref<InviteMgr> self(this);
    // ApplyInfo appends to this list, so it has to be emptied first. It is empty while the request
    // runs and stays so if the reply fails.
    newInvitersList.clear();
    pb::UserInviteInfoReq req;
    auto operation = HTTP::Call<InfoCommand>(req, true);
    co_await operation;
    if (self) ApplyInfo(Succeeded(operation));
}

void InviteMgr::ApplyInfo(const pb::UserInviteInfoRsp* rsp) {
    // A failed reply keeps the last counters but still ends the wait of the window.
    if (rsp) {
        _sendFbTimes = rsp->sendfbtimes();
        _sendMessagerTimes = rsp->sendmessagetimes();
        InvitedNum = rsp->invitenum();
        for (const pb::UserProfileInfo& inviter : rsp->invites()) newInvitersList.push_back({inviter.name(), inviter.fbpic()});
        // Replaces whatever the pushes had added: two inviters in the reply give 2, however many
        // pushes came before.
        NewInvitedNum = static_cast<std::int32_t>(newInvitersList.size());
        RaiseNotice();
    }
    _inviteInfoDataBack = true;
}

// The flag is set before the request goes out and a failure does not take it back; clearing it is
// left to SetHasRequestInviteReward.
engine::Routine InviteMgr::RequestInviteReward() {
    engine::Ref<InviteMgr> self(this);
    _HasRequestInviteReward = true;
    pb::UserInviteRewardReq req;
    auto operation = HTTP::Call<RewardCommand>(req, true);
    co_await operation;
    if (self) ApplyReward(Succeeded(operation));
}

// The reward is only stored here. FinishGetAllReward applies it to the player's properties later,
// unless told not to.
void InviteMgr::ApplyReward(const pb::UserInviteRewardRsp* rsp) {
    if (rsp) totalReward = RewardMgr::GetRewardDisplayInfo(&rsp->totalreward());
}

// With a limit of 2 and 2 sent, the player gets the tip. With a limit of 0, as before the base
// table loads, the refusal is silent. In both cases the callback is not called.
void InviteMgr::RequestSend(SendInviteType type, bool canSend, std::int32_t max, ResultCallback resultCallback) {
    if (canSend) {
        StartRoutine(RequestSendInviteReward(type, std::move(resultCallback)));
        return;
    }
    if (max > 0) TopTip::ShowTopTip(Language::GetText(LimitTipKey), TipSeconds);
}

void InviteMgr::RequestSendDialogueInviteReward(ResultCallback resultCallback) {
    RequestSend(SendInviteType::Fb, _sendFbTimes < _maxFbRewardTimes, _maxFbRewardTimes, std::move(resultCallback));
}

void InviteMgr::RequestSendShareInviteReward(ResultCallback resultCallback) {
    RequestSend(SendInviteType::Message, _sendMessagerTimes < _maxMessagerRewardTimes, _maxMessagerRewardTimes,
                std::move(resultCallback));
}

engine::Routine InviteMgr::RequestSendInviteReward(SendInviteType type, ResultCallback resultCallback) {
    engine::Ref<InviteMgr> self(this);
    pb::SendInviteRewardReq req;
    req.set_sendinvitetype(static_cast<std::int32_t>(type));
    auto operation = HTTP::Call<SendRewardCommand>(req, true);
    // The wait is on the cover's routine, which itself awaits the operation, so the reply is read
    // after the cover's wait has ended.
    engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(Await(operation));
    co_await cover;
    if (self) ApplySendReward(Succeeded(operation));
    // Runs after a success, after a failure and even when the manager has gone, so the callback
    // must not assume that a reward was paid or that the manager exists.
    if (resultCallback) resultCallback();
}

// The counters are taken from the reply and not added up here, so they match the server. They are
// updated even if the reply carries no reward list.
void InviteMgr::ApplySendReward(const pb::SendInviteRewardRsp* rsp) {
    if (!rsp) return;
    if (rsp->has_rewardlist()) {
        RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(&rsp->rewardlist());
        info->MultipleWithBox("");
        info->Display();
    }
    _sendFbTimes = rsp->sendfbtimes();
    _sendMessagerTimes = rsp->sendmessagetimes();
}

// ---- queries ----

bool InviteMgr::CanShowInviteFriendPanel() const {
    if (Global::IsHideShareEntry) return false;
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    return registry && registry->IsActivityShow(ActivityName::Invite);
}

// The activity must be showing and the share switch for this type must be on. A missing social
// manager or switch config hides the entrance.
bool InviteMgr::CanShowInviteEntrance(ShareType type) const {
    if (!CanShowInviteFriendPanel()) return false;
    PlatformSocialMgr* social = PlatformSocialMgr::Instance();
    const auto config = social ? social->GetShareSwitchConfig(type) : nullptr;
    return config && config->IsShareEnable(ShareWay::Either);
}

void InviteMgr::OpenInvitePanel(ShareType shareType, IInvites::InvitePanelClose onClose) {
    // When the panel may not be shown, nothing opens and onClose is not called.
    if (!CanShowInviteFriendPanel()) return;
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UIInviteFriend, std::move(onClose), shareType));
}

// The first matching band wins. With bands 1 to 5 and 5 to 10, island 5 belongs to the second,
// since the upper end is excluded. Outside every band the result is an empty reward, never null.
std::shared_ptr<RewardData> InviteMgr::GetCurrentInviteReward() const {
    const std::int32_t island = CurrentIsland();
    for (const InviteReward& band : inviteRewardsList)
        if (band.minIsland <= island && island < band.maxIsland && band.rewardData) return band.rewardData;
    return std::make_shared<RewardData>();
}

// Gives the index of the stage being worked towards and also stores it in CurrentStage, so this is
// not a plain read. With needs 3, 5 and 10, an InvitedNum of 2 gives 0, 3 gives 1 and 7 gives 2.
// An empty or single-row table gives 0.
std::int32_t InviteMgr::GetCurrentStage() {
    const std::size_t n = inviteStageRewardsList.size();
    std::int32_t stage = 0;
    if (n > 1 && InvitedNum >= inviteStageRewardsList[0].needNums) {
        // The default for a count past the last threshold: 12 fits between no two neighbours, so
        // the stage stays at the last index, 2.
        stage = static_cast<std::int32_t>(n) - 1;
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (inviteStageRewardsList[i].needNums <= InvitedNum && InvitedNum < inviteStageRewardsList[i + 1].needNums) {
                stage = static_cast<std::int32_t>(i) + 1;
                break;
            }
    }
    CurrentStage = stage;
    return stage;
}

// Counts one more invited friend and moves up at most one stage. It relies on CurrentStage being
// up to date. With needs 3, 5 and 10 at stage 1, going from 4 to 5 reaches stage 2. The event goes
// out either way, carrying whether a stage was reached.
void InviteMgr::CheckStageReward() {
    ++InvitedNum;
    // Without a stage at the current index nothing is reached (and nothing is read).
    const bool inside = CurrentStage >= 0 && CurrentStage < static_cast<std::int32_t>(inviteStageRewardsList.size());
    const bool reached = inside && InvitedNum >= inviteStageRewardsList[static_cast<std::size_t>(CurrentStage)].needNums;
    // After the last stage this may equal the size of the list, unlike the result of
    // GetCurrentStage; the range check above covers that on the next call.
    if (reached) ++CurrentStage;
    EventCenter::Invoke(EventNames::CheckInviteStageReward, reached);
}

bool InviteMgr::HasGetAllStageReward() const {
    return inviteStageRewardsList.empty() || InvitedNum >= inviteStageRewardsList.back().needNums;
}

// Only the count of new inviters grows. InvitedNum waits for CheckStageReward or the next info
// reply.
void InviteMgr::UpdateInvitedNum() {
    ++NewInvitedNum;
    RaiseNotice();
}

void InviteMgr::FinishGetAllReward(bool noNeedModifyProperty) {
    NewInvitedNum = 0;
    if (!noNeedModifyProperty && totalReward) totalReward->ModifyPropertyDirectly();
    RaiseNotice();
}

// With limits of 2 and 1 and one dialogue sent, 2 + 1 - 1 - 0 leaves 2.
std::int32_t InviteMgr::LeftRewardTimes() const {
    return _maxFbRewardTimes + _maxMessagerRewardTimes - _sendFbTimes - _sendMessagerTimes;
}

bool InviteMgr::CanGetSendReward(ShareWay way) const {
    if (way == ShareWay::ShareAll) return CanGetMessagerReward();
    if (way == ShareWay::Dialogue) return CanGetFbReward();
    return false;
}

// Null for other ways, and also before the base table has loaded, so callers must test it.
std::shared_ptr<RewardData> InviteMgr::GetSendInviteReward(ShareWay way) const {
    if (way == ShareWay::ShareAll) return _sendMessagerReward;
    if (way == ShareWay::Dialogue) return _sendFbReward;
    return nullptr;
}

// The limits stay, as they come from the table and not from the day.
void InviteMgr::ResetSendData() {
    _sendFbTimes = 0;
    _sendMessagerTimes = 0;
}

// ---- the record ----

ActDataInvite::ActDataInvite(const pb::ActData& row) : ActivityData(row, true) {
    ReportModuleID = ReportModule;
    ClickModuleID = static_cast<ReportEntranceClickModuleID>(ClickModule);
}

bool ActDataInvite::IsShowAble() const { return !Global::IsAppVerify && !Global::IsHideShareEntry; }

// An activity not opened today shows the notice whatever the counters say. After that it takes a
// new inviter and a stage still to reach, so an empty stage table keeps it off.
bool ActDataInvite::IsShowNotice() const {
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    if (registry && !registry->HasCheckDetailToday(Id())) return true;
    InviteMgr* mgr = InviteMgr::Instance();
    return mgr && mgr->NewInvitedNum >= 1 && !mgr->HasGetAllStageReward();
}

void ActDataInvite::OnInitData() {
    if (InviteMgr* mgr = InviteMgr::Instance()) mgr->InitData();
}

}  // namespace game::activity
