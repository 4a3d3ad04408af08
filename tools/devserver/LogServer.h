#pragma once
// The SDK's log server: "login", "pull" and "verify_device" below a root path, bodies
// in the SDK's protobuf messages. It keeps the least state the flows need (issued
// access tokens, known device ids) and refuses what a real server refuses: a wrong
// application id or secret, a pull with an unknown access token, a body that does not
// decode (HTTP 400). Tests script anything else on the Server (Script, Inject). The
// login reply also carries the network statistics settings (Options::netstat) and the
// statistics sequence acknowledged so far for the device; NetStatReport takes the
// uploads. With a state file the devices it assigned and the sequence each has
// acknowledged outlast the run, as a real server's do: a device's files of an earlier
// run are not taken again from the first sequence.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class Server;

class LogServer {
public:
    struct Options {
        std::string root = "/logsrv/api";
        // The one application this server knows.
        std::string appId;
        std::string appSecret;
        // Sent in every successful login reply.
        std::int64_t pullIntervalMs = 300000;
        // Endpoints by name ("echo": the EchoListener's "host:port", "game": the game
        // server's): "{name}" in a detection task's destinations or a request-fix rule's
        // URL prefix stands for one, "{server}" for this server's own "host:port". A task
        // or rule naming an endpoint not given is not sent.
        std::map<std::string, std::string> endpoints;

        // The network statistics settings of the login reply ("Cfg" and "ReportCfg").
        struct NetStat {
            bool statisticsEnable = false;
            std::int64_t fileSizeLimit = 3000;
            std::int64_t uploadPeriodLimit = 7200000;
            std::int64_t statisticsInterval = 60000;
            // The first "UploadSeq"; accepted statistics uploads raise it.
            std::int64_t uploadSeq = 0;
            struct Report {
                // Below the server's base URL; empty: an empty endpoint.
                std::string path;
                int proto = 3;
                std::int64_t maxCached = 50;
                std::int64_t maxDelay = 30000;
            };
            // Realtime report settings; none: the reply has no "ReportCfg".
            std::optional<Report> report;
            // "ReqFixCfg" of the login reply, in order; the prefix may name an endpoint
            // ("https://{game}/").
            struct ReqFix {
                std::string urlPrefix;
                std::string srvDomain;
            };
            std::vector<ReqFix> reqFix;
            // "NetworkDetectTaskList" of login and pull replies: the tasks whose id is
            // above the request's "TaskID". Loopback destinations only, or endpoint
            // placeholders ("{server}", "{echo}").
            struct DetectTask {
                std::int32_t id = 0;
                std::int32_t type = 0;
                std::string dstList;
                std::int32_t retryTimes = 1;
                std::int32_t timeout = 0;
                std::int32_t sendDataType = 0;
                std::string sendData;
                std::string exceptHttpCode;
                std::int32_t expectDataType = 0;
                std::string expectData;
                std::int32_t detectInterval = 0;
            };
            std::vector<DetectTask> detectTasks;
        };
        NetStat netstat;
        // Where the known devices and each one's acknowledged sequence are kept between
        // runs (read at start, rewritten as they change); empty: this run only. Not read
        // from the settings file: the program's caller names it.
        std::string stateFile;
    };

    // Members "root", "appId", "appSecret", "pullIntervalMs" and "netstat" (members
    // "statisticsEnable", "fileSizeLimit", "uploadPeriodLimit", "statisticsInterval",
    // "uploadSeq", "report" with "path", "proto", "maxCached", "maxDelay", "reqFix" of
    // {"urlPrefix", "srvDomain"} and "detectTasks" of {"id", "type", "dstList",
    // "retryTimes", "timeout", "sendDataType", "sendData", "exceptHttpCode",
    // "expectDataType", "expectData", "detectInterval"}); missing ones keep their
    // defaults. Throws on text that is not a JSON object, and on a detection task
    // aimed anywhere but this machine.
    static Options OptionsFromJson(std::string_view json);

    // Registers the three routes on `server`, which must outlive this object's use.
    // Throws when the state file exists but is not this server's state.
    LogServer(Server& server, Options options);
    ~LogServer();

    const Options& options() const;
    // The server's base URL followed by the root: what a client takes as its CGI root.
    std::string RootUrl() const;

    std::vector<std::string> IssuedTokens() const;
    bool IsIssuedToken(std::string_view token) const;

    // The statistics settings later login replies carry; every device starts again from
    // their first sequence.
    void SetNetStat(Options::NetStat netstat);
    // What "{name}" stands for in later replies (Options::endpoints).
    void SetEndpoint(const std::string& name, std::string hostPort);
    // The statistics sequence the server has acknowledged for the device, sent as
    // "UploadSeq" (the settings' first sequence for a device that has sent nothing).
    std::int64_t UploadSeq(std::string_view deviceId) const;
    void RaiseUploadSeq(std::string_view deviceId, std::int64_t seq);
    std::vector<std::string> KnownDevices() const;

    struct State;

private:
    Server& server_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
