/*
 * Carries HTTP requests from calling threads to libcurl and their results back to completion
 * callbacks. Post and Send fill a Transfer and queue it under a mutex. A self-reposting tick on
 * the engine thread then calls Poll, which starts queued transfers, drives the shared multi handle
 * and collects those that finished or ran out of time. The map of active transfers and the multi
 * handle have no lock, so only the engine thread may touch them. Callbacks run with the mutex
 * released, because they may issue new requests.
 */
#include <curl/curl.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Clock.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/CurlShare.h"
#include "sdk/core/KTHttpClient.h"

#include <algorithm>
#include "sdk/core/KTLogger.h"

namespace pivotra {

namespace {

IKTLogger& Logger() { return ClassLogger<"KTHttpClient">(); }

// One request from queueing to completion. libcurl holds raw pointers to this object, its body and
// its header list, so it is handed on by unique_ptr and must stay at one address while active.
struct Transfer {
    std::string url;
    std::string body;
    std::string contentType;
    double timeoutSeconds = KTHttpClient::TIMEOUT_SECONDS;
    KTHttpMethod method = KTHttpMethod::Post;
    bool keepAlive = true;
    KTHttpClient::Completion done;
    KTHttpResponse response;
    double startedAt = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

struct Client {
    std::mutex mutex;  // guards queued and quit
    std::vector<std::unique_ptr<Transfer>> queued;
    bool quit = false;
    std::atomic<int> busy{0};
    // True from the posting of a Tick until its Poll has returned, so concurrent callers post one
    // tick between them.
    std::atomic<bool> armed{false};
    // Engine thread only.
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    int running = 0;
};

Client& Global() {
    static Client client;
    return client;
}

// Reached from both Setup and the first Start, so requests work even if Setup was not called.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// May run several times per response, each call appending a chunk. Returning less than the offered
// size would make libcurl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->response.body.append(data, size * count);
    return size * count;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 500 Internal Server Error").
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        auto& message = static_cast<Transfer*>(user)->response.statusMessage;
        // Cleared per status line, so an interim response's phrase does not survive into the final
        // one.
        message.clear();
        std::size_t code = line.find(' ');
        // For "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the phrase starts at 13.
        // Without a second space the message stays empty.
        std::size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (reason != std::string_view::npos) {
            std::string_view text = line.substr(reason + 1);
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
            message = text;
        }
    }
    return size * count;
}

// Exceptions stop here so that one throwing callback cannot keep the remaining transfers in Poll
// or EndAll from being completed.
void Complete(Transfer& t, const KTHttpResponse* response) {
    if (!t.done) return;
    auto done = std::move(t.done);
    try {
        done(response);
    } catch (const std::exception& e) {
        if (Logger().canLogError()) Logger().Error(e);
    } catch (...) {
        if (Logger().canLogError()) Logger().Error("unknown exception in a request's completion");
    }
}

void Start(Client& c, std::unique_ptr<Transfer> t) {
    if (!c.multi) {
        GlobalInit();
        c.multi = NewSharedMulti();
    }
    CURL* easy = curl_easy_init();
    t->easy = easy;
    t->startedAt = engine::Clock::Current().MonotonicSeconds();
    // No waiting for a "100 Continue" the server may never send.
    // An empty content type sends none: "Content-Type:" drops the form type curl adds.
    t->headers = curl_slist_append(
        t->headers, t->contentType.empty() ? "Content-Type:" : ("Content-Type: " + t->contentType).c_str());
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    switch (t->method) {
        case KTHttpMethod::Post:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // libcurl does not copy this buffer, so the body must live as long as the transfer.
            // The explicit size lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            break;
        case KTHttpMethod::Get: curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
        case KTHttpMethod::Head: curl_easy_setopt(easy, CURLOPT_NOBODY, 1L); break;
    }
    if (!t->keepAlive) curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    UseCurlShare(easy);
    // Limits the connection phase only, at no more than 30: a timeout of 60 gives 30, one of 10
    // gives 10. Poll enforces the whole request's limit by the engine clock.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::min(t->timeoutSeconds, KTHttpClient::TIMEOUT_SECONDS)));
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(c.multi, easy) != CURLM_OK) {
        Complete(*t, nullptr);
        return;
    }
    c.active.emplace(easy, std::move(t));
}

// Starts what was queued and moves every transfer along.
void Advance(Client& c) {
    std::vector<std::unique_ptr<Transfer>> starting;
    {
        // Only the swap is locked. Start can run a completion that queues another request, which
        // would deadlock on this mutex.
        std::lock_guard lock(c.mutex);
        starting.swap(c.queued);
    }
    for (auto& t : starting) Start(c, std::move(t));
    if (c.multi) curl_multi_perform(c.multi, &c.running);
}

// Takes a transfer out of both the map and the multi handle, which must happen before its
// destructor cleans up the easy handle. Returns null for an unknown handle.
std::unique_ptr<Transfer> Detach(Client& c, CURL* easy) {
    auto it = c.active.find(easy);
    if (it == c.active.end()) return nullptr;
    auto t = std::move(it->second);
    c.active.erase(it);
    curl_multi_remove_handle(c.multi, easy);
    return t;
}

// Ends everything in flight without a response.
void EndAll(Client& c) {
    std::vector<std::unique_ptr<Transfer>> ending;
    {
        std::lock_guard lock(c.mutex);
        ending.swap(c.queued);
    }
    while (!c.active.empty()) ending.push_back(Detach(c, c.active.begin()->first));
    c.running = 0;
    for (auto& t : ending) Complete(*t, nullptr);
}

void Arm();

void Tick() {
    Client& c = Global();
    KTHttpClient::Poll();
    // Cleared before the queue is checked: a request queued by another thread around now is either
    // seen below or arms a tick itself. Clearing it afterwards could leave a request with no tick.
    c.armed = false;
    bool more;
    {
        std::lock_guard lock(c.mutex);
        more = !c.queued.empty() || !c.active.empty();
    }
    if (more) Arm();
}

void Arm() {
    if (Global().armed.exchange(true)) return;
    detail::PostToEngineThread(Tick, [] { Global().armed = false; });
}

void Queue(std::unique_ptr<Transfer> t) {
    Client& c = Global();
    {
        std::lock_guard lock(c.mutex);
        if (!c.quit) {
            c.queued.push_back(std::move(t));
            t = nullptr;
        }
    }
    // Still set only if the client has quit. The callback runs here, outside the lock, on the
    // calling thread.
    if (t) {
        Complete(*t, nullptr);
        return;
    }
    Arm();
}

}  // namespace

KTHttpClient::Busy::Busy() { ++Global().busy; }
KTHttpClient::Busy::~Busy() { --Global().busy; }

void KTHttpClient::Setup() {
    GlobalInit();
    std::lock_guard lock(Global().mutex);
    Global().quit = false;
}

void KTHttpClient::Quit() {
    Client& c = Global();
    {
        std::lock_guard lock(c.mutex);
        // Set before EndAll empties the queue, so nothing can be queued behind it.
        c.quit = true;
    }
    EndAll(c);
}

void KTHttpClient::Post(std::string url, std::string body, Completion done, std::string contentType,
                        double timeoutSeconds) {
    auto t = std::make_unique<Transfer>();
    t->url = std::move(url);
    t->body = std::move(body);
    t->contentType = std::move(contentType);
    t->timeoutSeconds = timeoutSeconds;
    t->done = std::move(done);
    Queue(std::move(t));
}

void KTHttpClient::Send(KTHttpMethod method, std::string url, std::string body, Completion done, double timeoutSeconds,
                        bool keepAlive) {
    auto t = std::make_unique<Transfer>();
    t->url = std::move(url);
    if (method == KTHttpMethod::Post) t->body = std::move(body);
    t->contentType = method == KTHttpMethod::Post ? "application/octet-stream" : "";
    t->timeoutSeconds = timeoutSeconds;
    t->method = method;
    t->keepAlive = keepAlive;
    t->done = std::move(done);
    Queue(std::move(t));
}


void KTHttpClient::Poll() {
    Client& c = Global();
    Advance(c);
    std::vector<std::pair<std::unique_ptr<Transfer>, bool>> finished;
    if (c.multi) {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(c.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // Any complete HTTP exchange counts as answered, including a 404 or 500 status.
            bool answered = msg->data.result == CURLE_OK;
            // Detaching invalidates msg, so the handle and result were read from it beforehand.
            if (auto t = Detach(c, easy)) {
                if (answered) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t->response.statusCode);
                finished.emplace_back(std::move(t), answered);
            }
        }
    }
    const double now = engine::Clock::Current().MonotonicSeconds();
    std::vector<CURL*> late;
    // Time counts from Start, not from queueing: started at 100 with a limit of 30, a transfer
    // ends in the first Poll at 130 or later. Handles are gathered first because Detach erases
    // from this map.
    for (auto& [easy, t] : c.active)
        if (now - t->startedAt >= t->timeoutSeconds) late.push_back(easy);
    for (CURL* easy : late) finished.emplace_back(Detach(c, easy), false);
    // Callbacks come last, working from a local list, so they may post requests or call Quit
    // without disturbing the loops above.
    for (auto& [t, answered] : finished) Complete(*t, answered ? &t->response : nullptr);
}

std::size_t KTHttpClient::InFlight() {
    Client& c = Global();
    Advance(c);
    std::size_t queued;
    {
        std::lock_guard lock(c.mutex);
        queued = c.queued.size();
    }
    return queued + static_cast<std::size_t>(c.running) + static_cast<std::size_t>(std::max(0, c.busy.load()));
}

void KTHttpClient::Reset() {
    // Callbacks run by Quit still see the client as quit, so requests they make end at once
    // instead of carrying over.
    Quit();
    Setup();
}

}  // namespace pivotra
