#pragma once
// What the layers below the guard-card feature ask of it, and the card records they pass
// around (the pre-download queue keys card pictures by them). Until the card feature
// provides it, every group is locked and there is no completed reward to claim.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace game {

enum class CardType : std::int32_t { GuardCard = 0, ActionCard = 1 };

// A card group and a card as the layers below see them; the card feature's records
// derive from these, and the pre-download queue keys its items by them.
struct GuardCardGroupInfo {
    virtual ~GuardCardGroupInfo() = default;
    int Id = 0;
    CardType GroupType = CardType::GuardCard;
    int UnlockIslandId = 0;
};

struct GuardCardCardInfo {
    virtual ~GuardCardCardInfo() = default;
    int TotalNum = 0;  // cards owned
    int UnlockIslandId = 0;
    virtual std::string PictureUrl() { return {}; }
};

class IGuardCard {
public:
    static constexpr std::string_view ServiceName = "IGuardCard";
    static IGuardCard& Null();
    virtual ~IGuardCard() = default;

    virtual bool IsGroupUnlock(int groupId, int groupType) = 0;
    // Claims the rewards of completed groups whose reward is unclaimed
    // (GuardCardMgr.CheckAndGetCompleteReward).
    virtual engine::Routine CheckAndGetCompleteReward() = 0;
    // The feature unlock's guide for the cards (GuardCardMgr.CheckTriggerGuide).
    virtual void CheckTriggerGuide() = 0;
};

}  // namespace game
