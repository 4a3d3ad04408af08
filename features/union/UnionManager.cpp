/*
 * Keeps the player's own union in step with the server and decides which union pop-ups appear.
 * Login rebuilds the helper objects, registers the listeners and, if the profile carries a union,
 * fetches its record into the shared UnionData, which the other methods read anew on each call.
 * Opening the union page fetches a second reply with donations and season state, and that reply
 * starts the countdown and the pop-up checks. Joining and leaving travel as events, raised here by
 * the read-backs too, so both ways run through the same listeners. Logout and leaving clear the
 * stored union through one shared reset.
 */
#include "features/union/UnionManager.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/FormOf.h"
#include "core/KTDebug.h"
#include "features/union/UnionText.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/WWWForm.h"
#include "features/chat/ChatPeers.h"
#include "features/chat/ChatRecords.h"
#include "features/chat/MyChatMgr.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/social/SocialPeers.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionGroup.h"
#include "features/union/UnionHandle.h"
#include "features/union/IUnionWindows.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionRequest.h"
#include "ui/IUnionMembership.h"
#include "features/union/UnionUtils.h"
#include "error.pb.h"
#include "interface.pb.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/IGameRefresh.h"
#include "state/TaskManager.h"
#include "state/Global.h"
#include "assets/IFucUnlock.h"
#include "state/INavigation.h"
#include "state/NewDays.h"
#include "struct.pb.h"
#include "ui/ConfirmDialogs.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

// ---- UnionLog ----

void UnionLog::Message(UnionLogType module, const std::string& message) const {
    if (m_EnableMessageLog) KTDebug::LogInfo(LogTag, GetLogString(module, message));
}

std::string UnionLog::GetLogString(UnionLogType module, const std::string& message) const {
    // The time text already carries its brackets and joins the module tag directly; the space
    // comes only before the message. With time off and module on, a UnionRank message "x" reads
    // "[Union]-[UnionRank] x"; with both off it still begins with the space.
    const std::string time = m_EnableTime ? UnionUtils::LocalNowText("[%Y-%m-%d %H:%M:%S]") : std::string();
    return time + (m_EnableModule ? GetModuleString(module) : std::string()) + " " + message;
}

// The enum's number is the index into the table, so the names must stay in the order of
// UnionLogType and a new value needs its name at the same position. The table holds 14 names:
// index 13 gives "UnionTaskSkip", while 14 or more gives the empty tag "[Union]-[]" instead of
// reading past the end.
std::string UnionLog::GetModuleString(UnionLogType module) {
    static constexpr const char* names[] = {"NonUnion",   "UnionUIBase",     "CreateUnion",   "UnionInfo",
                                            "UnionMemberInfo", "UnionFlag",  "UnionChat",     "UnionRank",
                                            "UnionMessage", "UnionMemberHandle", "UnionRequest", "UnionUIManager",
                                            "UnionRed",   "UnionTaskSkip"};
    const auto i = static_cast<std::size_t>(module);
    return std::string("[Union]-[") + (i < std::size(names) ? names[i] : "") + "]";
}

// ---- UnionInformation ----

void UnionInformation::GetUnionInfo(std::int32_t unionId) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("familyId", std::to_string(unionId));
    form->AddField("openid", "");
    form->AddField("zone_id", "1");
    form->AddField("accessToken", "");
    // The flag is shared because both the wait condition and the reply callback outlive this call.
    // The callback sets it before looking at the reply, so a null or refused reply also ends the
    // wait.
    auto done = std::make_shared<bool>(false);
    GameStateUtils::DisableContentUntil([done] { return *done; });
    HTTP::SubmitWithoutStop("family/infoNew", std::move(form),
                            [this, done](const std::shared_ptr<Json>&, const std::shared_ptr<google::protobuf::Message>& m) {
                                *done = true;
                                OnMyUnionInfo(m.get());
                            });
}

// Serves both the ordinary reply and the read-back. The cast turns a null pointer or a message of
// another type into null, which is dropped without a tip; a non-zero ret shows its error and
// leaves the stored union untouched. The data is stored before anything else because the level
// check and the handlers work on it.
void UnionInformation::OnMyUnionInfo(const google::protobuf::Message* reply) {
    const auto* rsp = dynamic_cast<const pb::FamilyInfoRsp*>(reply);
    if (!rsp) return;
    if (rsp->ret() != 0) {
        ErrorCodeHelper::ProcessErrorCodeGenerally(rsp->ret(), UnionRequest::ErrorPrefix);
        return;
    }
    auto data = UnionData::Instance();
    data->SetMyUnionDataByJson(rsp);
    // A stored level of 0, as the read-back writes after a leave, means no level is known yet. It
    // is replaced before the check below, so for a union at level 5 the check starts from a stored
    // 5 and not from 0.
    if (UnionLevelUp::GetLocalLevel() == 0) UnionLevelUp::SaveLocalLevel(data->MyData->Level);
    if (auto* mgr = UnionManager::Instance()) mgr->GetUnionModel().GetUnionLevelUp().CheckLevelUp(data->MyData->Level);
    Services::Get<IUnionWindows>().SetSignState(rsp->issigned() == 1);
    // Runs over a copy, so a handler may add or remove handlers while it is called without
    // breaking the loop. A handler removed during the loop is still called this time.
    for (const auto& handler : std::vector<Handler>(OnMyUnionInfoChangedEvent))
        if (handler) handler();
}

void UnionInformation::GetSendInfo(std::int32_t) {
    UnionRequest::GetUnionSendInfoRequest(UnionData::Instance()->MyData->UnionId,
                                          [this](const std::shared_ptr<const pb::FamilySecondInfoRsp>& rsp) {
                                              OnHandelSendInfo(rsp.get());
                                          });
}

// Donations, reward flag and season end are all stored before InitUnionPanel, because the
// countdown and pop-ups it starts read them. Without a manager only the donation records are kept.
void UnionInformation::OnHandelSendInfo(const pb::FamilySecondInfoRsp* rsp) {
    if (!rsp) return;
    PaseDotationData(*rsp);
    auto* mgr = UnionManager::Instance();
    if (!mgr) return;
    mgr->HasSeasonRankReward = rsp->hasseasonrankreward() == 1;
    // The reply gives the seconds left in the season, as the ranking's reply does.
    mgr->SeasonEndTimestamp = NewDays::LocalTimeStamp() + rsp->expire();
    mgr->InitUnionPanel();
}

void UnionInformation::PaseDotationData(const pb::FamilySecondInfoRsp& rsp) {
    for (const auto& entry : rsp.sendinfolist()) {
        // The server's "guard" is kept under "guardCard"; other modes keep their own name. A later
        // entry with the same key replaces the earlier one, and a key this reply does not name
        // keeps its old record, since the dictionary is not emptied first.
        const std::string key = entry.mode() == "guard" ? "guardCard" : entry.mode();
        dotationDataDict[key] = std::make_shared<UnionDotationData>(entry, key);
    }
}

// Returns the first record, in the dictionary's order, that has received items. Null means there
// is nothing to show, and ShowReceiveDonationPanel relies on that both when queuing and when
// opening.
std::shared_ptr<UnionDotationData> UnionInformation::GetReceivedDotationData() const {
    for (const auto& [key, record] : dotationDataDict)
        if (record && !record->receivePropList.empty()) return record;
    return nullptr;
}

UnionModel::UnionModel() : _unionLevelUp(std::make_unique<UnionLevelUp>()) {}
UnionModel::~UnionModel() = default;

// ---- the services ----

class UnionManager::Provider final : public IChatUnion, public ISocialUnion, public IUnionMembership {
public:
    // Holds a plain reference, so the provider must not be called once the manager is gone.
    explicit Provider(UnionManager& mgr) : mgr_(mgr) {}

    void JoinUnionChatRoom() override { mgr_.JoinUnionChatRoom(); }
    bool IsHaveUnion() override { return mgr_.IsHaveUnion(); }
    // From the own member record only.
    std::int32_t OwnPosition() override {
        return static_cast<std::int32_t>(UnionData::Instance()->SelfData->GetMemberType());
    }
    void LogUnionChat(std::int64_t messageTime) override {
        if (mgr_.Log)
            mgr_.Log->Message(UnionLogType::UnionChat,
                              std::to_string(mgr_.RecordTime) + "/" + std::to_string(messageTime));
    }
    ChatUnionCard OwnUnion() override {
        const auto& mine = *UnionData::Instance()->MyData;
        ChatUnionCard card;
        card.id = mine.UnionId;
        card.name = mine.Name;
        card.level = mine.Level;
        card.joinOp = static_cast<std::int32_t>(mine.ApproveType);
        card.memberCount = mine.CurrentMeberNum;
        card.groupId = UnionGroupMgr::Instance()->GroupData.GroupId;
        return card;
    }
    void JoinGroupFromChat(const std::string& groupId) override { UnionGroupMgr::Instance()->JoinGroupFromChat(groupId); }
    void JoinUnionFromRecruit(const UnionRecruitExtra& post) override {
        Services::Get<IUnionWindows>().JoinUnionFromRecruit(post);
    }

    bool IsInUnion() override { return mgr_.IsHaveUnion(); }
    std::int32_t UnionId() override { return mgr_.UnionId(); }

private:
    UnionManager& mgr_;
};

// ---- UnionManager ----

UnionManager::UnionManager() { Init(); }
UnionManager::~UnionManager() = default;

// One provider object stands behind three interfaces, each registered with the manager as owner.
// The read-backs are split into three groups because each group needs another question answered:
// whether the player is still in the union, whether an application led to membership, or whether a
// new union came to exist.
void UnionManager::OnAwake() {
    _provider = std::make_shared<Provider>(*this);
    Services::Provide<IChatUnion>(std::static_pointer_cast<IChatUnion>(_provider), this);
    Services::Provide<ISocialUnion>(std::static_pointer_cast<ISocialUnion>(_provider), this);
    Services::Provide<IUnionMembership>(std::static_pointer_cast<IUnionMembership>(_provider), this);
    PushDispatch::Register(
        BroadcastMsgType::Family, [this](const Json& frame) { WebSocketMessage(frame); }, this);
    ReadBacks::Register({"family/agreeJoin", "family/ignoreJoin", "family/kicking", "family/quit", "family/sign",
                         "family/sendReport", "family/rankReward", "family/exchange"},
                        this, [this] { return ReadBackOwnUnion(); });
    ReadBacks::Register({"family/begJoin"}, this, [this] { return ReadBackApplication(); });
    ReadBacks::Register({"family/create"}, this, [this] { return ReadBackCreation(); });
}

// TimeCount goes on using the manager's members after each one-second wait without checking that
// it still exists, so it has to be stopped here.
void UnionManager::OnDestroyed() { CoroutineProxy::Stop(_countCor); }

namespace {

// The union's record as the server answers it, without a tip of its own (null when the
// read failed); a union broken up answers as one without members.
engine::Routine ReadUnionInfo(std::int32_t unionId, std::shared_ptr<const pb::FamilyInfoRsp>& out) {
    auto operation = HTTP::Submit(
        "family/infoNew", FormOf({{"familyId", std::to_string(unionId)}, {"openid", ""}, {"zone_id", "1"}, {"accessToken", ""}}));
    // The result goes into the caller's local through a reference, so the caller must await this
    // routine and keep that variable alive until it ends. A reply of another message type comes
    // out as null.
    co_await operation;
    out = std::dynamic_pointer_cast<const pb::FamilyInfoRsp>(operation->GetProtoData());
    // The two failures must stay apart. A broken-up union becomes an empty record, so HasMember is
    // false and ReadBackOwnUnion treats it as a leave; any other error becomes null, which makes
    // that method stop without drawing a conclusion.
    if (out && out->ret() == pb::E_FAMILY_HAD_DISBAND) out = std::make_shared<const pb::FamilyInfoRsp>();
    else if (out && out->ret() != 0) out = nullptr;
}

bool HasMember(const pb::FamilyInfoRsp& info, UserId uid) {
    for (const pb::FamilyMemberRsp& member : info.memberlist())
        if (member.basicinfo().uid() == uid) return true;
    return false;
}

UserId OwnUid() { return Global::userData ? Global::userData->uid : 0; }

}  // namespace

// Brings the client to the server's state after a member action whose reply did not settle it. The
// member list decides: without the player in it the leave is announced, otherwise the record and
// then the second reply are applied as if freshly fetched.
engine::Routine UnionManager::ReadBackOwnUnion() {
    // The manager can be destroyed during a wait, so this reference is tested after each co_await
    // before a member is touched.
    engine::Ref<UnionManager> self(this);
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self || !IsHaveUnion()) co_return;
    const std::int32_t unionId = UnionId();
    std::shared_ptr<const pb::FamilyInfoRsp> info;
    co_await ReadUnionInfo(unionId, info);
    // The id is compared again because the player may have left or changed union during the wait;
    // the record would then describe a union that is no longer theirs.
    if (!self || !info || UnionId() != unionId) co_return;
    if (!HasMember(*info, OwnUid())) {
        // The leave went through: as its reply would have said.
        EventCenter::Invoke(EventNames::UnionQuit, true);
        // Sets the stored level back to "unknown", so the next union's first record supplies its
        // own starting level in OnMyUnionInfo.
        UnionLevelUp::SaveLocalLevel(0);
        co_return;
    }
    _unionModel->GetUnionInfomation().OnMyUnionInfo(info.get());
    auto second = HTTP::Submit("family/secondInfo", FormOf({{"familyId", std::to_string(unionId)}}));
    co_await second;
    if (!self) co_return;
    const auto* rsp = second->GetProtoData<pb::FamilySecondInfoRsp>();
    if (rsp && rsp->ret() == 0) _unionModel->GetUnionInfomation().OnHandelSendInfo(rsp);
}

engine::Routine UnionManager::ReadBackCreation() {
    engine::Ref<UnionManager> self(this);
    // Taken before the first wait and kept as a copy, so a later creation attempt cannot change
    // which name is being looked for.
    const std::string name = UnionRequest::LastCreateName();
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self || IsHaveUnion() || name.empty()) co_return;
    auto list = HTTP::Submit("family/familyList", FormOf({{"familyName", name}, {"page", "1"}}));
    co_await list;
    if (!self || IsHaveUnion()) co_return;
    std::int32_t unionId = 0;
    // Only an exact name match counts, so a search for "Bear" that also lists "Bears" does not
    // pick the wrong row. With no exact match on the first page the id stays 0 and nothing is
    // announced.
    if (const std::shared_ptr<Json>& reply = list->GetJsonData(); reply && JsonUtils::GetRequestRet(*reply) == 0)
        for (const Json& row : JsonUtils::GetArray(*reply, "list"))
            if (JsonUtils::GetString(row, "familyName") == name) unionId = JsonUtils::GetInt(row, "familyId");
    if (unionId == 0) co_return;
    std::shared_ptr<const pb::FamilyInfoRsp> info;
    co_await ReadUnionInfo(unionId, info);
    // A matching name alone does not prove the union is the player's, as someone else may hold it.
    // Only finding the player in its member list does.
    if (!self || IsHaveUnion() || !info || !HasMember(*info, OwnUid())) co_return;
    // Founded, as the reply would have said.
    isSelfCreatUnion = true;
    // UnionJoin goes first because its listener stores the union id and joins the chat room;
    // OpenUnion then finds the player already a member.
    EventCenter::Invoke(EventNames::UnionJoin, unionId);
    EventCenter::Invoke(EventNames::OpenUnion, unionId);
}

// Ends in one of two events: joined, if the player is in the member list, or UnionApplyBack
// otherwise, which includes a read that failed. Nothing is sent if the player already has a union
// or no application is remembered (id 0).
engine::Routine UnionManager::ReadBackApplication() {
    engine::Ref<UnionManager> self(this);
    const std::int32_t unionId = UnionRequest::LastApplyUnionId();
    if (IsHaveUnion() || unionId == 0) co_return;
    std::shared_ptr<const pb::FamilyInfoRsp> info;
    co_await ReadUnionInfo(unionId, info);
    if (!self || IsHaveUnion()) co_return;
    if (info && HasMember(*info, OwnUid())) {
        // Joined at once, as the reply's status 1 would have said.
        EventCenter::Invoke(EventNames::UnionJoin, unionId);
        EventCenter::Invoke(EventNames::OpenUnion, unionId);
        co_return;
    }
    EventCenter::Invoke(EventNames::UnionApplyBack, unionId);
}

void UnionManager::InitUnion(const pb::UserProfileFamily& family) {
    if (auto* mgr = Instance()) mgr->StartUnion(&family);
}

void UnionManager::SetRecordTime(std::int64_t localTimeStamp) {
    if (auto* mgr = Instance()) mgr->RecordTime = localTimeStamp;
}

// Init comes first so that the listeners and replies of this login meet fresh helpers. The
// profile's union must be loaded before the id is tested, since the test reads what
// InitLoginUnionData stored.
void UnionManager::StartUnion(const pb::UserProfileFamily* family) {
    Init();
    AddListener();
    UnionRequest::UnionDefaultConfigRequest([](const std::shared_ptr<Json>& reply) { UnionDefine::Refresh(reply.get()); });
    auto data = UnionData::Instance();
    // An absent block (no union) has a zero id: nothing more to fetch.
    data->InitLoginUnionData(family);
    if (data->UnionId() != 0) {
        InitInformation();
        // Only members whose position lets them modify the union fetch its messages. The callback
        // looks the manager up again because it may be gone when the reply arrives.
        if (data->SelfData->IsCanModify())
            UnionRequest::UnionMessageRequest(data->UnionId(),
                                              [](const std::shared_ptr<Json>& reply) {
                                                  if (auto* mgr = Instance()) mgr->UnionMessageCallBack(reply);
                                              });
    }
    UnionConfig::Instance()->SetRequestConfig();
}

// Runs at construction, at login and at logout, and replaces every helper, dropping the state they
// held. A shared pointer kept from before goes on pointing at the old object, so fetch helpers
// through the manager each time.
void UnionManager::Init() {
    Log = std::make_shared<UnionLog>();
    UUtils = std::make_shared<UnionUtils>();
    SystemMessage = std::make_shared<UnionSystemMessage>();
    RedController = std::make_shared<UnionRedController>();
    HandleController = std::make_shared<UnionHandleController>();
    _unionModel = std::make_unique<UnionModel>();
}

void UnionManager::AddListener() {
    // The listeners belong to the current login and not to the manager, so a new login has to
    // register them again. IsListening asks for the same owner.
    const Owner thisLogin = WhileLoggedIn();
    EventCenter::AddListener(EventNames::Logout, {this, &UnionManager::OnLogout}, thisLogin);
    EventCenter::AddListener(EventNames::ChatNewMsg, {this, &UnionManager::OnNewMsg}, thisLogin);
    EventCenter::AddListener(EventNames::UnionQuit, {this, &UnionManager::OnQuitUnion}, thisLogin);
    EventCenter::AddListener(EventNames::UnionJoin, {this, &UnionManager::OnJoinUnion}, thisLogin);
    EventCenter::AddListener(ContributionChangeEventName(), {this, &UnionManager::OnContributionChange}, thisLogin);
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &UnionManager::OnSelectedPageChange}, thisLogin);
}

bool UnionManager::IsListening() const { return EventCenter::ListenerCountOf(WhileLoggedIn()) > 0; }

bool UnionManager::IsHaveUnion() const { return UnionData::Instance()->MyData->UnionId != 0; }
bool UnionManager::IsUnLock() const { return Services::Get<IFucUnlock>().IsActOpen("family", false); }
bool UnionManager::ShowHandleTips() const {
    auto data = UnionData::Instance();
    return data->IsMemberType(UnionMemberType::Deputy) || data->IsMemberType(UnionMemberType::Elder);
}
bool UnionManager::IsUnionPanel() const {
    return Services::Get<IUnionWindows>().IsUnionPanelShowing();
}
std::int32_t UnionManager::UnionId() const { return UnionData::Instance()->MyData->UnionId; }

// Zero stands for two cases, no season end known or the end reached this very second, and a
// negative result means it has passed. With an end of 1000, a clock of 940 gives 60 and 1010 gives
// -10.
std::int64_t UnionManager::SeasonExpireTime() const {
    if (SeasonEndTimestamp <= 0) return 0;
    return SeasonEndTimestamp - NewDays::LocalTimeStamp();
}

std::string UnionManager::WeekOfYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::tm jan1{};
    jan1.tm_year = local.tm_year;
    jan1.tm_mday = 1;
    // Noon keeps the date on 1 January even if a clock change shifts the hour. mktime then fills
    // in tm_wday, for example 3 when the year starts on a Wednesday. tm_yday counts from 0, so 2
    // February has 32 and is passed on as day 33.
    jan1.tm_hour = 12;
    std::mktime(&jan1);
    return UnionUtils::WeekOfYear(local.tm_year + 1900, jan1.tm_wday, local.tm_yday + 1);
}

TypedOwnedEventName<std::int64_t> UnionManager::ContributionChangeEventName() {
    return PropertyUtils::GetPropertyChangeEventName("contribution");
}

void UnionManager::InitInformation() { _unionModel->GetUnionInfomation().GetUnionInfo(UnionData::Instance()->UnionId()); }
void UnionManager::InitSendInfo() { _unionModel->GetUnionInfomation().GetSendInfo(UnionData::Instance()->UnionId()); }
std::shared_ptr<UnionDotationData> UnionManager::GetReceivedDotationData() const {
    return _unionModel->GetUnionInfomation().GetReceivedDotationData();
}
UnionDotationDict& UnionManager::GetDotationDataDict() { return _unionModel->GetUnionInfomation().dotationDataDict; }

// Runs on every second reply, so each step must bear repetition: the countdown stops its
// predecessor, the reward reuses one task, and the donation and demotion notices have flags of
// their own.
void UnionManager::InitUnionPanel() {
    StartTimeCount();
    ShowRewardRankPanel();
    ShowReceiveDonationPanel();
    CheckLevelUp();
    ShowChiefChangeTip();
}

engine::Routine UnionManager::EnterUnion() {
    Services::Get<INavigation>().JumpToAssignedPage(NavigationPageIndex::Union, SelectPageChangeSceneType::NavigaionTab);
    if (GameCamera* camera = Global::Camera(); camera && !camera->IsAlmostPlayOrIsland())
        co_await camera->Play(CameraStatus::Main);
    if (UnionData::Instance()->UnionId() == 0 && BeKickOutUnion == 1) {
        // Cleared before the tip and the report, so entering the page again does not repeat them.
        BeKickOutUnion = 0;
        TopTip::ShowTopTip(UnionText("UI.union.kickOut.tip1"), 2);
        HTTP::SubmitWithoutStop("report/familyKick", std::make_shared<WWWForm>(), HTTPCallback());
    }
    co_return;
}

void UnionManager::Add2Navigation() {
    // The window is started before the request, because the reply leads to InitUnionPanel, whose
    // pop-ups are skipped unless the union panel is showing.
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(IsHaveUnion() ? WinID::UnionMainPanel : WinID::UINoUnionPanel));
    if (IsHaveUnion()) InitSendInfo();
}

void UnionManager::JoinUnionChatRoom() {
    const std::int32_t id = UnionId();
    if (id < 1) return;
    if (MyChatMgr* chat = MyChatMgr::Instance()) chat->JoinRoom(ChatRoomType::Union, std::to_string(id));
}

void UnionManager::WebSocketMessage(const Json& json) {
    const std::string type = JsonUtils::GetString(json, "type");
    // These two kinds only switch the application red dot, on for "BegJoin" and off for
    // "JoinEmpty", and only for Chief, Deputy and Elder. They return for everybody, so they are
    // never handled as position messages.
    if (type == "BegJoin" || type == "JoinEmpty") {
        auto data = UnionData::Instance();
        if (data->IsMemberType(UnionMemberType::Chief) || data->IsMemberType(UnionMemberType::Deputy) ||
            data->IsMemberType(UnionMemberType::Elder))
            RedController->AddRed(UnionRedType::ApplyMessage, type == "BegJoin");
        return;
    }
    SystemMessage->PositionMessage(json);
}

void UnionManager::UnionMessageCallBack(const std::shared_ptr<Json>& reply) {
    if (reply) UnionData::Instance()->GetUnionMessage(*reply, true);
}

// The season reward window asks for last season's ranking itself when it opens (its
// model sits above this library); one queued task at a time.
void UnionManager::ShowRewardRankPanel() {
    if (!IsUnionPanel() || !HasSeasonRankReward) return;
    Log->Message(UnionLogType::UnionRank, "season reward waits");
    if (!_rewardRankTask) {
        auto open = [] {
            if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIRankRewardPanel));
        };
        _rewardRankTask = GameTask::Create(open, {}, TaskPriority::UnionSeasonReward);
    }
    _rewardRankTask->Invoke();
}

// The windows of the other pop-ups come with the union windows; until then each
// announces itself in the log.

void UnionManager::ShowReceiveDonationPanel() {
    if (!IsUnionPanel() || HasShowReceivePanel || !GetReceivedDotationData()) return;
    // Marked when queued, so a second reply before the queue runs adds no second window.
    HasShowReceivePanel = true;
    // The record is looked up again when the queue gets here, since it may have changed or
    // vanished while the task waited; then no window opens.
    auto open = [] {
        UnionManager* mgr = UnionManager::Instance();
        const auto record = mgr ? mgr->GetReceivedDotationData() : nullptr;
        if (!record) return;
        if (UIManager* ui = UIManager::Instance())
            CoroutineProxy::Start(ui->OpenWin(WindowIds::UIUnionReceiveDotation, {}, record));
    };
    if (TaskManager::Instance()) GameTask::Create(open, {}, TaskPriority::UnionDonation)->Invoke();
}

// The level-up window waits in the pop-up queue; "UnionLevelUp" goes out at once, so its
// listeners do not depend on the queue.
void UnionManager::ShowLevelUpPanel() {
    auto open = [] {
        if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIUnionLevelUpPanel));
    };
    if (TaskManager::Instance()) GameTask::Create(open, {}, TaskPriority::UnionLevelUp)->Invoke();
    EventCenter::Invoke(EventNames::UnionLevelUp);
}

void UnionManager::ShowChiefChangeTip() {
    auto data = UnionData::Instance();
    // Each opening of the union window asks again: one notice waits at a time.
    if (data->MyData->UnionId <= 0 || !IsUnionPanel() || !data->MyData->IsDemoted || _chiefDemotedQueued) return;
    // Tested before the flag is set: otherwise the flag would stay on with no dialog queued to
    // clear it, and the notice would be blocked.
    if (!TaskManager::Instance()) return;
    _chiefDemotedQueued = true;
    const auto onUnionPage = [] {
        NavigationMgr* nav = NavigationMgr::Instance();
        return nav && nav->IsOnAssignPageByPageIndex(NavigationPageIndex::Union);
    };
    GameTask::Create(ChiefDemotedDialog(), onUnionPage, TaskPriority::UnionChiefChange)->Invoke();
}

ConfirmOptionParam UnionManager::ChiefDemotedDialogParam() {
    ConfirmOptionParam param(
        UnionText("Union.ChiefDenoted.Content"),
        [](bool isConfirm) {
            // Closing without confirming keeps IsDemoted, so a later opening of the union window
            // asks again. Confirming clears the local mark at once, without waiting for the
            // server's reply.
            if (!isConfirm) return;
            HTTP::SubmitWithoutStop("family/cleanIsDemoted", std::make_shared<WWWForm>(), HTTPCallback());
            UnionData::Instance()->MyData->IsDemoted = false;
        },
        {}, {}, UnionText("Union.ChiefDenoted.Title"), false, ConfirmOptionParam::RoleType::LittleGirlInset);
    param.DisShowCancelButton();
    return param;
}

engine::Routine UnionManager::ChiefDemotedDialog() {
    ConfirmOptionParam param = ChiefDemotedDialogParam();
    co_await UIConfirmOption::Show(std::move(param));
    // Reset only after the dialog has ended, so openings of the union window while it waits or
    // shows add no second one.
    _chiefDemotedQueued = false;
}

void UnionManager::CheckLevelUp() { _unionModel->GetUnionLevelUp().CheckLevelUp(UnionData::Instance()->MyData->Level); }

void UnionManager::StartTimeCount() {
    // The old countdown is stopped first so that two never run side by side. A remaining time of 0
    // without a waiting reward means there is nothing to count; with a reward, TimeCount goes
    // straight to its zero branch.
    CoroutineProxy::Stop(_countCor);
    if (SeasonExpireTime() != 0 || HasSeasonRankReward) _countCor = CoroutineProxy::Start(TimeCount());
}

// Works out the rest from the season's end on each pass instead of counting down a number, so a
// new end time takes effect on the next second. With an end of 1000, a clock of 999 waits once
// more, 1000 marks the reward and offers its window, and a start at 1005 ends at once.
engine::Routine UnionManager::TimeCount() {
    for (;;) {
        const std::int64_t remain = SeasonExpireTime();
        if (remain < 0) co_return;
        if (remain == 0) {
            SetSeasonRankReward(true);
            ShowRewardRankPanel();
            co_return;
        }
        if (UnionUtils::IsSeasonTipDue(remain) && ShowTimeLimitTips)
            EventCenter::Invoke(EventNames::UnionTimeLimitTips);
        co_await engine::Seconds{1};
    }
}

void UnionManager::SetUnionOpenData(const Json& json) {
    const Json& family = JsonUtils::GetJson(json, "family");
    const std::int32_t start = JsonUtils::GetInt(family, "startTime");
    // A missing, zero or negative start leaves the open state as it was. A positive value is a
    // remaining time, not a clock time, and goes into a new DataCDTime so nothing of an earlier
    // countdown carries over.
    if (start < 1) return;
    UnionDefine::IsUnionOpen = false;
    UnionDefine::StartTime = DataCDTime();
    UnionDefine::StartTime.set_RemainTime(start);
}

// Shared by logout and leaving a union, so anything cleared here is lost in both cases.
void UnionManager::ResetData() {
    if (MyChatMgr* chat = MyChatMgr::Instance()) chat->LeaveRoom(ChatRoomType::Union);
    UnionData::Instance()->SetUnionId(0);
    RedController->ResetData();
    UnionData::Instance()->ResetData();
    ShowTimeLimitTips = true;
}

bool UnionManager::IsNewMsg(const std::shared_ptr<NewMsgInfo>& info) {
    MyChatMgr* chat = MyChatMgr::Instance();
    if (!info || !chat || !info->msg) return false;
    const std::string id = std::to_string(UnionData::Instance()->UnionId());
    const std::int64_t login = Global::userData ? Global::userData->LoginTimeStamp() : 0;
    // A message counts as new only if it belongs to the current union's room, the player is not
    // already in the union chat, and it is no older than the login. With a login at 5000, a
    // message recorded at 4990 is history and one at 5000 counts.
    return chat->MatchRoomId(id, ChatRoomType::Union) && !chat->IsUnionChating && info->msg->recordTime >= login &&
           info->type == ChatRoomType::Union;
}

void UnionManager::OnLogout(const ::pb::LoginType&) {
    // A dialog still queued at logout may never run to clear this flag, and the next login would
    // then get no notice.
    _chiefDemotedQueued = false;
    Init();
    ResetData();
}

void UnionManager::OnNewMsg(const std::shared_ptr<NewMsgInfo>& info) {
    if (IsNewMsg(info)) RedController->Add(UnionRedType::UnionChat, true);
}

void UnionManager::OnQuitUnion(const bool&) {
    ResetData();
    // Closing the union info window on the player's own leave comes with the union windows.
}

void UnionManager::OnJoinUnion(const std::int32_t& unionId) {
    // The id must be stored first: JoinUnionChatRoom builds the room id from it and does nothing
    // while it is below 1.
    UnionData::Instance()->SetUnionId(unionId);
    JoinUnionChatRoom();
}

void UnionManager::OnContributionChange(const std::int64_t&) {
    CheckLevelUp();
    ShowRewardRankPanel();
}

void UnionManager::OnSelectedPageChange(const SelectPageChangeParam& change) {
    if (change.SelectedPage == NavigationPageIndex::Union) CoroutineProxy::Start(EnterUnion());
}

}  // namespace game
