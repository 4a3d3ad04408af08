#pragma once
// The wish tree's window assets ("DynamicModules/WishTree/"), built through the shared
// prefab builder: the tree window, its bars of boxes, the server-wide reward and the
// notice.

namespace game::wishtree {

void RegisterWishTreePrefabs();

}  // namespace game::wishtree
