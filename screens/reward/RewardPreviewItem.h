#pragma once
// The icon and number of one reward, wherever a screen previews what the player can get.
// Money, energy and diamonds with a special image show an animated skeleton icon, every
// other reward an image; a lucky box and the universal card make the icon tappable and
// open a detail bubble with what they hold. Only one icon load runs per item.
//
// An item found without the component (an asset made before it) gets one on first use,
// its icon the image of the child "Icon" (or of the object itself) and its number the
// text of the child "Num".

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"

namespace game {

class GameAssetRequest;
class RewardPreviewDetailTips;
class SkeletonGraphic;

class RewardPreviewItem : public GameComponent {
public:
    static constexpr const char* LogTag = "RewardPreviewItem";

    struct SpecialSpriteInfo {
        std::string propertyName;
        std::shared_ptr<engine::assets::Sprite> sprite;
    };
    struct SpecialScaleInfo {
        std::string propertyName;
        float scale = 1;
    };

    // The keys that may show a skeleton icon.
    static const std::set<std::string, std::less<>> s_enableSpinePropSet;
    // The icons of these keys open the detail bubble.
    std::set<std::string, std::less<>> _clickableRewardTypeSet = {"chestBox", "guardCardGod"};

    // Set on the asset.
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _numText;
    std::string _numFormat = "{0}";
    float _normalScale = 1;
    std::vector<SpecialSpriteInfo> _specialSpriteList;
    std::vector<SpecialScaleInfo> _specialScaleList;

    RewardPreviewItem() = default;
    // A copy keeps what the asset sets, not what the original shows.
    RewardPreviewItem(const RewardPreviewItem& o);

    // Shows a reward; none hides the item.
    virtual void SetItem(std::shared_ptr<const RewardDetailData> reward);
    void HideItem();
    const std::shared_ptr<const RewardDetailData>& Data() const { return _data; }
    void SetTextScale(float scale);
    void StopIconLoaderCo();

    // The component on the object, added and wired to its children when missing.
    static RewardPreviewItem& Of(engine::GameObject& item);

    // The icon object in use, and the bubble once made (tests).
    engine::GameObject* IconObject() const;
    SkeletonGraphic* SpineGraphic() const { return _spineGraphic.get(); }
    RewardPreviewDetailTips* DetailTips() const { return _rewardDetailTips.get(); }
    // What a tap on the icon does: the icon's own button, or the item's 3D button.
    void OnClickButton(bool is3DButton);

    void Awake() override;
    void OnComponentDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Init();
    void SetIcon(const std::shared_ptr<const RewardDetailData>& reward);
    void SetImageIcon(const std::shared_ptr<const RewardDetailData>& reward);
    engine::Routine SetSpineIcon(std::shared_ptr<const RewardDetailData> reward);
    void SetupIconCommonNature(engine::GameObject& icon, const std::string& key);
    void OnIconButtonClick() { OnClickButton(false); }
    void On3DButtonClick() { OnClickButton(true); }
    void SetIconRaycastTargetEnable(bool enable);
    void ReleaseSpineRequests();
    void OnPropIconBundleLoaded(const PropertyItem& item);

    bool _inited = false;
    bool _listening = false;
    std::shared_ptr<const RewardDetailData> _data;
    engine::RoutineHandle _iconLoaderCo;
    std::shared_ptr<GameAssetRequest> _spineAssetRequest, _spineMaterialRequest;
    engine::Ref<SkeletonGraphic> _spineGraphic;
    engine::Ref<RewardPreviewDetailTips> _rewardDetailTips;
};

}  // namespace game
