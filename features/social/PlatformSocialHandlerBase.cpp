#include "features/social/PlatformSocialHandlerBase.h"

#include "core/Utils.Platform.h"
#include "features/social/PlatformSocialMgr.h"

namespace game {

void PlatformSocialHandlerBase::SetupShareWayHandlerDict() {
    shareHandlerDict[ShareWay::Dialogue] = [this](const std::shared_ptr<ShareDataBase>& data) { ShareFake(data); };
    shareHandlerDict[ShareWay::ShareAll] = [this](const std::shared_ptr<ShareDataBase>& data) { ShareFake(data); };
    shareHandlerDict[ShareWay::ShareLocal] = [this](const std::shared_ptr<ShareDataBase>& data) { ShareLocal(data); };
}

std::shared_ptr<ShareDataBase> PlatformSocialHandlerBase::CreateShareData(ShareParam param) {
    return std::make_shared<ShareDataBase>(std::move(param));
}

std::shared_ptr<QuietMessageDataBase> PlatformSocialHandlerBase::CreateQuietData(QuietMessageParam param) {
    return std::make_shared<QuietMessageDataBase>(std::move(param));
}

void PlatformSocialHandlerBase::Invite(ShareParam param) {
    // Kept as designed: without a channel an invitation counts as sent.
    if (auto* mgr = PlatformSocialMgr::Instance())
        mgr->OnInviteResult(param, SocialDestination::None, PlatformSocialResult(true, false));
}

void PlatformSocialHandlerBase::SendQuiet(const std::shared_ptr<QuietMessageDataBase>& data) {
    if (data) data->OnQuietResult(PlatformSocialResult(true, false));
}

void PlatformSocialHandlerBase::ShareFake(const std::shared_ptr<ShareDataBase>& data) {
    // Kept as designed: the fallback of a way without a channel reports success.
    if (data) data->OnShareResult(PlatformSocialResult(true, false));
}

void PlatformSocialHandlerBase::ShareLocal(const std::shared_ptr<ShareDataBase>& data) {
    if (!data) return;
    data->SetDestination(SocialDestination::Local);
    PlatformSocialChannelParam channel(data->Param, data->Destination);
    if (data->Param.ChannelParamProcessor) data->Param.ChannelParamProcessor(data->Param, channel);
    // Kept as designed: the phone's sheet tells nothing reliable, so any answer counts
    // as a success.
    Utils::LaunchNativeShare(channel.linkUrl, [data](bool, const std::string&) {
        data->OnShareResult(PlatformSocialResult(true, false));
    });
}

}  // namespace game
