#pragma once
// This login's shared state as the game's Global keeps it, above core: the player's
// records, the version texts, the server addresses, the login kind and the main scene.
// For core and the request layer; the layers from the game state up read Global.
// Unprovided (core's own tests): one record of each kind kept by the null object, the
// engine's version, no addresses, not a guest, login kind None (999), the "android"
// channel, the day keeper not started, the main scene found by its name "Main Scene".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

class UserData;
class IslandData;

class ISessionState {
public:
    static constexpr std::string_view ServiceName = "ISessionState";
    static ISessionState& Null();
    // Fresh records for the null object (tests).
    static void RenewNullRecords();
    virtual ~ISessionState() = default;

    // Global.userData, Global.islandData: the player's record and own island.
    virtual std::shared_ptr<UserData> userData() = 0;
    virtual std::shared_ptr<IslandData> islandData() = 0;
    // Global.Version ("1.2.3") and Global.FullVersion (Version "." version code).
    virtual std::string Version() = 0;
    virtual std::string FullVersion() = 0;
    // Global.ConfigCdnUrl (ends with "/"), Global.CgiBaseUrl, Global.CdnUrl (images and
    // downloads), Global.UpdateUrl (the iOS store page), Global.CommentUrl (the rating
    // page) and Global.HeadUrlFormat (the social network's picture address, "{0}" the
    // picture id).
    virtual std::string ConfigCdnUrl() = 0;
    virtual std::string CgiBaseUrl() = 0;
    virtual std::string CdnUrl() = 0;
    virtual std::string UpdateUrl() = 0;
    virtual std::string CommentUrl() = 0;
    virtual std::string HeadUrlFormat() = 0;
    // Global.IsGuest: the one answer to whether this login is a guest's.
    virtual bool IsGuest() = 0;
    // Global.loginType: 0 guest, 1 Facebook, 5 Apple, ...; 999 none.
    virtual int LoginType() = 0;
    // GameSettings.PlatformInfo.Channel: the build's release channel.
    virtual std::string Channel() = 0;
    // NewDays.GameStartLocalTimeStamp: device Unix seconds when the day keeper started.
    virtual std::int64_t GameStartLocalTimeStamp() = 0;
    // Global.MainScene: the main scene's root.
    virtual engine::Transform* MainScene() = 0;
    // A test or pre-release build pack, whose debug preferences may stand in for the
    // server's answers; anything else counts as a release pack.
    virtual bool IsTestPack() { return false; }
};

}  // namespace game
