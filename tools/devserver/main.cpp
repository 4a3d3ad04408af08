// devserver [--host ADDR] [--port N] [--root DIR] [--state DIR] [--record FILE] [--play DIR]
//           [--world FILE] [--netstat-state FILE]
// Serves the client's server interfaces on loopback until interrupted. Prints the bound
// port alone on the first line of standard output, so scripts can read it.
// Fixture files come from DIR: "logsrv.json" configures the log server.
// With --state DIR the game server also answers over HTTPS with a certificate generated
// into that folder, and "devserver.env" there names what a client needs (name=value
// lines: port, tls_port, ca_file, cgi_path, push_url).
// With --record FILE every request received is appended to FILE as it arrives, one JSON
// object a line: "method", "path", "at" (seconds of the server's clock),
// "bytes" (body size), "uid" (the player a game request names) and, for the game's
// remote calls, "cmd" (and "req", the request's fields, for the commands whose play list
// names the request message); a payment provider's request has its "form". Each
// statistics upload the log server accepts follows as a line of its own: "netstat"
// ("file" or "batch"), "seq" and "records" (NetStatReport::Describe of each).
// The log server's detection tasks reach an echo listener ("{echo}") and "GET /dev/probe".
// With --play DIR the game replies come from the play lists in DIR (PlayMode.h).
// With --world FILE the run starts from the fixture world in FILE (World.h).
// With --netstat-state FILE the log server keeps the devices it assigned and the
// statistics sequence each has acknowledged in FILE, from one run to the next.
// "GET /dev/record/chat" and "GET /dev/record/push" list the chat and push sessions
// (player, logins, rooms entered, the commands received, the messages delivered, how each
// ended); "GET /dev/record/chat/messages" the messages sent (id, kind, sender, target).

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "chat.pb.h"
#include "interface.pb.h"
#include "proto/MessageUtil.h"
#include "table.pb.h"
#include "tools/devserver/AccountCheck.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/ChatServer.h"
#include "tools/devserver/BundleCdn.h"
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/ClientLogReport.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/LanguageCdn.h"
#include "tools/devserver/EchoListener.h"
#include "tools/devserver/LogServer.h"
#include "tools/devserver/NetStatReport.h"
#include "tools/devserver/PlayMode.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/TestCertificate.h"
#include "tools/devserver/TlsFront.h"
#include "tools/devserver/World.h"

namespace {

int Usage() {
    std::cerr << "usage: devserver [--host ADDR] [--port N] [--root DIR] [--state DIR] [--record FILE] [--play DIR]"
                 " [--world FILE] [--netstat-state FILE]\n";
    return 2;
}

// One JSON line per request, in arrival order.
std::string RecordLine(const devserver::Request& request, const devserver::GameApi& api,
                       const devserver::PlayLists* play) {
    nlohmann::ordered_json line{{"method", request.method},
                                {"path", request.path},
                                {"at", request.receivedAt},
                                {"bytes", request.body.size()}};
    if (const std::string uid = request.Header("Vusk-Uid"); !uid.empty()) line["uid"] = uid;
    // A payment provider's request (outside the game's root): its form as sent.
    if (request.path.starts_with("/api/") || request.path.starts_with("/sms/"))
        line["form"] = request.method == "GET" ? request.query : request.body;
    const std::string rpcPath = api.Root() + "gateway/rpc";
    if (request.path == rpcPath || request.path == rpcPath + "/") {
        try {
            if (const devserver::GameCall call = api.Decode(request); call.envelope) {
                line["cmd"] = call.cmd;
                if (auto fields = play ? play->RequestFields(call.cmd, call.body) : std::nullopt)
                    line["req"] = nlohmann::ordered_json::parse(*fields);
            }
        } catch (const std::exception&) {
            line["cmd"] = nullptr;  // not a call the server could read
        }
    }
    return line.dump();
}

// The requests received since the start but the control requests ("/dev/...").
std::size_t ClientRequests(const devserver::Server& server) {
    const std::vector<devserver::Request> requests = server.Requests();
    return std::count_if(requests.begin(), requests.end(), [](const auto& r) { return !r.path.starts_with("/dev/"); });
}

// What the chat and push servers saw of each session, for a run's checks.
void HandleSessionRecords(devserver::Server& server, const devserver::ChatServer& chat,
                          const devserver::PushServer& push) {
    server.Handle("GET", "/dev/record/chat", [&chat](const devserver::Request&) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& session : chat.Sessions()) {
            nlohmann::ordered_json cmds = nlohmann::ordered_json::array();
            for (const auto& frame : session.frames) cmds.push_back(frame.cmd);
            out.push_back({{"id", session.id},
                           {"uid", session.uid},
                           {"loggedIn", session.loggedIn},
                           {"logins", session.logins},
                           {"rooms", session.rooms},
                           {"cmds", std::move(cmds)},
                           {"delivered", session.delivered},
                           {"open", session.open},
                           {"endedBy", session.endedBy}});
        }
        return devserver::Response::Bytes(out.dump(), "application/json");
    });
    server.Handle("GET", "/dev/record/chat/messages", [&chat](const devserver::Request&) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const std::string& bytes : chat.Messages()) {
            pb::ChatMsg msg;
            if (!msg.ParseFromString(bytes)) continue;
            out.push_back({{"id", msg.id()},
                           {"type", msg.type()},
                           {"ftype", msg.ftype()},
                           {"from", msg.srcuid()},
                           {"target", msg.target()},
                           {"bytes", msg.content().size()}});
        }
        return devserver::Response::Bytes(out.dump(), "application/json");
    });
    server.Handle("GET", "/dev/record/push", [&push](const devserver::Request&) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& session : push.Sessions())
            out.push_back({{"id", session.id},
                           {"uid", session.uid},
                           {"loggedIn", session.loggedIn},
                           {"frames", session.frames.size()},
                           {"open", session.open},
                           {"endedBy", session.endedBy}});
        return devserver::Response::Bytes(out.dump(), "application/json");
    });
}

// Appends each request to the record as it arrives, before its reply leaves, so a
// script that reads the record after the client has had a reply finds its request; a
// server that is killed keeps what it had received. The accepted statistics uploads are
// polled twenty times a second.
class Recorder {
public:
    Recorder(std::string file, devserver::Server& server, const devserver::GameApi& api,
             const devserver::PlayLists* play, const devserver::NetStatReport& netstat)
        : out_(file, std::ios::trunc), server_(server), api_(api), play_(play), netstat_(netstat) {
        if (!out_) throw std::runtime_error("cannot write the record " + file);
        server.OnReceived([this](const devserver::Request& request) {
            const std::string line = RecordLine(request, api_, play_);
            std::lock_guard lock(mutex_);
            out_ << line << "\n";
            out_.flush();
        });
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) Flush();
            Flush();
        });
    }
    ~Recorder() {
        server_.OnReceived({});
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    // Each statistics upload the log server accepted, its records described.
    void Flush() {
        const std::vector<devserver::NetStatReport::Upload> accepted = netstat_.Accepted();
        for (; uploads_ < accepted.size(); ++uploads_) {
            const auto& upload = accepted[uploads_];
            nlohmann::ordered_json records = nlohmann::ordered_json::array();
            for (const auto& record : upload.records) records.push_back(devserver::NetStatReport::Describe(record));
            out_ << nlohmann::ordered_json{{"netstat", upload.realtime ? "batch" : "file"},
                                           {"seq", upload.seq},
                                           {"records", std::move(records)}}
                        .dump()
                 << "\n";
        }
        out_.flush();
    }

    std::ofstream out_;
    devserver::Server& server_;
    const devserver::GameApi& api_;
    const devserver::PlayLists* play_;
    const devserver::NetStatReport& netstat_;
    std::size_t uploads_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    engine::RealClock clock;
    devserver::Server::Options options;
    options.clock = &clock;
    options.warnUnrouted = true;
    std::string stateDir;
    std::string recordFile;
    std::string playDir;
    std::string worldFile;
    std::string netstatStateFile;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--host") {
            options.host = argv[++i];
        } else if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return Usage();
            options.port = static_cast<std::uint16_t>(port);
        } else if (arg == "--root") {
            options.fixtureRoot = argv[++i];
        } else if (arg == "--state") {
            stateDir = argv[++i];
        } else if (arg == "--record") {
            recordFile = argv[++i];
        } else if (arg == "--play") {
            playDir = argv[++i];
        } else if (arg == "--world") {
            worldFile = argv[++i];
        } else if (arg == "--netstat-state") {
            netstatStateFile = argv[++i];
        } else {
            return Usage();
        }
    }

    // Block the stop signals before the I/O thread starts so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // A real server answers its first calls warm: the messages' descriptors, which
    // protobuf builds on first use and the replies made from JSON read, are built beside
    // the start-up rather than in the first handlers.
    std::jthread warm([] {
        pb::BuildDescriptors({"interface.proto", "rpc.proto", "cmd.proto", "chat.proto", "table.proto"});
    });

    try {
        devserver::Server server(options);
        devserver::LogServer::Options logsrv;
        if (auto settings = server.ReadFixture("logsrv.json")) {
            logsrv = devserver::LogServer::OptionsFromJson(*settings);
        } else {
            std::cerr << "devserver: no logsrv.json in the fixture folder; SDK logins will be refused\n";
        }
        // The peer of the log server's TCP detection tasks.
        devserver::EchoListener echo({.host = options.host});
        echo.Start();
        logsrv.endpoints["echo"] = echo.Endpoint();
        logsrv.stateFile = netstatStateFile;
        devserver::LogServer logServer(server, logsrv);
        devserver::ClientLogReport clientLogReport(server, logServer);
        devserver::NetStatReport netStatReport(server, logServer);
        devserver::DataCenter dataCenter(server);
        devserver::ConfigCdn configCdn(server, {.folder = options.fixtureRoot.empty() ? "" : options.fixtureRoot + "/cdn"});
        devserver::BundleCdn bundleCdn(server, {.folder = options.fixtureRoot.empty() ? "" : options.fixtureRoot + "/bundles"});
        devserver::LanguageCdn::Options languageOptions;
        languageOptions.folder = options.fixtureRoot.empty() ? "" : options.fixtureRoot + "/i18n";
        devserver::LanguageCdn languageCdn(server, languageOptions);
        devserver::CdnFiles cdnFiles(server, options.fixtureRoot.empty() ? "" : options.fixtureRoot + "/static");
        devserver::PushServer push({.clock = &clock, .host = options.host});
        // The game server's API: the version check and the login, answering for the
        // CDNs above and the push channel below.
        devserver::GameApi gameApi(server, {.symKey = ISLAND_SYM_KEY});
        // The push server answers each heartbeat, as the game's does (the connection's
        // latency statistics come from the answers).
        push.EchoHeartbeats(true);
        push.Start();
        devserver::ChatServer chat({.clock = &clock, .host = options.host});
        chat.Start();
        // Each guest device is a player of its own; the push and chat servers take the
        // logins of the players the game server has let in.
        devserver::AccountLogin accountLogin(gameApi,
                                             {.pushUrl = push.Url(), .chatUrl = chat.Url(), .playerPerDevice = true});
        const std::string chatSign = accountLogin.options().chatSign;
        const std::string mtkey = accountLogin.options().mtkey;
        chat.AcceptLogin(std::to_string(accountLogin.options().uid), chatSign);
        push.ExpectLogin(accountLogin.options().uid, mtkey);
        accountLogin.OnLogin([&chat, &push, chatSign, mtkey](std::int64_t uid, pb::AccountLoginRsp&) {
            chat.AcceptLogin(std::to_string(uid), chatSign);
            push.ExpectLogin(uid, mtkey);
        });
        std::uint16_t port = server.Start();
        devserver::AccountCheck::Options check;
        // Every client version is current: no update is offered or forced.
        check.version = check.miniVersion = check.newVersion = "0.0.0";
        check.cdnRoot = bundleCdn.CdnRoot();
        check.confCdnRoot = configCdn.BaseUrl();
        check.useSymCrypt = true;
        check.fill = [&languageCdn](pb::AccountCheckRsp& rsp) {
            for (auto& local : languageCdn.LocalConfigs()) *rsp.add_i18nlocal() = std::move(local);
        };
        devserver::AccountCheck accountCheck(gameApi, std::move(check));
        devserver::FeatureServers features{
            .server = server, .gameApi = gameApi, .push = push, .keep = {}, .login = &accountLogin};
        devserver::RegisterFeatures(features);
        std::shared_ptr<devserver::PlayLists> play;
        if (!playDir.empty()) {
            play = devserver::RegisterPlayMode(features, playDir);
            std::cerr << "devserver: play mode, " << play->Commands().size() << " remote calls and "
                      << play->Forms().size() << " forms from " << playDir << "\n";
        }
        HandleSessionRecords(server, chat, push);
        // What the server has done so far, for a benchmark to tell its time from the client's.
        server.Handle("GET", "/dev/served", [&server](const devserver::Request&) {
            const devserver::Server::HandlerTimes times = server.Handlers();
            return devserver::Response::Bytes(nlohmann::ordered_json{{"requests", ClientRequests(server)},
                                                                     {"connections", server.Accepted()},
                                                                     {"handler_ms", times.seconds * 1000},
                                                                     {"slowest_ms", times.slowestSeconds * 1000},
                                                                     {"slowest_path", times.slowestPath}}
                                                  .dump(),
                                              "application/json");
        });
        // The page of the log server's HTTP detection tasks.
        server.Handle("GET", "/dev/probe", [](const devserver::Request&) { return devserver::Response::Text(200, "pong"); });
        if (!worldFile.empty()) {
            const std::size_t steps = devserver::ApplyWorldFile(server, worldFile);
            std::cerr << "devserver: the world of " << worldFile << " (" << steps << " requests)\n";
        }
        std::unique_ptr<devserver::TlsFront> tls;
        if (!stateDir.empty()) {
            auto cert = devserver::TestCertificate::Generate(stateDir);
            tls = std::make_unique<devserver::TlsFront>(server, devserver::TlsFront::Options{
                .certFile = cert.certFile, .keyFile = cert.keyFile, .host = options.host});
            std::uint16_t tlsPort = tls->Start();
            logServer.SetEndpoint("game", options.host + ":" + std::to_string(tlsPort));
            std::ofstream env(stateDir + "/devserver.env", std::ios::trunc);
            env << "port=" << port << "\ntls_port=" << tlsPort << "\nca_file=" << cert.caFile
                << "\ncgi_path=" << gameApi.Root().substr(1) << "\npush_url=" << push.Url()
                << "\nlogsrv_root=" << logServer.RootUrl() << "\n";
            std::cerr << "devserver: game server over HTTPS at " << tls->BaseUrl() << gameApi.Root() << "\n";
        }
        std::unique_ptr<Recorder> recorder;
        if (!recordFile.empty()) recorder = std::make_unique<Recorder>(recordFile, server, gameApi, play.get(), netStatReport);
        std::cout << port << std::endl;
        std::cerr << "devserver: push channel at " << push.Url() << ", chat at " << chat.Url() << "\n";
        std::cerr << "devserver: listening on " << server.BaseUrl() << ", log server at " << logServer.RootUrl() << "\n";

        int signal = 0;
        sigwait(&stopSignals, &signal);
        std::cerr << "devserver: stopping\n";

    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
