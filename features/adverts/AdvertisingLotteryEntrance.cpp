/*
 * Loads the lottery entrance prefab, makes one copy of it and turns a tap on its button into a
 * subsidy trigger. BuildLotteryEntrance supplies the prefab once RegisterPrefab has run, and
 * CreateInstance loads and instantiates it. The static request stays set while the entrance
 * stands, which makes further CreateInstance calls do nothing; OnDestroy unloads and clears it, so
 * the next call loads anew.
 */
#include "features/adverts/AdvertisingLotteryEntrance.h"

#include <nlohmann/json.hpp>

#include "assets/GameAssets.h"
#include "assets/PrefabBuilder.h"
#include "core/ProcessState.h"
#include "core/RaycastHelper.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/assets/Prefab.h"
#include "features/adverts/SceneSubsidyMgr.h"

namespace game {

namespace {

std::shared_ptr<GameAssetRequest> s_lotteryEntranceRequest;
// Makes overlapping CreateInstance calls wait frame by frame, so the load runs for one caller at a
// time.
bool s_isLoadingEntrance = false;

ISLAND_PROCESS_STATE("AdvertisingLotteryEntrance", [] {
    s_lotteryEntranceRequest.reset();
    s_isLoadingEntrance = false;
});

void BuildLotteryEntrance(engine::GameObject& root, const nlohmann::json&) {
    // The button child and its RaycastHelper come first, since the entrance's Awake looks for that
    // helper among the children.
    engine::GameObject& button = PrefabBuilder::Node(root, "Button");
    button.AddComponent<engine::BoxCollider>()->set_size({1.5f, 1.5f, 1.5f});
    button.AddComponent<RaycastHelper>();
    root.AddComponent<AdvertisingLotteryEntrance>();
}

}  // namespace

void AdvertisingLotteryEntrance::RegisterPrefab() {
    if (engine::assets::PrefabRegistry::IsRegistered(AssetPath)) return;
    engine::assets::PrefabRegistry::Register(AssetPath, &BuildLotteryEntrance);
}

const std::shared_ptr<GameAssetRequest>& AdvertisingLotteryEntrance::Request() { return s_lotteryEntranceRequest; }
bool AdvertisingLotteryEntrance::IsLoading() { return s_isLoadingEntrance; }

engine::Routine AdvertisingLotteryEntrance::CreateInstance(
    std::function<void(AdvertisingLotteryEntrance*)> onCreateAction) {
    while (s_isLoadingEntrance) co_await engine::NextFrame{};
    s_isLoadingEntrance = true;
    // A caller that waited behind a successful load finds the request set here and ends without a
    // copy; its onCreateAction is not called.
    if (!s_lotteryEntranceRequest) {
        auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
        s_lotteryEntranceRequest = request;
        if (request) co_await request;
        const auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
        // The request may have been cleared or replaced during the wait; then this load's result
        // is ignored and the static is left alone.
        if (prefab && prefab->gameObject() && request == s_lotteryEntranceRequest) {
            engine::GameObject* copy = engine::Instantiate(*prefab->gameObject());
            copy->SetActive(true);
            auto* entrance = copy->GetComponent<AdvertisingLotteryEntrance>();
            if (onCreateAction && entrance) onCreateAction(entrance);
        } else if (request == s_lotteryEntranceRequest) {
            // Nothing came: the next call loads again.
            if (request) request->Unload();
            s_lotteryEntranceRequest.reset();
        }
    }
    s_isLoadingEntrance = false;
}

void AdvertisingLotteryEntrance::Awake() {
    _transform = &transform();
    if (auto* helper = gameObject().GetComponentInChildren<RaycastHelper>(true)) {
        // The helper keeps the handler, so it holds a checked reference: a click after the
        // entrance is destroyed does nothing.
        engine::Ref<AdvertisingLotteryEntrance> self(this);
        helper->set_OnClick([self] {
            if (self) self->OnClick();
        });
    }
}

void AdvertisingLotteryEntrance::OnClick() {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    if (subsidies && subsidies->IsTriggerAble(LotteryScene)) subsidies->Trigger(LotteryScene, nullptr, true, "");
}

void AdvertisingLotteryEntrance::DestroyEntrance() { engine::Destroy(&gameObject()); }

void AdvertisingLotteryEntrance::OnDestroy() {
    // Awake sets _transform, so null marks a part that never woke.
    if (!_transform) return;  // a template's part holds no load
    if (s_lotteryEntranceRequest) s_lotteryEntranceRequest->Unload();
    s_lotteryEntranceRequest.reset();
}

}  // namespace game
