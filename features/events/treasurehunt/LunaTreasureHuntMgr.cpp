/*
 * Keeps the event's model in step with the server and answers the windows' questions about it.
 * Init and a new island start the configuration and info requests side by side; two flags,
 * _isConfigBack and _isInfoBack, order them so that info is applied only over parsed tables. Plays
 * and stage claims hand their outcome back through callbacks, and ReadBack fetches the state again
 * when such a reply is lost. The coroutines hold an engine::Ref to the manager and test it after a
 * wait before they touch a member, since the manager may be destroyed meanwhile.
 */
#include "features/events/treasurehunt/LunaTreasureHuntMgr.h"

#include <algorithm>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetBundle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/treasurehunt/ActDataLunaTreasureHunt.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "features/reward/ILuckyBoxes.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardWinParams.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/GameStateUtils.h"
#include "state/IGameRefresh.h"
#include "ui/MarkupText.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::treasurehunt {

// ---- life ----

void LunaTreasureHuntMgr::OnAwake() {
    RegisterKinds(this);
    RegisterBroadcastTo(BroadcastId, &LunaTreasureHuntMgr::HandleBroadcastMsg);
    EventCenter::AddListener(EventNames::NewIsland, {this, &LunaTreasureHuntMgr::OnPassNewIsland}, this);
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus, {this, &LunaTreasureHuntMgr::OnRefreshRedDot},
                             this);
    EventCenter::AddListener(ScoreChangeEventName, {this, &LunaTreasureHuntMgr::OnScoreChanged}, this);
    // Only the two commands that change the player's state are listed. The configuration and info
    // calls just read, so they can simply be sent again.
    ReadBacks::Register({CallEffects::Command(PlayCommand), CallEffects::Command(StageRewardCommand)}, this,
                        [this] { return ReadBack(); });
}

bool LunaTreasureHuntMgr::IsActive() const { return ActData && ActData->IsActive(); }

void LunaTreasureHuntMgr::Init(std::shared_ptr<activity::ActivityData> actData, bool isNewOnLine) {
    ActData = std::move(actData);
    IsNewOnLine = isNewOnLine;
    // The record is stored even when the event is not active, so IsActive() and the red point can
    // still consult it. Only the requests are skipped.
    if (!IsActive()) return;
    StartRoutine(RequestConfig(false));
    StartRoutine(RequsetInfoData(nullptr));
}

void LunaTreasureHuntMgr::OnPassNewIsland() {
    if (!IsActive()) return;
    // Forced, because the tables are normally back already and an unforced call would return
    // without asking.
    StartRoutine(RequestConfig(true));
    StartRoutine(RequsetInfoData(nullptr));
}

void LunaTreasureHuntMgr::OnRefreshRedDot() {
    if (ActData) ActData->RefreshNoticeStatus();
}

void LunaTreasureHuntMgr::OnScoreChanged(const std::int64_t&) { OnRefreshRedDot(); }

// ---- requests ----

engine::Routine LunaTreasureHuntMgr::RequestConfig(bool forceRequest) {
    if (_isConfigBack && !forceRequest) co_return;
    engine::Ref<LunaTreasureHuntMgr> self(this);
    // Lowered for the whole flight, so an info reply that arrives meanwhile waits for the new
    // tables. After a failure it stays down, and the next unforced call asks the server again.
    _isConfigBack = false;
    pb::LunaConfigReq req;
    auto operation = HTTP::Call<ConfigCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = events::OkReply(operation);
    if (!rsp) co_return;
    _isConfigBack = true;
    TreasureHuntData.ParseConfig(*rsp);
}

engine::Routine LunaTreasureHuntMgr::RequsetInfoData(std::function<void(bool)> callback) {
    // Once info has come back, later calls succeed at once without a request. A caller that wants
    // fresh data has to lower the flag first, as ReadBack does.
    if (_isInfoBack) {
        if (callback) callback(true);
        co_return;
    }
    engine::Ref<LunaTreasureHuntMgr> self(this);
    pb::LunaInfoReq req;
    auto operation = HTTP::Call<InfoCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = events::OkReply(operation);
    if (!rsp) {
        if (callback) callback(false);
        co_return;
    }
    // Raised on the reply, before the info is applied: IsInfoBack() alone does not prove that the
    // model is filled.
    _isInfoBack = true;
    // The operation keeps the reply while the configuration is awaited.
    const engine::Until configured{[self] { return !self || self->_isConfigBack; }};
    // The condition also ends the wait when the manager is gone; otherwise this coroutine would
    // stay suspended with nobody left to raise the flag.
    co_await configured;
    if (!self) co_return;
    // A reply without data is passed on as null, which the model takes as no progress: level 0 and
    // score 0.
    TreasureHuntData.ParseInfoData(rsp->has_data() ? &rsp->data() : nullptr);
    if (callback) callback(true);
}

engine::Routine LunaTreasureHuntMgr::ReadBack() {
    engine::Ref<LunaTreasureHuntMgr> self(this);
    // The info is applied over the tables: without them it would wait for them for ever.
    co_await RequestConfig(false);
    if (!self) co_return;
    if (_isConfigBack) {
        // Without this, RequsetInfoData would take its early return and the old progress would
        // stay.
        _isInfoBack = false;
        co_await RequsetInfoData(nullptr);
        if (!self) co_return;
    }
    // Runs even when the tables could not be fetched, because the coins and energy do not depend
    // on them.
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (self) OnRefreshRedDot();
}

engine::Routine LunaTreasureHuntMgr::RequestPlay(LunaPlayParam param) {
    engine::Ref<LunaTreasureHuntMgr> self(this);
    pb::LunaPlayReq req;
    req.set_bet(param.BetNum);
    req.set_type(param.Type == PlayType::Video ? pb::LunaPlayADFree : pb::LunaPlayNormal);
    auto operation = HTTP::Call<PlayCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = events::OkReply(operation);
    auto result = std::make_shared<LunaPlayResultData>(rsp != nullptr, rsp);
    // Separates a play the server refused from one whose fate is unknown. With a reply at hand the
    // outcome is known, even if that reply is an error. The callback runs in every case, so the
    // caller must look at the result before showing a prize.
    result->OutcomeUnknown = !operation.Reply() && operation->OutcomeUnknown();
    if (param.PlayCompleteCallback) param.PlayCompleteCallback(std::move(result));
}

// On a failed claim neither callback runs and the model stays as it was. On success
// requestCallback runs first, while the model still shows the old level; callback is handed to the
// chest window's parameters.
engine::Routine LunaTreasureHuntMgr::RequestStageReward(int levelID, std::function<void()> requestCallback,
                                                        std::function<void()> callback) {
    engine::Ref<LunaTreasureHuntMgr> self(this);
    pb::LunaStageRewardReq req;
    req.set_levelid(levelID);
    auto operation = HTTP::Call<StageRewardCommand>(req, true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const auto* rsp = events::OkReply(operation);
    if (!rsp) co_return;
    if (requestCallback) requestCallback();
    TreasureHuntData.SetCurrentLevel();
    // Levels count from 1 and the list from 0, so level 3 is read at index 2. An unknown level
    // yields null and falls back to source 1 with no bundle. The chest takes the source less one:
    // source 3 gives 2, source 1 gives 0.
    const LunaStageRewardItemData* stage = TreasureHuntData.StageAt(levelID - 1);
    const int sourceId = stage ? stage->SourceID : 1;
    auto chest = std::make_shared<RewardDetailData>(PropertyNames::LuckyBox, 1, 1, sourceId - 1);
    for (const pb::CommonRewardItem& item : rsp->reward().reward())
        chest->actualRewardList.push_back(std::make_shared<RewardDetailData>(item));
    auto params = std::make_shared<LuckyBoxWinParams>(
        chest,
        [callback] {
            if (callback) callback();
        },
        stage ? stage->Bundle : nullptr);
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WindowIds::UILuckyBox, {}, params);
}

// ---- rules ----

int LunaTreasureHuntMgr::GetBetNum(int delta) const {
    // Steps through the open bets and stops at both ends. With bets 1, 2, 5 and a current bet of
    // 2, a delta of 1 moves from index 1 to 2 and returns 5; a further step is clamped and returns
    // 5 again. A current bet missing from the list counts as index -1, so a delta of 1 lands on
    // the first bet. With no bets open the current one is returned, which also keeps the clamp's
    // upper bound from falling below its lower one.
    const std::vector<int> bets = TreasureHuntData.GetSwitchBetList();
    if (bets.empty()) return TreasureHuntData.CurrentBet();
    const auto found = std::find(bets.begin(), bets.end(), TreasureHuntData.CurrentBet());
    const int index = found == bets.end() ? -1 : static_cast<int>(found - bets.begin());
    return bets[static_cast<std::size_t>(std::clamp(index + delta, 0, static_cast<int>(bets.size()) - 1))];
}

bool LunaTreasureHuntMgr::IsShowRedNotice() const {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    if (subsidies && subsidies->IsTriggerAble(activity::ActivityName::LunaTreasureHunt)) return true;
    return TreasureHuntData.HasStageRewardUnClaimed();
}

void LunaTreasureHuntMgr::HandleBroadcastMsg(const Json& param) {
    const Json items = JsonUtils::GetArray(param, "item");
    // A message without items is dropped, and of several items only the first is announced.
    if (items.empty()) return;
    // The winner's name comes from another player: shown as text, never as mark-up.
    const std::string name = MarkupText::Escape(JsonUtils::GetString(param, "name"));
    const RewardDetailData reward(items.front());
    const std::string icon = "<quadType=image id=rewardIcon assetId=" + PropertyUtils::GetPropIconName(reward) +
                             " assetType=globalAssets scale=0.25/>";
    const std::string pattern = Language::GetText("LunaTreasureHunt.BroadcastMsg", false);
    std::string text;
    // The pattern comes from the language table, and a malformed placeholder makes the formatter
    // throw. The raw pattern is then shown, so one bad translation does not break the broadcast.
    try {
        text = StringUtils::Format(pattern, name, icon + std::to_string(reward.Num()));
    } catch (const std::exception&) {
        text = pattern;
    }
    EventCenter::Invoke(EventNames::LunaTreasureHuntBroadcastMsg, std::move(text));
}

void LunaTreasureHuntMgr::SetLuckyBoxIconSprite(engine::ui::Image* image, const LunaStageRewardItemData& data) const {
    if (!image) return;
    // The stage's own picture needs both a loaded bundle and a "BoxIcon" sprite inside it. If
    // either is missing, the generic chest is drawn.
    if (data.Bundle)
        if (auto sprite = data.Bundle->LoadAsset<engine::assets::Sprite>("BoxIcon")) {
            image->set_sprite(std::move(sprite));
            image->SetNativeSize();
            return;
        }
    ShowGenericLuckyBoxIcon(image);
}

// ---- score icons ----

void LunaTreasureHuntMgr::RegistEffectTarget(engine::Transform* target) { _effectTarget = target; }

// Chooses the target by what is on screen: the registered effect target while the main view is
// open, otherwise the event's entrance on the main screen. An empty result means no flight at all,
// as for an inactive event.
std::optional<PropIconFlight> LunaTreasureHuntMgr::GetPropertyIconFlyParam(std::int64_t rewardNum) const {
    if (!IsActive()) return std::nullopt;
    PropIconFlight flight;
    flight.MaxFlyIconCount = MaxFlyIconCount;
    flight.FlyDuration = FlyDuration;
    UIManager* ui = UIManager::Instance();
    if (ui && ui->IsWinOpened(WinID::UITreasureHuntMainView)) {
        flight.TargetTrans = _effectTarget.get();
        // The flying icon copies the target's own picture. If the target is gone or carries no
        // image, FlySprite keeps its default.
        if (auto* image = _effectTarget ? _effectTarget->gameObject().GetComponent<engine::ui::Image>() : nullptr)
            flight.FlySprite = image->sprite();
        return flight;
    }
    engine::ui::RectTransform* entrance = FindMainEntrance();
    // No entrance on the main screen: nothing to fly to, the score lands at once.
    if (!entrance) return std::nullopt;
    flight.TargetTrans = entrance;
    // Held as a Ref because the callbacks run later, when the entrance may have been destroyed.
    // Each one tests it again before use.
    engine::Ref<MainEntranceItem_Luna> item = entrance->gameObject().GetComponent<MainEntranceItem_Luna>();
    flight.CallBackEveryArrive = [item] {
        if (item) item->PlayReceiveAction();
    };
    flight.CallBackAllArriveFinish = [item, rewardNum] {
        if (item) item->ShowProgressAnimat(rewardNum);
    };
    return flight;
}

}  // namespace game::treasurehunt
