#pragma once
// The platform badge of friend rows: shown for friends from the social platform, hidden
// otherwise. Its sprites come from the shared holder "Common/TextureAssets/FriendSrcIcon".

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class FriendData;

enum class FriendSrc { FB = 0, QQ = 1, WX = 2 };

// The badge sprites by platform, filled by its asset.
class FriendSrcIconSprite : public engine::Component {
public:
    static constexpr const char* AssetPath = "Common/TextureAssets/FriendSrcIcon";

    struct srcIcon {
        FriendSrc friendSrc = FriendSrc::FB;
        std::shared_ptr<engine::assets::Sprite> icon;
    };
    std::vector<srcIcon> icons;

    // The first icon of the platform; null when none.
    std::shared_ptr<engine::assets::Sprite> IconOf(FriendSrc src) const;
};

// GlobalAssets.FriendSrcIcon: loaded once, kept by the global assets (no slot of its
// own: one reset of those forgets it); null when the asset is missing.
FriendSrcIconSprite* FriendSrcIconAsset();

class FriendSrcIcon : public engine::Component {
public:
    FriendSrc friendSrc() const { return FriendSrc::FB; }

    void SetIcon(const FriendData& friendData);
    void SetIcon(bool isPlatformFriend);
    void SetupImage();

    void Awake() override;

private:
    engine::Ref<engine::ui::Image> _iconImage;
};

}  // namespace game
