#pragma once
// What the request layer serves to core: the CDN downloader (DownloadHelper, with its
// file cache) behind CdnFetch, and the background remote call (HTTP.SubmitProto) behind
// the push-token report. Each provide keeps a provider already in place.

#include "core/Owner.h"

namespace game {

void ProvideCdnDownloader();
void ProvideRemoteCall();

// The owner of the request layer's providers (Services::RemoveAllFor withdraws them).
Owner NetProvidersOwner();

}  // namespace game
