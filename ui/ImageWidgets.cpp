/*
 * Runs three small image components. The dash line measures itself in Start and is laid out again
 * in Update when its parent's width changes; the blur component sends its values to the material
 * in Start and when the radius is set; the reward icon finds its children in Awake, takes content
 * from its owner and reports the end of the appear clip through a stored callback.
 */
#include "ui/ImageWidgets.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/ui/RectTransform.h"
#include "core/Services.h"
#include "ui/IRewardPreview.h"

namespace game {

void DashLineFixedWidth::Start() {
    rectTransform = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (!rectTransform) return;
    // For a stretched line this is the left margin plus the right one, as offsetMax.x is minus the
    // right margin. It must be read before Update overwrites the offsets.
    offsetWidth = rectTransform->offsetMin().x - rectTransform->offsetMax().x;
    if (auto* image = gameObject().GetComponent<engine::ui::Image>(); image && image->sprite())
        imageWidth = image->sprite()->textureRect().width;
}

void DashLineFixedWidth::Update() {
    if (!rectTransform || imageWidth <= 0) return;
    auto* parent = dynamic_cast<engine::ui::RectTransform*>(rectTransform->parent());
    if (!parent) return;
    const float parentWidth = parent->rect().width;
    if (parentWidth == width) return;
    width = parentWidth;
    // With a parent 500 wide, margins of 20 and 20 and a tile 32 wide, 460 / 32 rounds up to 15
    // tiles, so the line is 480 and each side gets 10. The side goes negative when the rounded
    // line is wider than the parent.
    const float line = std::ceil((width - offsetWidth) / imageWidth) * imageWidth;
    const float side = (width - line) / 2;
    rectTransform->set_offsetMin({side, rectTransform->offsetMin().y});
    rectTransform->set_offsetMax({-side, rectTransform->offsetMax().y});
}

void GaussFuzzyTexture::Awake() {
    if (auto* raw = gameObject().GetComponent<engine::ui::RawImage>()) mat = raw->material();
}

void GaussFuzzyTexture::set_BlurRadius(int radius) {
    _BlurRadius = radius;
    Apply();
}

void GaussFuzzyTexture::Apply() {
    // A radius set before Awake has found the material is only stored; Start applies it.
    if (!mat || _TextureSize <= 0) return;
    space = 1.0f / static_cast<float>(_TextureSize);
    // The radius spans three standard deviations: radius 5 at size 128 gives 5 / 128 / 3, about
    // 0.013.
    rho = space * static_cast<float>(_BlurRadius) / 3;
    float total = 0;
    // A radius of zero would otherwise divide by zero below.
    if (rho > 0) {
        const float twoRhoSq = 2 * rho * rho;
        const float norm = std::sqrt(6.28f * rho * rho);
        for (int i = -_BlurRadius; i <= _BlurRadius; ++i)
            for (int j = -_BlurRadius; j <= _BlurRadius; ++j) {
                const float x = space * static_cast<float>(i), y = space * static_cast<float>(j);
                total += std::exp(-(x * x + y * y) / twoRhoSq) / norm;
            }
    }
    mat->SetFloat("_WeightTotal", total);
    mat->SetFloat("_BlurRadius", static_cast<float>(_BlurRadius));
    mat->SetFloat("_TextureSize", static_cast<float>(_TextureSize));
}

// ---- SimplePropImageItem ----

void SimplePropImageItem::Awake() {
    Trans = &transform();
    if (engine::Transform* icon = transform().Find("Icon")) {
        _iconImage = icon->gameObject().GetComponent<engine::ui::Image>();
        _rewardItem = &icon->gameObject();
    }
    if (engine::Transform* light = transform().Find("Light")) _lightGO = &light->gameObject();
    if (auto* animator = gameObject().GetComponent<engine::anim::Animator>())
        animator->animationEvent += {this, &SimplePropImageItem::OnAnimationEvent};
}

void SimplePropImageItem::OnAnimationEvent(const engine::anim::AnimationEvent& e) {
    if (e.functionName == AppearDoneEvent) OnAppearAnimDone();
}

void SimplePropImageItem::SetContent(std::shared_ptr<const RewardDetailData> reward, bool showLight,
                                     std::function<void()> onAppearDone) {
    _onAppearDone = std::move(onAppearDone);
    SetLightActive(showLight);
    if (reward && _rewardItem) Services::Get<IRewardPreview>().SetPreviewItem(*_rewardItem, *reward);
}

engine::Routine SimplePropImageItem::SetContentIEnum(std::shared_ptr<const RewardDetailData> reward, bool showLight,
                                                     std::function<void()> onAppearDone) {
    _onAppearDone = std::move(onAppearDone);
    SetLightActive(showLight);
    // Chosen before the reward is moved away below. A null icon makes SetIcon end at once and
    // leaves the old picture.
    engine::ui::Image* icon = reward ? _iconImage.get() : nullptr;
    return RewardPreview::SetIcon(icon, std::move(reward));
}

void SimplePropImageItem::SetLightActive(bool active) {
    if (_lightGO) _lightGO->SetActive(active);
}

void SimplePropImageItem::OnAppearAnimDone() {
    // The callback is kept after the call, so another run of the clip calls it again until new
    // content replaces it.
    if (_onAppearDone) _onAppearDone();
}

}  // namespace game
