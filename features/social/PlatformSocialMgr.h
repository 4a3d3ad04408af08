#pragma once
// The front door for everything sent to a social platform: shares, invitations and
// quiet messages. The switch table ("ShareSwitch.bytes", loaded on every "GameStart")
// decides which ways each kind may use; the channel handler sends; every outcome shows
// its tip, goes to the data centre, and successes are reported to the game server.
// Provides IPlatformSocial and IAccountBinding (the guest binding window). Main thread
// only; results come only through callbacks.
//
// Read first: Share, then OnShareResult and Report.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/DailyCountRecord.h"
#include "features/social/PlatformSocialHandlerBase.h"
#include "features/social/PlatformSocialSwitchConfig.h"
#include "features/social/PlatformSocialTypes.h"
#include "proto/ConfigKeys.h"

namespace pb {
class ShareSwitchConfigAry;
}

namespace game {

class PlatformSocialReportData;

class PlatformSocialMgr : public ComponentSingleton<PlatformSocialMgr> {
public:
    static constexpr const char* ShareSwitchConfigKey = pb::ConfigKeys::ShareSwitch;
    static constexpr int MaxRetrySwitchConfigCount = 5;
    static constexpr const char* ReportSharePath = "report/share";
    static constexpr const char* InviteSendPath = "userinvite/send";
    static constexpr float TipSeconds = 2.0f;

    using SwitchConfigPtr = std::shared_ptr<const PlatformSocialSwitchConfig>;

    void OnAwake() override;

    void Share(ShareParam param);
    void Invite(ShareParam param);
    void SendQuiet(QuietMessageParam param);

    // The kind's row wrapper; an empty one (allowing nothing) without a row.
    SwitchConfigPtr GetShareSwitchConfig(ShareType type) const;
    SwitchConfigPtr GetQuietSwitchConfig(ShareType type) const;
    SwitchConfigPtr GetQuietSwitchConfig(const std::string& typeName) const;
    // The row allows the way and the handler has a way handler for it.
    bool IsCanShare(const PlatformSocialSwitchConfig& config, ShareWay way) const;

    void OnShareResult(ShareDataBase& data, const PlatformSocialResult& result);
    void OnInviteResult(const ShareParam& param, SocialDestination destination, const PlatformSocialResult& result);
    void OnQuietResult(QuietMessageDataBase& data, const PlatformSocialResult& result);
    void ReportShareCancelInGame(ShareType type, ShareOpenType openType);
    void ReportQuietCancelInGame(ShareType type);

    // Today's showings of the kind's share option reached its row's limit (0: none).
    bool IsShareExposureLimit(ShareType type);
    void RecordShareExposure(ShareType type);

    void CleanRequestData(const std::any& args) { _handler->CleanRequestData(args); }
    void RequestHeadTexture(const std::string& platformId, PlatformSocialHandlerBase::HeadTextureCallback callback,
                            int size) {
        _handler->RequestHeadTexture(platformId, std::move(callback), size);
    }
    int MaxQuietSendCountOnce() const { return _handler->MaxQuietSendCountOnce(); }

    // Rows of main type 0 are share rows, 1 quiet rows; a later row of a name replaces the
    // earlier; nothing is ever removed.
    void ApplyShareSwitchConfig(const pb::ShareSwitchConfigAry& table);
    // Loads the switch table on a routine that outlives "stop all"; a failure retries at
    // once while the run's retries last (5 in all).
    void RequestShareSwitchConfig();
    int retrySwitchConfigCount() const { return _retrySwitchConfigCount; }

    PlatformSocialHandlerBase& handler() { return *_handler; }
    // Another channel (tests of the base handler's fallbacks).
    void SetHandler(std::unique_ptr<PlatformSocialHandlerBase> handler);

private:
    void OnGameStart();
    void ReportShare(const ShareParam& param, SocialDestination destination, SocialResult result,
                     std::optional<PlatformSocialResult> resultData);
    void ReportQuiet(ShareType type, ShareActive active, SocialDestination destination, SocialResult result,
                     std::optional<PlatformSocialResult> resultData);
    void Report(const std::shared_ptr<PlatformSocialReportData>& data);
    void ReportInvite(const std::optional<std::vector<std::string>>& ids);
    static void ShowTip(const std::string& text);

    class Provider;
    std::shared_ptr<Provider> _provider;
    std::unique_ptr<PlatformSocialHandlerBase> _handler;
    int _retrySwitchConfigCount = 0;
    std::map<std::string, SwitchConfigPtr, std::less<>> _shareSwitchConfigDict;
    std::map<std::string, SwitchConfigPtr, std::less<>> _quietSwitchConfigDict;
    DailyCountRecord _shareToggleExposureRecord;
};

}  // namespace game
