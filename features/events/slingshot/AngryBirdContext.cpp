/*
 * Runs the slingshot game on the client: it loads and removes the view and keeps the board's data
 * in step with server replies and pushes. Initialize ties it to events, push types and read backs
 * under an owner token, so that those registrations go with the instance. Enter loads data and
 * prefab side by side behind a cloud, and Exit takes its steps back; _isEntered guards both.
 * Replies and pushes change Data first, then raise events or call View, which is null while no
 * board is open. The routines hold the instance in keep, as a logout can reset it while they wait.
 */
#include "features/events/slingshot/AngryBirdContext.h"

#include <nlohmann/json.hpp>
#include <algorithm>

#include "assets/GameAssets.h"
#include "assets/PreDownloadMgr.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/UserData.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/events/slingshot/ActDataAngryBird.h"
#include "features/activity/ActivityName.h"
#include "features/events/slingshot/AngryBirdTradeSource.h"
#include "features/events/slingshot/AngryBirdView.h"
#include "features/events/slingshot/SlingshotParts.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/BackInfo.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/ICloudCover.h"
#include "state/IGameRefresh.h"
#include "state/NewDays.h"
#include "ui/InformData.h"
#include "ui/UIInform.h"

namespace game::slingshot {

namespace {

using HasMsgStatus = AngryBirdData::HasMsgStatus;

// Hiding and showing go through the same DisableCamera channel, so Exit lifts just what Enter set.
void SetMainVisible(bool value) {
    if (GameStateMgr* states = GameStateMgr::Instance()) states->UIMainVisible().SetValue(value, GameStateChannel::DisableCamera);
}

// Without a camera or a cloud it ends at once, so callers can wait for it in every case.
engine::Routine ShowCloud() {
    if (GameCamera* camera = Global::Camera(); camera && camera->Cloud())
        co_await Services::Get<ICloudCover>().Show(*camera->Cloud(), 0);
}

void HideCloud() {
    if (GameCamera* camera = Global::Camera(); camera && camera->Cloud()) Services::Get<ICloudCover>().Hide(*camera->Cloud());
}

void RefreshNotice() {
    if (activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(activity::ActivityName::AngryBird);
}

std::shared_ptr<WWWForm> Form(std::initializer_list<std::pair<const char*, std::string>> fields) {
    auto form = std::make_shared<WWWForm>();
    for (const auto& [name, value] : fields) form->AddField(name, value);
    return form;
}

// The operation is taken by value: the routine's own frame then holds it until the reply, after
// the caller has let go.
engine::Routine AwaitReply(std::shared_ptr<HTTPOperation> operation) { co_await operation; }

}  // namespace

// Null stands for every kind of failure: no operation, no JSON object, no "ret", or a "ret" other
// than 0. The result points into the operation's JSON, so the caller must keep the operation for
// as long as it reads the reply.
const Json* AngryBirdContext::SucceededReply(const std::shared_ptr<HTTPOperation>& operation) {
    const std::shared_ptr<Json>& reply = operation ? operation->GetJsonData() : nullptr;
    if (!reply || !reply->is_object() || !reply->contains("ret") || JsonUtils::GetRequestRet(*reply) != 0) return nullptr;
    return reply.get();
}

AngryBirdContext::AngryBirdContext() = default;

AngryBirdContext::~AngryBirdContext() { ReleaseViewAsset(); }

void AngryBirdContext::Initialize() {
    // The instance is looked up when the lambda runs, not captured, so a call that finds none does
    // nothing.
    RewardDataStageEventHandler::Instance().RegisterRewardDisplayActionDict(
        PropertyNames::ShotBirdProp, [](const RewardDetailData& reward) {
            if (AngryBirdContext::HasInstance()) AngryBirdContext::Instance()->OnShotBirdPropRewardDisplay(reward);
        },
        _owner);
    EventCenter::AddListener(EventNames::AngryBirdEnter, {this, &AngryBirdContext::OnEnter}, _owner);
    EventCenter::AddListener(EventNames::Logout, {this, &AngryBirdContext::OnLogout}, _owner);
    EventCenter::AddListener(EventNames::ActivityDataReady, {this, &AngryBirdContext::OnActionDataBack}, _owner);
    PushDispatch::Register(
        BroadcastMsgType::Slingshot,
        [](const Json& frame) {
            if (AngryBirdContext::HasInstance()) AngryBirdContext::Instance()->OnSlingshotFrame(frame);
        },
        _owner);
    PushDispatch::Register(
        BroadcastMsgType::SlingshotChange,
        [](const Json& frame) {
            if (AngryBirdContext::HasInstance()) AngryBirdContext::Instance()->OnSlingshotChangeFrame(frame);
        },
        _owner);
    TradeSystemMgr::RegisterSource(TradeSource::AngryBird, std::make_shared<AngryBirdTradeSource>(), _owner);
    AngryBirdView::RegisterPrefab();
    activity::ActivityDataFactory::RegisterKind(activity::ActivityName::AngryBird,
                                                [](const pb::ActData& row) -> activity::ActivityDataPtr {
                                                    return std::make_shared<ActDataAngryBird>(row);
                                                },
                                                _owner);
    // After a lost reply to one of these requests the client cannot know whether the server acted,
    // so ReadBack fetches the state again.
    ReadBacks::Register({URLs::AngryBirdShot, URLs::AngryBirdSend, URLs::AngryBirdGetGift, URLs::AngryBirdUseMagicStick},
                        _owner, [this] { return ReadBack(); });
}

engine::Routine AngryBirdContext::ReadBack() {
    auto keep = Instance();
    // Has to be read before the request: RequestData replaces the guide's state, and its end shows
    // only as true before and false after.
    const bool guided = Data.NeedGuidePlay();
    co_await RequestData(true);
    // The guided shot whose reply was lost was the last one the server counted: the guide
    // ends as that shot's reply would have ended it.
    if (guided && !Data.NeedGuidePlay() && View) {
        EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
        View->OnGuideFinished(GuideEndDelay);
    }
    co_await Services::Get<IGameRefresh>().UpdateGame();
    EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    OnRefreshGifts();
}

// ---- entering and leaving ----

// The event names no friend: it opens the player's own board.
void AngryBirdContext::OnEnter() { GameStateUtils::DisableInputUntil(Enter(0)); }

// Does nothing while the camera is in the Disable state, which is also the state a finished Enter
// leaves it in, or when an entry is already under way.
engine::Routine AngryBirdContext::Enter(UserId friendUid) {
    GameCamera* camera = Global::Camera();
    if ((camera && camera->Status() == CameraStatus::Disable) || _isEntered) co_return;
    auto keep = Instance();
    // Set before the first wait, so a second call during the load returns at once. Exit also needs
    // it: with the flag down it would return without restoring anything.
    _isEntered = true;
    Data.isSelfSecne = true;
    SetMainVisible(false);
    // Started here and joined further down, so the request runs while the cloud closes and the
    // prefab loads.
    engine::RoutineHandle detail = CoroutineProxy::Start(RequestData(false));
    ReleaseViewAsset();
    _viewAssetRequest = GameAssets::LoadAsync<engine::assets::Prefab>(ViewAssetPath);
    // A copy of its own: a logout or the view's end can reset the member while this routine waits
    // for the load.
    const auto request = _viewAssetRequest;
    co_await ShowCloud();
    if (request) co_await request;
    const auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    // Leaving goes through Exit even this early, as the main UI is hidden and the cloud is up by
    // now.
    if (!prefab || !prefab->gameObject()) {
        co_await Exit();
        co_return;
    }
    if (!View) {
        engine::GameObject* go = engine::Instantiate(*prefab->gameObject());
        go->SetActive(true);
        View = go->GetComponent<AngryBirdView>();
    }
    co_await detail;
    // The detail request failed or its data could not be parsed. The view already exists at this
    // point, and Exit destroys it.
    if (!Data.IsDataBack) {
        co_await Exit();
        co_return;
    }
    if (GameCamera* cam = Global::Camera()) co_await cam->Play(CameraStatus::Disable);
    _countDownTime = CoroutineProxy::Start(CountDown());
    // While guided shots are left the player stays on the own board, even when a friend was asked
    // for. Passing true leaves out View->OnEnterFriend, since View->OnEnter follows right after.
    if (friendUid != 0 && Data.guideLeftTimes <= 0) co_await EnterFriend(friendUid, true);
    if (View) co_await View->OnEnter();
    AddAndroidBack();
}

engine::Routine AngryBirdContext::RequestData(bool isAuto) {
    auto keep = Instance();
    auto operation = HTTP::Submit(URLs::ActionDetail, Form({{"id", activity::ActivityName::AngryBird}}), !isAuto);
    co_await operation;
    const Json* reply = SucceededReply(operation);
    // On a failed reply the data stays as it was and no event is raised; Enter notices through
    // Data.IsDataBack.
    if (!reply) co_return;
    const Json& data = JsonUtils::GetJson(*reply, "data");
    if (!Data.Parse(data)) co_return;
    EnterRewardInfo = Data.enterReward;
    EventCenter::Invoke(EventNames::OnAngryBirdDataBack);
}

engine::Routine AngryBirdContext::Exit() {
    if (!_isEntered) co_return;
    auto keep = Instance();
    // Cleared before the first wait: a second Exit returns at once, and a windbell reply that is
    // still on its way is dropped.
    _isEntered = false;
    RemoveAndroidBack();
    _countDownTime.Stop();
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
    SetMainVisible(true);
    if (View) engine::Destroy(&View->gameObject());
    // Other methods test View to learn whether a board is there, so it must not outlive the
    // object.
    View = nullptr;
    ReleaseViewAsset();
    RefreshNotice();
    // Needed when Enter gave up halfway, with its cloud still covering the screen.
    HideCloud();
}

engine::Routine AngryBirdContext::EnterFriend(UserId friendUid, bool isDirectlyEnter) {
    auto keep = Instance();
    Data.isSelfSecne = false;
    // Sent before the cloud is waited for, so the reply travels while the screen is being covered.
    auto operation = HTTP::Submit(URLs::ActionDetail,
                                  Form({{"id", activity::ActivityName::AngryBird}, {"target", std::to_string(friendUid)}}), true);
    co_await ShowCloud();
    co_await operation;
    if (const Json* reply = SucceededReply(operation)) {
        Data.OnEnterFriend(JsonUtils::GetJson(*reply, "data"), friendUid);
        // On a direct entry the view has not been entered yet; Enter does that itself afterwards.
        if (!isDirectlyEnter && View) View->OnEnterFriend();
    } else {
        // The friend's windbell never came: back to the own one, as it still shows.
        Data.isSelfSecne = true;
    }
    HideCloud();
}

engine::Routine AngryBirdContext::ExitFriend() {
    auto keep = Instance();
    // Not waited for, but kept until its reply.
    CoroutineProxy::Start(AwaitReply(
        HTTP::Submit(URLs::AngryBirdQuitFriend, Form({{"fuid", std::to_string(Data.windbellData().UserId())}}), false)));
    co_await ShowCloud();
    // Changed only after the quit request has read its id, since windbellData() has to mean the
    // friend's windbell there. The cloud hides the switch.
    Data.isSelfSecne = true;
    if (View) View->OnExitFriend();
    HideCloud();
}

// Back has two levels: from a friend's board it returns to the own one, and from the own one it
// leaves the game.
void AngryBirdContext::OnBack() { GameStateUtils::DisableInputUntil(Data.isSelfSecne ? Exit() : ExitFriend()); }

void AngryBirdContext::AddAndroidBack() {
    // Makes the board a target for the back key, like an open window. BackName has to match the
    // one in RemoveAndroidBack, or the entry would stay.
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{BackName, false, [] {
                            if (AngryBirdContext::HasInstance()) AngryBirdContext::Instance()->OnBack();
                        }});
}

void AngryBirdContext::RemoveAndroidBack() {
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{BackName, true, {}});
}

// ---- the refresh clock ----

engine::Routine AngryBirdContext::CountDown() {
    // The first tick comes at once, so the time shows without a second's delay. Exit ends the loop
    // through the flag and also stops the handle.
    while (_isEntered) {
        CountDownTick();
        co_await engine::Seconds{1.0f};
    }
}

void AngryBirdContext::CountDownTick() {
    AngryBirdMainUI* ui = View ? View->mainUI : nullptr;
    if (!Data.showWindbellRefreshTime) {
        if (ui) ui->SetNameActive(Global::IsInternationalVersion());
        return;
    }
    // A time already past counts as 0: with the refresh at 1000 and the clock at 1003, the -3
    // becomes 0 and the refresh starts.
    const std::int64_t remaining = std::max<std::int64_t>(Data.windbellNextRefreshTimestamp - NewDays::LocalTimeStamp(), 0);
    // Not waited for. OnWindbellRefresh clears showWindbellRefreshTime before its own first wait,
    // so later ticks take the early return and the refresh is not asked for every second.
    if (remaining < 1) CoroutineProxy::Start(OnWindbellRefresh());
    if (View && View->mainUI) {
        View->mainUI->UpdateWindbellTime(remaining);
        View->mainUI->SetNameActive(false);
    }
}

engine::Routine AngryBirdContext::OnWindbellRefresh() {
    if (!_isEntered) co_return;
    auto keep = Instance();
    Data.windbellNextRefreshTimestamp = 0;
    Data.showWindbellRefreshTime = false;
    if (View && View->mainUI) View->mainUI->SetRemainTimeActive();
    // Gifts still hanging are just drawn again; only an empty windbell asks the server for new
    // ones.
    if (Data.windbellData().HasGifts()) {
        OnRefreshGifts();
        co_return;
    }
    const UserId self = Global::userData ? Global::userData->uid : 0;
    auto operation = HTTP::Submit(URLs::AngryBirdGetGift, Form({{"uid", std::to_string(self)}}), true);
    co_await operation;
    const Json* reply = SucceededReply(operation);
    // _isEntered is tested again because the player may have left during the request.
    if (!reply || !_isEntered) co_return;
    // The box asked for is always the player's own, whichever windbell shows.
    Data.selfWindbellData().windbellGifts = ParseGifts(*reply, "targetBox");
    OnRefreshGifts();
}

void AngryBirdContext::OnRefreshGifts() {
    // On a friend's board nothing is drawn, or the own refresh would redraw the windbell of
    // somebody else.
    if (!Data.isSelfSecne || !View || !View->windbell) return;
    View->windbell->UpdateGifts(Data.windbellData().windbellGifts, true);
    View->windbell->OnRefresh();
}

// ---- pushes ----

void AngryBirdContext::OnSlingshotFrame(const Json& frame) {
    const std::string type = JsonUtils::GetString(frame, "type");
    if (type == "steal") {
        // A shot counts only for the board on screen: "fuid" must be the owner of the windbell
        // shown, else the frame is dropped.
        if (_isEntered && View && JsonUtils::GetLong(frame, "fuid") == Data.windbellData().UserId()) OnFriendShot(frame);
    } else if (type == "receive") {
        TopTip::ShowTopTip(Language::GetText("Angrybird.ReceiveSendProp.Toptip", JsonUtils::GetInt(frame, "id")), TipSeconds);
        OnReceiveProp(frame);
        Data.SetRedPoint(HasMsgStatus::SendMsg, true);
        Data.isOpenMsgPanel = false;
        Data.isOpenExchangePanel = false;
        EventCenter::Invoke(EventNames::RefreshAngryBirdMsgRedPoint);
        RefreshNotice();
    } else if (type == "canshot") {
        // The server can call for the same refresh that the clock starts when it runs out.
        CoroutineProxy::Start(OnWindbellRefresh());
    }
}

void AngryBirdContext::OnFriendShot(const Json& json) {
    if (!View || !View->slingshot) return;
    const std::int32_t id = JsonUtils::GetInt(json, "id");
    WindbellData& shown = Data.windbellData();
    if (id == 100) {
        // Every hanging gift is shot at; the flags are the server's to clear.
        for (int i = 0; i < GiftCount; ++i)
            if (shown.windbellGifts[static_cast<std::size_t>(i)]) View->slingshot->PlayFriendShot(i + 1);
        return;
    }
    // Ids start at 1 and the flags at 0, so id 3 is index 2. The range is tested before the index
    // is used. A gift already down is ignored, so a repeated frame plays no second shot.
    if (id < 1 || id > GiftCount || !shown.windbellGifts[static_cast<std::size_t>(id - 1)]) return;
    View->slingshot->PlayFriendShot(id);
    shown.windbellGifts[static_cast<std::size_t>(id - 1)] = false;
    // Without a positive time in the frame the clock is left as it is.
    if (const std::int64_t next = JsonUtils::GetLong(json, "nextMagicTime"); next > 0) Data.StartRefreshClock(next);
}

void AngryBirdContext::OnReceiveProp(const Json& json) {
    // Each list is replaced only when its key is present; a missing key must not empty the props
    // the player has.
    if (json.contains("lock")) Data.friendSendProps = AngryBirdData::ParseProps(json, "lock");
    if (json.contains("pic")) {
        Data.selfProps = AngryBirdData::ParseProps(json, "pic");
        EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    }
}

void AngryBirdContext::OnSlingshotChangeFrame(const Json& frame) {
    // A frame without a type gives -1. The usual 0 would be taken for a trade message and light
    // its red point.
    const std::int32_t type = JsonUtils::GetInt(frame, "type", -1);
    const std::int32_t id = JsonUtils::GetInt(frame, "id");
    const std::int32_t expId = JsonUtils::GetInt(frame, "expId");
    if (type == 200) {
        Data.AddSelfProp(id, 1);
        EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    } else if (type == 1) {
        // The prop received counts twice: among the player's own and among those friends have
        // sent. It is expId here, while type 200 adds id.
        Data.AddSelfProp(expId, 1);
        Data.AddFriendSendProp(expId, 1);
        EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
        Data.isOpenExchangePanel = false;
        RefreshNotice();
        EventCenter::Invoke(EventNames::RefreshAngryBirdMsgRedPoint);
    } else if (type == 0) {
        Data.SetRedPoint(HasMsgStatus::TradeMsg, true);
        Data.isOpenMsgPanel = false;
        Data.isOpenExchangePanel = false;
        RefreshNotice();
        EventCenter::Invoke(EventNames::RefreshAngryBirdMsgRedPoint);
    }
    std::string name;
    // The name stays empty when the sender is not among the friends.
    if (FriendMgr* friends = FriendMgr::Instance())
        if (auto friendData = friends->GetFriendByUid(JsonUtils::GetLong(frame, "fuid"))) name = friendData->Name();
    CoroutineProxy::Start(UIInform::Show(
        std::make_shared<InformDataAngryBirdPropTrade>(static_cast<FriendTradeType>(type), id, expId, std::move(name))));
}

// ---- from other parts ----

void AngryBirdContext::OnShotBirdPropRewardDisplay(const RewardDetailData& reward) {
    const std::int32_t kind = reward.SubKey();
    // The sub key is the prop's number, from 1 to PropCount; a reward outside that range adds
    // nothing.
    if (kind >= 1 && kind <= AngryBirdData::PropCount) Data.AddSelfProp(kind, static_cast<std::int32_t>(reward.Num()));
}

void AngryBirdContext::OnActionDataBack() {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    // The view is queued for download ahead of time only if the centre has an activity on show
    // that uses it.
    if (!centre || !centre->IsDynamicModulesActOnShow(ViewAssetPath)) return;
    if (PreDownloadMgr* downloads = PreDownloadMgr::Instance()) downloads->InsertDynamicModules(ViewAssetPath);
}

void AngryBirdContext::OnViewDestroy() { ReleaseViewAsset(); }

void AngryBirdContext::ReleaseViewAsset() {
    // Unloading and then dropping the request makes a second call do nothing. That matters, as
    // Enter, Exit, the view's end, logout and the destructor all come here.
    if (_viewAssetRequest) _viewAssetRequest->Unload();
    _viewAssetRequest.reset();
}

void AngryBirdContext::OnLogout(const ::pb::LoginType&) {
    // Reset gives up the shared instance while this method is still running on it; keep holds it
    // until the method returns.
    auto keep = Instance();
    ReleaseViewAsset();
    // The token's registrations go with the instance.
    Reset();
}

void AngryBirdContextHost::OnDestroy() {
    if (AngryBirdContext::HasInstance()) AngryBirdContext::Reset();
}

}  // namespace game::slingshot
