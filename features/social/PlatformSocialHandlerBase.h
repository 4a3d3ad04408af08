#pragma once
// A channel handler: the share ways it knows and how it sends invites and quiet
// messages. The base gives every operation's fallback: shares by dialogue or Messenger
// and every invite and quiet message succeed at once; the share sheet is opened.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "features/social/PlatformSocialTypes.h"

namespace game {

class PlatformSocialHandlerBase {
public:
    using ShareHandlerByWay = std::function<void(const std::shared_ptr<ShareDataBase>&)>;
    // A player's platform picture (its bytes), or none when the platform failed.
    using HeadTextureCallback = std::function<void(std::optional<std::string> picture)>;

    virtual ~PlatformSocialHandlerBase() = default;

    // Fills the way table (a virtual call, so not in the constructor).
    void Init() { SetupShareWayHandlerDict(); }

    std::map<ShareWay, ShareHandlerByWay> shareHandlerDict;

    virtual void SetupShareWayHandlerDict();
    virtual std::shared_ptr<ShareDataBase> CreateShareData(ShareParam param);
    virtual void Invite(ShareParam param);
    virtual int MaxQuietSendCountOnce() const { return 2147483647; }
    virtual std::shared_ptr<QuietMessageDataBase> CreateQuietData(QuietMessageParam param);
    virtual void SendQuiet(const std::shared_ptr<QuietMessageDataBase>& data);
    virtual void CleanRequestData(const std::any& /*args*/) {}
    virtual void RequestHeadTexture(const std::string& /*platformId*/, HeadTextureCallback /*callback*/, int /*size*/) {}

    // Kept as designed, not proof of a share: both count as successes whatever happened.
    void ShareFake(const std::shared_ptr<ShareDataBase>& data);
    void ShareLocal(const std::shared_ptr<ShareDataBase>& data);
};

}  // namespace game
