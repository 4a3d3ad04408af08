/*
 * Runs the islands of a band: colouring, labels, the tap pulse and the drawing order. Parts are
 * looked up on first use rather than only in Awake, because a group may colour an island before it
 * has woken. A tap does not call the map directly but sends the island's id through EventCenter.
 * The group collects and sorts its islands once and passes progress and label changes on to each
 * of them.
 */
#include "screens/map/UIMapAerialViewIsland.h"

#include <algorithm>
#include <any>

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/Utils.Scene.h"
#include "engine/BezierCurve.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/scene/Island.h"
#include "features/map/MapDataManager.h"

namespace game::map {

namespace {
// Gives null both when the path has no object and when the object lacks the component, so callers
// test one result.
template <class T>
T* PartOf(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

// Runs once per object: the stored owner makes later calls return at once, which also keeps
// OnClick from being added twice. The label is written only here, so _islandId has to be set
// before the first call.
void UIMapAerialViewIsland::FindParts() {
    engine::GameObject& root = gameObject();
    if (_partsOwner == &root) return;
    _partsOwner = &root;
    _textName = PartOf<engine::ui::Text>(root, NameChild);
    _bezierCurveForPathGen = PartOf<engine::BezierCurve>(root, PathCurveChild);
    _buttonSelf = root.GetComponent<engine::ui::Button>();
    if (!_buttonSelf) _buttonSelf = root.AddComponent<engine::ui::Button>();
    // The button shows no state of its own; the feedback for a tap is the scale pulse in OnClick.
    _buttonSelf->set_transition(engine::ui::Selectable::Transition::None);
    _buttonSelf->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIMapAerialViewIsland::OnClick));
    if (_textName) {
        // Must be read before the label is first greyed, or the grey would be kept as the original
        // colour.
        _textOriginalColor = _textName->color();
        _textName->set_text(Island::GetIslandNameById(_islandId));
    }
}

void UIMapAerialViewIsland::Awake() { FindParts(); }

// Tweens are registered with the transform as target, so this stops a pulse still running when the
// island goes.
void UIMapAerialViewIsland::OnDestroy() { engine::anim::Tweens::Kill(&transform()); }

engine::GameObject* UIMapAerialViewIsland::GetTextObject() const {
    return _textName ? &_textName->gameObject() : nullptr;
}

void UIMapAerialViewIsland::ToggleOpenState(bool open) {
    // Needed before any colouring, so that the label's original colour has been stored.
    FindParts();
    _colorful = open;
    Utils::SetGreyStatusRecursively(&gameObject(), open);
    SetTextColorfulState(open);
}

void UIMapAerialViewIsland::SetTextColorfulState(bool colorful) {
    if (_textName) _textName->set_color(colorful ? _textOriginalColor : Grey);
}

void UIMapAerialViewIsland::ToggleTextVisiblityOnImageScaleChanged(bool show) {
    _textVisibleOnImageScaleChanged = show;
    CheckTextVisiblity();
}

void UIMapAerialViewIsland::SetTextOpenState(bool open) {
    _textOpenState = open;
    CheckTextVisiblity();
}

// Two switches decide together: the map's zoom and the group's open state. The zoom one starts
// false, so an open group alone, true and false, still leaves the label hidden.
void UIMapAerialViewIsland::CheckTextVisiblity() {
    FindParts();
    if (_textName) _textName->gameObject().SetActive(textVisible());
}

void UIMapAerialViewIsland::OnClick() {
    // Turns off the whole tap, the sound and the event included, not just the animation.
    if (!_clickAniEnable) return;
    AudioPlayer::Play("UIClick.mp3");
    engine::Transform& t = transform();
    // A quick second tap would otherwise start from a half-grown scale. Each pulse starts at 1,
    // grows to 1.03 in 0.1 s and returns in another 0.1 s.
    engine::anim::Tweens::Kill(&t);
    t.set_localScale({1, 1, 1});
    auto sequence = engine::anim::Tweens::NewSequence();
    sequence.Append(engine::anim::TweenScale(t, ClickScale, ClickHalfDuration).SetEase(engine::anim::Ease::OutCirc));
    sequence.Append(engine::anim::TweenScale(t, 1.0f, ClickHalfDuration).SetEase(engine::anim::Ease::InCirc));
    sequence.SetTarget(&t);
    EventCenter::Invoke(EventNames::MapIslandClick, static_cast<std::int32_t>(_islandId));
}

// ---- the group ----

void UIMapAerialViewIslandsGroup::Awake() { IslandArr(); }

// The list is built once per object, so islands added below the group later are not in it.
const std::vector<UIMapAerialViewIsland*>& UIMapAerialViewIslandsGroup::IslandArr() {
    if (_partsOwner != &gameObject()) {
        _partsOwner = &gameObject();
        _islandArr = gameObject().GetComponentsInChildren<UIMapAerialViewIsland>(true);
        SortIslands();
    }
    return _islandArr;
}

// Heights 300, 100 and 200 are reordered to 300, 200, 100 and get sibling places 0, 1, 2; later
// siblings are drawn on top. The stable sort leaves islands of equal height in the order they were
// found.
void UIMapAerialViewIslandsGroup::SortIslands() {
    std::stable_sort(_islandArr.begin(), _islandArr.end(), [](UIMapAerialViewIsland* a, UIMapAerialViewIsland* b) {
        if (!a || !b) return false;
        return a->transform().localPosition().y > b->transform().localPosition().y;
    });
    for (std::size_t i = 0; i < _islandArr.size(); ++i)
        if (_islandArr[i]) _islandArr[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

void UIMapAerialViewIslandsGroup::SetGroupOpenState(bool open, int currentUserIslandId) {
    _groupIsOpen = open;
    InitializeOpenState(currentUserIslandId);
}

void UIMapAerialViewIslandsGroup::InitializeOpenState(int currentUserIslandId) {
    for (auto* island : IslandArr()) {
        // In an open group with the player on island 5, islands up to 5 are coloured and 6 onwards
        // are grey. In a closed group all are grey.
        island->ToggleOpenState(_groupIsOpen && currentUserIslandId >= island->IslandId());
        // Labels follow the group alone, so a locked island in an open group can still show its
        // name.
        island->SetTextOpenState(_groupIsOpen);
    }
}

void UIMapAerialViewIslandsGroup::ToggleTextVisiblity(bool show) {
    for (auto* island : IslandArr()) island->ToggleTextVisiblityOnImageScaleChanged(show);
}

UIMapAerialViewIsland* UIMapAerialViewIslandsGroup::GetIslandById(int islandId) {
    for (auto* island : IslandArr())
        if (island->IslandId() == islandId) return island;
    return nullptr;
}

void UIMapAerialViewIslandsGroup::IterateIslandDoAction(const std::function<void(UIMapAerialViewIsland&)>& action) {
    for (auto* island : IslandArr()) action(*island);
}

UIMapAerialViewIsland* FindIslandById(int islandId) {
    for (auto* group : MapDataManager::Instance()->IslandsGroupList())
        if (auto* island = group->GetIslandById(islandId)) return island;
    return nullptr;
}

}  // namespace game::map
