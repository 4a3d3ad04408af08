// The WebSocket front on the engine thread: addresses, the open state and event
// delivery. The transfer itself runs on the I/O thread (WebSocket.Connection.cpp).

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/MainThreadQueue.h"
#include "net/WebSocket.Io.h"

namespace game {

namespace {

struct Registry {
    std::mutex mutex;
    // Non-owning pointers: each Io removes itself in Unregister, at the latest from its
    // destructor. The mutex guards this list and also the activity and registered fields of the Io
    // objects.
    std::vector<WebSocket::Io*> live;
};

Registry& Live() {
    static Registry registry;
    return registry;
}

// The sizes are compared first because std::equal takes no end for b. The casts matter because
// std::tolower is undefined for a negative char.
bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

namespace websocket_io {

// Builds the registry at a chosen moment instead of on first use. Statics are destroyed in reverse
// order, so one finished after this call goes before the registry does.
void MakeStatics() {
    (void)engine::MainThreadQueue::Main();
    (void)Live();
}

}  // namespace websocket_io

WebSocket::Io::~Io() { Unregister(); }

void WebSocket::Io::Register() {
    std::lock_guard lock(Live().mutex);
    // The port is filled in under the lock and before the entry is listed, so Activities cannot
    // return this connection without it.
    activity.remotePort = uri.port;
    Live().live.push_back(this);
    registered = true;
}

void WebSocket::Io::CountWrite() {
    std::lock_guard lock(Live().mutex);
    ++activity.writesPending;
}

void WebSocket::Io::Post(Event event) {
    // The weak front is locked only when the queue runs the closure. The resulting strong pointer
    // then holds the socket through Deliver, and an event for a destroyed socket does nothing.
    engine::MainThreadQueue::Main().Enqueue([front = front, event = std::move(event)]() mutable {
        if (auto socket = front.lock()) socket->Deliver(event);
    });
}

void WebSocket::Io::Unregister() {
    std::lock_guard lock(Live().mutex);
    // The flag makes a second call harmless, as when the destructor follows an earlier Unregister.
    if (!registered) return;
    std::erase(Live().live, this);
    registered = false;
}

void WebSocket::Io::Update(const std::function<void(Activity&)>& change) {
    std::lock_guard lock(Live().mutex);
    // The change runs with the registry mutex held, and that mutex is not recursive: a callback
    // that calls Register, CountWrite, Update or Activities would deadlock.
    change(activity);
}

WebSocket::Uri WebSocket::ParseUri(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        throw std::invalid_argument("not an absolute address: " + std::string(url));
    Uri uri;
    std::string_view scheme = url.substr(0, schemeEnd);
    if (IEquals(scheme, "ws"))
        uri.scheme = "ws";
    else if (IEquals(scheme, "wss"))
        uri.scheme = "wss";
    else
        throw std::invalid_argument("not a WebSocket address: " + std::string(url));
    std::string_view rest = url.substr(schemeEnd + 3);
    // For "host:8443/a?b#c" the authority is "host:8443" and the target starts as "/a?b#c". The
    // fragment is then cut off, as it has no place in a request, leaving "/a?b".
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (const std::size_t hash = target.find('#'); hash != std::string_view::npos) target = target.substr(0, hash);
    // Just the authority is searched, so an '@' in the path or query is accepted.
    if (authority.find('@') != std::string_view::npos)
        throw std::invalid_argument("credentials in a WebSocket address");
    std::string_view host = authority;
    std::string_view port;
    // A bracketed IPv6 host contains colons itself, so it is split at ']' and not at the last
    // colon. The brackets are dropped from the stored host.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) throw std::invalid_argument("bad host in " + std::string(url));
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') throw std::invalid_argument("bad host in " + std::string(url));
            port = after.substr(1);
        }
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) throw std::invalid_argument("no host in " + std::string(url));
    uri.host = std::string(host);
    // A bare trailing colon, as in "host:", also ends up here and gets the default port.
    if (port.empty()) {
        uri.port = uri.secure() ? 443 : 80;
    } else {
        unsigned value = 0;
        for (char c : port) {
            // Testing the value before each multiplication bounds it at 655359, so it cannot
            // overflow however many digits follow. "70000" passes the loop and is refused by the
            // check after it.
            if (c < '0' || c > '9' || value > 65535) throw std::invalid_argument("bad port in " + std::string(url));
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) throw std::invalid_argument("bad port in " + std::string(url));
        uri.port = static_cast<std::uint16_t>(value);
    }
    // A query without a path gains a slash: "?a=1" becomes "/?a=1".
    uri.target = target.empty() ? "/" : target.front() == '?' ? "/" + std::string(target) : std::string(target);
    return uri;
}

std::shared_ptr<WebSocket> WebSocket::Create(std::string_view url, std::string origin) {
    // std::make_shared cannot reach the private constructor. The object must be owned by a
    // shared_ptr, since Open and Deliver rely on weak_from_this and shared_from_this.
    return std::shared_ptr<WebSocket>(new WebSocket(ParseUri(url), std::move(origin)));
}

WebSocket::WebSocket(Uri uri, std::string origin) : uri_(std::move(uri)), origin_(std::move(origin)) {}

WebSocket::~WebSocket() {
    // The closure's copy of io keeps the transfer alive after this object is gone. In the Closing
    // state Close has already posted the same request.
    if (io_ && (state_ == State::Connecting || state_ == State::Open)) websocket_io::Post([io = io_] { io->Close(); });
}

void WebSocket::Open() {
    if (state_ != State::Initial) return;
    state_ = State::Connecting;
    // The transfer gets a weak pointer, so it does not keep this object alive and the two form no
    // ownership cycle.
    io_ = websocket_io::MakeConnection(uri_, origin_, weak_from_this());
    // Registered before Start is posted, so Activities lists the connection as soon as Open
    // returns.
    io_->Register();
    websocket_io::Post([io = io_] { io->Start(); });
}

void WebSocket::Close() {
    // Closing before opening raises no event, and a later Open does nothing because the state has
    // left Initial.
    if (state_ == State::Initial) {
        state_ = State::Closed;
        return;
    }
    if (state_ != State::Connecting && state_ != State::Open) return;
    state_ = State::Closing;
    websocket_io::Post([io = io_] { io->Close(); });
}

void WebSocket::Send(std::string text) {
    if (state_ != State::Open) return;
    // Counted before posting: the write's completion on the I/O thread decrements the same
    // unsigned counter, which would wrap if that came first.
    io_->CountWrite();
    websocket_io::Post([io = io_, text = std::move(text)]() mutable { io->Write({true, std::move(text)}); });
}

void WebSocket::Send(std::vector<std::uint8_t> bytes) {
    if (state_ != State::Open) return;
    io_->CountWrite();
    // Both kinds of frame travel as a string; the false passed to Write marks this one as binary.
    websocket_io::Post([io = io_, data = std::string(bytes.begin(), bytes.end())]() mutable {
        io->Write({false, std::move(data)});
    });
}

void WebSocket::Deliver(Event& event) {
    // A handler may drop the last other reference to this object, or replace the
    // handler it runs in; both live until it returns.
    std::shared_ptr<WebSocket> keep = shared_from_this();
    switch (event.kind) {
        case Event::Kind::Open: {
            // After a Close during the handshake the state is Closing, so a late open event is
            // dropped here.
            if (state_ != State::Connecting) return;
            state_ = State::Open;
            if (auto handler = OnOpen) handler(*this);
            break;
        }
        case Event::Kind::Text: {
            // Frames that arrive between Close and the closed event are still delivered.
            if (state_ != State::Open && state_ != State::Closing) return;
            if (auto handler = OnMessage) handler(*this, event.text);
            break;
        }
        case Event::Kind::Binary: {
            if (state_ != State::Open && state_ != State::Closing) return;
            if (auto handler = OnBinary) handler(*this, event.bytes);
            break;
        }
        case Event::Kind::Error: {
            // Whichever of Error and Closed comes first sets Closed, and the other is then
            // ignored. The state changes before the handler runs, so the handler already sees the
            // socket as closed.
            if (state_ == State::Closed || state_ == State::Initial) return;
            state_ = State::Closed;
            if (auto handler = OnError) handler(*this, event.text);
            break;
        }
        case Event::Kind::Closed: {
            if (state_ == State::Closed || state_ == State::Initial) return;
            state_ = State::Closed;
            if (auto handler = OnClosed) handler(*this, event.code, event.text);
            break;
        }
    }
}

std::vector<WebSocket::Activity> WebSocket::Activities() {
    std::lock_guard lock(Live().mutex);
    std::vector<Activity> out;
    out.reserve(Live().live.size());
    // Values are copied under the lock, so the snapshot stays usable after a connection ends.
    for (auto* io : Live().live) out.push_back(io->activity);
    return out;
}

}  // namespace game
