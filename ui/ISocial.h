#pragma once
// What the notices and the shared widgets ask of the social feature: its friend list,
// head pictures, head frames and nameplate sprites. Until the social feature provides
// it, nobody is a friend, heads and frames keep the asset's look and names fold only
// ASCII letters.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/UserId.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"

namespace game {

class ISocial {
public:
    static constexpr std::string_view ServiceName = "ISocial";
    static ISocial& Null();
    virtual ~ISocial() = default;

    // The player is a friend other than through the union (FriendMgr).
    virtual bool HasFriendExceptUnion(UserId uid) = 0;

    // The head picture of an address on a head object (HeadImage, added when missing).
    virtual void SetHeadPicture(engine::GameObject& head, const std::string& url) = 0;
    // Frame `frameId`'s frame sprite into `image`, sized to it (UserCardMgr).
    virtual void SetHeadFrameSprite(std::int32_t frameId, engine::ui::Image* image) = 0;
    // Frame `frameId`'s star-bar sprite into `image` (UserCardMgr).
    virtual void SetHeadStarBarSprite(std::int32_t frameId, engine::ui::Image* image) = 0;
    // The colour of the star count beside a head wearing the frame; none keeps the text's.
    virtual std::optional<engine::Color> StarNumColor(std::int32_t frameId) = 0;
    // A friend row's platform badge (FriendSrcIcon, added when missing): shown for a
    // friend from the social platform, hidden otherwise.
    virtual void SetFriendSrcIcon(engine::GameObject& badge, bool isPlatformFriend) = 0;
    // The gender icon of a nameplate (SexType: Man 0); null when there is none.
    virtual std::shared_ptr<engine::assets::Sprite> GetSexIcon(std::int32_t sex) = 0;
    // Whether a name contains a search keyword, case folded as the friend search folds
    // (FriendMgr.GetFriendListByName).
    virtual bool NameContains(const std::string& name, const std::string& keyword) = 0;
};

}  // namespace game
