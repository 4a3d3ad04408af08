/*
 * Builds the link a share carries and routes the results of shares and quiet messages back to the
 * manager. The link combines the kind, the player, the language and the destination as they are at
 * the moment of the call. Quiet requests reduce their friends to platform ids up front, and their
 * results go on to the caller's callback as well.
 */
#include "features/social/PlatformSocialTypes.h"

#include <any>

#include "core/IslandData.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "features/social/FriendData.h"
#include "features/social/PlatformSocialMgr.h"
#include "net/FormEncoding.h"
#include "platform/IAttribution.h"
#include "sdk/core/EnumExtensions.h"
#include "state/Global.h"

namespace game {

std::string ShareTypeName(ShareType type) {
    // FindMember gives null for a value that is not in the enum, which becomes an empty name
    // instead of a null dereference.
    const auto* member = pivotra::EnumExtensions::FindMember(type);
    return member ? std::string(member->name) : std::string();
}

std::string PlatformSocialChannelParam::ShareTypeText(const ShareParam& param) {
    std::string text = ShareTypeName(param.Type);
    if (param.Type == ShareType::GainSkin) {
        // The pointer form of any_cast yields null when the extra data is absent or of another
        // type, so the kind's name then stands alone instead of an exception being thrown.
        if (const auto* detail = std::any_cast<ShareRewardDetail>(&param.ExtraData))
            text += detail->propertyKey + detail->subKey;
    } else if (param.Type == ShareType::FindIsland) {
        const auto island = Global::islandData;
        // On island 12 the number 12 follows the kind's name; without island data a 0 does.
        text += std::to_string(island ? island->islandId : 0);
    }
    return text;
}

std::string PlatformSocialChannelParam::BuildLink(const ShareParam& param, SocialDestination destination) {
    std::string base = Global::ShareCgi();
    // The configured share address wins; the path under the general base URL is used only when
    // that is empty.
    if (base.empty()) base = Global::CgiBaseUrl + "fbShare/show";
    const auto user = Global::userData;
    std::string adjustId;
    if (auto attribution = platform::IAttribution::Instance()) adjustId = attribution->GetAdid();
    // Every value is escaped: kinds, languages and the attribution id come from outside
    // and must not add or break query fields.
    const auto field = [](std::string_view name, std::string_view value, bool first = false) {
        return std::string(first ? "?" : "&") + std::string(name) + "=" + FormEncoding::Escape(value);
    };
    // The type field must come first because it alone brings the "?"; the others join with "&".
    // The server time makes links for the same share differ from one second to another.
    return base + field("type", ShareTypeText(param), true) +
           field("lang", LanguageController::Instance()->GetCurrentServerLanguageKey()) +
           field("time", std::to_string(UserData::ServerTime())) +
           field("uid", std::to_string(user ? user->uid : 0)) + field("adjustid", adjustId) +
           field("scene", std::to_string(static_cast<int>(param.Type))) +
           field("destination", std::to_string(static_cast<int>(destination)));
}

PlatformSocialChannelParam::PlatformSocialChannelParam(const ShareParam& param, SocialDestination destination)
    : linkUrl(BuildLink(param, destination)) {}

void ShareDataBase::OnShareResult(const PlatformSocialResult& result) {
    if (auto* mgr = PlatformSocialMgr::Instance()) mgr->OnShareResult(*this, result);
}

QuietMessageParam::QuietMessageParam(ShareType type, ShareActive activeType, PlatformSocialCallback callback,
                                     const std::vector<std::shared_ptr<FriendData>>* friendList,
                                     bool showGeneralResultTips)
    : Type(type),
      ActiveType(activeType),
      ShowGeneralResultTips(showGeneralResultTips),
      QuietResultCallback(std::move(callback)) {
    SetupFriendList(friendList);
}

void QuietMessageParam::SetupFriendList(const std::vector<std::shared_ptr<FriendData>>* friendList) {
    // A null pointer and an empty list differ: null leaves the present ids alone, while an empty
    // list clears them. Null entries are skipped, so there can be fewer ids than friends.
    if (!friendList) return;
    platformIdList.clear();
    for (const auto& friendData : *friendList)
        if (friendData) platformIdList.push_back(friendData->platformId());
}

void QuietMessageDataBase::OnQuietResult(const PlatformSocialResult& result) {
    // The manager handles the result before the caller hears of it, and the callback still runs
    // when there is no manager. It is called in place, not moved out, so that it remains usable
    // for further results.
    if (auto* mgr = PlatformSocialMgr::Instance()) mgr->OnQuietResult(*this, result);
    if (Param.QuietResultCallback) Param.QuietResultCallback(result);
}

}  // namespace game
