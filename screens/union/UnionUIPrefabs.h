#pragma once
// The union windows' assets, registered in the prefab registry under their window paths;
// their bundle "assets/union" is packed from content/.

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

class TabSelectItem;

void RegisterUnionUIPrefabs();

// Builds the union page's first tab (the union tree) on its page object when set, by the
// feature that owns that tab; without one the tab is an empty page.
inline std::function<TabSelectItem*(engine::GameObject& page)>& UnionTargetPageBuilder() {
    static std::function<TabSelectItem*(engine::GameObject& page)> builder;
    return builder;
}

// The same for the third tab (the union store).
inline std::function<TabSelectItem*(engine::GameObject& page)>& UnionStorePageBuilder() {
    static std::function<TabSelectItem*(engine::GameObject& page)> builder;
    return builder;
}

}  // namespace game
