#pragma once
// The log server's network statistics: "log_report" (one record file per POST) and the
// realtime report endpoint (one batch of records per POST). Both check what a real
// server checks: a known access token and a device id (auth and bad-parameter codes),
// the checksum (MD5 of application id, secret, token, device id and, for a file, the
// upload sequence), and a body of whole records (bad-parameter code). An accepted file
// is acknowledged with its "UploadSeq" (which later login replies carry); an accepted
// batch raises that sequence by one. Tests script refusals and read every body back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class LogServer;
class Server;

class NetStatReport {
public:
    struct Record {
        std::uint32_t type = 0;
        std::string body;  // the message's encoding
    };
    struct Upload {
        bool realtime = false;
        std::string deviceId;
        std::int64_t seq = 0;  // "UploadSeq" of a file; 0 for a batch
        std::vector<Record> records;
        // The head code of the reply (0: accepted).
        int code = 0;
    };

    // The realtime endpoint's path (what logsrv.json's "netstat.report.path" names).
    static constexpr std::string_view REALTIME_PATH = "/logsrv/api/event_report";

    // Registers both routes on `server`; both must outlive this object's use.
    NetStatReport(Server& server, LogServer& logServer);
    ~NetStatReport();

    // The next `times` uploads (files and batches) that would be accepted get `code`
    // instead (times < 0: until ClearRefusals).
    void Refuse(int code, int times = 1);
    void ClearRefusals();

    // Every request whose parameters were read, refused ones included, in arrival order.
    std::vector<Upload> Uploads() const;
    std::vector<Upload> Accepted() const;

    // The records of a body; nothing when it is not whole records of version 4.
    static std::optional<std::vector<Record>> ParseRecords(std::string_view body);
    // One record in a line, for a run's record: its type's name, then for a network
    // event its URL and for a network statistic its server's domain ("NetworkEvent
    // https://host/path", "NetworkStat host", "DeviceInfo").
    static std::string Describe(const Record& record);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
