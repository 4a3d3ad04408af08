#pragma once
// The kinds of push notice: each builds its localised text from what the push
// carried. Unknown results of a kind leave the text empty.

#include <cstdint>
#include <functional>
#include <string>

#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/Routine.h"
#include "ui/OnlineInformData.h"

namespace pb {
class BroadcastFired;
class BroadcastStolen;
}  // namespace pb

namespace game {

class InformDataBeAttacked : public OnlineInformData {
public:
    // MiniShield, Shield or Attack; other types give no text.
    InformDataBeAttacked(HandleType handleType, const pb::BroadcastFired& info);
};

class InformDataBeStolen : public OnlineInformData {
public:
    explicit InformDataBeStolen(const pb::BroadcastStolen& info);
};

class InformDataEnergyGift : public OnlineInformData {
public:
    InformDataEnergyGift();
};

class InformDataFriendHelp : public OnlineInformData {
public:
    // Reads "name" and "helpType".
    explicit InformDataFriendHelp(const Json& data);
};

class InformDataGuardCard : public OnlineInformData {
public:
    explicit InformDataGuardCard(UserId uid);
    // Then the check for a completed card group, on the shared routine host.
    void OnClickConfirm() override;
};

class InformDataPuzzleTrade : public OnlineInformData {
public:
    InformDataPuzzleTrade(FriendTradeType tradeResult, int myPuzzleId, int getPuzzleId, std::string traderName);
};

class InformDataAngryBirdPropTrade : public OnlineInformData {
public:
    InformDataAngryBirdPropTrade(FriendTradeType tradeResult, int myPropId, int getPropId, std::string traderName);
};

class InformDataTradeSystem : public OnlineInformData {
public:
    InformDataTradeSystem(FriendTradeType tradeResult, UserId fuid, const std::string& propertyKey,
                          int getPropId, int myPropId);
};

}  // namespace game
