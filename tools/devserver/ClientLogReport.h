#pragma once
// The log server's "client_log_report": one log file per multipart upload, with the
// parts "UID", "Platform", "Env", "FileCheckSum" and the file part "LogFile". It
// refuses what a real server refuses: an unknown access token (auth code), a missing
// part or a checksum that is not characters 8 to 23 of the file's MD5 (bad-parameter
// code), a body that is not multipart (HTTP 400). Tests script refusals of valid
// uploads and read every upload back, parts in the order sent.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class LogServer;
class Server;

class ClientLogReport {
public:
    struct Part {
        std::string name;
        std::string fileName;  // empty for a text part
        std::string contentType;
        std::string content;
    };
    struct Upload {
        std::string accessToken;
        std::vector<Part> parts;
        // The head code of the reply (0: accepted).
        int code = 0;

        // The first part of that name, or null.
        const Part* Find(std::string_view name) const;
    };

    // Registers the route below the log server's root on `server`; both must outlive
    // this object's use.
    ClientLogReport(Server& server, const LogServer& logServer);
    ~ClientLogReport();

    // The next `times` uploads that would be accepted get `code` instead (times < 0:
    // until ClearRefusals).
    void Refuse(int code, int times = 1);
    void ClearRefusals();

    // Every upload whose body parsed, in arrival order, refused ones included.
    std::vector<Upload> Uploads() const;
    std::size_t AcceptedCount() const;
    void ClearUploads();

    // The parts of a multipart body; nothing when it is not one. `contentType` names the
    // boundary; without a multipart content type the body's first line gives it.
    static std::optional<std::vector<Part>> ParseMultipart(std::string_view contentType, std::string_view body);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
