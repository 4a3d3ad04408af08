#pragma once
// The builders of the world map's assets: the map window ("MapNew/UIMapAerialViewNew"),
// a theme band ("MapNew/ThemeRes", the asset "ThemeRes" of each band bundle, its islands
// from the entry's data), the decorations and the visit window
// ("CheckIsland/UI_CheckIsland").
//
// A band's data: {"theme": n, "islands": [{"id": i, "x": x, "y": y, "curve": [[x, y],
// ...]}, ...], "ships": k, "waves": k, "dolphins": k} (anchors per holder).

#include <nlohmann/json_fwd.hpp>

#include "engine/EngineFwd.h"

namespace game::map {

struct MapPrefabs {
    static constexpr const char* ThemeResPath = "MapNew/ThemeRes";
    static constexpr const char* ThemeResAsset = "ThemeRes";

    static void BuildThemeRes(engine::GameObject& root, const nlohmann::json& data);
    // The cluster template of the friend-head manager, under `parent`.
    static engine::GameObject& BuildFriendHeadTemplate(engine::GameObject& parent);
    static void BuildFriendHeadManager(engine::GameObject& root);
    static void BuildFindNewIsland(engine::GameObject& root);
    static void BuildMapWindow(engine::GameObject& root, const nlohmann::json& data);
    static void BuildShip(engine::GameObject& root, const nlohmann::json& data);
    static void BuildCheckIsland(engine::GameObject& root, const nlohmann::json& data);
    static void Register();
};

}  // namespace game::map
