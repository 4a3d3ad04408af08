#pragma once
// The start-up's hook-up of the layers below: what core and the request layer read of
// the game state (Global), the texts and the loading cover, and the asset layer's
// prefabs and top tip, and the CDN downloader behind CdnFetch. Run once before the first request; running it again is harmless.

namespace game {

void InstallStartupContext();

}  // namespace game
