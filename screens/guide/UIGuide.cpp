/*
 * Runs the guides' on-screen overlay: it loads the one instance, finds its parts by name and
 * drives the mask, the pointers and the texts. Calls from the guide engine enter through
 * GuideOverlay, pass to the present UIGuide and from there to a part, and do nothing where the
 * overlay or the part is absent. Showing a mask or finger just stores a target; the frame updates
 * then read where it is on the screen and lay things out around it. Initialize has to finish
 * before the other calls have an effect. An overlay marked as not visible counts its hidden time
 * and destroys itself unless it is made visible again first.
 */
#include "screens/guide/UIGuide.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "assets/GameAssets.h"
#include "assets/PrefabBuilder.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Remap.h"
#include "engine/Screen.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/Camera.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideAudioPlayer.h"
#include "screens/guide/GuideDialogs.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/IGuideOverlay.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"

namespace game {

namespace {

UIGuide::Loader& CurrentLoader() {
    static UIGuide::Loader loader;
    // A static initializer runs once, so the reset is joined a single time however often the
    // loader is asked for.
    [[maybe_unused]] static const bool joined = ProcessState::Join("UIGuide CurrentLoader", [] { loader = {}; });
    return loader;
}

engine::Routine LoadPacked(engine::GameObject*& out) {
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(UIGuide::AssetPath);
    co_await request;
    // The request itself may be empty, so it is tested before its prefab is read.
    auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    if (prefab && prefab->gameObject()) out = engine::Instantiate(*prefab->gameObject());
    UIGuide* copy = out ? out->GetComponent<UIGuide>() : nullptr;
    if (copy) {
        // The copy needs the loaded asset for as long as it lives, so it takes over the request
        // and unloads it in OnDestroyed. With no overlay to hold it, the request is unloaded right
        // here.
        copy->HoldAsset(request);
    } else if (request) {
        request->Unload();
    }
}

engine::Routine LoadInto(engine::GameObject** out) {
    engine::GameObject* go = nullptr;
    // A loader given through SetLoader replaces the packed asset completely; the asset is not
    // tried when that loader yields nothing.
    if (CurrentLoader()) {
        co_await CurrentLoader()(go);
    } else {
        co_await LoadPacked(go);
    }
    *out = go;
}

template <class T>
engine::Ref<T> PartOf(engine::Transform* canvas, const char* name) {
    // Looks at direct children alone and stops at the first one of that name. A child that lacks
    // the component gives an empty result, the same as no child at all, which is why the callers
    // test each part before use.
    if (!canvas) return nullptr;
    for (int i = 0; i < canvas->childCount(); ++i) {
        engine::Transform* child = canvas->GetChild(i);
        if (child->gameObject().name() == name) return child->gameObject().GetComponent<T>();
    }
    return nullptr;
}

engine::GameObject* ChildNamed(engine::Transform* canvas, const char* name) {
    if (!canvas) return nullptr;
    for (int i = 0; i < canvas->childCount(); ++i)
        if (canvas->GetChild(i)->gameObject().name() == name) return &canvas->GetChild(i)->gameObject();
    return nullptr;
}

}  // namespace

// ---- parts ----

// ---- the mask ----

void GuideMaskNew::Awake() {
    canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    auto rectOf = [this](const char* path) -> engine::ui::RectTransform* {
        engine::Transform* t = transform().Find(path);
        return t ? dynamic_cast<engine::ui::RectTransform*>(t) : nullptr;
    };
    // The mask's own top panel is remembered apart from `top`, because SetTopMaskActive can point
    // `top` at the nested mask and must find the way back.
    maskNormalTop = rectOf("Top");
    top = maskNormalTop;
    bottom = rectOf("Bottom");
    right = rectOf("Right");
    left = rectOf("Left");
    clickArea = rectOf("ClickArea");
    clickAreaChild = rectOf("ClickArea/Frame");
    if (clickAreaChild) clickAreaImage = clickAreaChild->gameObject().GetComponent<engine::ui::Image>();
    if (engine::Transform* t = transform().Find("TopMask")) topMaskComponent = t->gameObject().GetComponent<GuideMaskNew>();
    // The flag may have been set before the frame image was known, so it is applied again now.
    SetCanClick(_canClick);
}

// From here on set_target returns at once, so a late call no longer touches the hole's rectangle.
void GuideMaskNew::OnDestroy() { _destroyed = true; }

void GuideMaskNew::SetAlpha(float value) {
    // The value is kept even without a canvas group, since Fade starts from it.
    alpha = value;
    if (canvasGroup) canvasGroup->set_alpha(value);
}

void GuideMaskNew::Fade(float to, std::function<void()> onDone) {
    // Starts from the present alpha, so a fade that replaces a half-finished one goes on without a
    // jump. It does not stop an earlier fade itself; Show and Hide do that first through
    // Kill(this), which finds the tween by the target set below.
    auto tween = engine::anim::Tweens::Value<float>(alpha, to, duration, [this](float v) { SetAlpha(v); });
    tween.SetTarget(this);
    if (onDone) tween.OnComplete(std::move(onDone));
}

void GuideMaskNew::Show(bool animation, GuideTargetID maskKey) {
    hole = maskKey;
    set_target(GuideMgr::Instance().GetTarget(maskKey));
    // An animated Hide ends by calling Deactive. Were it left running, it would take down the mask
    // that is being shown now.
    engine::anim::Tweens::Kill(this);
    if (animation) {
        Fade(ShownAlpha, {});
    } else {
        SetAlpha(ShownAlpha);
    }
    // Comes after set_target, because the sprite is chosen by the new target's image type.
    SetClickAreaImage();
}

void GuideMaskNew::Hide(bool animation) {
    hole = GuideTargetID::None;
    set_target(nullptr);
    engine::anim::Tweens::Kill(this);
    if (animation) {
        // Deactive is called at the end of the fade alone. The branch without animation leaves the
        // mask's object as it is, at the faint alpha.
        Fade(FaintAlpha, [this] { Deactive(); });
    } else {
        SetAlpha(FaintAlpha);
    }
}

// Moves the hole without touching the alpha, a running fade or the frame's sprite, so a mask that
// is already up can go from one target to the next.
void GuideMaskNew::ShowMaskTarget(GuideTargetID maskKey) {
    hole = maskKey;
    set_target(GuideMgr::Instance().GetTarget(maskKey));
}

void GuideMaskNew::SetCanClick(bool canClick) {
    _canClick = canClick;
    // A frame image that is a raycast target catches the taps in the hole; when it is not, they go
    // on to whatever lies beneath.
    if (clickAreaImage) clickAreaImage->set_raycastTarget(canClick);
}

bool GuideMaskNew::HoleTakesTaps() const { return _canClick; }

void GuideMaskNew::ShowTopMask(GuideTargetID maskKey) {
    // The main mask is shown for GuideTargetID::None, and the nested mask is then given the real
    // key to cut its hole for.
    Show(true, GuideTargetID::None);
    SetTopMaskActive(true, maskKey);
}

void GuideMaskNew::SetTopMaskActive(bool value, GuideTargetID key) {
    topMask = value;
    // Without a top mask the recorded key falls back to None, whatever key was passed.
    topHole = value ? key : GuideTargetID::None;
    if (topMaskComponent) {
        // For the key None the nested mask keeps the target it had.
        if (key != GuideTargetID::None) topMaskComponent->set_target(GuideMgr::Instance().GetTarget(key));
        // From now on Reposition lays out the nested mask where the plain top panel would go, or
        // the plain panel again when the top mask is taken down.
        top = value ? dynamic_cast<engine::ui::RectTransform*>(&topMaskComponent->transform()) : maskNormalTop;
        topMaskComponent->gameObject().SetActive(value);
    }
    // Exactly one of the two covers the top. If the asset has no nested mask, the plain panel
    // stays on even when a top mask is asked for.
    if (maskNormalTop) maskNormalTop->gameObject().SetActive(!value || !topMaskComponent);
    // Taking the top mask down also clears the main mask's target and leaves it at FaintAlpha.
    if (!value) Hide(false);
    SetClickAreaImage();
}

void GuideMaskNew::SetClickAreaImage() {
    if (!_target || !clickAreaImage) return;
    // Slot 0 holds the sprite for targets with maskImageType set, slot 1 the other one. An empty
    // slot leaves the present sprite in place.
    if (auto& sprite = _clickAreaImageSpriteList[_target->maskImageType ? 0 : 1]) clickAreaImage->set_sprite(sprite);
}

void GuideMaskNew::set_target(const GuideTarget* value) {
    if (_destroyed) return;
    // The same transform with the same scale and offset counts as no change, so asking again for
    // the current target does not collapse the hole. Two empty targets are equal as well.
    const bool same = value ? (_target && _target->transform.get() == value->transform.get() &&
                               _target->scale == value->scale && _target->screenOffset == value->screenOffset)
                            : !_target;
    if (same) return;
    // Clearing the remembered position, scale and rectangle makes the next LateUpdate measure the
    // new target instead of taking it for an unmoved one.
    targetPosition = targetLossyScale = {0, 0, 0};
    targetRect = {};
    if (clickArea) {
        // The hole shrinks to nothing at the centre. Until a target is measured the panels then
        // cover the full screen: on 1080 x 1920 the top and bottom are each 960 high, and the side
        // panels have no height.
        clickArea->set_anchoredPosition({0, 0});
        clickArea->set_sizeDelta({0, 0});
    }
    if (value) {
        // The registered entry is copied, so a later change to the registration shows here after
        // the next call that sets the target.
        _target = *value;
    } else {
        _target.reset();
    }
}

engine::ui::RectTransform* GuideMaskNew::Panel(const char* name) const {
    const std::string n = name;
    // While the top mask is up this gives the nested mask, not the plain top panel.
    if (n == "Top") return top;
    if (n == "Bottom") return bottom;
    if (n == "Left") return left;
    if (n == "Right") return right;
    return nullptr;
}

void GuideMaskNew::LateUpdate() {
    if (_target) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(_target->rectTransform.get());
        // A rectangle outside any canvas has no UI camera to go through, so it is treated as a
        // scene object by its transform.
        if (rect && rect->gameObject().GetComponentInParent<engine::ui::Canvas>()) {
            PlaceOnUiTarget(*_target);
        } else if (_target->transform) {
            PlaceOnSceneTarget(*_target);
        }
    }
    auto* own = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (!own || !clickArea) return;
    // The comparison is with what Reposition last laid out. It catches a moved or resized hole and
    // also a change in the mask's own size, such as a different screen shape, even when there is
    // no target.
    if (own->rect().size() != totalSize || clickArea->sizeDelta() != clickSize ||
        clickArea->anchoredPosition() != clickAnchoredPosition)
        Reposition();
}

void GuideMaskNew::PlaceOnUiTarget(const GuideTarget& t) {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(t.rectTransform.get());
    const engine::Vector3 position = rect->position(), scale = rect->lossyScale();
    const engine::Rect local = rect->rect();
    // Nothing is measured while the target stands still, which keeps the rounding done by
    // Reposition from being overwritten in each frame.
    if (position == targetPosition && scale == targetLossyScale && local == targetRect) return;
    targetPosition = position;
    targetLossyScale = scale;
    targetRect = local;
    sliced = t.maskImageType;
    // The overlay's canvas and the target's are screen-space: world points are screen points.
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    auto* canvas = rect->gameObject().GetComponentInParent<engine::ui::Canvas>();
    engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    auto screen = [camera](engine::Vector3 world) { return camera ? camera->WorldToScreenPoint(world) : world; };
    // Corners 0 and 2 are opposite ones, the bottom left and the top right, so together they give
    // the rectangle's extent on the screen.
    const engine::Vector3 min = screen(corners[0]), max = screen(corners[2]);
    const engine::Vector3 holeScale = clickArea->lossyScale();
    // The screen size is divided by the hole's own scale to get its local size. A target from x
    // 100 to 300, a hole scale of 0.5 and a configured scale of 1.1 give 200 / 0.5 * 1.1 = 440
    // units.
    clickArea->set_sizeDelta({(max.x - min.x) / holeScale.x * t.scale.x, (max.y - min.y) / holeScale.y * t.scale.y});
    // The centre is found on the screen and the offset added there: from 100 to 300 with an offset
    // of 10, the hole's centre is at 210.
    clickArea->set_position({(min.x + max.x) / 2 + t.screenOffset.x, (min.y + max.y) / 2 + t.screenOffset.y, 0});
}

void GuideMaskNew::PlaceOnSceneTarget(const GuideTarget& t) {
    const engine::Vector3 position = t.transform->position(), scale = t.transform->lossyScale();
    if (position == targetPosition && scale == targetLossyScale) return;
    targetPosition = position;
    targetLossyScale = scale;
    // A scene object has no rectangle to measure, so its world scale serves as the size and the
    // configured scale as the factor: a scale of 2 with a factor of 150 makes a hole 300 wide.
    clickArea->set_sizeDelta({scale.x * t.scale.x, scale.y * t.scale.y});
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(position) : position;
    clickArea->set_position({screen.x + t.screenOffset.x, screen.y + t.screenOffset.y, 0});
}

void GuideMaskNew::Reposition() {
    auto* own = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (!own || !clickArea) return;
    const float W = own->rect().width, H = own->rect().height;
    // Whole units, a half going to the even neighbour.
    const engine::Vector2 size{std::nearbyint(clickArea->sizeDelta().x), std::nearbyint(clickArea->sizeDelta().y)};
    const engine::Vector2 at{std::nearbyint(clickArea->anchoredPosition().x),
                             std::nearbyint(clickArea->anchoredPosition().y)};
    // The rounded values are written back so that LateUpdate finds the hole equal to clickSize and
    // clickAnchoredPosition. Kept unrounded, they would differ and cause a new layout in every
    // frame. A width of 100.5 becomes 100, one of 101.5 becomes 102.
    clickArea->set_sizeDelta(size);
    clickArea->set_anchoredPosition(at);
    const float w = size.x, h = size.y, x = at.x, y = at.y;
    if (clickAreaChild) {
        clickAreaChild->set_anchoredPosition({0, 0});
        // A wide, low hole keeps the frame's border in proportion.
        if (h < clickAreaChildImageHeight && w > h) {
            // The frame is made larger and then scaled down to fit. With an image height of 100, a
            // hole of 300 x 50 gives a scale of 0.5 and a frame of 600 x 100, which covers 300 x
            // 50 again with its border at half thickness.
            const float scale = h / clickAreaChildImageHeight;
            clickAreaChild->set_sizeDelta({w / scale, clickAreaChildImageHeight});
            clickAreaChild->set_localScale({scale, scale, scale});
        } else {
            clickAreaChild->set_sizeDelta({w, h});
            clickAreaChild->set_localScale({1, 1, 1});
        }
    }
    // These are the values LateUpdate compares with, so they must be what was actually written
    // above. GetPosY reads the position and size of the hole from here too.
    totalSize = {W, H};
    clickSize = size;
    clickAnchoredPosition = at;
    clickAreaPosition = at;
    clickAreaSize = size;
    // The panels and the hole together fill the mask. On 1080 x 1920 with a hole of 200 x 100 at
    // (40, 300), the top is 960 - 300 - 50 = 610 high and the bottom 960 + 300 - 50 = 1210, and
    // 610 + 100 + 1210 is 1920.
    const float topHeight = H / 2 - y - h / 2, bottomHeight = H / 2 + y - h / 2;
    // In the same example the right panel is 540 - 40 - 100 = 400 wide and the left 540 + 40 - 100
    // = 480. Both are just as high as the hole, so they do not overlap the top and bottom panels,
    // whose darkness would otherwise add up.
    const float rightWidth = W / 2 - x - w / 2, leftWidth = W / 2 + x - w / 2;
    // Positions are offsets of a panel's centre from the mask's centre. A top of 610 is centred at
    // (1920 - 610) / 2 = 655 and so reaches from 350, the hole's upper edge, to 960.
    RepositionChild(top, {W, topHeight}, {0, (H - topHeight) / 2});
    RepositionChild(bottom, {W, bottomHeight}, {0, -(H - bottomHeight) / 2});
    RepositionChild(right, {rightWidth, h}, {(W - rightWidth) / 2, y});
    RepositionChild(left, {leftWidth, h}, {-(W - leftWidth) / 2, y});
}

void GuideMaskNew::RepositionChild(engine::ui::RectTransform* child, engine::Vector2 size, engine::Vector2 position) {
    if (!child) return;
    GuideMaskNew* inner = child->gameObject().GetComponent<GuideMaskNew>();
    // A plain panel has no mask component. A nested mask is handled below once its hole has been
    // found in its Awake; before that it is placed like a plain panel.
    if (!inner || !inner->clickArea) {
        child->set_sizeDelta(size);
        child->set_anchoredPosition(position);
        return;
    }
    // The top mask keeps its own hole where it was on the screen.
    const engine::Vector3 holeAt = inner->clickArea->position();
    child->set_sizeDelta(size);
    child->set_anchoredPosition(position);
    inner->clickArea->set_position(holeAt);
    // The nested mask's hole now lies elsewhere within it, so its own panels have to be laid out
    // again around it.
    inner->Reposition();
}

// ---- the highlight ----

void HighLightMask::SetTarget(engine::ui::RectTransform* target) { _targetRectTransform = target; }

// A target that is destroyed or switched off anywhere up its hierarchy stops counting, which
// removes both the darkening and the blocking of taps.
bool HighLightMask::TargetLive() const {
    engine::ui::RectTransform* target = _targetRectTransform.get();
    return target && target->gameObject().activeInHierarchy();
}

bool HighLightMask::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera*) const {
    // False lets the tap through. Without a live target the highlight must not hold back any tap.
    if (!TargetLive()) return false;
    if (!_copyTargetRectTransform) return true;
    engine::Vector3 corners[4];
    _copyTargetRectTransform->GetWorldCorners(corners);
    // Screen coordinates are compared directly with the copy's corners. With a copy from 100 to
    // 300 on both axes, a tap at (200, 200) reaches the target and one at (350, 200) is caught;
    // the edges count as inside.
    const bool inside = screenPoint.x >= corners[0].x && screenPoint.x <= corners[2].x &&
                        screenPoint.y >= corners[0].y && screenPoint.y <= corners[2].y;
    return !inside;
}

void HighLightMask::RemapReferences(const engine::CloneMap& map) {
    engine::ui::Graphic::RemapReferences(map);
    // The target and the two helper parts are carried over to the copied overlay; helper parts
    // that are not set stay unset.
    engine::Remap(map, _targetRectTransform);
    if (_copyTargetRectTransform) _copyTargetRectTransform = map.Map(_copyTargetRectTransform);
    if (_arrow) _arrow = map.Map(_arrow);
}

void HighLightMask::Update() {
    const bool valid = TargetLive();
    if (valid != _isValid) {
        _isValid = valid;
        // Needed in both directions: a target that comes alive gets its mesh drawn, and one that
        // goes away has it cleared.
        SetVerticesDirty();
    }
    if (!valid) return;
    engine::ui::RectTransform* target = _targetRectTransform.get();
    const engine::Vector3 world = target->position();
    const engine::Vector2 size = target->rect().size();
    // Compares the pivot position, not the centre, since that is what _tempTargetPosition
    // remembers. An unmoved target of the same size costs no new mesh.
    if (world == _tempTargetPosition && size == _targetSize) return;
    engine::Vector3 corners[4];
    target->GetWorldCorners(corners);
    // The centre is taken from opposite corners because position() is the pivot, which need not
    // lie in the middle.
    _targetPosition = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    // The mesh is built in this graphic's own space, so the centre is converted from world to
    // local here.
    const engine::Vector3 local = transform().InverseTransformPoint(_targetPosition);
    _targetCenter = {local.x, local.y};
    _targetSize = size;
    if (_arrow) _arrow->set_position(_targetPosition);
    if (_copyTargetRectTransform) {
        // The copy is what the raycast test reads, so it has to follow the target for taps to pass
        // at the right place.
        _copyTargetRectTransform->set_position(_targetPosition);
        _copyTargetRectTransform->set_sizeDelta(size);
    }
    _tempTargetPosition = world;
    SetVerticesDirty();
}

void HighLightMask::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    vh.Clear();
    // The old mesh has been cleared already, so returning here draws nothing.
    if (!_isValid) return;
    engine::ui::RectTransform* own = rectTransform();
    if (!own) return;
    const engine::Rect r = own->rect();
    const engine::Vector2 omin{r.xMin(), r.yMin()}, omax{r.xMax(), r.yMax()};
    // The inner edges are the hole's, in local space. A hole of 200 x 100 centred at the origin
    // reaches from (-100, -50) to (100, 50).
    const engine::Vector2 imin{_targetCenter.x - _targetSize.x / 2, _targetCenter.y - _targetSize.y / 2};
    const engine::Vector2 imax{_targetCenter.x + _targetSize.x / 2, _targetCenter.y + _targetSize.y / 2};
    const engine::Color32 c = engine::ui::ToColor32(color());
    auto quad = [&](engine::Vector2 a, engine::Vector2 b, engine::Vector2 cc, engine::Vector2 d) {
        const int start = vh.currentVertCount();
        for (engine::Vector2 p : {a, b, cc, d}) vh.AddVert({p.x, p.y, 0}, c, {0, 0});
        // Two triangles share the diagonal from the first to the third corner; the indices
        // continue from the vertices already added.
        vh.AddTriangle(start, start + 1, start + 2);
        vh.AddTriangle(start + 2, start + 3, start);
    };
    // Left and right strips run the full height, and the top and bottom pieces fill just the
    // hole's width between them. No area is covered twice, which with a see-through colour would
    // show as darker bands.
    quad({omin.x, omin.y}, {omin.x, omax.y}, {imin.x, omax.y}, {imin.x, omin.y});
    quad({imin.x, imax.y}, {imin.x, omax.y}, {imax.x, omax.y}, {imax.x, imax.y});
    quad({imax.x, omin.y}, {imax.x, omax.y}, {omax.x, omax.y}, {omax.x, omin.y});
    quad({imin.x, omin.y}, {imin.x, imin.y}, {imax.x, imin.y}, {imax.x, omin.y});
}

float GuideFinger::GetRotation(GuideTargetID key) {
    // The listed targets get the hand turned by 110 degrees about z; the others keep it upright.
    switch (key) {
        case GuideTargetID::NaviWheel:
        case GuideTargetID::NaviBuild:
        case GuideTargetID::UnionButton:
        case GuideTargetID::MainGuardCardBtn:
            return 110;
        default:
            return 0;
    }
}

void GuideFinger::Awake() {
    if (engine::Transform* t = transform().Find("Finger")) _content = t;
    if (engine::Transform* t = transform().Find("LongPress")) _longPressContent = t;
    if (_content) _content->gameObject().SetActive(false);
    if (_longPressContent) _longPressContent->gameObject().SetActive(false);
}

void GuideFinger::Show(GuideTargetID key, float showDelay, bool asLongPress) {
    shown = true;
    highlight = true;
    longPress = asLongPress;
    target = key;
    delay = showDelay;
    // A long press is always upright; the key's rotation is used for the tapping finger alone.
    if (engine::Transform* hand = asLongPress ? _longPressContent : _content)
        hand->set_localEulerAngles({0, 0, asLongPress ? 0 : GetRotation(key)});
    const GuideTarget* registered = GuideMgr::Instance().GetTarget(key);
    if (registered) {
        _target = *registered;
    } else {
        _target.reset();
    }
    // The highlight works on UI rectangles. For a scene target or an unregistered key it gets no
    // target, and then neither darkens nor blocks.
    if (_highlightMask)
        _highlightMask->SetTarget(registered ? dynamic_cast<engine::ui::RectTransform*>(registered->rectTransform.get())
                                             : nullptr);
    // Forces a new placement, even if the new target stands at the position of the last one.
    _targetPosition = {-1000, -1000, -1000};
    _showTime = static_cast<float>(engine::Time::time()) + showDelay;
}

void GuideFinger::Hide() {
    shown = false;
    longPress = false;
    target = GuideTargetID::None;
    // The hand objects are not switched off here; Update does it when it next sees the hidden
    // time.
    _showTime = HiddenTime;
    // Kept, the hole would block every tap around it when the next guide shows the overlay.
    if (_highlightMask) _highlightMask->SetTarget(nullptr);
}

void GuideFinger::ShowHighlightMask(bool isShow) {
    highlight = isShow;
    if (_highlightMask) _highlightMask->gameObject().SetActive(isShow);
}

void GuideFinger::Update() {
    engine::CatchUpAtRest(*this);  // shows the hand on time and follows its target
    const bool visible = !Hidden() && engine::Time::time() > _showTime;
    if (visible != _visible) {
        _visible = visible;
        // At most one of the two hands is switched on, chosen by the kind of pointer asked for.
        if (_content) _content->gameObject().SetActive(visible && !longPress);
        if (_longPressContent) _longPressContent->gameObject().SetActive(visible && longPress);
        _targetPosition = {-1000, -1000, -1000};
    }
    Place();
}

// The hand's pivot on the target rectangle's centre, shifted by the configured offset.
void GuideFinger::Place() {
    engine::Transform* hand = longPress ? _longPressContent : _content;
    // An inactive hand is left alone, so Update has to switch it on before it calls this.
    if (!_target || !_target->transform || !hand || !hand->gameObject().activeInHierarchy()) return;
    engine::Transform* target = _target->transform.get();
    if (target->position() == _targetPosition) return;
    engine::Vector3 screen;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(_target->rectTransform.get())) {
        const engine::Rect r = rect->rect();
        // For a UI target the offset is in the target's own units and scales with it; for a scene
        // target, below, it is added in screen points after the projection.
        const engine::Vector3 world = rect->TransformPoint(
            {r.center().x + _target->screenOffset.x, r.center().y + _target->screenOffset.y, 0});
        auto* canvas = rect->gameObject().GetComponentInParent<engine::ui::Canvas>();
        engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
        screen = camera ? camera->WorldToScreenPoint(world) : world;
    } else {
        engine::Camera* camera = engine::Camera::main();
        screen = camera ? camera->WorldToScreenPoint(target->position()) : target->position();
        screen.x += _target->screenOffset.x;
        screen.y += _target->screenOffset.y;
    }
    hand->set_position({screen.x, screen.y, 0});
    hand->set_localScale({FingerScale, FingerScale, FingerScale});
    _targetPosition = target->position();
}

void GuideSwipe::Awake() {
    if (engine::Transform* t = transform().Find("Hand")) content = t;
    if (content) content->gameObject().SetActive(false);
}

void GuideSwipe::Show(bool left, float delay) {
    isLeft = left;
    // Half a turn about the y axis mirrors the hand picture for a swipe to the right.
    if (content) content->set_localEulerAngles({0, left ? 0.0f : 180.0f, 0});
    Show(delay);
}

void GuideSwipe::Show(float delay) {
    shown = true;
    showTime = engine::Time::time() + delay;
}

void GuideSwipe::Hide() {
    shown = false;
    showTime = GuideFinger::HiddenTime;
}

bool GuideSwipe::Hidden() const { return showTime == GuideFinger::HiddenTime; }

void GuideSwipe::Update() {
    engine::CatchUpAtRest(*this);
    const bool visible = !Hidden() && engine::Time::time() > showTime;
    // The swipe hand follows no target, so there is nothing to do between two changes of
    // visibility.
    if (visible == mVisible) return;
    mVisible = visible;
    if (content) content->gameObject().SetActive(visible);
}

void GuideDrag::Awake() {
    if (engine::Transform* t = transform().Find("Container")) _container = dynamic_cast<engine::ui::RectTransform*>(t);
    // The press mark lies beside the container, not in it, so it stays at the start point while
    // the hand and its trail move away.
    if (engine::Transform* t = transform().Find("FingerDown")) _fingerDown = &t->gameObject();
    if (engine::Transform* t = transform().Find("Container/Hand")) _hand = t->gameObject().GetComponent<engine::ui::Image>();
    if (engine::Transform* t = transform().Find("Container/Line")) _line = dynamic_cast<engine::ui::RectTransform*>(t);
    if (_container) _container->gameObject().SetActive(false);
    if (_fingerDown) _fingerDown->SetActive(false);
}

bool GuideDrag::visible() const { return _container && _container->gameObject().activeSelf(); }

void GuideDrag::ShowDrag(engine::Vector2 from, engine::Vector2 to, float delay) {
    // Ends an earlier drag first; otherwise two runs would move the same hand.
    Hide();
    shown = true;
    start = from;
    end = to;
    _cycle = StartRoutine(Run(from, to, false, delay, RepeatDelay, false));
}

void GuideDrag::ShowSlidingAround(engine::Vector2 from, engine::Vector2 to, bool left, float delay, float nextDelay) {
    Hide();
    shown = true;
    sliding = true;
    start = from;
    end = to;
    _cycle = StartRoutine(Run(from, to, left, delay, nextDelay, true));
}

void GuideDrag::KillTweens() {
    // The tweens are tagged with whichever of these three parts they belong to, so each has to be
    // killed separately.
    for (const void* target : {static_cast<const void*>(_container), static_cast<const void*>(_hand),
                               static_cast<const void*>(_line)})
        if (target) engine::anim::Tweens::Kill(target);
}

void GuideDrag::Hide() {
    shown = sliding = false;
    // Stopping the routine prevents its later steps, but tweens it has already started run on
    // their own and must be killed as well.
    _cycle.Stop();
    KillTweens();
    if (_container) _container->gameObject().SetActive(false);
    if (_fingerDown) _fingerDown->SetActive(false);
}

// One cycle, then the next: a plain drag waits 3 s before each later one; sliding around
// waits `nextDelay` before the second and nothing after, mirroring the end when asked.
engine::Routine GuideDrag::Run(engine::Vector2 from, engine::Vector2 to, bool mirror, float delay, float nextDelay,
                               bool slidingAround) {
    // One pass takes the delay plus 0.4 s of pressing, 1.1 s of moving and 0.3 s of fading, 1.8 s
    // in all after the delay. It has no end of its own; Hide stops it.
    for (;;) {
        cycles.push_back({to, delay});
        const engine::Vector2 v{to.x - from.x, to.y - from.y};
        // The trail's full width depends on the distance: from (0, 0) to (300, 400) the length is
        // 500, and the trail grows to TrailShare * 500.
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        const float lineHeight = _line ? _line->sizeDelta().y : 0;
        const engine::Vector2 lineStart{TrailStartWidth, lineHeight}, lineEnd{TrailShare * length, lineHeight};
        if (_container) {
            _container->gameObject().SetActive(true);
            _container->set_anchoredPosition(from);
        }
        if (_fingerDown)
            if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&_fingerDown->transform()))
                rect->set_anchoredPosition(from);
        engine::ui::Image* lineImage = _line ? _line->gameObject().GetComponent<engine::ui::Image>() : nullptr;
        if (_line) {
            // Both components are negated so that the trail points back to where the drag began. A
            // drag straight up gives -90 degrees, a trail hanging down behind the hand.
            _line->set_localEulerAngles({0, 0, std::atan2(-v.y, -v.x) * 180.0f / 3.14159265f});
            _line->set_sizeDelta(lineStart);
        }
        if (_hand) {
            // Each pass starts with a transparent, enlarged hand, because the fade and the
            // shrinking below run from whatever values they find.
            engine::Color c = _hand->color();
            c.a = 0;
            _hand->set_color(c);
            _hand->transform().set_localScale({1.6f, 1.6f, 1.6f});
        }
        if (lineImage) {
            engine::Color c = lineImage->color();
            c.a = 0;
            lineImage->set_color(c);
        }
        // The container is active during this wait, but the hand and the trail are transparent, so
        // nothing of them shows yet.
        co_await engine::Seconds{delay};
        if (_hand) {
            engine::ui::TweenFade(*_hand, 1, 0.4f).SetTarget(_hand);
            // Shrinking from 1.6 to 0.8 while it appears looks like a finger coming down. The wait
            // below is as long as both tweens.
            engine::anim::TweenScale(_hand->transform(), 0.8f, 0.4f).SetTarget(_hand);
        }
        if (_fingerDown) _fingerDown->SetActive(true);
        co_await engine::Seconds{0.4f};
        if (lineImage) engine::ui::TweenFade(*lineImage, 1, 0.2f).SetDelay(0.1f).SetTarget(_line);
        if (_line) {
            engine::ui::RectTransform* line = _line;
            // Counted from the end of the press, the trail grows from 0.5 to 0.8 s. It then
            // shrinks from 1.0 to 1.3 s and fades from 1.1 to 1.3 s.
            engine::ui::TweenSizeDelta(*line, lineEnd, 0.3f)
                .SetDelay(0.5f)
                .SetTarget(_line)
                .OnComplete([line, lineStart, lineImage] {
                    engine::ui::TweenSizeDelta(*line, lineStart, 0.3f).SetDelay(0.2f).SetTarget(line);
                    if (lineImage) engine::ui::TweenFade(*lineImage, 0, 0.2f).SetDelay(0.3f).SetTarget(line);
                });
        }
        // The hand travels from 0.5 to 1.1 s, starting together with the growing trail. The wait
        // that follows ends just as it arrives.
        if (_container) engine::ui::TweenAnchorPos(*_container, to, 0.6f).SetDelay(0.5f).SetTarget(_container);
        co_await engine::Seconds{1.1f};
        if (_hand) engine::ui::TweenFade(*_hand, 0, 0.3f).SetTarget(_hand);
        if (_fingerDown) _fingerDown->SetActive(false);
        co_await engine::Seconds{0.3f};
        if (slidingAround) {
            // The start point stays and the end changes sides on each pass: (200, 50), then (-200,
            // -50), then (200, 50) again.
            if (mirror) to = {-to.x, -to.y};
            // The second pass waits for `nextDelay`; setting that to zero makes later passes
            // follow without a pause.
            delay = nextDelay;
            nextDelay = 0;
        } else {
            delay = RepeatDelay;
        }
    }
}

void WheelMask::Awake() {
    canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (canvasGroup) canvasGroup->set_alpha(0);
}

// Without a canvas group there is no alpha to read, so the flag answers with fully shown or fully
// hidden.
float WheelMask::Alpha() const { return canvasGroup ? canvasGroup->alpha() : (shown ? 1.0f : 0.0f); }

// An earlier fade is not stopped: the two run on together.
void WheelMask::Show(bool animation) {
    gameObject().SetActive(true);
    shown = true;
    if (!canvasGroup) return;
    if (animation) {
        engine::ui::TweenFade(*canvasGroup, 1, duration).SetTarget(this);
    } else {
        canvasGroup->set_alpha(1);
    }
}

void WheelMask::Hide(bool animation) {
    shown = false;
    // Ends the fades of earlier Show calls, which would otherwise pull the alpha up against this
    // one.
    engine::anim::Tweens::Kill(this);
    if (canvasGroup && animation) {
        // The object has to stay active until the fade is over, so it is switched off on
        // completion.
        engine::ui::TweenFade(*canvasGroup, 0, duration).SetTarget(this).OnComplete([this] { OnHideComplete(); });
        return;
    }
    if (canvasGroup) canvasGroup->set_alpha(0);
    OnHideComplete();
}

void WheelMask::OnHideComplete() { gameObject().SetActive(false); }

void WheelSectorMask::Awake() {
    if (engine::Transform* t = transform().Find("Mask")) _mask = &t->gameObject();
    gameObject().SetActive(false);
}

void WheelSectorMask::ActiveSelf(bool value) { gameObject().SetActive(value); }

void WheelSectorMask::ShowMask() {
    gameObject().SetActive(true);
    // The "Mask" child is off after this call as well as after HideMask; the two differ in the
    // state of the sector object itself.
    if (_mask) _mask->SetActive(false);
}

void WheelSectorMask::HideMask() {
    gameObject().SetActive(false);
    if (_mask) _mask->SetActive(false);
}

void GuideTexts::Awake() {
    auto part = [this](const char* name) -> engine::GameObject* {
        engine::Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    steal = part("Steal");
    attack = part("Attack");
    shield = part("Shield");
    // The captions start hidden, and one is switched on through SetCurrent when its turn comes.
    for (engine::GameObject* caption : {steal, attack, shield})
        if (caption) caption->SetActive(false);
    if (engine::GameObject* box = part("Dialog")) _dialog = box->GetComponent<GuideDialogNew>();
    if (engine::GameObject* card = part("IntroduceDialog")) _introduceDialog = card->GetComponent<GuideIntroduceDialog>();
}

void GuideTexts::SetCurrent(engine::GameObject* go) {
    // Does not hide the object that was current before; that is left to HideCurrent.
    _currentObj = go;
    if (go) go->SetActive(true);
}

void GuideTexts::HideCurrent() {
    // The field is emptied before the object is switched off, so a repeated call finds nothing to
    // do.
    if (engine::GameObject* go = std::exchange(_currentObj, nullptr)) go->SetActive(false);
}

void GuideTexts::ShowDialogSyn(std::shared_ptr<DialogConfigItem> item) { StartRoutine(ShowDialog(std::move(item))); }

engine::Routine GuideTexts::ShowDialog(std::shared_ptr<DialogConfigItem> item) {
    if (!item) co_return;
    // The line may run on its caller's host, which outlives the overlay.
    const engine::Ref<GuideTexts> self(this);
    // The item doubles as the mark of who owns the box. If line B starts while line A is waiting,
    // `dialog` becomes B, and A leaves the box alone when it resumes.
    dialog = item;
    ++dialogsShown;
    if (_dialog) {
        const engine::Ref<GuideDialogNew> box(_dialog);
        SetCurrent(&box->gameObject());
        co_await box->Show(item);
    }
    if (!self || dialog != item) co_return;  // gone, or a later line took the box
    Hide();
}

engine::Routine GuideTexts::ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem> item) {
    introduce = item;
    // A confirmation left over from an earlier card would end the wait below at once.
    introduceConfirmed = false;
    if (GuideIntroduceDialog* card = Card()) {
        SetCurrent(&card->gameObject());
        co_await card->Show(item);
    } else {
        // Without a card the voice is played from here and the wait is for ConfirmIntroduce. An
        // item with an audio delay of 0.5 is passed on with 0.8.
        if (item && !item->AudioName.empty())
            GuideAudioPlayer::Instance().PlayAudio(item->AudioName, 0.3f + item->AudioDelayPlayTime);
        while (!introduceConfirmed) co_await engine::NextFrame{};
    }
    introduce.reset();
}

void GuideTexts::ConfirmIntroduce() {
    introduceConfirmed = true;
    // Both flags are set because the wait is either in the card or in ShowIntroduceDialog,
    // depending on whether the asset has a card.
    if (GuideIntroduceDialog* card = Card()) card->OnClickConfirmBtn();
}

engine::Routine GuideTexts::ShowCaption(engine::GameObject* caption, float delay) {
    const engine::Ref<GuideTexts> self(this);
    SetCurrent(caption);
    co_await engine::Seconds{delay};
    // Clears the current caption and the dialog together. The Ref guards against the panel having
    // been destroyed during the wait.
    if (self) Hide();
}

void GuideTexts::Hide() {
    StopAllRoutines();
    HideCurrent();
    if (_dialog) _dialog->Hide();
    // A line that waits on another host is not reached by StopAllRoutines. Emptying `dialog` makes
    // it see that it no longer owns the box.
    dialog.reset();
}

void GuideTexts::HideIntroduceDialog() {
    // Also ends routines of this component that have nothing to do with the card, such as a line
    // started by ShowDialogSyn.
    StopAllRoutines();
    HideCurrent();
    introduce.reset();
    if (GuideIntroduceDialog* card = Card()) card->Hide();
}

void GuideTexts::PlayAudio(const std::string& name) { GuideAudioPlayer::Instance().PlayAudio(name, 0); }

// ---- life ----

void UIGuide::SetLoader(Loader loader) { CurrentLoader() = std::move(loader); }

ISLAND_PROCESS_STATE("UIGuide", &game::UIGuide::Reset);

void UIGuide::Reset() {
    // Puts the static state back to its starting values along with the instance, so the next
    // Initialize loads a new overlay with the packed asset again.
    if (UIGuide* guide = Instance()) {
        engine::Destroy(&guide->gameObject());
        guide->LeaveSlot();
    }
    s_isVisible = true;
    s_currentWaitTime = 0;
    CurrentGuide.clear();
    CurrentLoader() = {};
}

engine::Routine UIGuide::Initialize() {
    // Done before anything is awaited: it sets the hidden time to zero, so an overlay that is
    // being reused does not expire in the meantime.
    SetVisible(true);
    if (!Instance()) {
        engine::GameObject* go = nullptr;
        if (GameStateUtils::Instance()) {
            // `go` lives in this routine's frame, which lasts through the wait, so its address may
            // be handed to the load. Input stays disabled until the load ends; without
            // GameStateUtils it is loaded without that.
            engine::RoutineHandle load = GameStateUtils::DisableInputUntil(LoadInto(&go));
            co_await load;
        } else {
            co_await LoadInto(&go);
        }
        // The loaded overlay registered itself as it woke, unless another came first.
        UIGuide* loaded = go ? go->GetComponent<UIGuide>() : nullptr;
        if (go && (!Instance() || Instance() == loaded)) {
            go->set_name(ObjectName);
            Register(loaded);
        }
    }
    // Runs for an overlay that was already there too, so a new guide does not begin with pointers
    // or texts of the last one.
    if (Instance()) Instance()->InitComponent();
}

void UIGuide::SetVisible(bool isShow) {
    s_isVisible = isShow;
    s_currentWaitTime = 0;
}

void UIGuide::RemapReferences(const engine::CloneMap& map) { canvas = map.Map(canvas); }

// Registered as it wakes: its parts are found by then.
void UIGuide::OnAwake() { InitComponent(); }

void UIGuide::OnDestroyed() {
    // Exchanging the request for null ensures it is unloaded no more than once.
    if (auto request = std::exchange(_assetRequest, nullptr)) request->Unload();
}

void UIGuide::InitComponent() {
    // An asset without a canvas field is searched from the overlay's own transform.
    if (!canvas) canvas = &transform();
    _finger = PartOf<GuideFinger>(canvas, "Click");
    if (_finger) _finger->Hide();
    _skipConfirm = PartOf<SkipConfirm>(canvas, "SkipConfirm");
    if (_skipConfirm) _skipConfirm->Hide();
    _drage = PartOf<GuideDrag>(canvas, "Drag");
    _swipe = PartOf<GuideSwipe>(canvas, "Swipe");
    if (_swipe) _swipe->Hide();
    _mask = PartOf<GuideMaskNew>(canvas, "Mask");
    if (_mask) {
        // The mask is readied and then switched off as an object; UIGuide::Show switches it on
        // again.
        _mask->ActiveMask();
        _mask->gameObject().SetActive(false);
    }
    _highlightMask = ChildNamed(canvas, "HighlightMask");
    if (_highlightMask) _highlightMask->SetActive(false);
    // The finger sets the highlight's target in its own Show and Hide, so it needs the component
    // and not just the object.
    if (_finger && _highlightMask) _finger->_highlightMask = _highlightMask->GetComponent<HighLightMask>();
    _skip = PartOf<SkipButton>(canvas, "Skip");
    // Bound once per button: every guide start runs this again.
    if (_skip && _skip->SkipBtn && _boundSkip != _skip->SkipBtn) {
        // A second listener would make one tap open the confirmation twice, hence the memory of
        // the button already bound.
        _skip->SkipBtn->onClick().AddListener(engine::Delegate<void()>(this, &UIGuide::OnSkip));
        _boundSkip = _skip->SkipBtn;
    }
    _ringRect = ChildNamed(canvas, "ringRect");
    // Registering the rectangle lets guide steps point at it by ID. It is repeated on each run, so
    // the ID leads to the present overlay.
    if (_ringRect) GuideMgr::Instance().SetTarget(GuideTargetID::RingRect, &_ringRect->transform(), GuideTargetType::UI);
    _handbookReward = ChildNamed(canvas, "HandbookReward");
    if (_handbookReward)
        GuideMgr::Instance().SetTarget(GuideTargetID::HandbookReward, &_handbookReward->transform(), GuideTargetType::UI);
    _wheelMask = PartOf<WheelMask>(canvas, "WheelMask");
    if (_wheelMask) _wheelMask->Hide(false);
    _text = PartOf<GuideTexts>(canvas, "Texts");
    if (_text) {
        _text->Hide();
        _text->HideIntroduceDialog();
    }
}

void UIGuide::Update() {
    engine::CatchUpAtRest(*this);  // the hidden overlay's own end
    // The time is counted while the overlay is marked as not visible; SetVisible sets it back to
    // zero in either direction.
    if (s_isVisible) return;
    // Every frame's hidden time counts, so a hidden overlay goes after maxCacheTime.
    s_currentWaitTime += engine::Time::deltaTime();
    if (s_currentWaitTime > maxCacheTime) DestroyGuide();
}

void UIGuide::DestroyGuide() {
    // Once the slot is empty, Instance() no longer gives this overlay, and the next Initialize
    // loads a new one.
    LeaveSlot();
    engine::Destroy(&gameObject());
}

void UIGuide::Show() {
    if (_finger) _finger->highlight = true;
    // Switching the object on does not darken the screen yet; that waits until the finger gives
    // the highlight a live target.
    if (_highlightMask) _highlightMask->SetActive(true);
    if (_mask) {
        _mask->gameObject().SetActive(true);
        _mask->ActiveMask();
    }
}

void UIGuide::Hide() {
    // The top mask first: taking it down leaves the main mask at its faint level.
    HideTopMask();
    if (_mask) {
        if (_finger) _finger->highlight = false;
        _mask->gameObject().SetActive(false);
        _mask->ExitMask();
    }
    if (_highlightMask) _highlightMask->SetActive(false);
    HideDialog();
    HideIntroduceDialog();
    HideFinger();
    HideSwipe();
    HideDrag();
    // Ends what runs on the overlay itself. The parts' own routines were ended by the hide calls
    // above.
    StopAllRoutines();
    // On the first island the overlay lives on.
    if (Global::islandData && Global::islandData->islandId > 1) SetVisible(false);
}

// ---- pass-throughs ----

void UIGuide::ShowMask(bool animation, GuideTargetID maskKey) {
    if (_mask) _mask->Show(animation, maskKey);
}
void UIGuide::HideMask(bool animation) {
    if (_mask) _mask->Hide(animation);
}
void UIGuide::ShowMaskTarget(GuideTargetID maskKey) {
    if (_mask) _mask->ShowMaskTarget(maskKey);
}
void UIGuide::SetMaskActive(bool isShow) {
    // Switches the object alone. The hole and the alpha are kept, so the mask comes back as it
    // was.
    if (_finger) _finger->highlight = isShow;
    if (_mask) _mask->gameObject().SetActive(isShow);
}
void UIGuide::SetMaskCanClick(bool canclick) {
    // The meaning turns round here: a mask that can be clicked through has a hole that does not
    // take the tap. Passing true sets the frame image's raycast target to false.
    if (_mask) _mask->SetCanClick(!canclick);
}
void UIGuide::ShowTopMask(GuideTargetID maskKey) {
    if (_mask) _mask->ShowTopMask(maskKey);
}
void UIGuide::HideTopMask() {
    if (_mask) _mask->HideTopMask();
}
void UIGuide::ShowFinger(GuideTargetID fingerKey, float showDelay) {
    if (_finger) _finger->Show(fingerKey, showDelay, false);
}
void UIGuide::ShowFingerSyn(GuideTargetID fingerKey, float showDelay) {
    if (_finger) _finger->Show(fingerKey, showDelay, false);
}
void UIGuide::ShowLongPress(GuideTargetID fingerKey, float showDelay) {
    if (_finger) _finger->Show(fingerKey, showDelay, true);
}
void UIGuide::HideFinger() {
    if (_finger) _finger->Hide();
}
// A missing finger counts as hidden, so a caller that waits for it to go is not held up.
bool UIGuide::FingerHidden() const { return !_finger || _finger->Hidden(); }
void UIGuide::ShowSwipe(bool isLeft, float delay) {
    if (_swipe) _swipe->Show(isLeft, delay);
}
void UIGuide::HideSwipe() {
    if (_swipe) _swipe->Hide();
}
bool UIGuide::SwipeHidden() const { return !_swipe || _swipe->Hidden(); }
void UIGuide::ShowDrag(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, float delay) {
    if (_drage) _drage->ShowDrag(startAnchorPos, endAnchorPos, delay);
}
void UIGuide::ShowSlidingAround(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, bool isLeft, float delay,
                                float nextDelay) {
    if (_drage) _drage->ShowSlidingAround(startAnchorPos, endAnchorPos, isLeft, delay, nextDelay);
}
void UIGuide::HideDrag() {
    if (_drage) _drage->Hide();
}
void UIGuide::ShowWheelMask(bool animation) {
    if (_wheelMask) _wheelMask->Show(animation);
}
void UIGuide::HideWheelMask(bool animation) {
    if (_wheelMask) _wheelMask->Hide(animation);
}
engine::Routine UIGuide::ShowDialog(std::shared_ptr<DialogConfigItem> item) {
    if (!_text) co_return;
    // The overlay may be destroyed during the line, so the panel is held in a local Ref and no
    // member is read after the wait.
    engine::Ref<GuideTexts> text = _text;
    co_await text->ShowDialog(item);
    if (text) text->Hide();
}
void UIGuide::ShowDialogSyn(std::shared_ptr<DialogConfigItem> item) {
    if (_text) _text->ShowDialogSyn(std::move(item));
}
void UIGuide::HideDialog() {
    if (_text) _text->Hide();
}
engine::Routine UIGuide::ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem> item) {
    if (!_text) co_return;
    engine::Ref<GuideTexts> text = _text;
    co_await text->ShowIntroduceDialog(item);
    // Takes the card down once it has been confirmed, provided the panel still exists.
    if (text) text->HideIntroduceDialog();
}
void UIGuide::HideIntroduceDialog() {
    if (_text) _text->HideIntroduceDialog();
}
engine::Routine UIGuide::ShowSteal(float delay) {
    if (_text) co_await _text->ShowSteal(delay);
}
engine::Routine UIGuide::ShowAttack(float delay) {
    if (_text) co_await _text->ShowAttack(delay);
}
engine::Routine UIGuide::ShowShield(float delay) {
    if (_text) co_await _text->ShowShield(delay);
}
void UIGuide::OnSkip() {
    // Just opens the confirmation; the guide is skipped when its confirm button is tapped.
    if (_skipConfirm) _skipConfirm->Show();
}

float UIGuide::GetPosY() const {
    if (!_mask) return 0;
    const engine::Vector2 pos = _mask->clickAreaPosition;
    // The middle of the hole's lower edge: a hole centred at y 300 and 100 high gives 250 in the
    // mask's space, which is then turned into a world height. The values are those of the last
    // layout.
    const engine::Vector3 local{pos.x, pos.y - _mask->clickAreaSize.y / 2, 0};
    return _mask->transform().TransformPoint(local).y;
}

// ---- the asset ----

namespace {

engine::GameObject& Panel(engine::GameObject& parent, const char* name, engine::Vector2 size) {
    engine::GameObject& go = PrefabBuilder::Child(parent, name, size);
    // The panels are opaque black; how dark they appear is set for all of them at once by the
    // mask's canvas group.
    go.AddComponent<engine::ui::Image>()->set_color({0, 0, 0, 1});
    return go;
}

// Four panels around a hole with its frame image; the panels are laid out from the hole.
void BuildMask(engine::GameObject& mask, bool withTopMask) {
    mask.AddComponent<engine::ui::CanvasGroup>();
    // The names are the ones GuideMaskNew::Awake searches for, so a renamed child would be missing
    // from the layout.
    Panel(mask, "Top", {1080, 960});
    Panel(mask, "Bottom", {1080, 960});
    Panel(mask, "Left", {0, 0});
    Panel(mask, "Right", {0, 0});
    engine::GameObject& hole = PrefabBuilder::Child(mask, "ClickArea", {0, 0});
    PrefabBuilder::Child(hole, "Frame", {0, 0}).AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    if (withTopMask) {
        engine::GameObject& topMask = PrefabBuilder::Child(mask, "TopMask", {1080, 960});
        // Passing false ends the nesting after one level.
        BuildMask(topMask, false);
        topMask.AddComponent<GuideMaskNew>();
        // Stays off until SetTopMaskActive asks for it.
        topMask.SetActive(false);
    }
}

// The dialog box hangs from the top of the screen; nothing of it takes a tap, since a
// release anywhere ends its line.
void BuildDialogBox(engine::GameObject& box) {
    engine::ui::RectTransform& rect = PrefabBuilder::Rect(box);
    // With anchor and pivot at the top centre, an anchored y of 0 puts the box's upper edge on the
    // screen's, and a negative y lowers it.
    rect.set_anchorMin({0.5f, 1});
    rect.set_anchorMax({0.5f, 1});
    rect.set_pivot({0.5f, 1});
    engine::GameObject& container = PrefabBuilder::Child(box, "Container", {1000, 300});
    engine::GameObject& bubble = PrefabBuilder::ImageChild(container, "Dialog", {960, 260});
    bubble.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    PrefabBuilder::TextChild(bubble, "Text", {900, 200}, {.fontSize = 32}).set_raycastTarget(false);
    engine::GameObject& next = PrefabBuilder::At(PrefabBuilder::ImageChild(container, "NextButton", {70, 70}), 430, -110);
    next.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    box.AddComponent<GuideDialogNew>();
}

}  // namespace

void BuildUIGuide(engine::GameObject& root) {
    using PrefabBuilder::Child;
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    // Over every window.
    auto* overlay = root.AddComponent<engine::ui::Canvas>();
    overlay->set_overrideSorting(true);
    // Overriding the sorting makes this order count by itself, whatever canvas the overlay is put
    // under.
    overlay->set_sortingOrder(UIGuide::SortingOrder);
    // The names given to the root's children have to match those in InitComponent; a part that is
    // not found there stays empty and its calls do nothing.
    engine::GameObject& wheelMask = Child(root, "WheelMask", {1080, 900});
    wheelMask.AddComponent<engine::ui::CanvasGroup>();
    // This alpha is multiplied by the canvas group's, so a fully shown wheel mask darkens to 0.6.
    wheelMask.AddComponent<engine::ui::Image>()->set_color({0, 0, 0, 0.6f});
    wheelMask.AddComponent<WheelMask>();
    engine::GameObject& sector = Child(wheelMask, "SectorMask", {900, 900});
    Child(sector, "Mask", {900, 900});
    sector.AddComponent<WheelSectorMask>();
    engine::GameObject& mask = Child(root, "Mask", {1080, 1920});
    BuildMask(mask, true);
    mask.AddComponent<GuideMaskNew>();
    engine::GameObject& highlight = Child(root, "HighlightMask", {1080, 1920});
    auto* highLightMask = highlight.AddComponent<HighLightMask>();
    highLightMask->set_color({0, 0, 0, 0.6f});
    // An empty rectangle that HighLightMask::Update lays over the target, and that the raycast
    // test reads.
    highLightMask->_copyTargetRectTransform =
        Child(highlight, "CopyTarget", {0, 0}).GetComponent<engine::ui::RectTransform>();
    highLightMask->_arrow = &Child(highlight, "Arrow", {60, 60}).transform();
    engine::GameObject& click = Child(root, "Click", {160, 160});
    // The pictures of the hands let taps through, since they lie right over the target the player
    // is meant to tap.
    Child(click, "Finger", {160, 160}).AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    Child(click, "LongPress", {160, 160}).AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    click.AddComponent<GuideFinger>();
    engine::GameObject& swipe = Child(root, "Swipe", {300, 160});
    Child(swipe, "Hand", {160, 160}).AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    swipe.AddComponent<GuideSwipe>();
    engine::GameObject& drag = Child(root, "Drag", {160, 160});
    // The line and the hand are both children of the container, so moving that one rectangle
    // carries them together.
    engine::GameObject& dragHand = Child(drag, "Container", {160, 160});
    Child(dragHand, "Line", {12, 24}).AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    Child(dragHand, "Hand", {160, 160}).AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    Child(drag, "FingerDown", {60, 60}).AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    drag.AddComponent<GuideDrag>();
    engine::GameObject& texts = Child(root, "Texts", {1080, 1920});
    BuildDialogBox(Child(texts, "Dialog", {1000, 300}));
    engine::GameObject& card = Child(texts, "IntroduceDialog", {900, 600});
    engine::GameObject& cardBody = Child(card, "Container", {900, 600});
    PrefabBuilder::TextChild(cardBody, "Text", {800, 300}, {.fontSize = 32});
    PrefabBuilder::ButtonChild(cardBody, "ConfirmBtn", {300, 110});
    card.AddComponent<GuideIntroduceDialog>();
    // The names are those GuideTexts::Awake looks up. The captions take no taps, so the spot they
    // speak of can be tapped through them.
    for (const auto& [name, line] : {std::pair{"Steal", "Tap a spot to dig up the island's coins!"},
                                     std::pair{"Attack", "Tap a building to attack it!"},
                                     std::pair{"Shield", "Shields guard your buildings from attacks."}})
        PrefabBuilder::At(PrefabBuilder::TextChild(texts, name, {900, 120}, {.fontSize = 36, .text = line}), 0, 300)
            .set_raycastTarget(false);
    texts.AddComponent<GuideTexts>();
    engine::GameObject& skip = Child(root, "Skip", {200, 90});
    // On the 1080 x 1920 root a box of 200 x 90 centred here ends at x 520 and y 925, which leaves
    // 20 units to the right edge and 35 to the top.
    PrefabBuilder::Rect(skip).set_anchoredPosition({420, 880});  // the top right corner
    engine::GameObject& skipBtn = PrefabBuilder::ButtonChild(skip, "SkipBtn", {200, 90});
    // Setting the field here spares SkipButton::Awake its search by name.
    skip.AddComponent<SkipButton>()->button = dynamic_cast<engine::ui::RectTransform*>(&skipBtn.transform());
    engine::GameObject& confirm = Child(root, "SkipConfirm", {800, 500});
    engine::GameObject& confirmBody = Child(confirm, "Container", {800, 500});
    PrefabBuilder::TextChild(confirmBody, "Text", {700, 200}, {.fontSize = 32});
    PrefabBuilder::ButtonChild(confirmBody, "ConfirmBtn", {300, 110});
    PrefabBuilder::ButtonChild(confirmBody, "CancelBtn", {300, 110});
    confirm.AddComponent<SkipConfirm>();
    // These two have no picture; they are rectangles for guides to point at, registered as targets
    // in InitComponent.
    Child(root, "HandbookReward", {200, 200});
    Child(root, "ringRect", {300, 300});
    root.AddComponent<UIGuide>()->canvas = &root.transform();
}

// The drag hint a screen moves itself (the slingshot's guided shots): a hand that lets
// the touches through.
void BuildDragHint(engine::GameObject& root) {
    PrefabBuilder::Child(root, "Hand", {160, 160}).AddComponent<engine::ui::Image>()->set_raycastTarget(false);
}

void RegisterGuidePrefabs() {
    // The two assets are registered together, so finding the overlay's path is enough to know that
    // both are there.
    if (engine::assets::PrefabRegistry::IsRegistered(UIGuide::AssetPath)) return;
    engine::assets::PrefabRegistry::Register(UIGuide::AssetPath,
                                     [](engine::GameObject& root, const nlohmann::json&) { BuildUIGuide(root); });
    engine::assets::PrefabRegistry::Register(GuideDrag::HintAssetPath,
                                     [](engine::GameObject& root, const nlohmann::json&) { BuildDragHint(root); });
}

namespace {

// Gives callers something to await when there is no overlay; it ends at once.
engine::Routine Nothing() { co_return; }

// The guide engine's view of the one overlay: every operation reaches the overlay of
// the moment, and does nothing while there is none.
class GuideOverlay final : public IGuideOverlay {
public:
    engine::Routine Initialize() override { return UIGuide::Initialize(); }
    bool IsLoaded() override { return UIGuide::Instance() != nullptr; }
    // The name is static, so it is kept even when no overlay is loaded.
    void SetCurrentGuide(const std::string& name) override { UIGuide::CurrentGuide = name; }
    void Show() override { Do(&UIGuide::Show); }
    void Hide() override { Do(&UIGuide::Hide); }
    void ShowMask(bool animation, GuideTargetID maskKey) override { Do(&UIGuide::ShowMask, animation, maskKey); }
    void HideMask(bool animation) override { Do(&UIGuide::HideMask, animation); }
    void ShowMaskTarget(GuideTargetID maskKey) override { Do(&UIGuide::ShowMaskTarget, maskKey); }
    void SetMaskActive(bool isShow) override { Do(&UIGuide::SetMaskActive, isShow); }
    void SetMaskCanClick(bool canClick) override { Do(&UIGuide::SetMaskCanClick, canClick); }
    void ShowTopMask(GuideTargetID maskKey) override { Do(&UIGuide::ShowTopMask, maskKey); }
    void HideTopMask() override { Do(&UIGuide::HideTopMask); }
    void ShowFinger(GuideTargetID fingerKey, float showDelay) override { Do(&UIGuide::ShowFinger, fingerKey, showDelay); }
    void ShowFingerSyn(GuideTargetID fingerKey, float showDelay) override {
        Do(&UIGuide::ShowFingerSyn, fingerKey, showDelay);
    }
    void ShowLongPress(GuideTargetID fingerKey, float showDelay) override {
        Do(&UIGuide::ShowLongPress, fingerKey, showDelay);
    }
    void HideFinger() override { Do(&UIGuide::HideFinger); }
    void ShowSwipe(bool isLeft, float delay) override { Do(&UIGuide::ShowSwipe, isLeft, delay); }
    void HideSwipe() override { Do(&UIGuide::HideSwipe); }
    void ShowDrag(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, float delay) override {
        Do(&UIGuide::ShowDrag, startAnchorPos, endAnchorPos, delay);
    }
    void ShowSlidingAround(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, bool isLeft, float delay,
                           float nextDelay) override {
        Do(&UIGuide::ShowSlidingAround, startAnchorPos, endAnchorPos, isLeft, delay, nextDelay);
    }
    void HideDrag() override { Do(&UIGuide::HideDrag); }
    engine::Routine ShowDialog(std::shared_ptr<DialogConfigItem> item) override {
        UIGuide* overlay = UIGuide::Instance();
        // The overlay's own routine is handed to the caller, who decides where it runs.
        return overlay ? overlay->ShowDialog(std::move(item)) : Nothing();
    }
    void ShowDialogSyn(std::shared_ptr<DialogConfigItem> item) override { Do(&UIGuide::ShowDialogSyn, std::move(item)); }
    void HideDialog() override { Do(&UIGuide::HideDialog); }
    engine::Routine ShowIntroduceDialog(std::shared_ptr<IntroduceDialogCofigItem> item) override {
        UIGuide* overlay = UIGuide::Instance();
        return overlay ? overlay->ShowIntroduceDialog(std::move(item)) : Nothing();
    }
    float GetPosY() override {
        UIGuide* overlay = UIGuide::Instance();
        return overlay ? overlay->GetPosY() : 0;
    }

private:
    // The parameters of the operation and the arguments passed are deduced apart, so the usual
    // conversions between them still work.
    template <class... P, class... A>
    static void Do(void (UIGuide::*op)(P...), A&&... args) {
        // The instance is looked up on each call and never stored, so an overlay that has been
        // destroyed and loaded again is reached without any rebinding.
        if (UIGuide* overlay = UIGuide::Instance()) (overlay->*op)(std::forward<A>(args)...);
    }
};

}  // namespace

void ProvideGuideOverlay(Owner owner) {
    // A provider that is already there is kept, so calling this again does not replace it.
    if (!Services::Has<IGuideOverlay>()) Services::Provide<IGuideOverlay>(std::make_shared<GuideOverlay>(), owner);
}

}  // namespace game
