/*
 * Shows a small bubble with a reward's details next to the icon it belongs to. Create loads the
 * prefab once for all callers and hands over a new, still invisible bubble. Show then fills in the
 * texts and rewards and starts ShowRoutine, which waits for the layout to settle, places the
 * bubble and only then reveals it. The placement depends on the bubble's final width, so it must
 * come after the layout pass. SetupContainerPivot does the arithmetic on plain values, and
 * PlaceBubble supplies them from the cameras, the icon and the canvas.
 */
#include "screens/reward/RewardPreviewDetailTips.h"

#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/ProcessState.h"
#include "engine/Camera.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "ui/TapShowItem.h"

// The prefab request is shared by the whole process and outlives each bubble; this ties it to the
// function that drops it.
ISLAND_PROCESS_STATE("RewardPreviewDetailTips.request", &game::RewardPreviewDetailTips::ResetForTests);

namespace game {

// Works out the side, the attach point in the space of the icon's parent, and the pivot, without
// touching any object. Viewport y grows upwards, so an icon high on the screen gets its bubble
// below.
RewardPreviewDetailTips::Placement RewardPreviewDetailTips::SetupContainerPivot(
    float iconViewportY, float parentViewportX, engine::Vector3 iconLocalPosition, engine::Vector2 iconPivot,
    engine::Vector2 iconSize, float bubbleWidth, float canvasWidth) {
    Placement placement;
    placement.Below = iconViewportY >= BelowFromViewportY;
    // 0 picks the icon's bottom edge, 1 its top edge. For a 100 by 100 icon at the origin with a
    // centred pivot the point is (0, -50) below or (0, 50) above; any other pivot is compensated,
    // so x is always the icon's middle.
    const float edge = placement.Below ? 0.0f : 1.0f;
    placement.AttachPoint = {iconLocalPosition.x + (0.5f - iconPivot.x) * iconSize.x,
                             iconLocalPosition.y + (edge - iconPivot.y) * iconSize.y, iconLocalPosition.z};

    // ArrowDistance runs from the bubble's left edge to the arrow. With a canvas of 1080 and a
    // bubble of 600, x = 540 gives 300, the middle. At x = 216 it is 216 - SideMargin, which puts
    // the left edge SideMargin from the canvas edge. At x = 864 it is 600 - (216 - SideMargin),
    // which does the same on the right.
    const float half = bubbleWidth / 2;
    const float x = parentViewportX * canvasWidth;
    if (x < half)
        placement.ArrowDistance = x - SideMargin;
    else if (canvasWidth - x < half)
        placement.ArrowDistance = bubbleWidth - (canvasWidth - x - SideMargin);
    else
        placement.ArrowDistance = half;
    // The pivot is the point of the bubble that sits on the icon: its top edge when below, its
    // bottom edge when above. The width test avoids a division by zero before the bubble has a
    // size.
    placement.Pivot = {bubbleWidth > 0 ? placement.ArrowDistance / bubbleWidth : 0.5f, placement.Below ? 1.0f : 0.0f};
    return placement;
}


namespace {

// The viewport point of a world position, or the screen's centre without a camera.
engine::Vector3 Viewport(engine::Camera* camera, engine::Vector3 world) {
    if (!camera) return {0.5f, 0.5f, 0};
    return camera->WorldToViewportPoint(world);
}

// Gives null if the parent, the child or the text component is missing, so callers test the result
// once.
engine::ui::Text* TextUnder(engine::Transform* parent, const char* name) {
    engine::Transform* t = parent ? parent->Find(name) : nullptr;
    return t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

// Collects the parts by name. Any of them may be absent from the prefab, which is why the other
// methods test each pointer before use.
void RewardPreviewDetailTips::Awake() {
    engine::Transform* container = transform().Find("Container");
    _container = container ? dynamic_cast<engine::ui::RectTransform*>(container) : nullptr;
    _topArrow = engine::ObjectAt(container, "TopArrow");
    _bottomArrow = engine::ObjectAt(container, "BottomArrow");
    _title = TextUnder(container, "Title");
    if (engine::GameObject* special = engine::ObjectAt(container, "SpecialReward")) {
        _specialReward = &RewardPreviewItem::Of(*special);
        _specialTips = TextUnder(&special->transform(), "Tips");
        _specialName = TextUnder(&special->transform(), "Name");
    }
    if (engine::GameObject* row = engine::ObjectAt(container, "Rewards")) {
        _rewardsRow = row;
        if (row->transform().childCount() > 0) {
            // The row's first child is both the template for further items and the first entry of
            // the item list.
            _rewardItemTemplate = &row->transform().GetChild(0)->gameObject();
            _rewardItemList.push_back(&RewardPreviewItem::Of(*_rewardItemTemplate));
        }
    }
    _tapShowItem = gameObject().GetComponent<TapShowItem>();
    if (auto* canvas = gameObject().GetComponent<engine::ui::Canvas>()) canvas->set_sortingLayerName("UI");
    _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject().AddComponent<engine::ui::CanvasGroup>();
    // Invisible but active, so the bubble can be laid out before anyone sees it; ShowRoutine sets
    // the alpha to 1.
    _canvasGroup->set_alpha(0);
    // Made active it would count as showing, and the first Show would be ignored.
    if (_tapShowItem) _tapShowItem->HideImmediately();
}

// The first call starts the load and later calls wait on the same request. If the prefab or its
// component is missing, the routine ends without calling onCreate.
engine::Routine RewardPreviewDetailTips::Create(std::function<void(RewardPreviewDetailTips*)> onCreate) {
    if (!s_request) s_request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    // A local copy keeps the request alive across the wait, even if ResetForTests drops the shared
    // one meanwhile.
    std::shared_ptr<GameAssetRequest> request = s_request;
    co_await request;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) co_return;
    GameCanvas* canvas = Global::Canvas();
    engine::Transform* layer = canvas && canvas->DynamicContent2 ? &canvas->DynamicContent2->transform() : nullptr;
    engine::GameObject* bubble = engine::Instantiate(*prefab->gameObject(), layer, false);
    auto* tips = bubble->GetComponent<RewardPreviewDetailTips>();
    if (!tips) {
        // A copy without the component is of no use to the caller and would stay in the layer, so
        // it is removed here.
        engine::Destroy(bubble);
        co_return;
    }
    if (onCreate) onCreate(tips);
}

void RewardPreviewDetailTips::ResetForTests() { s_request.reset(); }

bool RewardPreviewDetailTips::IsShowing() const { return _tapShowItem && _tapShowItem->IsShowing(); }

// Ignored while the bubble is showing. It only fills in the content; placing and revealing are
// left to ShowRoutine.
void RewardPreviewDetailTips::Show(const ShowParam& param) {
    if (IsShowing()) return;
    _previewIconTrans = param.PreviewIconTrans;
    if (param.PreviewReward) {
        if (_title)
            _title->set_text(
                PropertyUtils::GetPropertyNameText(param.PreviewReward->PropertyKey(), param.PreviewReward->SubKey()));
    } else {
        if (_container) {
            if (auto* layout = _container->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>()) {
                // This is a copy of the padding, so the change takes effect only through
                // set_padding.
                engine::ui::RectOffset padding = layout->padding();
                padding.top = static_cast<int>(NoTitleLayoutTop);
                layout->set_padding(padding);
            }
        }
        if (_title) _title->gameObject().SetActive(false);
    }
    if (param.InnerReward) {
        if (_rewardItemTemplate && _rewardsRow)
            param.InnerReward->ShowByAutoLoadPreviewItem(*_rewardItemTemplate, _rewardsRow->transform(), _rewardItemList);
    } else if (_rewardsRow) {
        _rewardsRow->SetActive(false);
    }
    if (_specialReward) _specialReward->SetItem(param.SpecialReward);
    if (param.SpecialReward) {
        if (_specialTips) _specialTips->set_text(param.SpecialRewardTips);
        if (_specialName)
            _specialName->set_text(
                PropertyUtils::GetPropertyNameText(param.SpecialReward->PropertyKey(), param.SpecialReward->SubKey()));
    }
    _isPreviewIconOn3DScene = param.IsOn3DScene;
    // The routine runs on the proxy and not on the bubble, so it can outlive the bubble.
    CoroutineProxy::Start(ShowRoutine());
}

engine::Routine RewardPreviewDetailTips::ShowRoutine() {
    // Tested after each wait: the bubble may be destroyed in between, and touching a member would
    // then be invalid.
    engine::Ref<RewardPreviewDetailTips> self(this);
    co_await engine::NextFrame{};
    if (!self) co_return;
    // Forces the size to follow the new texts and items, since PlaceBubble reads the bubble's
    // width.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    co_await engine::NextFrame{};
    if (!self) co_return;
    // Placed before it turns visible, or it would flash at its old position. Show on the tap item
    // comes last, as IsShowing reads its state from there.
    PlaceBubble();
    if (_canvasGroup) _canvasGroup->set_alpha(1);
    if (_tapShowItem) _tapShowItem->Show();
}

void RewardPreviewDetailTips::PlaceBubble() {
    engine::Transform* icon = _previewIconTrans.get();
    auto* bubbleRect = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (!icon || !bubbleRect) return;
    engine::Camera* uiCamera = Global::UiCamera();
    GameCamera* gameCamera = Global::Camera();
    engine::Camera* camera3D = gameCamera ? gameCamera->CameraComponent() : nullptr;
    engine::Transform* iconParent = icon->parent();

    const float viewportY = Viewport(uiCamera, icon->position()).y;
    const engine::Vector3 parentWorld = iconParent ? iconParent->position() : icon->position();
    const float viewportX = Viewport(_isPreviewIconOn3DScene ? camera3D : uiCamera, parentWorld).x;
    // An icon without a RectTransform keeps size 0, so the attach point is simply its local
    // position.
    engine::Vector2 pivot{0.5f, 0.5f}, size{0, 0};
    if (auto* iconRect = dynamic_cast<engine::ui::RectTransform*>(icon)) {
        pivot = iconRect->pivot();
        size = iconRect->rect().size();
    }
    const engine::Vector3 scale = icon->localScale();
    // Only the icon's own scale is applied, so 128 at scale 0.5 counts as 64. The scale of its
    // parents comes in through TransformPoint below.
    size = {size.x * scale.x, size.y * scale.y};
    GameCanvas* canvas = Global::Canvas();
    auto* popup = canvas && canvas->Popup ? dynamic_cast<engine::ui::RectTransform*>(&canvas->Popup->transform()) : nullptr;
    const float canvasWidth = popup ? popup->rect().width : 0;

    _placement = SetupContainerPivot(viewportY, viewportX, icon->localPosition(), pivot, size, bubbleRect->rect().width,
                                     canvasWidth);
    engine::Vector3 attach = iconParent ? iconParent->TransformPoint(_placement.AttachPoint) : _placement.AttachPoint;
    // The 3D scene and the UI have different world spaces, so the point goes from one to the other
    // through the screen position they share.
    if (_isPreviewIconOn3DScene && camera3D && uiCamera)
        attach = uiCamera->ScreenToWorldPoint(camera3D->WorldToScreenPoint(attach));
    bubbleRect->set_pivot(_placement.Pivot);
    transform().set_position(attach);

    // Both are switched off first, as an earlier Show may have left the other one on.
    if (_topArrow) _topArrow->SetActive(false);
    if (_bottomArrow) _bottomArrow->SetActive(false);
    engine::GameObject* arrow = _placement.Below ? _topArrow.get() : _bottomArrow.get();
    if (!arrow) return;
    // Read after the bubble has moved, so y and z already fit the new place and only x is aligned
    // with the icon.
    const engine::Vector3 at = arrow->transform().position();
    arrow->transform().set_position({attach.x, at.y, at.z});
    arrow->SetActive(true);
}

}  // namespace game
