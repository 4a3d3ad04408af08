#pragma once
// The one libcurl share of the process: the game's requests, the CDN and the log server
// keep their connections, TLS sessions and resolved names in it, so a request to a host
// any of them spoke to lately goes out on a kept connection without a new handshake.
// Include only from a file that already uses libcurl.

#include <curl/curl.h>

#include "sdk/core/TlsGroups.h"

namespace pivotra {

// Never freed: a transfer that a static owns may end after the statics have.
CURLSH* CurlShare();

// Puts `easy` on the share (connections, TLS sessions, names), with the TLS settings
// every transfer on it uses: a kept connection is reused only by a transfer whose TLS
// settings match it.
void UseCurlShare(CURL* easy);

// The most connections the share keeps open after use, all hosts and multi handles
// together.
inline constexpr long kKeptConnections = 32;

// A multi handle for transfers on the share. By default a multi handle keeps at most
// four connections for each transfer it holds at that moment, counted against every
// connection of the share: one whose last transfer was ending closed the connections the
// others had kept. This one keeps kKeptConnections.
CURLM* NewSharedMulti();

}  // namespace pivotra
