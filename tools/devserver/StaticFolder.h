#pragma once
// A CDN folder: GET requests below a URL prefix are answered with the files below a
// root folder, the request path (percent-decoded) naming the file relative to the root.
// Paths that could leave the root ("..", ".", empty segments, backslashes, NUL, a
// symbolic link pointing out) and files that do not exist get 404. Every request is
// counted per relative path, served or not, so tests can tell what a client fetched.
//
//   devserver::StaticFolder cdn(server, "/cdn/", fixtures / "cdn");
//   client.Download(cdn.Url("English/Language-0a1b.txt"));
//   EXPECT_EQ(cdn.Hits("English/Language-0a1b.txt"), 1);
//
// Users that serve something special (addresses of this server written into a table)
// pass a filter that may rewrite a file's bytes before they leave.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class Server;

class StaticFolder {
public:
    // Gets the relative path and the file's bytes; returns the body to send.
    using Filter = std::function<std::string(const std::string& relativePath, std::string body)>;

    // Registers "GET <prefix>*" on `server`, which must outlive this object's use.
    // `prefix` starts and ends with "/".
    StaticFolder(Server& server, std::string prefix, std::filesystem::path root, Filter filter = {});
    ~StaticFolder();
    StaticFolder(const StaticFolder&) = delete;
    StaticFolder& operator=(const StaticFolder&) = delete;

    const std::string& prefix() const;
    const std::filesystem::path& root() const;
    // The server's base URL, the prefix and the relative path: the file's address.
    std::string Url(std::string_view relativePath) const;

    // Requests for the relative path (as decoded from the request), served or not.
    std::size_t Hits(std::string_view relativePath) const;
    std::map<std::string, std::size_t> AllHits() const;
    void ClearHits();

    // The file's full path when `relativePath` names a regular file inside the root,
    // else nothing. What the handler serves.
    std::optional<std::filesystem::path> Resolve(std::string_view relativePath) const;

    struct State;

private:
    Server& server_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
