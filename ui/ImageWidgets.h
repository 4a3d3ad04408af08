#pragma once
// Small image components: an invisible hit area, a dash line kept a whole number of
// dashes wide, the weights of a Gaussian-blur material, and a reward icon with an
// optional highlight.

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

namespace game {

class RewardDetailData;

// Draws nothing and still receives touches: a touch target or blocker.
class EmptyForRaycast : public engine::ui::Graphic {
protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override { vh.Clear(); }
};

// On a line stretched across its parent: centred and a whole number of dash tiles wide,
// rounded up.
class DashLineFixedWidth : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::RectTransform> rectTransform;
    float offsetWidth = 0;
    float imageWidth = 0;
    float width = -1;  // last parent width seen
};

// Feeds the blur material of the raw image on its object.
class GaussFuzzyTexture : public engine::Component {
public:
    int BlurRadius() const { return _BlurRadius; }
    void set_BlurRadius(int radius);
    int _BlurRadius = 5;
    int _TextureSize = 128;

    void Awake() override;
    void Start() override { Apply(); }

private:
    void Apply();
    std::shared_ptr<engine::assets::Material> mat;
    float space = 0;
    float rho = 0;
};

// A reward's icon: the child "Icon" carries the image and the reward preview item, the
// child "Light" the highlight. The item's appear animation calls OnAppearAnimDone.
class SimplePropImageItem : public engine::Component {
public:
    static constexpr const char* PrefabPath = "Common/SimplePropImageItem";
    // The event of the appear clip's end.
    static constexpr const char* AppearDoneEvent = "OnAppearAnimDone";

    engine::Transform* Trans = nullptr;

    // Fills the preview item with the reward.
    void SetContent(std::shared_ptr<const RewardDetailData> reward, bool showLight,
                    std::function<void()> onAppearDone);
    // Sets only the icon's picture; ends when it is set.
    engine::Routine SetContentIEnum(std::shared_ptr<const RewardDetailData> reward, bool showLight,
                                    std::function<void()> onAppearDone);
    void SetLightActive(bool active);
    void OnAppearAnimDone();

    engine::ui::Image* iconImage() const { return _iconImage.get(); }
    engine::GameObject* lightGO() const { return _lightGO.get(); }

    void Awake() override;

private:
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::GameObject> _rewardItem;  // the object that carries the preview item
    engine::Ref<engine::GameObject> _lightGO;
    std::function<void()> _onAppearDone;
    void OnAnimationEvent(const engine::anim::AnimationEvent& e);
};

}  // namespace game
