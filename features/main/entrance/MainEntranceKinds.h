#pragma once
// The ordinary entrance kinds. `MainEntranceItem_Normal` looks its parts up by child name
// ("MainEntranceBaseItem/Content": the icon holder "Icon/<first child>" with "Icon" and
// "bg", "Name", "RedPoint", "LeftAttaching", "RightAttaching", "NewFlag") and shows a CDN
// icon, or the local sprite "Common/Main/MainEntrance/DynamicIcon/Icon_<id>" when the
// address is empty or the download fails. The gift-bag activities hide the icon's ground.
// Built on it: the activity panel's entrance (its notice follows the panel's records),
// the achievement pack (with the island number) and the invitation (with the count of
// new invitations on its red point).

#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"
#include "features/main/entrance/IEntranceSources.h"
#include "features/main/entrance/MainEntranceItem.h"

namespace game {

class IAssetLoadRequest;
class PropFlyDestinationAnchor;
class SpriteCache;

struct MainEntranceKinds {
    static constexpr const char* LocalIconFormat = "Common/Main/MainEntrance/DynamicIcon/Icon_{0}";
    // The activity registry's factory table: the entrance asset of an activity id, empty
    // for an id without one (the anchor's default template).
    static std::string EntrancePath(std::string_view activityId);
    // ActivityCenterMgr.GiftBagActivityIdList.
    static bool IsGiftBagActivity(std::string_view activityId);
    // Binds a copy of an entrance asset, made by its record rather than by an anchor (the
    // pet's), to that record: false when the copy carries no entrance.
    static bool BindEntrance(engine::GameObject& entrance, std::shared_ptr<ActivityData> data,
                             ActivityPosition position, std::string assetPath);
};

class MainEntranceItem_Normal : public MainEntranceItem {
public:
    // The icon holder: its "Icon" image (with an optional CDN image) and its ground "bg".
    struct Icon {
        Icon(engine::Transform& holder, MainEntranceItem_Normal& owner);
        engine::Ref<engine::Transform> IconTrans;
        engine::Ref<engine::ui::Image> IconImage;
        engine::Ref<engine::GameObject> GroundBg;
        engine::Ref<UICdnImage> CdnImage;
    };

    void OnItemAwake() override { InitUI(); }
    void OnItemDestory() override;
    void SetContent() override;
    void OnDownloadCallback(bool downloadSuc) override;
    void InitUI();
    void SetupIcon(Icon* icon);
    virtual void SetIconByLocalSprite(Icon* icon);
    virtual void RotateIcon() {}

    // Made anew by InitUI on each copy.
    std::shared_ptr<Icon> _icon;
    engine::Ref<PropFlyDestinationAnchor> _flyAnchor;
    std::shared_ptr<IAssetLoadRequest> _iconAssetRequest;
};

class MainEntranceItem_Activity : public MainEntranceItem_Normal {
public:
    void OnItemEnable() override;
    void OnActivityNoticeChange(const std::string& id) override;
    void RotateIcon() override;
    void OnPanelClose() { RotateIcon(); }
};

class MainEntranceItem_AchieveGiftBag : public MainEntranceItem_Normal {
public:
    void OnItemAwake() override;
    void OnItemEnable() override;
    void OnActivityNoticeChange(const std::string& id) override;
    void SetContent() override;
    engine::Ref<engine::ui::Text> _islandNumText;
};

class MainEntranceItem_Invite : public MainEntranceItem_Normal {
public:
    void OnItemAwake() override;
    void SetNotice() override;
    engine::Ref<engine::ui::Text> _redPointNum;
};

// The cash-out event: its red point is the event's own notice (no "new" flag), and its
// local icon the cached "lock" or "normal" sprite, replaced by the country skin's
// sprite of the same role when the skin has one; chosen again when the skin arrives.
class MainEntranceItem_earningOnline : public MainEntranceItem_Normal {
public:
    static constexpr const char* NormalSprite = "normal";
    static constexpr const char* LockSprite = "lock";
    // The skin's name of the normal icon.
    static constexpr const char* iconImgName = "entrance";

    // Set by the asset.
    engine::Ref<SpriteCache> _iconCache;

    void OnItemEnable() override;
    void SetNotice() override;
    void SetIconByLocalSprite(Icon* icon) override;
    void OnSkinBack() { SetContent(); }
    void RemapReferences(const engine::CloneMap& map) override;
};

// The wheel event: the CDN icon of the event's current sub id, the name or remaining
// time, the base notice rule.
class MainEntranceItem_WheelEvent : public MainEntranceItem {
public:
    void OnItemAwake() override { InitUI(); }
    void InitUI();
    std::string GetCdnImgageUrl() override;
};

// The account-binding prompt: "TiShi" replayed every 2 s, the rest pose between.
class MainEntranceItem_BindAccount : public MainEntranceItem {
public:
    static constexpr const char* AnimName = "TiShi";
    static constexpr const char* AnimName_Normal = "Normal";
    static constexpr double PromptSeconds = 2;

    // Set by the asset.
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<engine::ui::Button> _button;

    void OnItemAwake() override;
    void OnItemEnable() override;
    engine::Routine PlayAnimator();
    void RemapReferences(const engine::CloneMap& map) override;
};

// The grow box: its red point and box animation while it wants attention, the box grey
// when it neither does nor has reached a target. It reads its record when bound (the
// record may not exist when the entrance is made) and shows nothing without one.
class MainEntranceItem_GrowBox : public MainEntranceItem {
public:
    static constexpr float RebuildDelay = 0.1f;
    // Set by the asset.
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::GameObject> _boxGO;
    engine::Ref<engine::GameObject> _rewardGO;

    engine::Ref<engine::anim::Animator> _boxAnimator;
    engine::Ref<engine::ui::Image> _boxImage;
    GrowBoxEntranceData* _data = nullptr;

    void OnItemAwake() override { InitUI(); }
    void OnItemEnable() override;
    void InitUI();
    void OnActivityNoticeChange(const std::string& id) override;
    void SetContent() override;
    void SetNotice() override;
    bool IsActiveStatus() const;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnStatus(const std::string& id) { OnActivityNoticeChange(id); }
};

// The union championship: the union's rank, and the championship's own countdown in the
// name while it runs; once it ended the end text, or the rank while a reward waits.
class MainEntranceItem_UnionChampionship : public MainEntranceItem {
public:
    static constexpr const char* EndKey = "UI.IslandChampionship.ActBtn.End";
    engine::Ref<engine::ui::Text> _rankText;

    void OnItemAwake() override { InitUI(); }
    void InitUI();
    void OnItemEnable() override;
    void OnCountDown() override;
    void SetActEnd();
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
