/*
 * Keeps one shared reward bubble that is loaded on demand and moved under whichever stage box asks
 * for it. Both Show overloads await Initialize, which loads, registers, places and pops the
 * bubble, and then record the stage index; one also fills the reward row. TapShowItem does the
 * animation and reports taps back through OnTapEmpty. The load request and the index are static,
 * so they are shared by all calls.
 */
#include "ui/StageRewardBubble.h"

#include "assets/GameAssets.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "ui/IRewardPreview.h"
#include "ui/TapShowItem.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("StageRewardBubble", &game::StageRewardBubble::Reset);

namespace game {

void StageRewardBubble::OnAwake() {
    _transform = &transform();
    _gameObject = &gameObject();
    _tapShowItem = gameObject().GetComponent<TapShowItem>();
    _rewardParentTrans = transform().Find("Rewards");
    if (_rewardParentTrans && _rewardParentTrans->childCount() > 0) {
        // The first child of the row is both the template for further items and the first entry of
        // the list, so it is reused for a reward too.
        _rewardItemPrefab = &_rewardParentTrans->GetChild(0)->gameObject();
        _rewardItemList.emplace_back(_rewardItemPrefab.get());
    }
}

void StageRewardBubble::OnDestroyed() {
    // The next Show loads the bubble again.
    if (s_request) s_request->Unload();
    // A request left here would make Initialize await the unloaded one, as it starts a load only
    // when s_request is null.
    s_request.reset();
}

engine::Routine StageRewardBubble::Initialize(engine::Transform* target, int /*index*/) {
    // The target may be destroyed while the load is awaited; the Ref then tests false below, where
    // a raw pointer would dangle.
    engine::Ref<engine::Transform> targetRef(target);
    if (!Instance()) {
        if (!s_request) s_request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
        // The local copy keeps the request alive if s_request is cleared during the wait. Calls
        // that overlap await the same request.
        std::shared_ptr<GameAssetRequest> request = s_request;
        co_await request;
        // Another Show may have made the bubble meanwhile.
        if (!Instance()) {
            auto prefab = request->Get<engine::assets::Prefab>();
            if (!prefab || !prefab->gameObject()) co_return;
            engine::GameObject* bubble = engine::Instantiate(*prefab->gameObject());
            // A bubble made hidden wakes on its first show: it is the one all the same.
            Register(bubble->GetComponent<StageRewardBubble>());
            // Without a registered bubble the fresh copy would stay behind as a stray object, so
            // it is destroyed.
            if (!Instance()) {
                engine::Destroy(bubble);
                co_return;
            }
        }
    }
    if (!targetRef) co_return;
    StageRewardBubble& bubble = *Instance();
    // TapShowItem::Show returns early while the item is showing, so a bubble moving from one stage
    // to another must be hidden first to pop in again.
    if (bubble._tapShowItem) bubble._tapShowItem->HideImmediately();
    bubble.transform().SetParent(targetRef.get(), false);
    bubble.transform().set_localPosition({0, 0, 0});
    bubble.transform().set_localRotation(engine::Quaternion::identity());
    // Must precede Show, whose first run takes the current scale, here 1.3, as the full size to
    // grow to.
    bubble.transform().set_localScale({1.3f, 1.3f, 1.3f});
    if (bubble._tapShowItem) bubble._tapShowItem->Show(&StageRewardBubble::OnTapEmpty);
}

engine::Routine StageRewardBubble::Show(engine::Transform* target, int index) {
    co_await Initialize(target, index);
    // When the load failed the former index stays.
    if (!Instance()) co_return;
    s_showingIndex = index;
}

engine::Routine StageRewardBubble::Show(engine::Transform* target, std::shared_ptr<const RewardData> data, int index) {
    co_await Initialize(target, index);
    if (!Instance()) co_return;
    s_showingIndex = index;
    StageRewardBubble& bubble = *Instance();
    if (!bubble._rewardItemPrefab || !bubble._rewardParentTrans) co_return;
    // The preview call works on raw pointers, so destroyed items are left out first. The resulting
    // list is stored again below, which lets the next Show reuse its items.
    std::vector<engine::GameObject*> items;
    for (const auto& item : bubble._rewardItemList)
        if (item) items.push_back(item.get());
    RewardPreview::ShowByAutoLoadPreviewItem(data.get(), *bubble._rewardItemPrefab, *bubble._rewardParentTrans, items);
    bubble._rewardItemList.assign(items.begin(), items.end());
}

void StageRewardBubble::Hide() {
    if (Instance() && Instance()->_tapShowItem) Instance()->_tapShowItem->Hide();
    // The index clears at once, though IsShowing can stay true until the pop-out ends.
    s_showingIndex = NoShowingIndex;
}

bool StageRewardBubble::IsShowing() {
    return Instance() && Instance()->_tapShowItem && Instance()->_tapShowItem->IsShowing();
}

void StageRewardBubble::OnTapEmpty() {
    if (IsShowing()) Hide();
}

void StageRewardBubble::Reset() {
    if (StageRewardBubble* bubble = Instance()) {
        bubble->LeaveSlot();
        engine::Destroy(&bubble->gameObject());
    }
    s_request.reset();
    s_showingIndex = NoShowingIndex;
}

}  // namespace game
