/*
 * Connects the puzzle model to the rest of the game. On awake it registers for rewards, property
 * changes, pushes, trades, jumps and read-backs; the handlers look the model up at call time and
 * mostly do nothing while there is none. Separately it loads the picture bundle and cuts it into
 * sprites, with retries. Pieces won go into the model and into a per-day counter kept in the
 * preferences, whose crossing of a threshold queues a subsidy offer. Coroutines and stored
 * callbacks hold an engine::Ref to the manager and test it before touching members.
 */
#include "features/events/puzzle/PuzzleMgr.h"

#include <charconv>

#include <nlohmann/json.hpp>
#include <string_view>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleOperation.h"
#include "assets/PreDownloadMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Time.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Asset.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/puzzle/ActDataPic.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleData.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "state/TaskManager.h"
#include "ui/InformData.h"
#include "ui/UIInform.h"

namespace game::puzzle {

namespace {

// What the trade hub asks of the puzzle: counts, friends and hand-ons, from the model.
class PuzzleTradeSource final : public ITradeSourceHandler {
public:
    std::vector<FriendType> SendFriendTypes() override {
        PuzzleData* data = PuzzleMgr::Data();
        return data ? data->sendFriendTypes : std::vector<FriendType>{};
    }
    std::map<UserId, std::int32_t>& TradeCountDict() override {
        PuzzleData* data = PuzzleMgr::Data();
        // The interface returns a reference, so a missing model needs a map that outlives the
        // call; _empty lives as long as this source.
        return data ? data->tradeCountDict : _empty;
    }
    std::int32_t ValidHour() override {
        PuzzleData* data = PuzzleMgr::Data();
        return data ? data->TradeMsgValidTime : 0;
    }
    std::int32_t OwnedCount(std::int32_t id) override {
        PuzzleData* data = Ready(id);
        return data ? data->OwnedCount(id) : 0;
    }
    std::int32_t ReceivedCount(std::int32_t id) override {
        PuzzleData* data = Ready(id);
        return data ? data->FriendSentCount(id) : 0;
    }
    bool IsDataBack() override {
        PuzzleData* data = PuzzleMgr::Data();
        return data && data->IsDataBack;
    }
    std::int32_t PropKindCount() override {
        PuzzleData* data = PuzzleMgr::Data();
        return data ? static_cast<std::int32_t>(data->TotalPuzzleList().size()) : 0;
    }
    bool IsAllFriendSendProp(std::int32_t index) override {
        PuzzleData* data = PuzzleMgr::Data();
        return data && data->IsAllFriendSendPuzzle(index);
    }
    void OnExchangeRequested(const std::shared_ptr<FriendData>& friendData, std::int32_t selfPropId) override {
        if (PuzzleData* data = PuzzleMgr::Data()) data->PuzzleTradeSucc(selfPropId, friendData);
    }
    void OnExchangeAnswered(const TradeInfo& info, bool accept) override {
        if (PuzzleData* data = PuzzleMgr::Data()) data->PuzzleTradeChangeSucc(info, accept);
    }
    bool SendsOwnGift() override { return true; }
    engine::Routine SendGift(UserId fuid, std::int32_t subKey, std::string src, GiftCallback callback,
                             std::string msgId) override {
        // The shared pointer keeps the model alive until the send finishes, even if
        // PuzzleBoard::Data is replaced meanwhile. Without a model the routine ends and the
        // callback is not called.
        std::shared_ptr<PuzzleData> data = PuzzleBoard::Data;
        if (!data) co_return;
        co_await data->SendPuzzle(fuid, subKey, std::move(src), std::move(callback), std::move(msgId));
    }
    engine::Routine ReadBack() override {
        PuzzleMgr* mgr = PuzzleMgr::Instance();
        return mgr ? mgr->ReadBack() : engine::Routine{};
    }

private:
    // Gives the model only when its list has arrived and the id is one of its 1-based pieces. With
    // nine entries, ids 1 to 9 pass, while 0 and 10 give null, which the callers turn into a count
    // of 0.
    static PuzzleData* Ready(std::int32_t id) {
        PuzzleData* data = PuzzleMgr::Data();
        if (!data || !data->IsDataBack || id < 1 || id > static_cast<std::int32_t>(data->TotalPuzzleList().size()))
            return nullptr;
        return data;
    }
    std::map<UserId, std::int32_t> _empty;
};

// Accepts text only if the whole of it is a number that fits: "12" gives 12, while "", "12a" and
// an overflowing value return false. On "12a" out has already been set to 12, so callers must
// check the result before using it.
bool ParseDecimal(std::string_view text, std::int32_t& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// ---- life ----

void PuzzleMgr::OnAwake() {
    RegisterKinds(this);
    // The reward handler is stored outside the manager, so it captures this reference, which tests
    // false once the manager is gone, rather than a bare pointer.
    engine::Ref<PuzzleMgr> self(this);
    RewardDataStageEventHandler::Instance().RegisterRewardDisplayActionDict(
        "piece", [self](const RewardDetailData& reward) {
            if (self) self->OnGainPuzzleByReward(reward);
        }, this);
    EventCenter::AddListener(EventNames::BeforePropertyChanged,
                             [this](const ValueChangedInfo& info) { OnPropertyNumChange(info); }, this);
    EventCenter::AddListener(EventNames::ActivityDataReady, {this, &PuzzleMgr::OnActionDataBack}, this);
    PushDispatch::Register(BroadcastMsgType::Action, [this](const Json& frame) { OnActionPush(frame); }, this);
    PushDispatch::Register(BroadcastMsgType::PicChange, [this](const Json& frame) { OnPicChangePush(frame); }, this);
    TradeSystemMgr::RegisterSource(TradeSource::Puzzle, std::make_shared<PuzzleTradeSource>(), this);
    EventDispatch::RegisterJump(
        JumpType::Puzzle, [](std::any) -> engine::Routine { co_await Services::Get<IPuzzleBoard>().Enter(); }, this);
    ReadBacks::Register({URLs::GetPuzzleReward, URLs::SendPuzzle, URLs::SentPuzzleMsg}, this,
                        [this] { return ReadBack(); });
}

// Refreshes the model first, then the game's state, and redraws the entrance notice last so that
// it reflects both. The manager is tested after each await because it can be destroyed during
// either one; the first request still runs to its end on the shared model.
engine::Routine PuzzleMgr::ReadBack() {
    engine::Ref<PuzzleMgr> self(this);
    // The data is shared: it outlives the manager while its request runs.
    if (std::shared_ptr<PuzzleData> data = PuzzleBoard::Data) co_await data->Request();
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (self) RefreshEntranceNotice();
}

void PuzzleMgr::OnDestroyed() {
    UnloadLastAsset();
}

PuzzleData* PuzzleMgr::Data() { return PuzzleBoard::Data.get(); }

std::int32_t PuzzleMgr::PowPicCount() { return Global::userData ? Global::userData->PowPic()->ValueInt() : 0; }

// ---- the picture ----

std::shared_ptr<engine::assets::Sprite> PuzzleMgr::GetSprite(std::int32_t id) const {
    // Ids count from 1 and the array from 0: id 9 reads index 8. A valid id still gives null until
    // the bundle's sprites have been loaded.
    if (id < 1 || id > PuzzleItemCount) {
        KTDebug::LogError(LogTag, "PuzzleAssets request sprite for wrong pieceKey : " + std::to_string(id));
        return nullptr;
    }
    return _puzzleSprites[static_cast<std::size_t>(id - 1)];
}

void PuzzleMgr::StartLoadPuzzleAssets(const std::string& bundleName) { StartRoutine(LoadPuzzleAsset(bundleName, false)); }

// Tries the bundle up to LoadAttempts times in a row. If all fail, a first call arms a single
// retry for the next RequestSuccess event; that retry passes retryAtNetSuccess as true and does
// not arm another. One start therefore makes at most 3 + 3 = 6 attempts. The name is taken by
// value because the coroutine outlives the caller's string.
engine::Routine PuzzleMgr::LoadPuzzleAsset(std::string bundleName, bool retryAtNetSuccess) {
    // Stored before loading because TryDownloadAsset takes the name from here when the retry
    // fires.
    _bundleName = bundleName;
    if (bundleName.empty()) co_return;
    engine::Ref<PuzzleMgr> self(this);
    std::shared_ptr<engine::assets::AssetBundle> bundle;
    for (int attempt = 0; attempt < LoadAttempts && !bundle; ++attempt) {
        auto operation = AssetBundleManager::Load(bundleName);
        co_await operation;
        if (!self) co_return;
        if (!operation->Error().empty() || !operation->Bundle()) {
            KTDebug::LogWarning(LogTag, "picture bundle " + bundleName + ": " + operation->Error());
            // Pairs the failed Load with an Unload before the next attempt, so UnloadLastAsset has
            // only a successful load to give back.
            AssetBundleManager::Unload(bundleName);
            continue;
        }
        bundle = operation->Bundle();
    }
    if (!bundle) {
        if (!retryAtNetSuccess)
            EventCenter::AddOneShot(EventNames::RequestSuccess, {this, &PuzzleMgr::TryDownloadAsset}, this);
        co_return;
    }
    _assetBundle = bundle;
    // The sprites are stored in the bundle under their piece ids, "1" to "9".
    for (std::int32_t i = 0; i < PuzzleItemCount; ++i)
        _puzzleSprites[static_cast<std::size_t>(i)] = bundle->LoadAsset<engine::assets::Sprite>(std::to_string(i + 1));
}

void PuzzleMgr::TryDownloadAsset() { CoroutineProxy::Start(LoadPuzzleAsset(_bundleName, true)); }

void PuzzleMgr::UnloadLastAsset() {
    if (_bundleName.empty()) return;
    // A null _assetBundle means no load succeeded, and the failed ones have already been unloaded.
    // The name is cleared last because Unload needs it; once empty, a second call returns at once.
    if (_assetBundle) AssetBundleManager::Unload(_bundleName);
    _assetBundle.reset();
    _bundleName.clear();
}

// ---- pieces won ----

std::int32_t PuzzleMgr::TodayGainPuzzleNumByReward() {
    // The stored text is "yyyyMMdd|count". A count from another day, a missing part or an
    // unreadable number reads as 0, so the counter restarts each day without being reset.
    const std::vector<std::string> parts =
        StringUtils::Split(UserPrefs::GetString(UserPrefsKeys::PuzzleNumByReward, ""), '|');
    std::int32_t value = 0;
    if (parts.size() < 2 || parts[0] != Utils::GetDate("yyyyMMdd") || !ParseDecimal(parts[1], value)) return 0;
    return value;
}

void PuzzleMgr::SetTodayGainPuzzleNumByReward(std::int32_t value) {
    UserPrefs::SetString(UserPrefsKeys::PuzzleNumByReward, Utils::GetDate("yyyyMMdd") + "|" + std::to_string(value));
}

void PuzzleMgr::OnGainPuzzleByReward(const RewardDetailData& reward) {
    PuzzleData* data = Data();
    if (!data || !data->IsDataBack) return;
    const auto amount = static_cast<std::int32_t>(reward.Num());
    data->AddPuzzle(reward.SubKey(), amount);
    // The old count is read and passed on before the new one is stored, because the threshold
    // check needs the total as it was before this gain.
    const std::int32_t today = TodayGainPuzzleNumByReward();
    TryTriggerSceneSubsidyTask(today, amount);
    SetTodayGainPuzzleNumByReward(today + amount);
}

// Queues one offer if this gain reaches a threshold. With 4 pieces today and 3 gained it tests 5,
// 6 and 7; a threshold of 6 is met even though the total jumps past it. The loop stops at the
// first match, so a gain that crosses two thresholds still makes one offer.
void PuzzleMgr::TryTriggerSceneSubsidyTask(std::int32_t todayGainNum, std::int32_t gainNum) {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    // A task still waiting blocks a new one, so offers do not pile up.
    if (_sceneSubsidyTask || !subsidies || !subsidies->IsTriggerAble(SceneSubsidyType::RepeatedPiece)) return;
    const std::vector<std::int32_t> thresholds =
        subsidies->GetSceneData(SceneSubsidyType::RepeatedPiece)->GetIntListExtraParam();
    for (std::int32_t n = todayGainNum + 1; n <= todayGainNum + gainNum; ++n) {
        if (std::find(thresholds.begin(), thresholds.end(), n) == thresholds.end()) continue;
        engine::Ref<PuzzleMgr> self(this);
        _sceneSubsidyTask = GameTask::Create(
            [self] {
                if (SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance())
                    mgr->Trigger(SceneSubsidyType::RepeatedPiece, {}, true, "");
                // Clearing the field lets a later gain queue the next offer.
                if (self) self->_sceneSubsidyTask.reset();
            },
            &TaskPredicate::CameraAtPlay, 0);
        _sceneSubsidyTask->Invoke();
        return;
    }
}

void PuzzleMgr::OnPropertyNumChange(const ValueChangedInfo& info) {
    if (info.Type != "piece" && info.Type != "powPic") return;
    // Spending or an unchanged value must not raise the getPiece mark; only growth does.
    if (info.Increment() <= 0) return;
    if (PuzzleData* data = Data()) data->MarkRedPoint(PuzzleData::RedPointType::getPiece, true);
}

void PuzzleMgr::OnActionDataBack() {
    if (!HasActivity()) return;
    if (PreDownloadMgr* downloads = PreDownloadMgr::Instance()) downloads->InsertDynamicModules(BoardAsset);
}

// ---- pushes ----

void PuzzleMgr::OnActionPush(const Json& frame) {
    // Action pushes are told apart by "type"; those not marked "pic" are ignored here.
    if (JsonUtils::GetString(frame, "type") != "pic") return;
    if (PuzzleData* data = Data()) data->OnFriendPiecePush(frame);
}

void PuzzleMgr::OnPicChangePush(const Json& frame) {
    if (PuzzleData* data = Data()) data->OnPicChangePush(frame);
    // The model takes the change before the notice is shown, and the notice appears even without a
    // model. A missing "type" becomes -1 so that it is not read as the enum's value 0.
    const auto type = static_cast<FriendTradeType>(JsonUtils::GetInt(frame, "type", -1));
    CoroutineProxy::Start(UIInform::Show(std::make_shared<InformDataTradeSystem>(
        type, JsonUtils::GetLong(frame, "fuid"), "piece", JsonUtils::GetInt(frame, "expId"), JsonUtils::GetInt(frame, "id"))));
}

}  // namespace game::puzzle
