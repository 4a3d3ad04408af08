/*
 * Shared helpers for the map's components, all static and without state of their own. The loading
 * routines build on each other: LoadGameAssets awaits LoadGameAssetsPrefab and turns the template
 * into an active instance. The colouring and text helpers walk the island groups listed by
 * MapDataManager, so they affect only groups in that list at the time of the call.
 */
#include "screens/map/MapUtil.h"

#include <algorithm>
#include <any>
#include <memory>

#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/UserData.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/TotalIslandConfig.h"
#include "features/map/MapDataManager.h"
#include "screens/map/UIMapAerialViewIsland.h"
#include "state/Global.h"
#include "state/PhysicalBtnBack.h"
#include "ui/EllipsisOnOverflowText.h"
#include "state/BackInfo.h"

namespace game::map {

engine::Routine MapUtil::LoadGameAssetsPrefab(std::string assetPath, LoadCallback onComplete) {
    if (assetPath.empty()) co_return;
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(assetPath);
    co_await *request;
    // The callback also runs when no prefab came back, with a null template, so that the receiver
    // can still release the request.
    auto prefab = request->Get<engine::assets::Prefab>();
    if (onComplete) onComplete(request, prefab ? prefab->gameObject() : nullptr);
}

engine::Routine MapUtil::LoadGameAssets(std::string assetPath, LoadCallback onComplete) {
    std::shared_ptr<GameAssetRequest> request;
    engine::GameObject* templ = nullptr;
    // Writes into this routine's locals by reference, which holds because the call is awaited here
    // and ends before they do.
    LoadCallback keep = [&request, &templ](std::shared_ptr<GameAssetRequest> r, engine::GameObject* t) {
        request = std::move(r);
        templ = t;
    };
    co_await LoadGameAssetsPrefab(std::move(assetPath), keep);
    if (!templ) {
        // Nobody keeps a request without an instance.
        if (request) request->Unload();
        co_return;
    }
    engine::GameObject* instance = engine::Instantiate(*templ);
    instance->SetActive(true);
    // The request is handed over with the instance; from here on the receiver has to release it.
    if (onComplete) onComplete(request, instance);
}

void MapUtil::PushAndroidBackInfo(const std::string& name, std::function<void()> backCallback) {
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{name, false, std::move(backCallback)});
}

void MapUtil::PopAndroidBackInfo(const std::string& name) {
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{name, false, {}});
}

int MapUtil::GetSceneNumFromIslandNum(int islandId) {
    const int maxId = Global::userData ? Global::userData->maxIslandId : 1;
    // The upper limit comes first, so the result is at least 1 even if maxIslandId is 0. With a
    // maximum of 40, island 55 counts as 40 and island 0 as 1; without user data, all ids count as
    // 1.
    if (islandId > maxId) islandId = maxId;
    if (islandId < 2) islandId = 1;
    auto config = island::TotalIslandConfig::Instance().GetIslandConfig(islandId);
    return config ? config->SceneIndex() : 1;
}

void MapUtil::ResetParentAndTransformToRaw(engine::Transform& obj, engine::Transform* parent) {
    obj.SetParent(parent, false);
    obj.set_localPosition({0, 0, 0});
    obj.set_localRotation(engine::Quaternion::identity());
    obj.set_localScale({1, 1, 1});
}

void MapUtil::SetTextSafe(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

void MapUtil::SetTextSafe(EllipsisOnOverflowText* text, const std::string& value) {
    if (text) text->set_text(value);
}

void MapUtil::AddButtonClickListenerSafe(engine::ui::Button* button, std::function<void()> call) {
    // An empty function is not added, since calling it on a click would throw.
    if (button && call) button->onClick().AddListener(std::move(call));
}

void MapUtil::SetObjectActiveStateSafe(bool active, engine::GameObject* target) {
    if (target) target->SetActive(active);
}

void MapUtil::SetObjectActiveStateSafe(bool active, engine::Component* target) {
    if (target) target->gameObject().SetActive(active);
}

void MapUtil::PlaceNew(engine::GameObject& go, float scaleRate) {
    engine::Transform& t = go.transform();
    t.set_localPosition({0, 0, 0});
    t.set_localRotation(engine::Quaternion::identity());
    t.set_localScale({scaleRate, scaleRate, scaleRate});
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&t)) rect->set_anchoredPosition({0, 0});
}

void MapUtil::InitIslandColor() {
    const int current = MapDataManager::CurrentIslandId();
    const int s = GetSceneNumFromIslandNum(current);
    // Themes up to the current one are open: with the current island in theme 3, groups 1 to 3
    // open and group 4 stays closed.
    for (auto* group : MapDataManager::Instance()->IslandsGroupList())
        group->SetGroupOpenState(s >= group->SceneId(), current);
}

void MapUtil::ToggleTextVisiblity(bool show) {
    for (auto* group : MapDataManager::Instance()->IslandsGroupList()) group->ToggleTextVisiblity(show);
}

}  // namespace game::map
