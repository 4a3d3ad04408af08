/*
 * Shows friends' heads beside the islands of the map, and the player's own head on the current
 * one. The manager makes one cluster for an island that has friends, gives it the friend data and
 * lets it follow the island's name text. A cluster with several friends starts collapsed to one
 * head with an arrow; the first click spreads it, and further clicks open or close an info card,
 * while the manager folds the other clusters. The player's head drops onto its island once, and
 * LateUpdate keeps it there after that, unless the map data has switched following off.
 */
#include "screens/map/UIMapAerialViewFriendHead.h"

#include <algorithm>
#include <string>

#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/Utils.Text.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/map/UIMapAerialViewIsland.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/HeadImage.h"
#include "screens/map/MapUtil.h"
#include "state/Global.h"

namespace game::map {

namespace {

using engine::Vector3;

// Gives null when either the child or the component is absent, so callers need one test for both.
template <class T>
T* PartOf(const engine::GameObject& root, std::string_view name) {
    engine::GameObject* go = engine::ObjectAt(root.transform(), name);
    return go ? go->GetComponent<T>() : nullptr;
}

// Accepts null, so the result of head(i) can be passed in directly and tested once afterwards.
engine::ui::RectTransform* Rect(engine::Component* c) {
    return c ? dynamic_cast<engine::ui::RectTransform*>(&c->transform()) : nullptr;
}

// The friend list's record of a map friend; null when the list does not hold it (the
// list asks the server again then).
std::shared_ptr<FriendData> FriendOf(UserId uid) {
    FriendMgr* mgr = FriendMgr::Instance();
    // A uid of 0 or less is turned away here and never reaches the friend list.
    if (!mgr || uid <= 0) return nullptr;
    return mgr->GetFriendByUid(uid);
}

// The handle is emptied as well, so killing it again later does nothing.
void Kill(engine::anim::Tween& tween) {
    if (tween.valid() && tween.IsActive()) tween.Kill();
    tween = {};
}

}  // namespace

// ---- one head ----

void UIMapAerialViewFriendHeadIconItem::FindParts() {
    // This guard also keeps the click listener from being added twice, since both Awake and
    // RefreshData come through here.
    if (_partsOwner == &gameObject()) return;
    _partsOwner = &gameObject();
    _headImage = PartOf<HeadImage>(gameObject(), "Head");
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!button) button = gameObject().AddComponent<engine::ui::Button>();
    button->onClick().AddListener({this, &UIMapAerialViewFriendHeadIconItem::OnClick});
}

void UIMapAerialViewFriendHeadIconItem::Awake() { FindParts(); }

void UIMapAerialViewFriendHeadIconItem::OnClick() {
    // Reports the slot number given by SetIndex; the cluster uses it as the index into its friend
    // list.
    if (OnButtonClick) OnButtonClick(_index);
}

void UIMapAerialViewFriendHeadIconItem::RefreshData(const std::string* headUrl) {
    FindParts();
    if (!headUrl) return;
    // An unchanged address is not loaded again. The flag is needed because the stored address
    // starts out empty: a first call with an empty address must still reach SetHead.
    if (_headUrlSetted && *headUrl == _currentHeadUrl) return;
    _currentHeadUrl = *headUrl;
    _headUrlSetted = true;
    if (_headImage) _headImage->SetHead(_currentHeadUrl);
}

// ---- one cluster ----

void UIMapAerialViewFriendHead::Awake() { Create(); }

void UIMapAerialViewFriendHead::Create() {
    // Building twice would duplicate the heads and start a second arrow tween, so the work is done
    // once for the object.
    if (_partsOwner == &gameObject()) return;
    _partsOwner = &gameObject();
    engine::GameObject& root = gameObject();
    _headIconItemTemplete = engine::ObjectAt(root.transform(), "HeadIconTemplate");
    _objExpandArrow = engine::ObjectAt(root.transform(), "ExpandArrow");
    _objFriendInfoRoot = engine::ObjectAt(root.transform(), "FriendInfoRoot");
    _textFriendName = PartOf<engine::ui::Text>(root, "FriendInfoRoot/Name");
    _textFriendStar = PartOf<engine::ui::Text>(root, "FriendInfoRoot/Star");
    engine::GameObject* blocker = engine::ObjectAt(root.transform(), "RaycastBlocker");
    _raycastBlocker = blocker ? dynamic_cast<engine::ui::RectTransform*>(&blocker->transform()) : nullptr;
    if (_headIconItemTemplete) {
        _headIconItemTemplete->SetActive(false);
        // The full set of heads is made up front; later refreshes switch slots on and off instead
        // of creating or destroying heads.
        MapUtil::DuplicateComponentToArray<UIMapAerialViewFriendHeadIconItem>(
            _headObjectArr, MaxHeadIconItemCount, *_headIconItemTemplete, "FriendHeadIcon#",
            [this](int slot, UIMapAerialViewFriendHeadIconItem* item) {
                if (!item) return;
                item->SetIndex(slot);
                item->OnButtonClick = [this](int index) { OnHeadIconItemClick(index); };
            },
            MaxHeadIconItemCount);
    }
    // Needs the heads to exist, so it comes after the duplication.
    ResetSiblingMode(false);
    if (_objFriendInfoRoot) {
        _objFriendInfoRoot->transform().set_localScale({InfoRootScaleStart, InfoRootScaleStart, 1});
        // Remembered because a click moves the card sideways to the chosen head but keeps this y
        // and z.
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&_objFriendInfoRoot->transform()))
            _vecInfoRootPosCache = rect->anchoredPosition3D();
    }
    // Puts the cluster into its empty state: no friends, and the object inactive until real data
    // arrives. An id below 1 leaves the stored island id alone and plays no entrance.
    RefreshFriendData(-1, nullptr);
    if (_objFriendInfoRoot) _objFriendInfoRoot->SetActive(false);
    if (_objExpandArrow) {
        engine::Transform& arrow = _objExpandArrow->transform();
        arrow.set_localScale(_defaultScale);
        // The arrow pulses without end, so nothing but the kill in OnDestroy stops this tween.
        _arrowTween = engine::anim::TweenScale(arrow, 1.2f, 0.4f).SetLoops(-1, engine::anim::LoopType::Yoyo);
    }
}

void UIMapAerialViewFriendHead::OnDestroy() {
    Kill(_currentTweenSequence);
    Kill(_infoRootTween);
    Kill(_emergeOrHideTweener);
    Kill(_arrowTween);
}

void UIMapAerialViewFriendHead::RefreshFriendData(int islandId, const std::vector<MapIslandItemFriend>* friendDatas) {
    // Only a change to another valid island plays the entrance; new data for the island already
    // shown just updates the heads.
    const bool same = islandId < 1 || islandId == _currentShowingIslandId;
    // The list is copied because later clicks read it, long after the caller's vector may have
    // changed.
    _currentFriendDatas = friendDatas ? *friendDatas : std::vector<MapIslandItemFriend>{};
    const int n = friendCount();
    for (int i = 0; i < std::min(MaxHeadIconItemCount, n); ++i) {
        const auto record = FriendOf(_currentFriendDatas[static_cast<std::size_t>(i)].uid);
        // A friend without a record gets an empty address, which also replaces the picture of
        // whoever used this slot before.
        const std::string url = record ? record->HeadUrl() : std::string();
        if (auto* item = head(i)) item->RefreshData(&url);
        // Spreads the row evenly around the centre: two friends stand at -0.5 and 0.5 head widths,
        // three at -1, 0 and 1.
        _headObjectTarPosArr[static_cast<std::size_t>(i)] = {
            (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * HeadItemWidth, 0, 0};
    }
    gameObject().SetActive(n >= 1);
    if (n < 1) return;
    ShowOrHideFriendInfo(false);
    // A single friend has nothing to spread, so the cluster counts as expanded and the first click
    // opens the card at once.
    if (n == 1) {
        Expand(true);
    } else {
        Shrink(true);
    }
    if (!same) {
        _currentShowingIslandId = islandId;
        PlayEmergeAnimation();
    }
}

// Switches on the first count slots and switches off the rest.
void UIMapAerialViewFriendHead::SetHeadsOn(int count) {
    for (int i = 0; i < MaxHeadIconItemCount; ++i)
        if (auto* item = head(i)) item->gameObject().SetActive(i < count);
}

void UIMapAerialViewFriendHead::Expand(bool directly) {
    ShowOrHideFriendInfo(false);
    // A collapse still under way must stop first, or its moves and its finishing step would work
    // against the spreading.
    KillLastTween();
    const int n = friendCount();
    MapUtil::SetObjectActiveStateSafe(false, _objExpandArrow.get());
    ResetRaycastBlockerSize(n);
    SetHeadsOn(n);
    // Set before the heads arrive, so a click during the spread already selects a friend instead
    // of starting the spread again.
    _expanded = true;
    if (directly) {
        for (int i = 0; i < HeadCount(); ++i)
            if (auto* rect = Rect(head(i))) rect->set_anchoredPosition3D(headTargetPos(i));
        return;
    }
    auto sequence = engine::anim::Tweens::NewSequence();
    auto move = [](engine::ui::RectTransform* rect, Vector3 to) {
        engine::Ref<engine::ui::RectTransform> ref(rect);
        return engine::anim::Tweens::To<Vector3>([ref] { return ref ? ref->anchoredPosition3D() : Vector3{}; },
                                                [ref](Vector3 v) {
                                                    if (ref) ref->set_anchoredPosition3D(v);
                                                },
                                                to, SpreadDuration)
            .SetEase(engine::anim::Ease::Linear);
    };
    // Two heads go straight to their places. Three first move together to the rightmost place,
    // then fan out from there, head 0 travelling from 1 to -1 head widths; this takes twice
    // SpreadDuration.
    if (n == 2) {
        for (int i = 0; i < 2; ++i)
            if (auto* rect = Rect(head(i))) sequence.Insert(0, move(rect, headTargetPos(i)));
    } else if (n == 3) {
        for (int i = 0; i < 3; ++i)
            if (auto* rect = Rect(head(i))) {
                sequence.Insert(0, move(rect, headTargetPos(2)));
                sequence.Insert(SpreadDuration, move(rect, headTargetPos(i)));
            }
    }
    _currentTweenSequence = sequence;
}

void UIMapAerialViewFriendHead::Shrink(bool directly) {
    ShowOrHideFriendInfo(false);
    KillLastTween();
    _expanded = false;
    const int n = friendCount();
    // The blocker narrows to one head at once, before the heads have gathered.
    ResetRaycastBlockerSize(n > 0 ? 1 : 0);
    // The collapsed end state, shared by both ways: head 0 alone in the centre with the arrow
    // visible. The animated way reaches it only after the moves, so the other heads stay visible
    // while they travel.
    auto finish = [this] {
        SetHeadsOn(1);
        if (auto* rect = Rect(head(0))) rect->set_anchoredPosition3D({0, 0, 0});
        MapUtil::SetObjectActiveStateSafe(true, _objExpandArrow.get());
    };
    if (directly) {
        finish();
        return;
    }
    auto sequence = engine::anim::Tweens::NewSequence();
    for (int i = 0; i < MaxHeadIconItemCount; ++i) {
        auto* item = head(i);
        auto* rect = Rect(item);
        // rect is null whenever item is, so item can be used after this test. Slots that are
        // switched off take no part.
        if (!rect || !item->gameObject().activeSelf()) continue;
        engine::Ref<engine::ui::RectTransform> ref(rect);
        auto to = [ref](Vector3 target) {
            return engine::anim::Tweens::To<Vector3>([ref] { return ref ? ref->anchoredPosition3D() : Vector3{}; },
                                                    [ref](Vector3 v) {
                                                        if (ref) ref->set_anchoredPosition3D(v);
                                                    },
                                                    target, SpreadDuration)
                .SetEase(engine::anim::Ease::Linear);
        };
        if (n == 2) {
            sequence.Insert(0, to({0, 0, 0}));
        } else if (n == 3) {
            // The spread in reverse: the three heads gather at the rightmost place and then slide
            // to the centre as one.
            sequence.Insert(0, to(headTargetPos(2)));
            sequence.Insert(SpreadDuration, to({0, 0, 0}));
        }
    }
    sequence.OnComplete(finish);
    _currentTweenSequence = sequence;
}

void UIMapAerialViewFriendHead::ShowOrHideFriendInfo(bool isShow) {
    _friendInfoShowing = isShow;
    if (!_objFriendInfoRoot) return;
    // When opening, the card is active before it grows; when closing, it is deactivated only after
    // it has shrunk, in the completion below.
    if (isShow) _objFriendInfoRoot->SetActive(true);
    // A closing tween left running would deactivate the card that is just being opened.
    Kill(_infoRootTween);
    const float to = isShow ? InfoOpenScale : 0;
    engine::Ref<engine::GameObject> info = _objFriendInfoRoot;
    _infoRootTween = engine::anim::TweenScale(info->transform(), {to, to, 1}, 0.1f)
                         .SetEase(engine::anim::Ease::Linear)
                         .OnComplete([info, to, isShow] {
                             if (!info) return;
                             info->transform().set_localScale({to, to, 1});
                             if (!isShow) info->SetActive(false);
                         });
}

void UIMapAerialViewFriendHead::HideTempPopupUis() {
    if (_friendInfoShowing) ShowOrHideFriendInfo(false);
    // A cluster with one friend stays expanded, because it has no collapsed form to return to.
    if (friendCount() != 1 && _expanded) Shrink(false);
}

void UIMapAerialViewFriendHead::PlayEmergeAnimation() {
    _currentShowing = true;
    // Shrunk before the delay begins, otherwise the cluster would stand at full size until the
    // tween starts.
    transform().set_localScale(_defaultScale * 0.0001f);
    KillEmergeOrHideTweener();
    engine::Ref<UIMapAerialViewFriendHead> self(this);
    // One value from 0 to 1 drives both the scale and the slide of the follow offset from start to
    // target. The random delay of 0.1 to 0.6 seconds keeps clusters from popping up in step.
    _emergeOrHideTweener = engine::anim::Tweens::Value<float>(0, 1, 0.3f, [self](float v) {
                               if (!self) return;
                               self->transform().set_localScale(self->_defaultScale * v);
                               self->_vecIslandFollowPosOffset = Vector3::Lerp(
                                   self->_vecIslandFollowPosOffsetStart, self->_vecIslandFollowPosOffsetTarget, v);
                           }).SetDelay(engine::Random::Range(0.1f, 0.6f));
}

void UIMapAerialViewFriendHead::PlayHideAnimation() {
    _currentShowing = false;
    // Both directions share one tween handle, so a hide takes over from an entrance that has not
    // finished.
    KillEmergeOrHideTweener();
    engine::Ref<UIMapAerialViewFriendHead> self(this);
    _emergeOrHideTweener = engine::anim::Tweens::Value<float>(transform().localScale().x, 0, 0.15f, [self](float v) {
                               if (self) self->transform().set_localScale(self->_defaultScale * v);
                           }).SetDelay(engine::Random::Range(0.05f, 0.25f));
}

void UIMapAerialViewFriendHead::ShowOrHide(bool visible) {
    // Acts only when the state changes, so repeated calls with the same value do not restart the
    // animation.
    if (!visible && _currentShowing) PlayHideAnimation();
    if (visible && !_currentShowing) PlayEmergeAnimation();
}

void UIMapAerialViewFriendHead::SetTransparent(bool transparent) {
    // A cluster without a CanvasGroup keeps its look.
    if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->set_alpha(transparent ? 0.5f : 1);
}

// Backwards, each item is put in front of those before it: first 0, then 1 0, then 2 1 0.
void UIMapAerialViewFriendHead::ResetSiblingMode(bool forward) {
    // Backwards: head 0 is drawn last, on top.
    for (int i = 0; i < MaxHeadIconItemCount; ++i)
        if (auto* item = head(i))
            forward ? item->transform().SetAsLastSibling() : item->transform().SetAsFirstSibling();
}

void UIMapAerialViewFriendHead::ResetRaycastBlockerSize(int itemCount) {
    // The width grows with the number of heads while the height stays at one head; a count of 0
    // gives a zero width.
    if (_raycastBlocker)
        _raycastBlocker->set_sizeDelta({static_cast<float>(itemCount * HeadItemWidth), static_cast<float>(HeadItemWidth)});
}

void UIMapAerialViewFriendHead::ResetHeadIconItemPos(UIMapAerialViewFriendHeadIconItem* item, float posItemOffset) {
    if (auto* rect = Rect(item)) rect->set_anchoredPosition3D({posItemOffset * HeadItemWidth, 0, 0});
}

void UIMapAerialViewFriendHead::KillEmergeOrHideTweener() { Kill(_emergeOrHideTweener); }

void UIMapAerialViewFriendHead::KillLastTween() { Kill(_currentTweenSequence); }

void UIMapAerialViewFriendHead::OnHeadIconItemClick(int index) {
    // The cluster reacts first and reports afterwards, so listeners find it already spread or with
    // its card changed. The island id goes along so that the manager can leave this cluster open.
    OnFriendHeadClick(index);
    OnHeadIconItemClickEvent.Invoke(_currentShowingIslandId, index);
}

void UIMapAerialViewFriendHead::OnFriendHeadClick(int index) {
    // The first click on a collapsed cluster only spreads it; choosing a friend takes another
    // click.
    if (!_expanded) {
        Expand(false);
        return;
    }
    // Must stay ahead of the access to _currentFriendDatas below, which does not check the index
    // itself.
    if (index < 0 || index >= friendCount() || index >= MaxHeadIconItemCount) return;
    // A second click on the same head closes its card; a click on another head moves the card
    // there and fills it anew.
    if (_friendInfoShowing && index == _currentFriendIndex) {
        ShowOrHideFriendInfo(false);
        return;
    }
    _currentFriendIndex = index;
    if (!_objFriendInfoRoot) return;
    _objFriendInfoRoot->SetActive(true);
    if (auto* info = dynamic_cast<engine::ui::RectTransform*>(&_objFriendInfoRoot->transform())) {
        const auto* rect = Rect(head(index));
        // Only x follows the head, taken from where it stands at the moment of the click; y and z
        // are those cached by Create.
        info->set_anchoredPosition3D(
            {rect ? rect->anchoredPosition3D().x : 0, _vecInfoRootPosCache.y, _vecInfoRootPosCache.z});
    }
    const MapIslandItemFriend& data = _currentFriendDatas[static_cast<std::size_t>(index)];
    const auto record = FriendOf(data.uid);
    const bool alphabetic = LanguageController::Instance()->IsCurrentAlphabeticLanguage();
    // Without a record the name is empty, but the stars still show because they come from the
    // map's own data.
    MapUtil::SetTextSafe(_textFriendName.get(), Utils::ShortenNick(record ? record->Name() : "", NickWidth, alphabetic));
    MapUtil::SetTextSafe(_textFriendStar.get(), std::to_string(data.star));
    ShowOrHideFriendInfo(true);
}

void UIMapAerialViewFriendHead::LateUpdate() {
    if (!_targetTransformToFollow) return;
    engine::Transform* parent = transform().parent();
    // The target lies under another parent, so its world position is converted into this cluster's
    // parent space. The offset is added after that and is therefore in the parent's units.
    Vector3 at = _targetTransformToFollow->position();
    if (parent) at = parent->InverseTransformPoint(at);
    transform().set_localPosition(at + _vecIslandFollowPosOffset);
}

// ---- the clusters ----

void UIMapAerialViewFriendHeadManager::Awake() {
    _objFriendHeadTemplate = engine::ObjectAt(transform(), TemplateChild);
    if (_objFriendHeadTemplate) _objFriendHeadTemplate->SetActive(false);
}

void UIMapAerialViewFriendHeadManager::InitFriendHead() {
    const int current = MapDataManager::CurrentIslandId();
    const int theme = MapUtil::GetSceneNumFromIslandNum(current);
    for (auto* group : MapDataManager::Instance()->IslandsGroupList()) {
        for (auto* island : group->IslandArr()) {
            const int id = island->IslandId();
            // The current island, where the player's own head stands, gets no cluster here, nor do
            // islands of scenes beyond the current one.
            if (id == current || MapUtil::GetSceneNumFromIslandNum(id) > theme) continue;
            if (_islandInitFriHeadDict.count(id)) break;
            // A click on any head of this cluster folds the others, so that only one stays open.
            AddIslandFollow(island, false, [this](int islandId, int) { HideTempPopupUisExcept(islandId); });
            _islandInitFriHeadDict[id] = true;
        }
    }
}

void UIMapAerialViewFriendHeadManager::AddIslandFollow(UIMapAerialViewIsland* island, bool transparent,
                                                       std::function<void(int, int)> onHeadItemClick) {
    if (!island || island->IslandId() <= 0 || !_objFriendHeadTemplate) return;
    const auto* friends = MapDataManager::Instance()->GetFriendData(island->IslandId());
    // Islands without friends get no cluster, and neither do those without a name text, since
    // there would be nothing to follow.
    if (!friends || friends->empty() || !island->GetTextObject()) return;
    UIMapAerialViewFriendHead* cluster = MapUtil::DuplicateItem<UIMapAerialViewFriendHead>(
        _itemList, *_objFriendHeadTemplate, static_cast<int>(_itemList.size()), {}, ClusterScale);
    if (!cluster) return;
    // The refresh also stores the island id, which ClusterOf and HideTempPopupUisExcept compare
    // against.
    cluster->RefreshFriendData(island->IslandId(), friends);
    cluster->SetTransparent(transparent);
    cluster->FollowTarget(&island->GetTextObject()->transform());
    if (onHeadItemClick) cluster->OnHeadIconItemClickEvent.Add(std::move(onHeadItemClick));
}

void UIMapAerialViewFriendHeadManager::HideTempPopupUis() {
    for (auto* item : _itemList) item->HideTempPopupUis();
}

void UIMapAerialViewFriendHeadManager::HideTempPopupUisExcept(int islandId) {
    for (auto* item : _itemList)
        if (item->CurrentShowingIslandId() != islandId) item->HideTempPopupUis();
}

void UIMapAerialViewFriendHeadManager::ShowOrHide(bool visible) {
    for (auto* item : _itemList) item->ShowOrHide(visible);
}

UIMapAerialViewFriendHead* UIMapAerialViewFriendHeadManager::ClusterOf(int islandId) const {
    // Returns the first match in creation order, or null when the island has no cluster.
    for (auto* item : _itemList)
        if (item->CurrentShowingIslandId() == islandId) return item;
    return nullptr;
}

// ---- the player's head ----

void UIMapAerialViewUserHead::Awake() {
    engine::GameObject* container = engine::ObjectAt(transform(), ContainerChild);
    _rtContainerUserHead = container ? dynamic_cast<engine::ui::RectTransform*>(&container->transform()) : nullptr;
    _headImage = container ? PartOf<HeadImage>(*container, "Head") : nullptr;
    if (_headImage && Global::userData && Global::userData->BaseData())
        _headImage->SetHead(Global::userData->BaseData()->HeadUrl());
    // Stays hidden until CheckUserHeadAndMoveToCenter has found an island to stand on.
    if (container) container->SetActive(false);
}

// The island's place in the head container's parent space, raised by HeadYOffset. It returns the
// origin when the island or the container is missing, so both callers test for them first.
Vector3 UIMapAerialViewUserHead::IslandPoint() const {
    if (!_headFollowTargetIsland || !_rtContainerUserHead) return {};
    Vector3 at = _headFollowTargetIsland->transform().position();
    if (engine::Transform* parent = _rtContainerUserHead->parent()) at = parent->InverseTransformPoint(at);
    return at + Vector3{0, MapConstDefine::HeadYOffset, 0};
}

void UIMapAerialViewUserHead::CheckUserHeadAndMoveToCenter() {
    auto data = MapDataManager::Instance();
    UIMapAerialViewIsland* island = FindIslandById(MapDataManager::CurrentIslandId());
    const auto groups = data->IslandsGroupList();
    // When the current island is not among the loaded ones, the head goes to island 1 of the first
    // group, if there is one.
    if (!island && !groups.empty()) island = groups.front()->GetIslandById(1);
    if (!island || !_rtContainerUserHead) return;
    // Must be set before IslandPoint is called, which reads it.
    _headFollowTargetIsland = island;
    _rtContainerUserHead->gameObject().SetActive(true);
    const Vector3 p = IslandPoint();
    auto* group = _rtContainerUserHead->gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (group) group->set_alpha(0.5f);
    // Placed above the island at half opacity straight away, because the sequence starts only
    // after its delay.
    _rtContainerUserHead->set_localPosition(p + Vector3{0, DropHeight, 0});
    engine::Transform& t = *_rtContainerUserHead;
    engine::Ref<UIMapAerialViewUserHead> self(this);
    engine::Ref<engine::ui::CanvasGroup> alpha(group);
    auto sequence = engine::anim::Tweens::NewSequence();
    sequence.Insert(0, engine::anim::Tweens::Value<float>(0.5f, 1, 0.075f, [alpha](float v) {
        if (alpha) alpha->set_alpha(v);
    }));
    sequence.Insert(0, engine::anim::TweenLocalMoveY(t, p.y, 0.15f).SetEase(engine::anim::Ease::InCubic));
    // The landing: the fall ends at 0.15 s, the head shrinks to 0.6 of its size until 0.27 s and
    // springs back until 0.39 s. With the 0.4 s delay it is over after about 0.79 s.
    sequence.Insert(0.15f, engine::anim::TweenScale(t, _defaultScale * 0.6f, 0.12f).SetEase(engine::anim::Ease::Linear));
    sequence.Insert(0.27f, engine::anim::TweenScale(t, _defaultScale, 0.12f).SetEase(engine::anim::Ease::OutBack));
    sequence.SetDelay(0.4f);
    sequence.OnComplete([self] {
        // Lets LateUpdate take over. Set any earlier, it would overwrite the falling height and
        // the squeezed scale every frame.
        if (self) self->_headTargetAnimationRunComplete = true;
    });
    _dropTween = sequence;
}

void UIMapAerialViewUserHead::LateUpdate() {
    // Following needs both: the drop has finished, and the map data allows it. The passage to a
    // new island switches the second off while it moves this same head.
    if (!_headTargetAnimationRunComplete || !MapDataManager::Instance()->HeadFollowEnabled()) return;
    if (!_headFollowTargetIsland || !_rtContainerUserHead) return;
    _rtContainerUserHead->set_localPosition(IslandPoint());
    // The scale is restored along with the position, since the passage also writes the head's
    // scale.
    _rtContainerUserHead->set_localScale(_defaultScale);
}

}  // namespace game::map
