/*
 * Keeps the recruitment cards in step with the server and drives what is shown of them. A
 * successful detail reply replaces the whole card set; pushes and the confirm and dismiss requests
 * then change single cards in place. Newly recruited cards wait in the active list, and an index
 * that only grows marks how many have been presented. The coroutines hold a Ref to the manager and
 * test it after waiting, since the manager may be destroyed meanwhile.
 */
#include "features/events/recruitment/RecruitmentMgr.h"

#include <nlohmann/json.hpp>

#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/Utils.Money.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/recruitment/ActDataRecruitment.h"
#include "features/events/recruitment/RecruitmentTip.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideTypes.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/rank/IShareRewards.h"
#include "features/social/FriendData.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "ui/GameCanvas.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::recruitment {

namespace {

constexpr const char* DetailPath = "action/detail/";
constexpr const char* ShareChannel = "fb";

// A missing operation, a reply without JSON and a result code other than 0 all count as failure.
bool Succeeded(const std::shared_ptr<HTTPOperation>& operation) {
    const std::shared_ptr<Json>& reply = operation ? operation->GetJsonData() : nullptr;
    return reply && JsonUtils::GetRequestRet(*reply) == 0;
}

std::shared_ptr<WWWForm> UidForm(const RecruitCardPtr& card) {
    auto form = std::make_shared<WWWForm>();
    // A null card is sent as -1, the uid of an empty card.
    form->AddField("fUid", std::to_string(card ? card->uid : -1));
    return form;
}

void Answer(const std::function<void(bool)>& callback, bool ok) {
    if (callback) callback(ok);
}

}  // namespace

// ---- life ----

void RecruitmentMgr::OnAwake() {
    RegisterKinds(this);
    PushDispatch::Register(
        BroadcastMsgType::Recruitment, [this](const Json& frame) { ReceiveRecruit(frame); }, this);
    // The handler holds a Ref rather than a bare pointer, so it can tell whether the manager still
    // exists when a jump arrives.
    engine::Ref<RecruitmentMgr> self(this);
    EventDispatch::RegisterJump(
        JumpType::Recruitment,
        [self](std::any) -> engine::Routine {
            if (self && IsActivityShow()) self->ShowRecruit();
            co_return;
        },
        this);
    // Both requests change a card on the server, so when their outcome is unclear the cards held
    // here may be out of date and have to be listed again.
    ReadBacks::Register({URLs::ActiveRecruitcard, URLs::FireRecruitment}, this, [this] { return ReadBack(); });
}

void RecruitmentMgr::OnDestroyed() {
    Destroy();
}

void RecruitmentMgr::Destroy() {
    // Resetting the request after unloading it makes a second call harmless and lets
    // InitializeRecruitTip start a new load.
    if (_recruitmentTipRequest) _recruitmentTipRequest->Unload();
    _recruitmentTipRequest.reset();
}

// ---- detail ----

engine::Routine RecruitmentMgr::RequestData() {
    engine::Ref<RecruitmentMgr> self(this);
    auto form = std::make_shared<WWWForm>();
    form->AddField("id", activity::ActivityName::Recruitment);
    auto operation = HTTP::Submit(DetailPath, form, true);
    co_await operation;
    if (!self) co_return;
    // On failure the cards, the star value and isDataBack keep what they had.
    if (Succeeded(operation)) {
        const Json& reply = *operation->GetJsonData();
        isDataBack = true;
        // The lists are replaced as a whole. A card handed out earlier lives on through its shared
        // pointer but is no longer in them.
        recruitData = RecruitData(JsonUtils::GetArray(reply, "data"));
        _activeStar = JsonUtils::GetInt(reply, "activeStar");
    }
    // Outside the success branch, so the share reward is requested even when the detail failed.
    Services::Get<IShareRewards>().GetRewardConfig(activity::ActivityName::Recruitment, ShareChannel, true);
}

engine::Routine RecruitmentMgr::ReadBack() {
    engine::Ref<RecruitmentMgr> self(this);
    co_await RequestData();
    if (!self) co_return;
    // Comes after the request has been awaited, so that listeners redraw from the new cards.
    EventCenter::Invoke(EventNames::RefreshRecruitment);
    RefreshEntranceNotice();
}

void RecruitmentMgr::ConstructRecruitFakeData() {
    for (const RecruitCardPtr& card : recruitData.recruitCardDataList)
        recruitFakeData.AddRecruitData(RecruitCardData::PlaceholderOf(*card));
}

void RecruitmentMgr::ShowRecruit() {
    // A finished tour leads straight to the window. Otherwise placeholder cards are prepared and
    // the tour is queued.
    if (GuideMgr::Instance().IsGuideFinish(GuideID::Recruitment)) {
        isGuideFinish = true;
        if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIRecruitment));
        return;
    }
    ConstructRecruitFakeData();
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIActionActivity);
    auto condition = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        // Without a state manager the answer is false, so the tour stays queued rather than
        // starting before the game's content is enabled.
        return states && states->ContentEnabled().Value();
    };
    auto action = [] {
        GuideMgr::Instance().ActiveGuide(GuideID::Recruitment);
    };
    auto task = GameTask::Create(action, condition, TaskPriority);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->Invoke(task);
}

void RecruitmentMgr::ReportFinishGuide() {
    GuideMgr::Instance().ReportGuide(GuideID::Recruitment);
}

// ---- presentation ----

engine::Routine RecruitmentMgr::ShowRecruitCard() {
    engine::Ref<RecruitmentMgr> self(this);
    _showRecruitCardCount = static_cast<std::int32_t>(recruitData.recruitCardActiveDataList.size());
    // The index is the number of cards already presented: with two active cards, index 1 still has
    // the second to show, while index 2 has none left and only refreshes the notice.
    if (_curShowRecruitCardIndex >= _showRecruitCardCount) {
        RefreshEntranceNotice();
        co_return;
    }
    co_await engine::Seconds{CardGapSeconds};
    if (!self) co_return;
    // The list may have changed while waiting; the index only grows.
    if (_curShowRecruitCardIndex >= static_cast<std::int32_t>(recruitData.recruitCardActiveDataList.size())) co_return;
    RecruitCardPtr card = recruitData.recruitCardActiveDataList[static_cast<std::size_t>(_curShowRecruitCardIndex)];
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WindowIds::UIRecruitmentCard, {}, card);
    if (!self) co_return;
    // Moves on only after the opening was awaited, so a call that ended earlier leaves the same
    // card for the next one. Each call presents at most one card.
    ++_curShowRecruitCardIndex;
}

engine::Routine RecruitmentMgr::ActiveRecruit(RecruitCardPtr recruitCardData, std::function<void(bool)> activeCallback) {
    engine::Ref<RecruitmentMgr> self(this);
    auto operation = HTTP::Submit(URLs::ActiveRecruitcard, UidForm(recruitCardData), true);
    co_await operation;
    if (!self) co_return;
    const bool ok = Succeeded(operation);
    // The status changes only once the server agreed. The card stays in the active list, which
    // keeps the positions that _curShowRecruitCardIndex counts.
    if (ok && recruitCardData) recruitCardData->recruitCardStatus = RecruitCardStatus::Working;
    Answer(activeCallback, ok);
}

engine::Routine RecruitmentMgr::FireRecruit(RecruitCardPtr recruitCardData, std::function<void(bool)> fireCallback) {
    engine::Ref<RecruitmentMgr> self(this);
    auto operation = HTTP::Submit(URLs::FireRecruitment, UidForm(recruitCardData), true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const bool ok = Succeeded(operation);
    if (ok && recruitCardData) {
        // The card stays in its list as an empty place for its role; with a uid below 1, the next
        // push for that role can fill it again.
        recruitCardData->uid = -1;
        recruitCardData->recruitCardStatus = RecruitCardStatus::None;
    }
    // An unknown outcome is answered with true as well, although the card is left as it was; the
    // read-back registered for this request brings the server's version.
    Answer(fireCallback, ok || operation->OutcomeUnknown());
}

void RecruitmentMgr::ReceiveRecruit(const Json& json) {
    RecruitCardPtr card =
        recruitData.GetRecruitCardData(static_cast<RecruitCardType>(JsonUtils::GetInt(json, "type")));
    card->SetFriendInfo(json);
    // Only an empty card takes the friend from the push. One that is already filled keeps its uid,
    // and isBack 1 sets it to Working; without that, just the friend info is updated.
    if (card->uid < 1) {
        card->uid = JsonUtils::GetLong(json, "fUid");
        // Needs the uid set on the line before, or the record would still be that of the empty
        // card.
        card->friendData = FriendRecordOf(card->uid);
        card->recruitCardStatus = RecruitCardStatus::Activite;
        recruitData.recruitCardActiveDataList.push_back(card);
        RefreshEntranceNotice();
    } else if (JsonUtils::GetInt(json, "isBack") == 1) {
        card->recruitCardStatus = RecruitCardStatus::Working;
    }
}

// ---- earnings tip ----

engine::Routine RecruitmentMgr::InitializeRecruitTip() {
    if (_recruitmentTip) co_return;
    engine::Ref<RecruitmentMgr> self(this);
    // The request is kept in a member so that overlapping calls share one load.
    if (!_recruitmentTipRequest) _recruitmentTipRequest = GameAssets::LoadAsync<engine::assets::Prefab>(TipAssetPath);
    // The local copy keeps the request alive if Destroy resets the member during the wait.
    const std::shared_ptr<GameAssetRequest> request = _recruitmentTipRequest;
    co_await request;
    // Another call waiting for the same load may have made the tip first; without this second test
    // there would be two of them.
    if (!self || _recruitmentTip) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    GameCanvas* canvas = Global::Canvas();
    if (!prefab || !prefab->gameObject() || !canvas || !canvas->Top) {
        KTDebug::LogWarning(LogTag, std::string("no earnings tip: ") + TipAssetPath);
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), &canvas->Top->transform());
    go->transform().set_localScale({1, 1, 1});
    go->transform().set_localPosition({-160, -320, 0});
    _recruitmentTip = go->GetComponent<RecruitmentTip>();
    // An object without the tip component is of no use here and is removed; the pointer stays
    // null, so a later call tries again.
    if (!_recruitmentTip) engine::Destroy(go);
}

std::string RecruitmentMgr::EarningsAmountText(RecruitCardType type, std::int64_t value) {
    // The sign follows the role, not the value: 50 for a Foreman is "-" and the formatted 50, for
    // the other roles "+" and the same text.
    return std::string(type == RecruitCardType::Foreman ? "-" : "+") + Utils::FormatNum(value);
}

engine::Routine RecruitmentMgr::ParaseEarnings(std::shared_ptr<const Json> json, float showTime) {
    if (!json) co_return;
    engine::Ref<RecruitmentMgr> self(this);
    const auto type = static_cast<RecruitCardType>(JsonUtils::GetInt(*json, "type"));
    const std::int64_t value = JsonUtils::GetLong(*json, "value");
    // Fetched before the waits; the shared pointer keeps the card usable even if a detail reply
    // replaces the lists meanwhile.
    RecruitCardPtr card = recruitData.GetRecruitCardData(type);
    co_await InitializeRecruitTip();
    if (!self || !_recruitmentTip) co_return;
    _recruitmentTip->Init(card->FriendHeadUrl(), card->RecruitEarningsTip(), EarningsAmountText(type, value));
    _recruitmentTip->gameObject().SetActive(true);
    co_await engine::Seconds{showTime};
    // Tested again because the manager or the tip may have gone while it was showing.
    if (self && _recruitmentTip) _recruitmentTip->gameObject().SetActive(false);
}

}  // namespace game::recruitment
