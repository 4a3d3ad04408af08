#pragma once
// The union store's assets: the exchange window and the contribution ranking (bundle
// "assets/union"), registered under their window paths, and the union page's store tab,
// which the union page's asset builds through its page hook.

namespace game {

void RegisterUnionStorePrefabs();

}  // namespace game
