#pragma once
// Send-all then claim-all for FriendSendEnergyMgr. Platform friends are told with quiet
// messages in batches of 50 before the one send request; with the force-share switch on
// only those the message reached get a spin.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "ui/ShareTypes.h"

namespace game {

class FriendData;
class FriendSendEnergyMgr;
class SpinQuietMessages;

class AllSpinsHandler {
public:
    static constexpr std::size_t QuietBatchSize = 50;

    explicit AllSpinsHandler(FriendSendEnergyMgr& mgr) : _mgr(mgr) {}

    void HandleAll(std::function<void(bool)> statusChanged);
    void SendAll(std::function<void()> callBack);
    engine::Routine SendPlatformBeforeRequest(std::vector<std::shared_ptr<FriendData>> friends,
                                              std::function<void()> callBack);
    // Every record not yet sent, platform friends included.
    void ResetUidList();
    void ShowQuietFriendList(const std::vector<std::shared_ptr<FriendData>>& friends, std::function<void()> callBack);
    void SendQuietImmediate(const std::vector<std::shared_ptr<FriendData>>& friendList, std::function<void()> callBack);
    void RequestSendSpins(std::function<void()> callBack);
    void SendTencent(const std::vector<std::shared_ptr<FriendData>>& friends);
    void ClaimAll();
    void OnClaimAllRequestSucc(const Json& json);

    bool hasChanged() const { return _hasChanged; }
    const std::vector<std::string>& uidList() const { return _uidList; }
    const std::map<std::string, std::string>& platform() const { return _platform; }

private:
    // A quiet result's recipients into the send list (through `_platform`); a recipient
    // that was not handed over is skipped.
    void TakeRecipients(const std::optional<std::vector<std::string>>& to);
    using QuietSend = void (SpinQuietMessages::*)(const std::vector<std::shared_ptr<FriendData>>&,
                                                  PlatformSocialCallback);
    // Through the quiet messages when either kind serves; otherwise every friend goes on
    // the send list as he is.
    void SendThroughQuiet(const std::vector<std::shared_ptr<FriendData>>& friends, std::function<void()> callBack,
                          QuietSend send);
    void Finish();
    engine::Routine RequestSendRoutine(std::function<void()> callBack);
    engine::Routine ClaimAllRoutine();

    FriendSendEnergyMgr& _mgr;
    bool _hasChanged = false;
    std::function<void(bool)> onSpinsChanged;
    std::map<std::string, std::string> _platform;
    std::vector<std::string> _uidList;
};

}  // namespace game
