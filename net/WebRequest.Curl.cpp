#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "core/NetUtils.h"
#include "core/Utils.Text.h"
#include "net/NetSettings.h"
#include "sdk/core/CurlShare.h"
#include "net/WebRequest.h"

namespace game {

struct WebRequest::Impl {
    std::string url, method, upload;
    std::string caInfo;  // the trusted authorities' file the transfer was set up with
    int timeout = 0;
    std::size_t maxBytes = 0;
    double sentAt = 0;
    CURL* easy = nullptr;
    std::uint64_t id = 0;  // while running
    // The header lines, each ended by a NUL, and the list libcurl reads, made over them as
    // the transfer starts: no line copied or allocated by itself.
    std::string headerLines;
    std::vector<curl_slist> headerList;
    bool running = false;
    // libcurl had a connection and was about to write the request: from then on the
    // server may have read it.
    bool requestStarted = false;
    Result result = Result::InProgress;
    long status = 0;
    int code = 0;
    std::string statusLine, error, body;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Impl() { Release(); }
    void Release();
    void Finish(CURLcode code);
    void Fail(Result why, std::string text, int curlCode);
};

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The one multi handle of the process; engine thread only.
struct Multi {
    CURLM* handle = nullptr;
    int pumpedFrame = -1;
    bool pumpedWithoutEngine = false;
    int running = 0;
    std::size_t transfers = 0;
    std::uint64_t lastId = 0;
    std::vector<std::uint64_t> runningIds;  // the running transfers' ids
    // Easy handles of finished transfers, for the next: making one anew costs a call as
    // much as its own set-up (the process's share keeps connections and names). A handle
    // keeps the options that are the same for every transfer of its method and trusted
    // authorities, so a transfer like the one before sets only its own.
    struct Idle {
        CURL* easy;
        std::string method, caInfo;
    };
    std::vector<Idle> idle;
    static constexpr std::size_t kIdleKept = 32;

    // A handle for a transfer; ready: it holds the fixed options of this method and file.
    CURL* TakeEasy(const std::string& method, const std::string& caInfo, bool& ready) {
        ready = false;
        if (idle.empty()) return curl_easy_init();
        auto it = idle.end();
        while (it != idle.begin())
            if (--it; it->method == method && it->caInfo == caInfo) {
                ready = true;
                break;
            }
        CURL* easy = it->easy;
        idle.erase(it);
        if (!ready) curl_easy_reset(easy);
        return easy;
    }
    void GiveBack(CURL* easy, std::string method, std::string caInfo) {
        if (idle.size() >= kIdleKept) {
            curl_easy_cleanup(easy);
            return;
        }
        // Nothing left pointing into the finished request that libcurl could write to or
        // free (the body it only reads in a transfer, and setting it would make a POST).
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, nullptr);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, nullptr);
        idle.push_back({easy, std::move(method), std::move(caInfo)});
    }

    CURLM* Get() {
        if (!handle) {
            GlobalInit();
            handle = pivotra::NewSharedMulti();
        }
        return handle;
    }

    // Moves transfers along and finishes those that ended. Once per frame unless forced.
    void Pump(bool force) {
        if (!handle || transfers == 0) return;
        if (!force && engine::Engine::Current()) {
            int frame = engine::Time::frameCount();
            if (frame == pumpedFrame) return;
            pumpedFrame = frame;
        }
        curl_multi_perform(handle, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(handle, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            WebRequest::Impl* impl = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &impl);
            if (impl) impl->Finish(msg->data.result);
        }
    }
};

// Never destroyed: a request that a static owns may end after the statics have.
Multi& TheMulti() {
    static Multi& multi = *new Multi;
    return multi;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* impl = static_cast<WebRequest::Impl*>(user);
    // Returning less than given makes libcurl end the transfer with a write error.
    if (impl->maxBytes != 0 && impl->body.size() + size * count > impl->maxBytes) return 0;
    impl->body.append(data, size * count);
    return size * count;
}

int OnConnected(void* user, char*, char*, int, int) {
    if (user) static_cast<WebRequest::Impl*>(user)->requestStarted = true;
    return CURL_PREREQFUNC_OK;
}

// Keeps the last status line, which names an HTTP error status.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        static_cast<WebRequest::Impl*>(user)->statusLine = line;
    }
    return size * count;
}

}  // namespace

void WebRequest::Impl::Release() {
    if (easy) {
        if (running) {
            curl_multi_remove_handle(TheMulti().handle, easy);
            --TheMulti().transfers;
            std::erase(TheMulti().runningIds, id);
        }
        TheMulti().GiveBack(easy, method, std::move(caInfo));
        easy = nullptr;
    }
    running = false;
}

void WebRequest::Impl::Fail(Result why, std::string text, int curlCode) {
    Release();
    result = why;
    error = std::move(text);
    code = curlCode;
}

void WebRequest::Impl::Finish(CURLcode curlCode) {
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (curlCode != CURLE_OK) {
        std::string text = curl_easy_strerror(curlCode);
        if (errorBuffer[0] != '\0') text += std::string(": ") + errorBuffer;
        Fail(Result::ConnectionError, std::move(text), curlCode);
        return;
    }
    Release();
    if (status >= 400) {
        result = Result::ProtocolError;
        error = statusLine.empty() ? "HTTP/1.1 " + std::to_string(status) : statusLine;
    } else {
        result = Result::Success;
    }
}

WebRequest::WebRequest(std::string url, std::string method) : impl_(std::make_unique<Impl>()) {
    impl_->url = std::move(url);
    impl_->method = std::move(method);
}

WebRequest::~WebRequest() = default;

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    // A started transfer's list is libcurl's to read.
    if (impl_->easy || impl_->result != Result::InProgress) return;
    // "Name:" without a value removes a header the library would add. A line ends at its
    // first NUL, as libcurl reads it.
    std::string& lines = impl_->headerLines;
    // A call's few lines fit without growing the text line by line.
    if (lines.capacity() < 256) lines.reserve(256);
    const std::size_t start = lines.size();
    lines.append(name).append(":");
    if (!value.empty()) lines.append(" ").append(value);
    lines.resize(std::min(lines.size(), lines.find('\0', start)));
    lines.push_back('\0');
}

void WebRequest::set_uploadData(std::string bytes) { impl_->upload = std::move(bytes); }
void WebRequest::set_timeout(int seconds) { impl_->timeout = seconds < 0 ? 0 : seconds; }
int WebRequest::timeout() const { return impl_->timeout; }
void WebRequest::set_maxBytes(std::size_t bytes) { impl_->maxBytes = bytes; }

void WebRequest::SendWebRequest() {
    Impl& t = *impl_;
    if (t.easy || t.result != Result::InProgress) return;
    Multi& multi = TheMulti();
    CURLM* handle = multi.Get();
    t.caInfo = NetSettings::CaInfo;
    bool ready = false;
    t.easy = multi.TakeEasy(t.method, t.caInfo, ready);
    CURL* easy = t.easy;
    // No waiting for a "100 Continue" that a server may never send.
    t.headerLines.append("Expect:").push_back('\0');
    t.headerList.resize(static_cast<std::size_t>(std::count(t.headerLines.begin(), t.headerLines.end(), '\0')));
    char* line = t.headerLines.data();
    for (std::size_t i = 0; i < t.headerList.size(); ++i) {
        t.headerList[i].data = line;
        t.headerList[i].next = i + 1 < t.headerList.size() ? &t.headerList[i + 1] : nullptr;
        line += std::char_traits<char>::length(line) + 1;
    }
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    if (t.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.upload.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.upload.size()));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList.data());
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &t);
    if (!ready) {
        if (t.method == "POST")
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        else if (t.method != "GET")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnConnected);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!t.caInfo.empty()) {
            // The bundle given is what is trusted. Without the system's folder of
            // certificates beside it, libcurl also keeps the bundle's parsed store for the
            // next connections instead of reading the file again for each one.
            curl_easy_setopt(easy, CURLOPT_CAINFO, t.caInfo.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        pivotra::UseCurlShare(easy);
    }
    t.sentAt = FrameTime();
    if (curl_multi_add_handle(handle, easy) != CURLM_OK) {
        t.Fail(Result::ConnectionError, "the transfer could not be started", CURLE_FAILED_INIT);
        return;
    }
    t.running = true;
    ++multi.transfers;
    t.id = ++multi.lastId;
    multi.runningIds.push_back(t.id);
}

void WebRequest::Abort() {
    if (impl_->result != Result::InProgress) return;
    impl_->Fail(Result::ConnectionError, "Request aborted", CURLE_ABORTED_BY_CALLBACK);
}

bool WebRequest::isDone() {
    Impl& t = *impl_;
    if (t.result != Result::InProgress) return true;
    if (!t.running) return false;
    TheMulti().Pump(false);
    if (t.result == Result::InProgress && t.timeout > 0 && FrameTime() - t.sentAt >= t.timeout)
        t.Fail(Result::ConnectionError, "Request timeout", CURLE_OPERATION_TIMEDOUT);
    return t.result != Result::InProgress;
}

WebRequest::Result WebRequest::result() const { return impl_->result; }
const std::string& WebRequest::url() const { return impl_->url; }
const std::string& WebRequest::method() const { return impl_->method; }
long WebRequest::responseCode() const { return impl_->status; }
const std::string& WebRequest::error() const { return impl_->error; }
int WebRequest::errorCode() const { return impl_->code; }
bool WebRequest::requestStarted() const { return impl_->requestStarted; }
const std::string& WebRequest::text() const { return impl_->body; }
std::size_t WebRequest::downloadedBytes() const { return impl_->body.size(); }

WebRequestResult WebRequest::Outcome() const {
    WebRequestResult r;
    r.isDone = impl_->result != Result::InProgress;
    r.isNetworkError = impl_->result == Result::ConnectionError;
    r.error = impl_->error;
    r.responseCode = impl_->status;
    return r;
}

double WebRequest::FrameTime() {
    if (engine::Engine::Current()) return engine::Time::unscaledTimeAsDouble();
    return engine::Clock::Current().MonotonicSeconds();
}

void WebRequest::LoadLibraries() {
    if ((curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_THREADSAFE) == 0) return;
    GlobalInit();
    // The digest library fetches its first algorithm from a provider it loads then.
    Utils::StringToMD5("");
    // The process's first random generator, seeded from the system, which the first TLS
    // connection would otherwise set up on the engine thread.
    RAND_status();
    // What the library keeps for this thread goes now: a worker may outlive the library's
    // own clean-up at exit, which frees only the main thread's.
    OPENSSL_thread_stop();
}

std::size_t WebRequest::InFlight() {
    Multi& multi = TheMulti();
    multi.Pump(true);
    return multi.transfers;
}

std::vector<std::uint64_t> WebRequest::InFlightIds() {
    Multi& multi = TheMulti();
    multi.Pump(true);
    return multi.runningIds;
}

}  // namespace game
