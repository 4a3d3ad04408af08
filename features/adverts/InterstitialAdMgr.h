#pragma once
// Decides whether an interstitial advert may show when the player leaves a screen: the
// player's group from the table "ScreenAD.bytes" (rows of conditions on the figures
// "screenAD/get" returns), the scenes, the most shows and the least interval the server
// allows, and the time since the game login. A minute after the login both are fetched
// (ten attempts each); the advertising manager then shows the advert. Provides the map's,
// the seabed's and the coin mine's interstitial services. Engine thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "proto/ConfigKeys.h"

namespace google::protobuf {
class Message;
}
namespace pb {
class ScreenADConfig;
class ScreenCondition;
}  // namespace pb

namespace game {

struct ScreenConditionNames {
    static constexpr const char* WeekPayment = "weekPayment";
    static constexpr const char* RegistDate = "registDate";
    static constexpr const char* VideoTimes = "videoTimes";
    static constexpr const char* LoginTime = "loginTime";
    static constexpr const char* LastPayDays = "lastPayDays";
};

// The player's advert profile ("data" of "screenAD/get"); a missing member reads 0.
struct InterstitialInfo {
    explicit InterstitialInfo(const Json& data);

    std::int32_t WeekPayment = 0;
    std::int32_t RegistDate = 0;
    std::int32_t VideoTimes = 0;
    std::int32_t LoginTime = 0;
    std::int32_t LastPayDays = 0;
    std::int32_t MaxPop = 0;  // -1 from the server: no limit
    std::int32_t PopCount = 0;
    std::int32_t MinInterval = 0;
    std::vector<std::string> ScreenNames;
};

// A parameter of -1 in the table stands for the largest value.
struct InterstitialCondition {
    explicit InterstitialCondition(const pb::ScreenCondition& condition);

    std::string Name;
    std::int32_t Param1 = 0;
    std::int32_t Param2 = 0;
};

struct InterstitialData {
    explicit InterstitialData(const pb::ScreenADConfig& config);

    std::int32_t GroupID = 0;
    std::int32_t IsOpen = 0;
    std::vector<InterstitialCondition> ConditionList;
};

class InterstitialAdMgr;

class InterstitialSceneParam {
public:
    virtual ~InterstitialSceneParam() = default;
    virtual bool CheckAvaliable(const InterstitialCondition& condition, const InterstitialInfo* info) {
        (void)condition;
        (void)info;
        return true;
    }
};

class InterstitialAdMgr : public ComponentSingleton<InterstitialAdMgr> {
public:
    static constexpr const char* Tag = "InterstitialAdMgr";
    static constexpr const char* ConfigKey = pb::ConfigKeys::ScreenADConfig;
    static constexpr const char* ScreenInfoPath = "screenAD/get";
    static constexpr const char* IncreasePopPath = "screenAD/incryPop";
    static constexpr std::int32_t MaxRequestTimes = 10;
    static constexpr float StartDelay = 60;

    // At the game login's success; the argument is not read.
    void OnLoginSucc(const std::any& payload);
    void ShowInterstitialAd(const std::string& sceneType);
    bool CheckPlayAvailable();
    bool IsSceneAvailable(const std::string& sceneType) const;
    std::int32_t GetUserGroupId();
    const InterstitialData* GetMatchItemData(const std::map<std::string, InterstitialSceneParam*>& conditionParam);
    const InterstitialInfo* GetInterstitialInfo() const { return _interstitialInfo ? &*_interstitialInfo : nullptr; }
    InterstitialInfo* GetInterstitialInfo() { return _interstitialInfo ? &*_interstitialInfo : nullptr; }
    std::int64_t GetLoginTime() const;

    engine::Routine GetInterstitialAdConfig();
    engine::Routine GetScreenInfo();
    engine::Routine RequestConfig();
    engine::Routine ReportInterstitalPlayTimes();
    // After a show report whose reply was lost: the server's count, read once.
    engine::Routine ReadBackScreenInfo();
    void OnLoadConfigSuccess(const std::shared_ptr<const google::protobuf::Message>& table);

    static void PrintLog(const std::string& actionName, const std::string& unitId, const std::string& extraMsg);

    bool IsScreenInfoReady() const { return _isScreenInfoReady; }
    bool IsGetConfigReady() const { return _isGetConfigReady; }
    std::int32_t CurPlayTimes() const { return _curPlayTimes; }
    int RequestTimes(const std::string& key) const;
    const std::vector<InterstitialData>& Rows() const { return _interstitialDataList; }

    void ClearDataAndStatus() override;
    void OnAwake() override;

private:
    // A "screenAD/get" reply with ret 0 becomes the profile and the count.
    void ApplyScreenInfo(const std::shared_ptr<Json>& reply);

    std::vector<std::shared_ptr<InterstitialSceneParam>> _checkers;
    std::map<std::string, InterstitialSceneParam*> _checkCanShowParam;
    std::map<std::string, InterstitialSceneParam*> _checkUserGroupParam;
    std::vector<InterstitialData> _interstitialDataList;
    std::optional<InterstitialInfo> _interstitialInfo;
    std::map<std::string, std::int32_t> _maxRequestTimesDict;
    bool _isScreenInfoReady = false;
    bool _isGetConfigReady = false;
    std::int32_t _curPlayTimes = 0;
    std::int64_t _lastPlayVideoTimestamp = 0;
    std::int64_t _lastLoginTimestamp = 0;
    std::shared_ptr<void> _services;
};

}  // namespace game
