#pragma once
// The novice tutorial's own copy of the player's state and the replies it makes up on
// the device for the spins, builds, attacks and raids of the script. The state is a JSON
// document kept in the per-player preference "NewbieGuide", so a restarted client
// resumes where it was; without a usable document the tutorial starts over at step 1
// with the table's starting state.
//
// Keys of the document: "guide" (the step), "cfgId", "cur_planet", "star", "shield",
// "building" ([{"lv", "hp"}]), "money", "tili", "ckData" (the scripted cash king:
// "money", "name", "fbpic", "cur_pic") and "currentPosition" (1 wheel, 2 build view).

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"
#include "core/UserPrefs.h"

namespace google::protobuf {
class Message;
}

namespace pb {
class GuideInfo;
class PlanetOperationRsp;
class SlotFireRsp;
class SlotPlayRpcRsp;
class SlotStealRpcRsp;
class UserProfile;
}  // namespace pb

namespace game {

class NoviceGuideData;
class NoviceGuideSlotPlayData;
class IslandData;

class NoviceGuideLocalData {
public:
    static constexpr const char* LogTag = "NoviceGuideLocalData";
    static constexpr UserPrefsKeys PrefsKey = UserPrefsKeys::NewbieGuide;

    // Builds the opponents, restores or creates the document and makes it the player's
    // state. `data` outlives it (the manager owns both).
    NoviceGuideLocalData(const pb::GuideInfo& guideInfo, const NoviceGuideData& data);

    Json LocalData = Json::object();
    std::vector<std::shared_ptr<pb::UserProfile>> userInfoList;

    // UserData.GuideStep; writing a step of 1 or more also records it in the document.
    static int Guide();
    void set_Guide(int step);

    // The reply of a tutorial command (370000, 800004, 800006, 800008); null otherwise.
    std::shared_ptr<google::protobuf::Message> GetRespondResultByUrl(std::int32_t cmd);
    std::shared_ptr<pb::SlotPlayRpcRsp> GetSlot();
    std::shared_ptr<pb::PlanetOperationRsp> GetBuyBuilding();
    std::shared_ptr<pb::SlotFireRsp> GetAttackRequest();
    std::shared_ptr<pb::SlotStealRpcRsp> GetStealRequest();

    void SaveToLocal() const;
    void SetCurrentStateTypeToLocal(int type);
    void UpdateLocalPropertyData();
    void UpdateLocalEngry(std::int64_t energy);
    // The cash king moves on to the next raid's opponent, or back to the server's.
    void ChangeCkData(const NoviceGuideSlotPlayData& playData);
    // Coins kept, energy 0, one shield lost.
    void SetSkipGuideData();
    static void ResetData();

private:
    void InitGuideUserInfo(const pb::GuideInfo& guideInfo);
    void InitLocalData();
    void CreateLocalData();
    void ParseData();
    std::shared_ptr<NoviceGuideSlotPlayData> CurrentSpin() const;

    const NoviceGuideData& _data;
};

}  // namespace game
