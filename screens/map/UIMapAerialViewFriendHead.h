/*
 * Declares the heads of the map as three components that share no state directly: a manager
 * holding a list of clusters, a cluster owning its head items, and the player's head on its own. A
 * cluster keeps its friends by value and takes an island id and a transform to follow, so it holds
 * no pointer to the island component. The map calls InitFriendHead when its opening slide is done,
 * and again one second after a switch of theme band.
 */
#pragma once
// Heads on the world map: above each passed island where friends stand floats a cluster
// of up to three friends' heads (UIMapAerialViewFriendHead, made by
// UIMapAerialViewFriendHeadManager from its template), collapsed as one head with a
// pulsing arrow when several stand there; a tap spreads it, a tap on a head opens a
// pop-up with the friend's name and stars. The player's own head
// (UIMapAerialViewUserHead) drops onto the island being built.
//
// Parts by child name: the manager's "FriendHeadTemplate"; a cluster's
// "HeadIconTemplate", "ExpandArrow", "FriendInfoRoot" (with "Name" and "Star" texts) and
// "RaycastBlocker"; a head item's "Head" (HeadImage) and its own button; the player's
// head "UserHeadContainer" with "Head".

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "features/map/MapDataManager.h"

namespace game {
class HeadImage;
}

namespace game::map {

class UIMapAerialViewIsland;

// One head in a cluster. It carries its index within that cluster, and its callback takes an int,
// so the owner can tell the heads apart without comparing pointers.
class UIMapAerialViewFriendHeadIconItem : public engine::Component {
public:
    void RefreshData(const std::string* headUrl);
    void SetIndex(int index) { _index = index; }
    int index() const { return _index; }
    const std::string& currentHeadUrl() const { return _currentHeadUrl; }
    std::function<void(int)> OnButtonClick;

    void Awake() override;

private:
    void FindParts();
    void OnClick();
    engine::Ref<HeadImage> _headImage;
    // A plain pointer that holds nothing alive; it is fit for comparing with the current object,
    // not for reaching through.
    const engine::GameObject* _partsOwner = nullptr;
    int _index = 0;
    std::string _currentHeadUrl;
    bool _headUrlSetted = false;
};

// A cluster has two independent states, spread or collapsed and pop-up showing or not, each with
// its own flag and its own tween.
class UIMapAerialViewFriendHead : public engine::Component {
public:
    static constexpr float InfoRootScaleStart = 0.4f;
    static constexpr int HeadItemWidth = 110;
    // Caps the heads, not the friends, and fixes the length of both per-head arrays below, so
    // raising it lengthens them too.
    static constexpr int MaxHeadIconItemCount = 3;
    static constexpr float SpreadDuration = 0.15f;
    static constexpr float InfoOpenScale = 0.7f;
    static constexpr int NickWidth = 6;

    void RefreshFriendData(int islandId, const std::vector<MapIslandItemFriend>* friendDatas);
    void Expand(bool directly);
    void Shrink(bool directly);
    void ShowOrHideFriendInfo(bool isShow);
    void HideFriendInfo() { ShowOrHideFriendInfo(false); }
    void HideTempPopupUis();
    void PlayEmergeAnimation();
    void PlayHideAnimation();
    void ShowOrHide(bool visible);
    void SetTransparent(bool transparent);
    // Only stores the target; nothing moves during this call.
    void FollowTarget(engine::Transform* rootTransform) { _targetTransformToFollow = rootTransform; }
    void ResetSiblingMode(bool forward);
    void ResetRaycastBlockerSize(int itemCount);
    void ResetHeadIconItemPos(UIMapAerialViewFriendHeadIconItem* item, float posItemOffset);
    int CurrentShowingIslandId() const { return _currentShowingIslandId; }
    void set_CurrentShowingIslandId(int id) { _currentShowingIslandId = id; }
    void KillEmergeOrHideTweener();
    void KillLastTween();
    void Destroy() {}

    void OnHeadIconItemClick(int index);
    void OnFriendHeadClick(int index);

    // What a test or the map reads.
    bool expanded() const { return _expanded; }
    bool friendInfoShowing() const { return _friendInfoShowing; }
    // Counts all friends on the island, so it can exceed the number of heads. Use HeadCount for
    // loops over the head arrays.
    int friendCount() const { return static_cast<int>(_currentFriendDatas.size()); }
    // The index is not checked and must lie from 0 to MaxHeadIconItemCount - 1, here 0 to 2. The
    // result is null for a slot that has no head yet.
    UIMapAerialViewFriendHeadIconItem* head(int i) const { return _headObjectArr[static_cast<std::size_t>(i)]; }
    engine::Vector3 headTargetPos(int i) const { return _headObjectTarPosArr[static_cast<std::size_t>(i)]; }
    engine::GameObject* expandArrow() const { return _objExpandArrow.get(); }
    engine::ui::RectTransform* raycastBlocker() const { return _raycastBlocker.get(); }
    engine::ui::Text* friendName() const { return _textFriendName.get(); }
    engine::ui::Text* friendStar() const { return _textFriendStar.get(); }
    engine::GameObject* friendInfoRoot() const { return _objFriendInfoRoot.get(); }

    engine::Event<int, int> OnHeadIconItemClickEvent;  // island id, head index

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Create();
    // With 5 friends this gives min(5, 3) = 3, with 2 it gives 2, and with none 0. The cast in
    // friendCount matters, as std::min needs both arguments to be int.
    int HeadCount() const { return std::min(friendCount(), MaxHeadIconItemCount); }
    void SetHeadsOn(int count);

    engine::Ref<engine::GameObject> _headIconItemTemplete, _objExpandArrow, _objFriendInfoRoot;
    engine::Ref<engine::ui::Text> _textFriendName, _textFriendStar;
    engine::Ref<engine::ui::RectTransform> _raycastBlocker;
    const engine::GameObject* _partsOwner = nullptr;
    engine::Vector3 _vecIslandFollowPosOffsetStart{0, 0, 0};
    // The offset from the island has a start and a target 60 units higher, and the running value
    // below begins at the start.
    engine::Vector3 _vecIslandFollowPosOffsetTarget{0, 60, 0};
    engine::Vector3 _vecIslandFollowPosOffset{0, 0, 0};
    // Filled with nulls to its full length at once, so head(i) can be called before any head has
    // been made. The pointers do not own the items.
    std::vector<UIMapAerialViewFriendHeadIconItem*> _headObjectArr =
        std::vector<UIMapAerialViewFriendHeadIconItem*>(MaxHeadIconItemCount, nullptr);
    std::array<engine::Vector3, MaxHeadIconItemCount> _headObjectTarPosArr{};
    engine::Vector3 _vecInfoRootPosCache;
    std::vector<MapIslandItemFriend> _currentFriendDatas;
    int _currentFriendIndex = 0;
    engine::Ref<engine::Transform> _targetTransformToFollow;
    // Four separate handles, so that one animation can be stopped while the others run on.
    engine::anim::Tween _currentTweenSequence, _infoRootTween, _emergeOrHideTweener, _arrowTween;
    bool _expanded = false;
    bool _friendInfoShowing = false;
    // Stays -1 until an island is assigned.
    int _currentShowingIslandId = -1;
    bool _currentShowing = false;
    // The same 0.65 as ClusterScale in the manager but written separately, so a change to one does
    // not reach the other.
    engine::Vector3 _defaultScale{0.65f, 0.65f, 1};
};

// Keeps the clusters in a flat list of plain pointers and looks them up by island id.
class UIMapAerialViewFriendHeadManager : public engine::Component {
public:
    static constexpr const char* TemplateChild = "FriendHeadTemplate";
    static constexpr float ClusterScale = 0.65f;

    void InitFriendHead();
    void AddIslandFollow(UIMapAerialViewIsland* island, bool transparent, std::function<void(int, int)> onHeadItemClick);
    void HideTempPopupUis();
    void HideTempPopupUisExcept(int islandId);
    void ShowOrHide(bool visible);
    const std::vector<UIMapAerialViewFriendHead*>& items() const { return _itemList; }
    UIMapAerialViewFriendHead* ClusterOf(int islandId) const;

    void Awake() override;
    // Drops the pointers without destroying the clusters, so nothing can reach them through
    // items() afterwards.
    void OnDestroy() override { _itemList.clear(); }

private:
    engine::Ref<engine::GameObject> _objFriendHeadTemplate;
    std::vector<UIMapAerialViewFriendHead*> _itemList;
    std::map<int, bool> _islandInitFriHeadDict;
};

// Follows one island at a time. The flag behind dropComplete starts false, which lets a caller
// tell a head still due to land from one that has.
class UIMapAerialViewUserHead : public engine::Component {
public:
    static constexpr const char* ContainerChild = "UserHeadContainer";
    static constexpr float DropHeight = 250;

    void CheckUserHeadAndMoveToCenter();
    bool dropComplete() const { return _headTargetAnimationRunComplete; }
    engine::ui::RectTransform* container() const { return _rtContainerUserHead.get(); }
    UIMapAerialViewIsland* followed() const { return _headFollowTargetIsland.get(); }

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector3 IslandPoint() const;
    engine::Ref<engine::ui::RectTransform> _rtContainerUserHead;
    engine::Ref<HeadImage> _headImage;
    bool _headTargetAnimationRunComplete = false;
    engine::Vector3 _defaultScale{0.7f, 0.7f, 1};
    engine::Ref<UIMapAerialViewIsland> _headFollowTargetIsland;
    engine::anim::Tween _dropTween;
};

}  // namespace game::map
