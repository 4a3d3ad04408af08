#include "sdk/core/CurlShare.h"

#include <array>
#include <mutex>

namespace pivotra {

namespace {

// One lock per kind of shared data; the transfers run on the engine thread, but tests
// and benchmarks run engines on threads of their own.
std::array<std::mutex, CURL_LOCK_DATA_LAST>& Locks() {
    static auto& locks = *new std::array<std::mutex, CURL_LOCK_DATA_LAST>;
    return locks;
}

void Lock(CURL*, curl_lock_data data, curl_lock_access, void*) { Locks()[data].lock(); }
void Unlock(CURL*, curl_lock_data data, void*) { Locks()[data].unlock(); }

}  // namespace

CURLSH* CurlShare() {
    static CURLSH* share = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        CURLSH* s = curl_share_init();
        curl_share_setopt(s, CURLSHOPT_LOCKFUNC, &Lock);
        curl_share_setopt(s, CURLSHOPT_UNLOCKFUNC, &Unlock);
        curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        return s;
    }();
    return share;
}

void UseCurlShare(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_SHARE, CurlShare());
    curl_easy_setopt(easy, CURLOPT_SSL_EC_CURVES, kTlsGroups);
}

CURLM* NewSharedMulti() {
    CURLM* multi = curl_multi_init();
    if (multi) curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kKeptConnections);
    return multi;
}

}  // namespace pivotra
