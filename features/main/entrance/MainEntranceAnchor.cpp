/*
 * Keeps one column of entrances in step with the activity records active at its position. Enabling
 * the anchor and three events each start a pass, which removes ended entrances, loads missing ones
 * and sorts the column; _isLoadingItems lets one pass work at a time. Entrances are held by
 * activity id, while prefab loads are held by asset path and shared by the ids that use them, so a
 * load is released when its last id leaves or the anchor is destroyed.
 */
#include "features/main/entrance/MainEntranceAnchor.h"

#include <algorithm>
#include <vector>

#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "features/main/entrance/MainEntranceItem.h"

namespace game {

namespace {

// Clears the pass flag however the pass ends: finished, stopped with its anchor, or
// broken by an exception.
class LoadingFlag {
public:
    explicit LoadingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadingFlag() { flag_ = false; }
    // A copy would clear the flag when it died, while the first holder's pass was still running.
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Returns true when the last id has gone and the load is released; the caller must then erase the
// entry. With ids a and b, removing a returns false and removing b returns true.
bool MainEntranceAnchor::ItemAssetRequestInfo::RemoveDependedActivity(const std::string& activityId) {
    _dependedActivityIdSet.erase(activityId);
    if (!_dependedActivityIdSet.empty()) return false;
    if (request) request->Unload();
    return true;
}

void MainEntranceAnchor::Awake() {
    _isLoadingItems = false;
    _transform = &transform();
}

// Starts a pass at once, since events raised while the anchor was disabled did not reach its
// listeners.
void MainEntranceAnchor::OnEnable() {
    StartRoutine(SetupItems());
    EventCenter::AddListener(EventNames::ActivityDataReady, {this, &MainEntranceAnchor::RefreshItems}, WhileEnabled());
    EventCenter::AddListener(
        EventNames::RefreshActivityStatus, [this](const std::string&) { RefreshItems(); }, WhileEnabled());
    EventCenter::AddListener(EventNames::NewIsland, {this, &MainEntranceAnchor::RefreshItems}, WhileEnabled());
}

void MainEntranceAnchor::OnComponentDestroy() {
    // The window goes at logout with its entrances: their loads go with them.
    for (auto& [path, info] : _assetRequestDict)
        if (info.request) info.request->Unload();
    _assetRequestDict.clear();
}

// A template inside the cloned tree is swapped for its copy; one outside has no mapping and stays
// shared.
void MainEntranceAnchor::RemapReferences(const engine::CloneMap& map) {
    if (auto* copy = map.Map(_defaultTemplate.get())) _defaultTemplate = copy;
}

void MainEntranceAnchor::RefreshItems() { StartRoutine(SetupItems()); }

engine::Routine MainEntranceAnchor::SetupItems() {
    while (_isLoadingItems) co_await engine::NextFrame{};
    // Set straight after the wait with no suspension between, so when several passes wait, the
    // first to resume holds the others back.
    LoadingFlag loading(_isLoadingItems);
    RemoveInvalidActivityItem();
    std::vector<std::shared_ptr<ActivityData>> records =
        Services::Get<IActivityRegistry>().GetActivityDataForPosition(_position);
    for (const std::shared_ptr<ActivityData>& record : records) {
        // LoadItem adds the id before the next turn, so a record listed twice gets one entrance.
        // An id whose load made nothing is tried again at the next pass.
        if (!record || _itemDict.contains(record->Id())) continue;
        co_await LoadItem(record);
    }
    SortItems();
}

void MainEntranceAnchor::RemoveInvalidActivityItem() {
    std::vector<std::string> removed;
    for (auto& [id, item] : _itemDict) {
        // A destroyed entrance counts as ended: its record can no longer be shown.
        if (item && item->Data && item->Data->IsActive()) continue;
        // Ids are collected first and erased after the loop, because erasing from _itemDict here
        // would invalidate the iterator in use.
        removed.push_back(id);
        // Copied before DestroyItem, as the path is still needed to find the load. An empty path
        // matches no entry, since CreateItem never stores one.
        std::string path = item ? item->AssetRequestPath : std::string();
        if (item) item->DestroyItem();
        auto found = _assetRequestDict.find(path);
        if (found != _assetRequestDict.end() && found->second.RemoveDependedActivity(id)) _assetRequestDict.erase(found);
    }
    for (const std::string& id : removed) {
        _itemDict.erase(id);
        std::erase(_itemOrder, id);
    }
}

engine::Routine MainEntranceAnchor::LoadItem(std::shared_ptr<ActivityData> data) {
    std::string path = Services::Get<IActivityRegistry>().GetEntrancePath(data->Id());
    // A routine hands back no value here, so CreateItem puts the object in this shared holder; it
    // stays null when there is neither a prefab nor a template.
    auto made = std::make_shared<engine::Ref<engine::GameObject>>();
    co_await CreateItem(path, data, made);
    engine::GameObject* go = made->get();
    if (!go) co_return;
    go->transform().SetParent(_transform, false);
    go->set_name(data->Id());
    auto* item = go->GetComponent<MainEntranceItem>();
    if (!item) {
        engine::Destroy(go);
        co_return;
    }
    _itemDict[data->Id()] = item;
    _itemOrder.push_back(data->Id());
    item->SetItem(data, _position, path);
}

engine::Routine MainEntranceAnchor::CreateItem(std::string resourcePath, std::shared_ptr<ActivityData> data,
                                              std::shared_ptr<engine::Ref<engine::GameObject>> made) {
    auto instantiateDefault = [&] {
        if (!_defaultTemplate) return;
        // The window keeps its template switched off; the entrance made from it is on.
        engine::GameObject* copy = engine::Instantiate(*_defaultTemplate);
        copy->SetActive(true);
        *made = copy;
    };
    if (resourcePath.empty()) {
        instantiateDefault();
        co_return;
    }
    auto found = _assetRequestDict.find(resourcePath);
    std::shared_ptr<GameAssetRequest> request;
    if (found != _assetRequestDict.end()) {
        request = found->second.request;
        // A second activity with the same path joins the existing load, which then outlives the
        // first one's entrance.
        found->second.AddDependedActivity(data->Id());
    } else {
        request = GameAssets::LoadAsync<engine::assets::Prefab>(resourcePath);
        co_await *request;
        // Stored only after the load ends; as passes do not overlap, no other pass can start the
        // same path meanwhile.
        _assetRequestDict.emplace(resourcePath, ItemAssetRequestInfo(request, data->Id()));
    }
    auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    // A load that gave no usable prefab falls back to the template, so the activity still gets an
    // entrance.
    if (prefab && prefab->gameObject())
        *made = engine::Instantiate(*prefab->gameObject());
    else
        instantiateDefault();
}

void MainEntranceAnchor::SortItems() {
    std::vector<MainEntranceItem*> items;
    for (const std::string& id : _itemOrder)
        if (auto found = _itemDict.find(id); found != _itemDict.end() && found->second && found->second->Data)
            items.push_back(found->second.get());
    // Entries without Data were left out above because the comparison reads it. Equal priorities
    // have no guaranteed order, as std::sort is not stable.
    std::sort(items.begin(), items.end(),
              [](MainEntranceItem* a, MainEntranceItem* b) { return a->Data->Priority() < b->Data->Priority(); });
    for (MainEntranceItem* item : items) {
        // Moving each item in turn builds the order: priorities 1, 2, 3 end as siblings 1, 2, 3
        // when each goes last, and as 3, 2, 1 when each goes first.
        switch (_direction) {
            case MainEntranceAnchorDirection::TopToBottom: item->transform().SetAsLastSibling(); break;
            case MainEntranceAnchorDirection::BottomToTop: item->transform().SetAsFirstSibling(); break;
            default: break;
        }
    }
}

}  // namespace game
