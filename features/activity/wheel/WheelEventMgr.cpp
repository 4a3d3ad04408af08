/*
 * Drives the wheel event from its record: Init stores it, and the detail call fills it, starts the
 * icon download, waits for the tables and then raises RefreshActivityStatus. Names heard through
 * ActivityStatistic are scored against the record and end as a direct change to it or as a queued
 * task for the progress handler. _requestDataStatus admits one detail call at a time. _data can be
 * replaced or cleared during a wait, so the detail and table routines work on their own shared
 * copy.
 */
#include "features/activity/wheel/WheelEventMgr.h"

#include <fmt/format.h>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "core/Utils.Time.h"
#include "engine/assets/Asset.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/RewardMgr.h"
#include "features/slot/BetData.h"
#include "interface.pb.h"
#include "net/DownloadHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/IGameRefresh.h"
#include "state/Global.h"
#include "state/TaskManager.h"

namespace game::activity {

namespace {

bool IsGuiding() { return GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideing(); }

// Narrower than IsGuiding(): a forced novice guide makes OnEventTrigger ignore a behaviour, while
// a guide of any kind merely holds back a gain that is already queued.
bool IsNoviceForceGuiding() { return GuideMgr::HasInstance() && GuideMgr::Instance().IsForceGuideingById(GuideID::Novice); }

}  // namespace

void WheelEventMgr::RegisterKinds(Owner owner) {
    ActivityDataFactory::RegisterKind<ActDataWheelEvent>(ActivityName::WheelEvent, owner);
    ActivityDataFactory::RegisterKind<ActDataWheelEventLimited>(ActivityName::WheelLimitedTime, owner, true);
}

void WheelEventMgr::OnAwake() {
    RegisterKinds(this);
    EventCenter::AddListener(EventNames::NewbieGuideFinish, {this, &WheelEventMgr::OnNewbieGuideFinish}, this);
    EventCenter::AddListener(EventNames::ActivityStatistic, {this, &WheelEventMgr::OnEventTrigger}, this);
    ReadBacks::Register({CallEffects::Command(RewardCommand)}, this, [this] { return ReadBack(); });
}

void WheelEventMgr::ClearDataAndStatus() {
    _data.reset();
    _requestDataStatus = RequestDataStatus::None;
    _isDownloadingEntranceIcon = false;
    _entranceIconSprite.reset();
    // A gain task that runs after this finds no handler and just switches the content and the spin
    // button back on.
    _progressIncreaseHandler = nullptr;
}

void WheelEventMgr::Init(std::shared_ptr<ActDataWheelEvent> data) {
    // A null or expired record, or one with a SubId of 0 or less, is ignored, and the record
    // already held stays.
    if (!data || data->LeftSecond() <= 0 || data->SubId <= 0) return;
    _data = std::move(data);
    StartRoutine(RequestDetailData(false));
}

void WheelEventMgr::OnNewbieGuideFinish() { StartRoutine(RequestDetailData(false)); }

void WheelEventMgr::OnRequestSuccessRetry() { StartRoutine(RequestDetailData(true)); }

engine::Routine WheelEventMgr::RequestDetailData(bool isRetry) {
    // Only a call in flight blocks another; after Back the details can be fetched again.
    if (!_data || _requestDataStatus == RequestDataStatus::Requesting) co_return;
    // Leaves the status untouched, so the call made by OnNewbieGuideFinish can go through.
    if (Global::userData && Global::userData->IsOnNoviceGuide()) co_return;
    std::shared_ptr<ActDataWheelEvent> data = _data;
    _requestDataStatus = RequestDataStatus::Requesting;
    pb::WheelEventDetailRpcReq req;
    req.set_mode(data->CurrentMode);
    auto operation = HTTP::Call<DetailCommand>(req, false);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (!rsp || rsp->head().code() != 0) {
        _requestDataStatus = RequestDataStatus::None;
        // The first failure waits for the next RequestSuccess event and tries once more. That try
        // passes isRetry as true, so a second failure registers nothing and the retries cannot
        // chain.
        if (!isRetry)
            EventCenter::AddOneShot(EventNames::RequestSuccess, {this, &WheelEventMgr::OnRequestSuccessRetry}, this);
        co_return;
    }
    data->RefreshData(*rsp);
    // Runs as its own routine, so neither the tables nor the Back status wait for the reward
    // reply.
    if (rsp->hasreward()) {
        auto unclaimed = [](RewardMap map) {
            if (WheelEventMgr* mgr = Instance()) mgr->OnGetUnclaimedRewardResult(map);
        };
        StartRoutine(RequestLevelReward(unclaimed));
    }
    DownloadWheelEventScoreIcon();
    co_await RequestWheelEventConfig();
    // Set only after the config routine has ended, so listeners to the event below find
    // IsDataBack() true. It tells that the table requests are over, not that each one succeeded.
    _requestDataStatus = RequestDataStatus::Back;
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string(ActivityName::WheelEvent));
}

// RequestDetailData returns at once while a call is in flight. Waiting for that call first makes
// sure the caller gets a request sent after its own, not the answer to an earlier one.
engine::Routine WheelEventMgr::RequestDetailDataAfterRunning() {
    const engine::Until idle{[this] { return _requestDataStatus != RequestDataStatus::Requesting; }};
    co_await idle;
    co_await RequestDetailData(false);
}

engine::Routine WheelEventMgr::ReadBack() {
    engine::Ref<WheelEventMgr> self(this);
    // On the manager, so that it ends with it.
    engine::RoutineHandle detail = StartRoutine(RequestDetailDataAfterRunning());
    co_await detail;
    // The manager may be gone after the wait; the game refresh is then skipped.
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

engine::Routine WheelEventMgr::RequestWheelEventConfig() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    std::shared_ptr<ActDataWheelEvent> data = _data;
    if (!centre || !data) co_return;
    // Handlers are named before they are awaited (GCC 12 destroys a lambda made inside a
    // co_await expression twice).
    std::weak_ptr<ActDataWheelEvent> weak = data;
    // The handlers hold the record weakly: one that outlives this routine neither keeps an old
    // record alive nor touches a destroyed one.
    ConfigCenterMgr::ConfigHandler onBase = [weak](const ConfigCenterMgr::Table& table) {
        if (auto self = weak.lock()) self->SetupBaseConfig(table);
    };
    ConfigCenterMgr::ConfigHandler onLevels = [weak](const ConfigCenterMgr::Table& table) {
        if (auto self = weak.lock()) self->SetupLevelConfig(table);
    };
    ConfigCenterMgr::ConfigHandler onScores = [weak](const ConfigCenterMgr::Table& table) {
        if (auto self = weak.lock()) self->SetupScoreConfig(table);
    };
    co_await centre->RequestConfig(BaseConfigKey, onBase);
    co_await centre->RequestConfig(LevelConfigKey, data->ConfigID, onLevels);
    // Events that are not of the score type end here and never ask for the score rules.
    if (!data->IsScoreType()) co_return;
    co_await centre->RequestConfig(ScoreConfigKey, onScores);
}

engine::Routine WheelEventMgr::RequestLevelReward(std::function<void(RewardMap)> callback) {
    pb::WheelEventRewardRpcReq req;
    req.set_mode(_data ? _data->CurrentMode : std::string());
    auto operation = HTTP::Call<RewardCommand>(req, true);
    co_await operation;
    RewardMap map;
    const auto* rsp = operation.Reply();
    if (rsp && rsp->head().code() == 0)
        for (const pb::WheelEventLevelReward& entry : rsp->rewards())
            map[static_cast<std::int32_t>(entry.level())] = RewardMgr::GetRewardDisplayInfo(&entry.reward());
    // Called after a failure too, with an empty map, which OnGetUnclaimedRewardResult ignores. If
    // the reply names a level twice, the later entry stands.
    if (callback) callback(std::move(map));
}

bool WheelEventMgr::IsScoreConfigOnline(BehaviorType scoreID) const {
    if (!_data || !_data->IsActive()) return false;
    return _data->IsScoreConfigOnline(scoreID);
}

std::string WheelEventMgr::EntranceIconUrl() const {
    if (!_data) return {};
    return Utils::GetCdnImageUrlByI18N(fmt::format("ActivityImg.Icon.{0}{1}", ActivityName::WheelEvent, _data->SubId),
                                       "img/changeLog/");
}

// Does not wait for the download it starts, so the result can be null and callers have to ask
// again later.
std::shared_ptr<engine::assets::Sprite> WheelEventMgr::EntranceIconSprite() {
    if (!_entranceIconSprite) DownloadWheelEventScoreIcon();
    return _entranceIconSprite;
}

void WheelEventMgr::DownloadWheelEventScoreIcon() {
    if (_isDownloadingEntranceIcon) return;
    const std::string url = EntranceIconUrl();
    if (url.empty()) return;
    _isDownloadingEntranceIcon = true;
    engine::Ref<WheelEventMgr> self(this);
    DownloadHelper::Instance().DownloadTexture(
        url,
        [self](std::shared_ptr<engine::assets::Texture2D> texture) {
            if (!self) return;
            // Cleared before the texture is checked, so a failed download does not block the next
            // attempt.
            self->_isDownloadingEntranceIcon = false;
            if (!texture) return;
            self->_entranceIconSprite = engine::assets::Sprite::Create(
                texture,
                engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                engine::Vector2{0.5f, 0.5f});
        },
        IconTimeout);
}

std::string WheelEventMgr::GetRemainTime() const {
    if (!_data || !_data->IsActive()) return {};
    return Utils::GetTimeStringFullHMS(_data->LeftSecond());
}

void WheelEventMgr::OnEventTrigger(const std::string& name) {
    if (IsNoviceForceGuiding() || !_data || _data->IsCompleteAllLevel() || !_data->IsActive()) return;
    if (name.empty()) return;
    const std::int32_t score = _data->GetIncrementForEventType(name);
    // With a score of 3 and a bet multiple of 10 the gain is 30. A score below 1 gives 0, and
    // nothing is started.
    const std::int32_t increment = ScoreGain(score, slot::BetData::Multiple());
    if (increment > 0) StartIncreaseProgressTask(increment);
}

void WheelEventMgr::StartIncreaseProgressTask(std::int32_t increment) {
    if (!_progressIncreaseHandler) {
        if (!_data) return;
        // Read before the points are added, because adding them can move CurrentLevel; the
        // comparison below then shows whether a level reward has to be fetched.
        const std::int32_t level = _data->CurrentLevel;
        _data->IncreaseTotalGainedValue(increment);
        if (_data->CurrentLevel != level) {
            auto unclaimed = [](RewardMap map) {
                if (WheelEventMgr* mgr = Instance()) mgr->OnGetUnclaimedRewardResult(map);
            };
            StartRoutine(RequestLevelReward(unclaimed));
        }
        return;
    }
    // Checked before the queued action may run. The action turns ContentEnabled off on the wheel
    // event's channel until the handler reports done, which also keeps a second queued gain from
    // starting over the first.
    auto condition = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        return states && states->ContentEnabled().Value() && TaskPredicate::CameraAtPlay() && !IsGuiding();
    };
    // Captures the increment alone and looks up the managers when it runs, since the task may wait
    // long enough for either to disappear.
    auto action = [increment] {
        WheelEventMgr* mgr = Instance();
        GameStateMgr* states = GameStateMgr::Instance();
        // Captures nothing, so the handler can keep it through its animation and call it even
        // after this manager has gone. A handler has to call it, or the content and the spin
        // button stay held.
        auto done = [] {
            if (GameStateMgr* s = GameStateMgr::Instance()) {
                s->ContentEnabled().SetValue(true, GameStateChannel::WheelEvent);
                s->WheelButonEnabled().SetValue(true, GameStateChannel::WheelEvent);
            }
        };
        // The handler can be removed between queueing and running. The button was already disabled
        // at queueing, so it must be released here as well.
        if (!mgr || !mgr->_progressIncreaseHandler) {
            done();
            return;
        }
        if (states) states->ContentEnabled().SetValue(false, GameStateChannel::WheelEvent);
        mgr->_progressIncreaseHandler(increment, done);
    };
    if (TaskManager* tasks = TaskManager::Instance())
        tasks->Invoke(GameTask::Create(action, condition, TaskPriority::WheelResultWheelEvent));
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->WheelButonEnabled().SetValue(false, GameStateChannel::WheelEvent);
}

void WheelEventMgr::OnGetUnclaimedRewardResult(const RewardMap& map) {
    if (map.empty()) return;
    // Holds its own copy of the map because the task runs after the caller's map may be gone.
    // Levels whose display info is null are passed over.
    auto action = [map] {
        const std::string text = Language::GetText("WheelEvent.Tips.LastLoginUnclaimed");
        for (const auto& [level, info] : map)
            if (info) info->SetBottomText(text).Display();
    };
    if (TaskManager* tasks = TaskManager::Instance())
        tasks->Invoke(GameTask::Create(action, [] { return TaskPredicate::CameraAtPlay(); },
                                       TaskPriority::WheelResultWheelEvent));
}

}  // namespace game::activity
