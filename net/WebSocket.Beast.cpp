// The WebSocket connection over Boost.Beast: every connection's transfer runs on one
// I/O thread; the engine thread talks to it only by posting, and hears from it only
// through the main-thread queue.

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

// Before Asio: its headers use std::exchange without including it.
#include <utility>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/MainThreadQueue.h"
#include "net/NetSettings.h"
#include "net/WebSocket.h"

namespace game {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Carries WebSocket messages both ways for an address and reports what happens as events. The
// front object keeps a small state machine and owns a transfer object, which it drives by posting
// Start, Write and Close. The transfer resolves, connects, sets up TLS where the scheme asks for
// it and shakes hands, then runs a read loop beside a write queue until one Error or Closed event
// ends it. Events travel back through a weak reference, so a front that has been dropped simply
// hears no more. The registry lists the transfers that have not ended, and its mutex guards the
// activity counters both threads change.
struct Registry {
    std::mutex mutex;
    std::vector<WebSocket::Io*> live;
};

Registry& Live() {
    static Registry registry;
    return registry;
}

// Set once the I/O thread has gone at exit: connections closed later (held by other
// static objects) have nothing left to tell it.
std::atomic<bool> g_ioGone{false};

// The first Get() starts the thread. The thread is launched last in the constructor, once the TLS
// context is set up, so no handler can see a half-made object.
class IoThread {
public:
    static IoThread& Get() {
        static IoThread thread;
        return thread;
    }
    asio::io_context& io() { return io_; }
    ssl::context& tls() { return tls_; }

private:
    IoThread() : work_(asio::make_work_guard(io_)), tls_(ssl::context::tls_client) {
        // Both must outlive this thread's last handler.
        (void)engine::MainThreadQueue::Main();
        (void)Live();
        tls_.set_default_verify_paths();
        tls_.set_verify_mode(ssl::verify_peer);
        thread_ = std::thread([this] { io_.run(); });
    }
    // The flag goes first, so later posts are dropped. stop() makes run() return without working
    // off the queue, and join() waits for a handler still running. Handlers left over are
    // destroyed with io_; that can release the last reference to a connection, whose destructor
    // then locks the registry.
    ~IoThread() {
        g_ioGone = true;
        work_.reset();
        io_.stop();
        thread_.join();
    }

    asio::io_context io_;
    // Keeps run() from returning while no connection has an operation outstanding.
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    ssl::context tls_;
    std::thread thread_;
};

template <class F>
void PostToIo(F&& work) {
    // The flag is tested before Get(), since the thread object must not be touched once it is
    // destroyed. post() only queues the work and never runs it inside this call.
    if (!g_ioGone) asio::post(IoThread::Get().io(), std::forward<F>(work));
}

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Which fields count depends on the kind: text holds a Text message, an Error's description or a
// Closed reason; bytes holds a Binary message; code is the close code of Closed.
struct WebSocket::Event {
    enum class Kind { Open, Text, Binary, Error, Closed };
    Kind kind = Kind::Open;
    std::string text{};
    std::vector<std::uint8_t> bytes{};
    std::uint16_t code = 0;
};

// Shared by the front and by the handlers of pending operations, so it can outlive the front until
// the last handler has run.
struct WebSocket::Io : std::enable_shared_from_this<WebSocket::Io> {
    struct Outgoing {
        // Selects a text or a binary message; data carries the raw bytes in both cases.
        bool text;
        std::string data;
    };

    Io(Uri u, std::string o, std::weak_ptr<WebSocket> f) : uri(std::move(u)), origin(std::move(o)), front(std::move(f)) {}
    virtual ~Io() { Unregister(); }

    // Engine thread.
    void Register() {
        std::lock_guard lock(Live().mutex);
        activity.remotePort = uri.port;
        Live().live.push_back(this);
        registered = true;
    }
    // Counted at Send, before the I/O thread sees the message. The I/O thread takes each message
    // off once: in Write if it is refused, in the write's completion, or in End if it was still
    // queued.
    void CountWrite() {
        std::lock_guard lock(Live().mutex);
        ++activity.writesPending;
    }

    // I/O thread.
    virtual void Start() = 0;
    virtual void Write(Outgoing out) = 0;
    virtual void Close() = 0;

    void Post(Event event) {
        // The weak reference is locked only when the queue runs this, so an event for a socket
        // destroyed in the meantime is dropped.
        engine::MainThreadQueue::Main().Enqueue([front = front, event = std::move(event)]() mutable {
            if (auto socket = front.lock()) socket->Deliver(event);
        });
    }
    // End calls this and the destructor calls it again; the flag turns the second call into a
    // no-op.
    void Unregister() {
        std::lock_guard lock(Live().mutex);
        if (!registered) return;
        std::erase(Live().live, this);
        registered = false;
    }
    template <class F>
    void Update(F&& change) {
        // The change runs with the mutex held. The mutex is not recursive, so the change must not
        // call Update, Register or Unregister itself.
        std::lock_guard lock(Live().mutex);
        change(activity);
    }

    const Uri uri;
    const std::string origin;
    const std::weak_ptr<WebSocket> front;
    // Guarded by the registry's mutex.
    Activity activity;
    bool registered = false;
};

namespace {

// After construction its members are used from the I/O thread's handlers, so the flags and the
// outbox need no lock; only the activity does. Each pending operation holds a reference through
// Self(), which keeps the connection alive until its handler has run.
template <bool Secure>
class Connection final : public WebSocket::Io {
public:
    using Next = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

    // Made on the engine thread (Open), so the trusted authorities are read there.
    Connection(WebSocket::Uri u, std::string o, std::weak_ptr<WebSocket> f)
        : Io(std::move(u), std::move(o), std::move(f)), caFile_(NetSettings::CaInfo), resolver_(IoThread::Get().io()),
          ws_(MakeStream()) {}

    void Start() override {
        resolver_.async_resolve(uri.host, std::to_string(uri.port), [self = Self()](beast::error_code ec, tcp::resolver::results_type results) {
            // Close may have ended the transfer while this step was pending. Cancelled operations
            // still call their handlers, so each one checks ended_ before anything else; otherwise
            // a second final event could go out.
            if (self->ended_) return;
            if (ec) return self->Fail(ec);
            beast::get_lowest_layer(self->ws_).async_connect(results, [self](beast::error_code ec, const tcp::endpoint&) {
                if (self->ended_) return;
                if (ec) return self->Fail(ec);
                beast::error_code portError;
                std::uint16_t port = beast::get_lowest_layer(self->ws_).socket().local_endpoint(portError).port();
                // The port is only informative: if the endpoint can't be read, 0 is recorded and
                // the connection goes on.
                self->Update([&](WebSocket::Activity& a) { a.localPort = portError ? 0 : port; });
                self->SecureHandshake();
            });
        });
    }

    void Write(Outgoing out) override {
        // Send has already counted this message, so refusing it must take the count back.
        if (ended_ || closeQueued_) {
            Update([](WebSocket::Activity& a) { --a.writesPending; });
            return;
        }
        outbox_.push_back(std::move(out));
        // Beast allows one outstanding write per stream. While one is running the message just
        // waits in the outbox, and the write's completion picks it up.
        if (!writing_) WriteNext();
    }

    void Close() override {
        if (ended_) return;
        if (!open_) {
            // Nothing to hand over yet: drop the transfer at once.
            resolver_.cancel();
            // The owner asked for this, so it is reported as Closed with the normal code, 1000,
            // and not as an error.
            return End({WebSocket::Event::Kind::Closed, {}, {}, static_cast<std::uint16_t>(websocket::close_code::normal)});
        }
        // From here Write refuses new messages, but those already in the outbox are still sent;
        // WriteNext starts the close when it finds the outbox empty.
        closeQueued_ = true;
        if (!writing_) StartClose();
    }

private:
    std::shared_ptr<Connection> Self() { return std::static_pointer_cast<Connection>(shared_from_this()); }

    websocket::stream<Next> MakeStream() {
        if constexpr (Secure)
            return websocket::stream<Next>(IoThread::Get().io(), IoThread::Get().tls());
        else
            return websocket::stream<Next>(IoThread::Get().io());
    }

    void SecureHandshake() {
        if constexpr (Secure) {
            auto& tls = ws_.next_layer();
            // Sends the host name in the TLS hello, so that a server with several certificates can
            // choose the right one. It has to be set before the handshake starts.
            if (!SSL_set_tlsext_host_name(tls.native_handle(), uri.host.c_str()))
                return Fail(beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
            // verify_peer alone checks the certificate chain; this also requires the certificate
            // to be issued for uri.host.
            tls.set_verify_callback(ssl::host_name_verification(uri.host));
            // As the HTTP requests do: a configured authority file replaces the system's.
            if (!caFile_.empty()) {
                X509_STORE* store = X509_STORE_new();
                // The steps short-circuit, so a failed allocation, an unreadable file or a refused
                // store all end in Fail before any handshake.
                const bool loaded = store && X509_STORE_load_file(store, caFile_.c_str()) == 1 &&
                                    SSL_set1_verify_cert_store(tls.native_handle(), store) == 1;
                X509_STORE_free(store);  // the connection holds its own reference
                if (!loaded)
                    return Fail(beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
            }
            tls.async_handshake(ssl::stream_base::client, [self = Self()](beast::error_code ec) {
                if (self->ended_) return;
                if (ec) return self->Fail(ec);
                self->Handshake();
            });
        } else {
            Handshake();
        }
    }

    void Handshake() {
        websocket::stream_base::timeout timeouts{};
        // Bounds the opening and the closing handshake; liveness is the owner's business.
        timeouts.handshake_timeout = std::chrono::seconds(30);
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        // Options must be in place before async_handshake, which builds the request and starts the
        // timer.
        ws_.set_option(timeouts);
        ws_.set_option(websocket::stream_base::decorator([origin = origin](websocket::request_type& req) {
            if (!origin.empty()) req.set(beast::http::field::origin, origin);
        }));
        // The Host header carries the port only when it isn't the scheme's default: ws with port
        // 80 gives "example", with port 8080 "example:8080".
        const bool defaultPort = uri.port == (uri.secure() ? 443 : 80);
        std::string host = defaultPort ? uri.host : uri.host + ":" + std::to_string(uri.port);
        ws_.async_handshake(host, uri.target, [self = Self()](beast::error_code ec) {
            if (self->ended_) return;
            if (ec) return self->Fail(ec);
            self->open_ = true;
            // Open is posted before the first Read, so no message can be queued ahead of it.
            self->Post({WebSocket::Event::Kind::Open});
            self->Update([](WebSocket::Activity& a) { a.phase = WebSocket::Activity::Phase::Open; });
            self->Read();
        });
    }

    void Read() {
        ws_.async_read(buffer_, [self = Self()](beast::error_code ec, std::size_t) {
            if (self->ended_) return;
            if (ec) {
                // Once a close has been asked for, any read failure counts as the end of the close
                // and is not reported as an error.
                if (ec == websocket::error::closed || self->closeQueued_) {
                    auto reason = self->ws_.reason();
                    return self->End({WebSocket::Event::Kind::Closed, std::string(reason.reason.c_str()), {},
                                      static_cast<std::uint16_t>(reason.code)});
                }
                return self->Fail(ec);
            }
            WebSocket::Event event;
            if (self->ws_.got_text()) {
                event.kind = WebSocket::Event::Kind::Text;
                event.text = beast::buffers_to_string(self->buffer_.data());
            } else {
                event.kind = WebSocket::Event::Kind::Binary;
                auto data = self->buffer_.data();
                // flat_buffer keeps its content in one contiguous block, so a plain pointer range
                // covers the whole message.
                auto* begin = static_cast<const std::uint8_t*>(data.data());
                event.bytes.assign(begin, begin + data.size());
            }
            // async_read appends to the buffer. Without this, "ab" followed by "cd" would be
            // delivered as "ab" and then "abcd".
            self->buffer_.consume(self->buffer_.size());
            self->Post(std::move(event));
            self->Update([](WebSocket::Activity& a) { ++a.framesRead; });
            self->Read();
        });
    }

    // Sends the front message and is called again by its completion, so messages leave one at a
    // time in the order they were queued. writing_ stays true until the outbox is found empty.
    void WriteNext() {
        if (outbox_.empty()) {
            writing_ = false;
            if (closeQueued_) StartClose();
            return;
        }
        writing_ = true;
        // asio::buffer doesn't own the bytes. The handler's copy of this pointer keeps them alive
        // until the write completes.
        auto out = std::make_shared<Outgoing>(std::move(outbox_.front()));
        outbox_.pop_front();
        ws_.text(out->text);
        ws_.async_write(asio::buffer(out->data), [self = Self(), out](beast::error_code ec, std::size_t) {
            // Comes before the ended_ check because this message has already left the outbox, so
            // End doesn't take it off the count.
            self->Update([&](WebSocket::Activity& a) {
                --a.writesPending;
                if (!ec) ++a.framesWritten;
            });
            if (self->ended_) return;
            if (ec) return self->Fail(ec);
            self->WriteNext();
        });
    }

    void StartClose() {
        Update([](WebSocket::Activity& a) { a.phase = WebSocket::Activity::Phase::Closing; });
        // Called only with no write in flight and an empty outbox, since nothing can be sent after
        // the close frame. The pending read goes on and receives the server's answer.
        ws_.async_close(websocket::close_code::normal, [self = Self()](beast::error_code) {
            // The read sees the server's close frame first, unless the close failed.
            if (self->ended_) return;
            auto reason = self->ws_.reason();
            self->End({WebSocket::Event::Kind::Closed, std::string(reason.reason.c_str()), {},
                       static_cast<std::uint16_t>(reason.code)});
        });
    }

    void Fail(beast::error_code ec) { End({WebSocket::Event::Kind::Error, ec.message()}); }

    // The one event that ends the transfer; then the socket goes.
    void End(WebSocket::Event event) {
        // Set first, so that handlers still to come return at once. Callers check ended_
        // beforehand, which keeps the final event single.
        ended_ = true;
        Post(std::move(event));
        Unregister();
        for (auto& out : outbox_) {
            (void)out;
            Update([](WebSocket::Activity& a) { --a.writesPending; });
        }
        outbox_.clear();
        beast::error_code ignored;
        // Closing the socket makes outstanding operations complete with an error; their handlers
        // find ended_ set and let go of the connection.
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    const std::string caFile_;
    tcp::resolver resolver_;
    websocket::stream<Next> ws_;
    beast::flat_buffer buffer_;
    std::deque<Outgoing> outbox_;
    bool writing_ = false;
    bool open_ = false;
    bool closeQueued_ = false;
    bool ended_ = false;
};

}  // namespace

WebSocket::Uri WebSocket::ParseUri(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) throw std::invalid_argument("not an absolute address: " + std::string(url));
    Uri uri;
    std::string_view scheme = url.substr(0, schemeEnd);
    if (IEquals(scheme, "ws"))
        uri.scheme = "ws";
    else if (IEquals(scheme, "wss"))
        uri.scheme = "wss";
    else
        throw std::invalid_argument("not a WebSocket address: " + std::string(url));
    std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // A fragment is for the client alone and is never sent to a server.
    if (const std::size_t hash = target.find('#'); hash != std::string_view::npos) target = target.substr(0, hash);
    // This message leaves the address out, so the credentials don't end up in the exception text.
    if (authority.find('@') != std::string_view::npos) throw std::invalid_argument("credentials in a WebSocket address");
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) throw std::invalid_argument("bad host in " + std::string(url));
        // The brackets are stripped: "[::1]:9000" gives host "::1" and port "9000".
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
    if (port.empty()) {
        uri.port = uri.secure() ? 443 : 80;
    } else {
        unsigned value = 0;
        for (char c : port) {
            // Testing the value before each further digit keeps it from overflowing: it is at most
            // 65535 when multiplied. "70000" passes the loop and is caught by the range check
            // below, while a sixth digit after it would throw here.
            if (c < '0' || c > '9' || value > 65535) throw std::invalid_argument("bad port in " + std::string(url));
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) throw std::invalid_argument("bad port in " + std::string(url));
        uri.port = static_cast<std::uint16_t>(value);
    }
    // The request needs a path: an empty target becomes "/", and "?a=1" becomes "/?a=1".
    uri.target = target.empty() ? "/" : target.front() == '?' ? "/" + std::string(target) : std::string(target);
    return uri;
}

// The object has to be held by a shared_ptr, because Open hands out weak_from_this() and Deliver
// calls shared_from_this(). A bad address throws before anything is created.
std::shared_ptr<WebSocket> WebSocket::Create(std::string_view url, std::string origin) {
    return std::shared_ptr<WebSocket>(new WebSocket(ParseUri(url), std::move(origin)));
}

WebSocket::WebSocket(Uri uri, std::string origin) : uri_(std::move(uri)), origin_(std::move(origin)) {}

WebSocket::~WebSocket() {
    // In Closing the close has already been posted, and in Closed there is nothing left to end.
    // The posted work holds the transfer, so it can finish without the front.
    if (io_ && (state_ == State::Connecting || state_ == State::Open))
        PostToIo([io = io_] { io->Close(); });
}

void WebSocket::Open() {
    // A socket opens once: after it has closed, or if Close came before Open, this does nothing.
    if (state_ != State::Initial) return;
    state_ = State::Connecting;
    if (uri_.secure())
        io_ = std::make_shared<Connection<true>>(uri_, origin_, weak_from_this());
    else
        io_ = std::make_shared<Connection<false>>(uri_, origin_, weak_from_this());
    // Registered before Start is posted, so the transfer is listed before its first step can run.
    io_->Register();
    PostToIo([io = io_] { io->Start(); });
}

void WebSocket::Close() {
    // Nothing was started, so no transfer exists and no Closed event follows.
    if (state_ == State::Initial) {
        state_ = State::Closed;
        return;
    }
    if (state_ != State::Connecting && state_ != State::Open) return;
    state_ = State::Closing;
    PostToIo([io = io_] { io->Close(); });
}

void WebSocket::Send(std::string text) {
    // Messages sent before the Open event is delivered, or after Close, are dropped silently.
    if (state_ != State::Open) return;
    io_->CountWrite();
    PostToIo([io = io_, text = std::move(text)]() mutable { io->Write({true, std::move(text)}); });
}

void WebSocket::Send(std::vector<std::uint8_t> bytes) {
    if (state_ != State::Open) return;
    io_->CountWrite();
    PostToIo([io = io_, data = std::string(bytes.begin(), bytes.end())]() mutable {
        io->Write({false, std::move(data)});
    });
}

void WebSocket::Deliver(Event& event) {
    // A handler may drop the last other reference to this object, or replace the
    // handler it runs in; both live until it returns.
    std::shared_ptr<WebSocket> keep = shared_from_this();
    switch (event.kind) {
        case Event::Kind::Open: {
            // Close may have been called while this event was waiting in the queue; the state is
            // then Closing and OnOpen is not called.
            if (state_ != State::Connecting) return;
            state_ = State::Open;
            if (auto handler = OnOpen) handler(*this);
            break;
        }
        case Event::Kind::Text: {
            // The server may go on sending until the close handshake is done, so messages are
            // still delivered while closing.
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
            if (state_ == State::Closed || state_ == State::Initial) return;
            // Set before the handler runs, so Send and Close called from inside it do nothing.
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
    // The pointers are valid under the lock, because a transfer takes itself off the list, under
    // the same mutex, before its memory goes.
    for (auto* io : Live().live) out.push_back(io->activity);
    return out;
}

}  // namespace game
