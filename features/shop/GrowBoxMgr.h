#pragma once
// The grow box: the activity "starBox", a box whose reward grows while the player plays
// (the energy spent for an energy box, the stars gained for a star box) along a ladder of
// server targets. Once the first target is reached the box may be bought; the server
// decides the reward ("starBox/buy"), the client shows the interpolated one meanwhile.
// The detail comes from "action/detail/" with the id "starBox"; the growth between
// fetches is counted locally. The window is WinID::UIGrowBox.
//
// Read first: GrowBoxData::SetupDetail, RefreshCurrentValue, CurrentReward.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/reward/RewardData.h"
#include "ui/WinClosed.h"

namespace pb {
class ActStarBoxData;
}

namespace game {

struct ValueChangedInfo;

enum class GrowBoxType : std::int32_t { None = 0, Energy = 1, Star = 2 };
const char* GrowBoxTypeName(GrowBoxType type);

struct GrowBoxTargetData {
    explicit GrowBoxTargetData(const Json& target);
    // A zero target of the same reward kind.
    explicit GrowBoxTargetData(const RewardDetailPtr& copy);
    std::int32_t Value = 0;
    std::shared_ptr<RewardData> reward;
};

class GrowBoxData final : public activity::ActivityData {
public:
    static constexpr const char* LogTag = "GrowBoxData";

    explicit GrowBoxData(const pb::ActData& row);
    const google::protobuf::Message* DetailParser() const override;
    bool IsShowAble() const override;
    bool IsShowNotice() const override;

    void SetupDetail(const Json& json);
    std::int32_t CurrentReachTargetIndex() const;
    bool IsValueEqualAnyTarget() const;
    void RefreshCurrentValue(std::int32_t increment);
    // Null without targets.
    RewardDetailPtr CurrentReward() const;

    bool hasCheck() const { return _hasCheck; }
    bool hasProgressTips() const { return _hasProgressTips; }
    bool HasCheckDetailToday() const;

    std::int32_t BoxId = 0;
    GrowBoxType Type = GrowBoxType::None;
    bool _hasCheck = false;
    bool _hasProgressTips = false;
    bool IsDetailBack = false;
    std::string RewardType;
    std::int32_t Price = 0;
    std::int32_t CurrentValue = 0;
    std::vector<GrowBoxTargetData> targetList;
};

class GrowBoxMgr : public ComponentSingleton<GrowBoxMgr> {
public:
    static constexpr const char* ActivityId = "starBox";

    void OnAwake() override;

    static std::shared_ptr<GrowBoxData> Data();
    void OnPropertyChange(const ValueChangedInfo& args);
    engine::Routine OpenWin();
    void OnWinClose(const WinClosed<>& closed);
    engine::Routine RequestDetail();
    engine::Routine BuyReward();
    static void ReportHandle(std::int32_t action);

private:
    // After a purchase whose reply was lost: the player's state and the box's detail.
    engine::Routine ReadBackPurchase();
};

}  // namespace game
