#pragma once
// One column section of the main screen: it shows the active records of one activity
// position as entrances, one per activity id, made from each id's entrance asset (or the
// default template), removes those whose record has ended and orders them by priority.
// A pass runs at enabling and on "ActivityDataReady", "RefreshActivityStatus" and
// "NewIsland"; passes of one anchor run one after another, and one that is abandoned
// (the anchor deactivated, a failure while binding) still lets the next one run.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/main/entrance/IActivityRegistry.h"

namespace game {

class GameAssetRequest;
class MainEntranceItem;

enum class MainEntranceAnchorDirection : std::int32_t { TopToBottom = 0, BottomToTop = 1 };

class MainEntranceAnchor : public GameComponent {
public:
    static constexpr const char* LogTag = "MainEntranceAnchor";

    // One shared load of an entrance asset and the ids of the entrances made from it.
    class ItemAssetRequestInfo {
    public:
        ItemAssetRequestInfo(std::shared_ptr<GameAssetRequest> request, const std::string& activityId)
            : request(std::move(request)), _dependedActivityIdSet{activityId} {}
        void AddDependedActivity(const std::string& activityId) { _dependedActivityIdSet.insert(activityId); }
        // True when the last dependent went and the load was released.
        bool RemoveDependedActivity(const std::string& activityId);

        std::shared_ptr<GameAssetRequest> request;
        std::set<std::string> _dependedActivityIdSet;
    };

    // Set by the window asset.
    ActivityPosition _position = ActivityPosition::ActivityPositionCustom;
    MainEntranceAnchorDirection _direction = MainEntranceAnchorDirection::TopToBottom;
    engine::Ref<engine::GameObject> _defaultTemplate;

    void Awake() override;
    void OnEnable() override;
    void OnComponentDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void RefreshItems();
    engine::Routine SetupItems();
    void RemoveInvalidActivityItem();
    engine::Routine LoadItem(std::shared_ptr<ActivityData> data);
    void SortItems();

    bool IsLoadingItems() const { return _isLoadingItems; }
    const std::map<std::string, engine::Ref<MainEntranceItem>>& Items() const { return _itemDict; }
    const std::map<std::string, ItemAssetRequestInfo>& AssetRequests() const { return _assetRequestDict; }

private:
    // Makes the entrance object of a record (from the shared load of its path, or the
    // default template).
    engine::Routine CreateItem(std::string resourcePath, std::shared_ptr<ActivityData> data,
                               std::shared_ptr<engine::Ref<engine::GameObject>> made);

    engine::Transform* _transform = nullptr;
    std::map<std::string, engine::Ref<MainEntranceItem>> _itemDict;
    std::map<std::string, ItemAssetRequestInfo> _assetRequestDict;
    // Insertion order of _itemDict, which the sort starts from.
    std::vector<std::string> _itemOrder;
    bool _isLoadingItems = false;
};

}  // namespace game
