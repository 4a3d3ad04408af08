/*
 * Builds display infos from a JSON reply, a protobuf reply, one property key or a ready reward,
 * and carries them to their finish. The factories collect real totals and overflowed properties in
 * the info first and raise the construct event last, so listeners see it filled. After that the
 * info either goes to the reward manager or has its entries applied directly. Finish writes the
 * totals back to the user's properties, shows the overflow tip, and completes at once or after a
 * delay. The option setters return the info itself, so they can be chained before Display.
 */
#include "features/reward/RewardDisplayInfo.h"

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "state/Global.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/ReplyFields.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardMgr.h"
#include "struct.pb.h"

namespace game {

namespace {

// Null when there is no user data, so callers test the result before touching the property.
std::shared_ptr<UserPropertyData> Property(const std::string& key) {
    auto user = Global::userData;
    return user ? user->GetUserPropertyData(key) : nullptr;
}

// A property that cannot be found counts as 0, so a total predicted for it is just the rewarded
// amount.
std::int64_t CurrentValue(const std::string& key) {
    auto property = Property(key);
    return property ? property->Value() : 0;
}

}  // namespace

// The constructor is private, which rules out std::make_shared. The info must be owned by a
// shared_ptr before OnConstruct runs, because that calls shared_from_this; this is why the
// constructor does not raise the event itself.
std::shared_ptr<RewardDisplayInfo> RewardDisplayInfo::Make() {
    return std::shared_ptr<RewardDisplayInfo>(new RewardDisplayInfo());
}

// Known property keys at the top level of the reply hold new totals, not increments: a value of
// 120 is cached as 120 whatever the player has now.
std::shared_ptr<RewardDisplayInfo> RewardDisplayInfo::Make(const Json& reply) {
    auto info = Make();
    info->commonRewardData->Parse(JsonUtils::GetJson(reply, "reward"));
    // The names come without a sub-key here, so 0 is stored; the protobuf factory stores the
    // amount's param instead.
    for (const Json& key : JsonUtils::GetArray(reply, "isChange"))
        info->_overflowPropertyList.emplace_back(JsonUtils::ToString(key), 0);
    // Only an object has property names as keys; for an array, items() would hand out indexes.
    if (reply.is_object()) {
        for (const auto& [key, value] : reply.items()) {
            if (!PropertyNames::IsKnown(key)) continue;
            ReplyFields::Read(reply, key);  // a total read by its key, as JsonUtils reads
            // Battle pass medals report their new total inside an object.
            const std::int64_t total = key == PropertyNames::PassItem ? JsonUtils::GetLong(value, "after")
                                                                      : JsonUtils::ToLong(value);
            info->CacheRealValue(key, total);
        }
    }
    info->OnConstruct();
    return info;
}

// A null reply still gives an info with an empty reward, and the construct event is raised for it
// too.
std::shared_ptr<RewardDisplayInfo> RewardDisplayInfo::Make(const pb::CommonRewardData* reply) {
    auto info = Make();
    if (reply) {
        for (const auto& amount : reply->amount()) {
            // Recorded apart from the total: an amount whose total CacheRealValue drops is still
            // named in the overflow tips.
            if (amount.exceedlimit() != 0) info->_overflowPropertyList.emplace_back(amount.type(), amount.param());
            info->CacheRealValue(amount.type(), amount.num());
        }
        info->commonRewardData = std::make_shared<RewardData>(&reply->reward());
    }
    info->OnConstruct();
    return info;
}

// The total is predicted from the current value, as no reply reports it: with 40 held and a value
// of 5, 45 is cached.
std::shared_ptr<RewardDisplayInfo> RewardDisplayInfo::Make(const std::string& propertyKey, int value, int param) {
    auto info = Make();
    if (value <= 0) return info;
    // The union tree's score is the player property "familyTreeWater" as well.
    info->CacheRealValue(propertyKey, CurrentValue(propertyKey) + value);
    info->commonRewardData = std::make_shared<RewardData>(propertyKey, value, param);
    info->OnConstruct();
    return info;
}

// The info shares the caller's reward instead of copying it, so a later Merge() on the info
// changes the caller's object as well. A null reward leaves the empty default in place.
std::shared_ptr<RewardDisplayInfo> RewardDisplayInfo::Make(std::shared_ptr<RewardData> reward) {
    auto info = Make();
    if (reward) info->commonRewardData = std::move(reward);
    // A range counts with its lower amount: 100 held and an entry of 5 to 10 caches 105.
    for (const auto& entry : info->commonRewardData->DetailRwardList)
        if (entry) info->CacheRealValue(entry->PropertyKey(), CurrentValue(entry->PropertyKey()) + entry->minNum);
    info->OnConstruct();
    return info;
}

// Totals of 0 or less and keys not kept by the user data are dropped without notice. For a
// repeated key the last value wins: 30 and then 25 leaves 25.
void RewardDisplayInfo::CacheRealValue(const std::string& propertyName, std::int64_t value) {
    if (value <= 0 || !PropertyUtils::IsPropKeepByUserData(propertyName)) return;
    _realValueDict[propertyName] = value;
}

void RewardDisplayInfo::OnConstruct() { EventCenter::Invoke(EventNames::OnConstructGotReward, shared_from_this()); }

bool RewardDisplayInfo::HasRewardToDisplay() const {
    return (commonRewardData && commonRewardData->RewardCount() > 0) ||
           (optionalRewardData && optionalRewardData->rewardData.RewardCount() > 0);
}

std::shared_ptr<RewardDisplayInfo> RewardDisplayInfo::Display() {
    auto self = shared_from_this();
    RewardMgr::DisplayRewardOf(self);
    return self;
}

// With false, the whole finish has run by the time this returns, so a complete callback has to be
// set before the call.
std::shared_ptr<RewardDisplayInfo> RewardDisplayInfo::Display(bool needDisplay) {
    if (needDisplay) return Display();
    ModifyPropertyDirectly();
    return shared_from_this();
}

void RewardDisplayInfo::ModifyPropertyDirectly() {
    auto self = shared_from_this();  // kept alive by the display actions' callers
    for (const auto& entry : commonRewardData->DetailRwardList)
        if (entry) RewardDataStageEventHandler::Instance().OnRewardDisplay(*entry);
    // Comes after the display actions, so that the cached totals are forced on top of whatever
    // those actions changed.
    Finish(0);
}

// Does not mark the info as finished: no tip, callback or event follows, and a later Finish still
// applies the totals.
void RewardDisplayInfo::ModifyPropertyWithoutShow() {
    for (const auto& [key, value] : _realValueDict)
        if (auto property = Property(key)) property->SyncRealValue(value);
}

void RewardDisplayInfo::ResumeProperty() {
    for (const auto& [key, value] : _realValueDict)
        if (auto property = Property(key)) property->ForceResumeValue(value);
    RewardDataStageEventHandler::Instance().ResumeCachePropValue();
}

// _finishing is set before anything else runs, so a second call during the delay or from inside
// the callback returns at once. Finish(1.5f) applies totals and tip immediately, while IsComplete
// turns true 1.5 seconds later.
void RewardDisplayInfo::Finish(float completeDelay) {
    if (_isComplete || _finishing) return;
    _finishing = true;
    ResumeProperty();
    ShowOverflowTips();
    if (completeDelay <= 0) {
        Complete();
        return;
    }
    // The info is a parameter and not a capture: parameters are copied into the coroutine frame,
    // while captures would die with the lambda when Finish returns. The copy also keeps the info
    // alive through the delay.
    auto wait = [](std::shared_ptr<RewardDisplayInfo> self, float delay) -> engine::Routine {
        co_await engine::Seconds{delay};
        self->Complete();
    };
    CoroutineProxy::StartWithoutStop(wait(shared_from_this(), completeDelay));
}

// The flag is set first, so the callback and the event's listeners already see IsComplete() as
// true. The callback runs before the event.
void RewardDisplayInfo::Complete() {
    _isComplete = true;
    if (_onDisplayComplete) _onDisplayComplete();
    EventCenter::Invoke(EventNames::OnRewardDisplayComplete, shared_from_this());
}

RewardDisplayInfo& RewardDisplayInfo::SetAutoCloseTime(float second) {
    autoCloseSecond = second;
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::MultipleWithBox(std::string title, engine::GameObject* customBoxPrefab) {
    shadowTitle = std::move(title);
    ShowBox = true;
    CustomBoxPrefab = customBoxPrefab;
    return *this;
}
// Replaces an earlier callback. One set after completion is not called, since Complete does not
// run again.
RewardDisplayInfo& RewardDisplayInfo::SetCompleteCallback(Callback callback) {
    _onDisplayComplete = std::move(callback);
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::SetBottomText(std::string msg) {
    customBottomTip = std::move(msg);
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::SetMaskAlpha(float alpha) {
    maskAlpha = alpha;
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::SetExtraTopTag(std::string prefabPath,
                                                     std::function<void(engine::GameObject&)> setUp) {
    extraTagPrefabPath = std::move(prefabPath);
    setExtraTagAction = std::move(setUp);
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::SetExtraMidTag(std::string prefabPath) {
    extraMidPrefab = std::move(prefabPath);
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::SetCollectTarget(engine::Transform* trans) {
    TransCollectTarget = trans;
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::SetUseNewBoxAni() {
    isNewBoxAni = true;
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::SetWaitBoxDownShowMask(bool waitShow) {
    waitBoxDropShowMask = waitShow;
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::SetOptionalReward(const Json& json,
                                                        RequestOptionalRewardEventHandler requestRewardHandler,
                                                        int canSelectNum, std::any callbackParam) {
    // Built in a local first, so data without rewards is logged and leaves an optional reward set
    // earlier untouched.
    auto optional =
        std::make_shared<OptionalRewardData>(json, std::move(requestRewardHandler), canSelectNum, std::move(callbackParam));
    if (optional->rewardData.RewardCount() == 0) {
        KTDebug::LogError(LogTag, "SetOptionalReward fail by RewardCount is 0, json = " + json.dump());
        return *this;
    }
    optionalRewardData = std::move(optional);
    return *this;
}
RewardDisplayInfo& RewardDisplayInfo::Merge() {
    commonRewardData->Merge();
    return *this;
}
// Resets just these three options to their initial values; the title, chest object, tags, bottom
// text and collect target stay as they were set.
void RewardDisplayInfo::InitData() {
    autoCloseSecond = 0;
    ShowBox = false;
    maskAlpha = 0.8f;
}

void RewardDisplayInfo::ShowOverflowTips() const {
    if (!IsPropertyOverflow()) return;
    TopTip::ShowTopTip(PropertyUtils::Fill(PropertyUtils::GetText("GameLimit.Tips.OverflowAtReward"),
                                           PropertyUtils::GetNameText(_overflowPropertyList)),
                       2.0f);
}

std::string RewardDisplayInfo::GetOverflowCutoffTips() const {
    if (!IsPropertyOverflow()) return {};
    return PropertyUtils::Fill(PropertyUtils::GetText("GameLimit.Tips.CutoffOverflowReward"),
                               PropertyUtils::GetNameText(_overflowPropertyList));
}

// realValue is written in both cases, as 0 when nothing was cached; the return value tells whether
// a total exists.
bool RewardDisplayInfo::GetPropertyRealValueByPropertyName(const std::string& propertyName,
                                                           std::int64_t& realValue) const {
    auto it = _realValueDict.find(propertyName);
    realValue = it == _realValueDict.end() ? 0 : it->second;
    return it != _realValueDict.end();
}

engine::Routine RewardDisplayInfo::WaitForComplete() {
    // A plain loop: a predicate holding the info inside the await's operand would be
    // destroyed twice by this compiler's coroutine frames.
    const auto self = shared_from_this();
    while (!self->IsComplete()) co_await engine::NextFrame{};
}

}  // namespace game
