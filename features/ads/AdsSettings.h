#pragma once
// The outside services' account values that ship with the build, from the packaged
// file "AdsSettings.json" (beside the packed bundles):
//
//   {"attribution": {"appToken": "...", "events": {"1_LaunchV2": "...", ...}},
//    "support": {"appKey": "...", "domain": "...", "appId": "..."},
//    "adverts": {"rewardedUnitId": "..."}}
//
// The event table's keys are the attribution handler's fixed event names; the values
// belong to the accounts. None of these values is ever written into a log line: a bad
// file is refused naming the key only. Engine thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/PlainSingleton.h"

namespace game {

struct AdsSettings : PlainSingleton<AdsSettings, Handout::Reference> {
    static constexpr const char* FileName = "AdsSettings.json";

    std::string attributionAppToken;
    std::map<std::string, std::string> attributionEventTokens;  // event name -> token
    std::string supportAppKey;
    std::string supportDomain;
    std::string supportAppId;
    // The game's own rewarded-advert unit, used against the production host.
    std::string advertRewardedUnitId;

    // Throws std::invalid_argument naming the offending key (never a value): not JSON,
    // a member that is not text, an event name the attribution table does not have.
    static AdsSettings FromJson(std::string_view text);

    // Instance(): the packaged file, read on first use (Make); without one, empty values
    // (logged once). Reset forgets what was read.
    static std::unique_ptr<AdsSettings> Make();
    static void SetCurrent(AdsSettings settings);
};

}  // namespace game
