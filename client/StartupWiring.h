#pragma once
// The start-up's hook-up of the layers below: what core and the request layer read of
// the game state (Global), the texts and the loading cover, the asset facade's loads,
// the confirm notice and the grey material; the phone's store pages; the data-centre
// reporter's context; the push-token call; the UI helpers' cameras, canvases and sound; the tap and back-area switches;
// the localised sprites' asset facade; the asset layer's prefabs and top tip, and the
// CDN downloader behind CdnFetch. Run once before the first request; running it again
// is harmless.
//
// Left at core's idle answers while their features are not built: the head-image
// cache, the friend list and the chat manager's gender.

namespace game {

void InstallStartupContext();

// The data-centre reporter's part of it, in a file of its own: the game state's headers
// must not meet the reporter's.
void InstallReportContext();

}  // namespace game
