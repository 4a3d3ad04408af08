/*
 * Turns the player's property changes into a growing box value and an estimated reward. A server
 * reply fills the record through SetupDetail; after that OnPropertyChange adds to CurrentValue,
 * and CurrentReward interpolates between the sorted targets. Until a detail has arrived, Type is
 * None and property changes count for nothing. The manager looks the record up in the activity
 * centre on each use instead of keeping it, so a reply is written to the record that is current
 * when it arrives. Each new detail replaces the locally counted value.
 */
#include "features/shop/GrowBoxMgr.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/UserPropertyData.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "core/WWWForm.h"
#include "report.pb.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Report action of the first target. RefreshCurrentValue adds the reached index, so the third
// target (index 2) reports 36.
constexpr std::int32_t ReachTarget1 = 34;
constexpr std::int32_t ClickEntrance = 16;
// The activity entrance's click module of the grow box.
constexpr auto GrowBoxClickModule = static_cast<activity::ReportEntranceClickModuleID>(83);

// Only the first detail of a reward counts towards the estimate; a missing or empty reward counts
// as 0.
std::int64_t FirstAmount(const std::shared_ptr<RewardData>& reward) {
    if (!reward || reward->DetailRwardList.empty() || !reward->DetailRwardList.front()) return 0;
    return reward->DetailRwardList.front()->Num();
}

}  // namespace

// Type is cast from a server number, so a value outside the enum can arrive here; it also ends as
// "None".
const char* GrowBoxTypeName(GrowBoxType type) {
    switch (type) {
        case GrowBoxType::Energy: return "Energy";
        case GrowBoxType::Star: return "Star";
        case GrowBoxType::None: break;
    }
    return "None";
}

GrowBoxTargetData::GrowBoxTargetData(const Json& target)
    : Value(JsonUtils::GetInt(target, "value")),
      reward(std::make_shared<RewardData>(JsonUtils::GetArray(target, "rewardList"))) {}

// A null `copy` leaves the reward list empty but the reward itself set, so CurrentReward can read
// it either way.
GrowBoxTargetData::GrowBoxTargetData(const RewardDetailPtr& copy) : reward(std::make_shared<RewardData>()) {
    if (copy)
        reward->AddReward(std::make_shared<RewardDetailData>(copy->PropertyKey(), 0, 0, copy->SubKey()));
}

// ---- the record ----

GrowBoxData::GrowBoxData(const pb::ActData& row) : ActivityData(row, true) {
    ReportModuleID = pb::ReportMod2StarBox;
    ClickModuleID = GrowBoxClickModule;
    pb::ActStarBoxData detail;
    detail.ParseFromString(row.detaildata());
    _hasCheck = detail.istrigger() == 1;
    // The routine doesn't use the object under construction: RequestDetail looks the record up
    // again once the reply is there.
    if (detail.istrigger() == 1)
        if (GrowBoxMgr* mgr = GrowBoxMgr::Instance()) CoroutineProxy::Start(mgr->RequestDetail());
}

const google::protobuf::Message* GrowBoxData::DetailParser() const { return &pb::ActStarBoxData::default_instance(); }

bool GrowBoxData::IsShowAble() const { return ActivityData::IsShowAble() && LeftSecond() > 0; }

// Without the centre the answer is false, which makes IsShowNotice true.
bool GrowBoxData::HasCheckDetailToday() const {
    auto* centre = activity::ActivityCenterMgr::Instance();
    return centre && centre->HasCheckDetailToday(Id());
}

// On after a target is crossed even if today's check is done; OnWinClose clears that part.
bool GrowBoxData::IsShowNotice() const { return !HasCheckDetailToday() || _hasProgressTips; }

void GrowBoxData::SetupDetail(const Json& json) {
    const Json& data = JsonUtils::GetJson(json, "data");
    // The server's count overrides the growth added locally since the last fetch.
    CurrentValue = JsonUtils::GetInt(data, "curValue");
    // A second fetch replaces the targets rather than adding them again.
    targetList.clear();
    const Json& targets = JsonUtils::GetArray(data, "cfgList");
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Json& target = targets[i];
        targetList.emplace_back(target);
        // Box id, type, price and reward kind come from the first entry in the server's order,
        // read before the sort below.
        if (i != 0) continue;
        BoxId = JsonUtils::GetInt(target, "id");
        Type = static_cast<GrowBoxType>(JsonUtils::GetInt(target, "type"));
        Price = JsonUtils::GetInt(target, "buyNum");
        const auto& first = targetList.back().reward;
        RewardType = first && !first->DetailRwardList.empty() && first->DetailRwardList.front()
                         ? first->DetailRwardList.front()->PropertyKey()
                         : std::string();
        if (BoxId == 0 || Type == GrowBoxType::None)
            KTDebug::LogError(LogTag, "Wrong config for GrowBox, json = " + json.dump());
    }
    // CurrentReachTargetIndex and CurrentReward take the last match as the highest target, so the
    // list must ascend by Value.
    if (targetList.empty())
        KTDebug::LogError(LogTag, "Wrong data for GrowBox, json = " + json.dump());
    else
        std::stable_sort(targetList.begin(), targetList.end(),
                         [](const GrowBoxTargetData& a, const GrowBoxTargetData& b) { return a.Value < b.Value; });
    // Set for an empty target list too, so OpenWin doesn't fetch again in that case.
    IsDetailBack = true;
    RefreshNoticeStatus();
}

// Gives -1 below the first target. With targets 100, 200 and 300, a value of 250 gives 1.
std::int32_t GrowBoxData::CurrentReachTargetIndex() const {
    std::int32_t index = -1;
    for (std::size_t i = 0; i < targetList.size(); ++i)
        if (targetList[i].Value <= CurrentValue) index = static_cast<std::int32_t>(i);
    return index;
}

bool GrowBoxData::IsValueEqualAnyTarget() const {
    return std::any_of(targetList.begin(), targetList.end(),
                       [this](const GrowBoxTargetData& target) { return target.Value == CurrentValue; });
}

void GrowBoxData::RefreshCurrentValue(std::int32_t increment) {
    const std::int32_t before = CurrentReachTargetIndex();
    CurrentValue += increment;
    const std::int32_t after = CurrentReachTargetIndex();
    // One jump over several targets reports just the highest: from 90 to 210 with targets 100 and
    // 200 the index goes from -1 to 1, and action 35 is sent once.
    if (after > before) {
        _hasProgressTips = true;
        GrowBoxMgr::ReportHandle(ReachTarget1 + after);
    }
    RefreshNoticeStatus();
}

// Interpolates linearly between the last reached target and the next. With 50 at value 100 and 150
// at value 200, a value of 150 gives 50 + 1.0 * 50 = 100. Below the first target the line starts
// at zero: a value of 40 gives 0.5 * 40 = 20. From the last target on, its amount stays fixed.
RewardDetailPtr GrowBoxData::CurrentReward() const {
    if (targetList.empty()) return nullptr;
    int reached = -1;
    std::int64_t amount = 0;
    for (std::size_t i = 0; i < targetList.size(); ++i)
        if (targetList[i].Value <= CurrentValue) {
            amount = FirstAmount(targetList[i].reward);
            reached = static_cast<int>(i);
        }
    const RewardDetailPtr firstReward = targetList.front().reward && !targetList.front().reward->DetailRwardList.empty()
                                            ? targetList.front().reward->DetailRwardList.front()
                                            : nullptr;
    const GrowBoxTargetData zero(firstReward);
    const GrowBoxTargetData& base = reached >= 0 ? targetList[static_cast<std::size_t>(reached)] : zero;
    if (reached < static_cast<int>(targetList.size()) - 1) {
        const GrowBoxTargetData& next = targetList[static_cast<std::size_t>(reached + 1)];
        const std::int32_t span = next.Value - base.Value;
        // After a reached target the span is above 0, since the next Value exceeds CurrentValue.
        // It can be 0 only if the first target lies at 0 and CurrentValue is negative; the check
        // avoids that division.
        if (span != 0) {
            const float slope = static_cast<float>(FirstAmount(next.reward) - amount) / static_cast<float>(span);
            // Fractions are rounded down, and a negative CurrentValue counts as 0.
            amount += static_cast<std::int64_t>(
                std::floor(slope * static_cast<float>(std::max(0, CurrentValue) - base.Value)));
        }
    }
    // The conditional yields a temporary pointer, which the const reference keeps alive to the end
    // of the method.
    const RewardDetailPtr& kind = !base.reward->DetailRwardList.empty() ? base.reward->DetailRwardList.front() : nullptr;
    return std::make_shared<RewardDetailData>(kind ? kind->PropertyKey() : RewardType, amount, amount,
                                              kind ? kind->SubKey() : 0, std::string());
}

// ---- the manager ----

void GrowBoxMgr::OnAwake() {
    EventCenter::AddListener(EventNames::BeforePropertyChanged, {this, &GrowBoxMgr::OnPropertyChange}, this);
    activity::ActivityDataFactory::RegisterKind<GrowBoxData>(ActivityId, this);
    ReadBacks::Register({URLs::GrowBoxBuyReward}, this, [this] { return ReadBackPurchase(); });
}

engine::Routine GrowBoxMgr::ReadBackPurchase() {
    // The manager may be gone when the game update finishes, so it is checked before the detail is
    // fetched.
    engine::Ref<GrowBoxMgr> self(this);
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (self) co_await RequestDetail();
}

// Null without the centre, without the activity or when its record is of another type.
std::shared_ptr<GrowBoxData> GrowBoxMgr::Data() {
    auto* centre = activity::ActivityCenterMgr::Instance();
    return centre ? std::dynamic_pointer_cast<GrowBoxData>(centre->GetActDataByID(ActivityId)) : nullptr;
}

// Changes during the novice guide or while the activity is hidden are not counted.
void GrowBoxMgr::OnPropertyChange(const ValueChangedInfo& args) {
    if (Global::userData && Global::userData->IsOnNoviceGuide()) return;
    auto* centre = activity::ActivityCenterMgr::Instance();
    if (!centre || !centre->IsActivityShow(ActivityId)) return;
    std::shared_ptr<GrowBoxData> data = Data();
    if (!data) return;
    const auto change = static_cast<std::int32_t>(args.TargetValue - args.OriginValue);
    if (data->Type == GrowBoxType::Star) {
        if (args.Type == "star") data->RefreshCurrentValue(change);
    } else if (data->Type == GrowBoxType::Energy) {
        // Only spent energy counts: a change of -5 adds 5, while a refill adds nothing.
        if (args.Type == "tili" && change < 0) data->RefreshCurrentValue(-change);
    }
}

engine::Routine GrowBoxMgr::OpenWin() {
    auto* centre = activity::ActivityCenterMgr::Instance();
    if (!centre || !centre->IsActivityShow(ActivityId)) co_return;
    std::shared_ptr<GrowBoxData> data = Data();
    if (!data) co_return;
    // Fetches the detail if none has arrived yet; a failed request leaves the flag false and no
    // window opens.
    if (!data->IsDetailBack) {
        co_await RequestDetail();
        if (!data->IsDetailBack) co_return;
    }
    ReportHandle(ClickEntrance);
    UIManager* windows = UIManager::Instance();
    if (!windows) co_return;
    // The close callback may run after the manager is destroyed; the checked reference then makes
    // it do nothing.
    engine::Ref<GrowBoxMgr> self(this);
    auto onClose = [self](const WinClosed<>& closed) {
        if (self) self->OnWinClose(closed);
    };
    co_await windows->OpenWin(WinID::UIGrowBox, onClose);
}

void GrowBoxMgr::OnWinClose(const WinClosed<>& closed) {
    // A window that never opened showed nothing: the introduction is still unseen.
    if (closed.failure) return;
    if (std::shared_ptr<GrowBoxData> data = Data()) {
        data->_hasCheck = true;
        data->_hasProgressTips = false;
        data->RefreshNoticeStatus();
    }
}

engine::Routine GrowBoxMgr::RequestDetail() {
    auto form = std::make_shared<WWWForm>();
    form->AddField("id", ActivityId);
    auto operation = HTTP::Submit(URLs::ActionDetail, form, true);
    // The lambda holds its own pointer to the operation, so the loading cover can poll it
    // independently of this routine.
    GameStateUtils::ActiveLoadingUntil([operation] { return operation->isDone(); });
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // A failed reply leaves the record as it was.
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    if (std::shared_ptr<GrowBoxData> data = Data()) data->SetupDetail(*reply);
}

engine::Routine GrowBoxMgr::BuyReward() {
    auto operation = HTTP::Submit(URLs::GrowBoxBuyReward, std::make_shared<WWWForm>(), true);
    GameStateUtils::ActiveLoadingUntil([operation] { return operation->isDone(); });
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // Without a successful reply the activity isn't marked done; ReadBackPurchase fetches the
    // state anew when the reply was lost.
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    if (RewardMgr* rewards = RewardMgr::Instance()) {
        // Shows the reward the server sent, not the estimate of CurrentReward.
        rewards->ShowRewardDirectly(JsonUtils::GetJson(*reply, "data"));
    }
    if (auto* centre = activity::ActivityCenterMgr::Instance()) centre->SetActivityDoneStatus(ActivityId, true);
}

void GrowBoxMgr::ReportHandle(std::int32_t action) {
    std::shared_ptr<GrowBoxData> data = Data();
    auto report = std::make_shared<ReportOptionalData>(static_cast<ReportAction>(action), ReportOperationType::Active,
                                                       ReportModules(pb::ReportMod1Action, pb::ReportMod2StarBox), 0);
    // The report goes out even without a record, then lacking the box type and id.
    if (data) {
        report->SetIconID(static_cast<int>(data->Type));
        report->SetExtraField(std::to_string(data->BoxId));
    }
    ReportHelper::ReportToDataCenter(report);
}

}  // namespace game
