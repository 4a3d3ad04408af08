#pragma once
// The configuration CDN: serves the files of one folder below "<root>config/", the
// versioned server records (JSON) and the table files (.bytes), over a StaticFolder,
// which refuses names that leave the folder and counts the requests for each file.
//
//   devserver::ConfigCdn cdn(server, {.folder = dir});
//   client's configuration CDN base: cdn.BaseUrl()  ("http://127.0.0.1:port/cdn/")

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class Server;
class StaticFolder;
struct Request;

class ConfigCdn {
public:
    struct Options {
        // Path prefix of the CDN; files are served below "<root>config/".
        std::string root = "/cdn/";
        // The folder whose files are served.
        std::string folder;
    };

    // Registers the route on `server`, which must outlive this object's use.
    ConfigCdn(Server& server, Options options);
    ~ConfigCdn();
    ConfigCdn(const ConfigCdn&) = delete;
    ConfigCdn& operator=(const ConfigCdn&) = delete;

    // The server's base URL and the root: what a client takes as its configuration CDN
    // address (ends with "/").
    std::string BaseUrl() const;
    const std::string& folder() const;

    // Requests received for one file name (served, refused or held), and for all, since
    // the last ClearCounts.
    std::size_t RequestCount(std::string_view fileName) const;
    std::size_t TotalRequests() const;
    void ClearCounts();

    // Writes a file into the folder (tests publish new versions this way).
    void Put(std::string_view fileName, std::string_view contents);

private:
    std::vector<Request> Since() const;

    Server& server_;
    Options options_;
    std::size_t countFrom_ = 0;
    std::unique_ptr<StaticFolder> files_;
};

}  // namespace devserver
