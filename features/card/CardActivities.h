#pragma once
// The card collection's activity records: the extra cards per box ("cardPresent"), the
// star exchange ("guardCardExchange") and the gold-card exchange ("legendaryGuardCard").
// The limited card box's record is LimitCardBoxMgr.h's. The card manager registers them
// with the activity factory.

#include <map>
#include <vector>

#include "core/Owner.h"
#include "features/activity/ActivityData.h"
#include "features/card/GuardCardData.h"

namespace game {

class ActDataGuardCardExtraSend final : public activity::ActivityData {
public:
    explicit ActDataGuardCardExtraSend(const pb::ActData& row);

    const google::protobuf::Message* DetailParser() const override;
    bool IsShowNotice() const override;

    int GetExtraSendNum(GuardCardBoxType type) const;
    int GetOriginBuyNum(GuardCardBoxType type) const;
    int GetExtraSendBoxTypeNum() const;

private:
    std::map<GuardCardBoxType, int> _extraSendNumDict;
    std::map<GuardCardBoxType, int> _originBuyNumDict;
};

class ActDataGuardCardExchange final : public activity::ActivityData {
public:
    explicit ActDataGuardCardExchange(const pb::ActData& row);
    bool IsShowNotice() const override;
};

class ActDataGoldCardExchange final : public activity::ActivityData {
public:
    static constexpr const char* EndTimeKey = "GoldCardExchageEndTime";
    explicit ActDataGoldCardExchange(const pb::ActData& row);
    const google::protobuf::Message* DetailParser() const override;
    bool IsShowNotice() const override;

    std::vector<int> cardIdList;
};

// The three card activities' record classes, held for `owner`.
void RegisterCardActivityKinds(Owner owner);

}  // namespace game
