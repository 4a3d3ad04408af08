#pragma once
// What the world map's components share: the friends standing on each island (fetched
// once from "bigMap/getData" and reused until the island count changes), the island
// groups of the theme bands loaded now, the theme range and the map's constants.
// Engine thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/PlainSingleton.h"
#include "core/UserId.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game::map {

// The chart's island groups are the map screens' components; the data only holds them.
class UIMapAerialViewIslandsGroup;

struct MapConstDefine {
    static constexpr const char* MapAerialViewNewUIPath = "MapNew/UIMapAerialViewNew";
    static constexpr float HeadYOffset = 10;
    static constexpr float ThemeDesignHeight = 1138;
};

struct MapIslandItemFriend {
    MapIslandItemFriend(UserId uid, std::int32_t star) : uid(uid), star(star) {}
    UserId uid = 0;  // the server's user ids are 64-bit
    std::int32_t star = 0;
};

struct MapIslandItemData {
    std::vector<MapIslandItemFriend> Friends;
    void Destroy() { Friends.clear(); }
};

class MapDataManager : public PlainSingleton<MapDataManager> {
public:
    static constexpr const char* LogTag = "MapDataManager";
    static constexpr int DefaultMaxThemeId = 9;
    static constexpr int DefaultMinThemeId = 1;

    // One record per island; a change of the island count drops the friends received.
    void Initialize();
    // Fetches the friends table while it is still needed; a refused reply leaves it
    // needed, so the next opening asks again.
    engine::Routine RequestServerMapData();
    // Null outside 1..the number of records.
    const std::vector<MapIslandItemFriend>* GetFriendData(int islandId) const;
    MapIslandItemData* GetIslandItemData(int islandId);
    const std::vector<MapIslandItemData>* GetIslandDataArr() const { return _islandInfoArray ? &*_islandInfoArray : nullptr; }
    bool IsShipDataGot() const { return _islandInfoArray && !_needRequestMapData; }
    bool NeedRequestMapData() const { return _needRequestMapData; }
    void Destroy();

    void AddIslandGroup(engine::Ref<UIMapAerialViewIslandsGroup> group);
    std::vector<UIMapAerialViewIslandsGroup*> IslandsGroupList() const;
    void set_IslandsGroupList(std::vector<engine::Ref<UIMapAerialViewIslandsGroup>> list) {
        _islandsGroupList = std::move(list);
    }

    bool HeadFollowEnabled() const { return _headFollowEnabled; }
    void set_HeadFollowEnabled(bool on) { _headFollowEnabled = on; }
    int MaxThemeId() const { return _maxThemeId; }
    int MinThemeId() const { return _minThemeId; }
    void set_MaxThemeId(int v) { _maxThemeId = v; }
    void set_MinThemeId(int v) { _minThemeId = v; }
    void InitMapThemeConfig(int maxTheme, int minTheme) {
        _maxThemeId = maxTheme;
        _minThemeId = minTheme;
    }

    // UserData.maxIslandId of the signed-in player (0 without one).
    static int TotalIslandCount();
    static int MaxIslandId() { return TotalIslandCount(); }
    // The island the player is building (0 without one).
    static int CurrentIslandId();

private:
    std::optional<std::vector<MapIslandItemData>> _islandInfoArray;
    bool _needRequestMapData = true;
    bool _headFollowEnabled = true;
    int _maxThemeId = DefaultMaxThemeId;
    int _minThemeId = DefaultMinThemeId;
    std::vector<engine::Ref<UIMapAerialViewIslandsGroup>> _islandsGroupList;
};

}  // namespace game::map
