/*
 * Asks the server whether the puzzle's first-time guide should start, and starts it on a yes. The
 * parsed piece count gates each request: a pushed reward leads to TryRequest, then RequestGuide,
 * and its reply to ParseGuide. Two flags hold off further requests, one while a request runs and
 * one once the guide has triggered. Listeners live from constructor to destructor.
 */
#include "features/events/puzzle/PuzzleGuideData.h"

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/WWWForm.h"
#include "features/guide/GuideMgr.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateUtils.h"
#include "state/INavigation.h"

namespace game::puzzle {

namespace {

engine::Routine Await(std::shared_ptr<HTTPOperation> operation) { co_await operation; }

}  // namespace

PuzzleGuideData::PuzzleGuideData() {
    EventCenter::AddListener(EventNames::OnGainPushReward, {this, &PuzzleGuideData::OnGainPushReward}, this);
    EventCenter::AddListener(EventNames::Logout, {this, &PuzzleGuideData::OnLogout}, this);
}

PuzzleGuideData::~PuzzleGuideData() { EventCenter::RemoveListenersOf(this); }

void PuzzleGuideData::ParseLoginData(const Json& data) {
    const Json& num = JsonUtils::GetJson(data, "totalNum");
    // An absent or non-integer count becomes UnknownNum, the lowest int32, so it stays below
    // StartGuideMinNum and GuideEnable is false.
    _acquireNum = num.is_number_integer() ? JsonUtils::GetInt(data, "totalNum") : UnknownNum;
}

bool PuzzleGuideData::GuideEnable() const {
    return _acquireNum >= StartGuideMinNum && Services::Get<INavigation>().IsOnWheelPage();
}

void PuzzleGuideData::TryRequest() {
    if (!GuideEnable() || _guideTrigger || _isRequesting) return;
    CoroutineProxy::Start(RequestGuide());
}

void PuzzleGuideData::ParseGuide(const Json& reply) {
    if (JsonUtils::GetInt(reply, "picGuide") != 1) return;
    _guideTrigger = true;
    GuideMgr::Instance().ActiveGuide(GuideID::Puzzle);
}

engine::Routine PuzzleGuideData::RequestGuide() {
    // Holds the object through the await: a logout may drop the singleton's own reference while
    // the request runs.
    std::shared_ptr<PuzzleGuideData> self = shared_from_this();
    _isRequesting = true;
    auto operation = HTTP::Submit(URLs::GetPuzzleGuide, std::make_shared<WWWForm>(), false);
    co_await GameStateUtils::ActiveLoadingUntil(Await(operation));
    _isRequesting = false;
    // A logout meanwhile made a new instance: this answer is the old player's.
    if (!HasInstance() || Instance() != self) co_return;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // With no reply or a non-zero ret _guideTrigger stays false, so the next pushed reward may ask
    // again.
    if (reply && JsonUtils::GetRequestRet(*reply) == 0) ParseGuide(*reply);
}

void PuzzleGuideData::OnGainPushReward(const std::shared_ptr<PushRewardShowParam>&) { TryRequest(); }

void PuzzleGuideData::OnLogout(const ::pb::LoginType&) {
    // Kept alive to the end of this call.
    std::shared_ptr<PuzzleGuideData> self = shared_from_this();
    Reset();
}

}  // namespace game::puzzle
