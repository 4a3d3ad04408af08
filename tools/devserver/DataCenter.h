#pragma once
// The analytics data centre's report endpoint ("POST /report"): each request is a
// URL-encoded form whose field "info" holds one record line in standard Base64. Every
// line received is recorded, decoded, in arrival order. A body without "info", or one
// that is not Base64, is refused with 400 and recorded as refused.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class Server;

class DataCenter {
public:
    static constexpr const char* Path = "/report";

    struct Record {
        std::string info;    // the field as sent (Base64)
        std::string line;    // decoded
        bool accepted = false;

        // The line's columns, split at "|".
        std::vector<std::string> Columns() const;
    };

    // Registers the route on `server`, which must outlive this object's use.
    explicit DataCenter(Server& server);
    ~DataCenter();

    // "http://host:port/report".
    std::string Url() const;
    std::vector<Record> Records() const;
    void ClearRecords();

    struct State;

private:
    Server& server_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
