#pragma once
// The union windows' assets, registered in the prefab registry under their window paths;
// their bundle "assets/union" is packed from content/.

#include "engine/EngineFwd.h"
#include "engine/Math.h"

namespace game {

class VirtualList;

void RegisterUnionUIPrefabs();

namespace UnionPrefabs {

// A recycling list of rows at `at` in `parent`: a view `size` large that clips its rows'
// taps to itself and takes drags anywhere on it; rows under "<name>/List/InnerList/<i>",
// each as high as its layout element's preferred height.
VirtualList& RowList(engine::GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at);

// The member row of the info window and the contribution ranking, inactive: rank, head,
// name, contribution, online text, position badge and the top-three badge.
engine::GameObject& MemberRow(engine::GameObject& parent, const char* name);

}  // namespace UnionPrefabs

}  // namespace game
