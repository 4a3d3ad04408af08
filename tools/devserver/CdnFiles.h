#pragma once
// The CDN's static files: GET "/cdn/static/<relative path>" answered from a root folder
// (the fixture folder's "static" in the devserver program), over the shared
// static-folder handler, with a hit counter per path: the images, data, texts and
// bundles that the server names by full address and the client's downloader fetches.
// The configuration tables, language packs and bundle CDN have prefixes of their own
// below "/cdn/".
//
//   devserver::CdnFiles cdn(server, root);
//   downloader.DownloadData(cdn.Url("icons/a.png"), ...);
//   EXPECT_EQ(cdn.Hits("icons/a.png"), 1);

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/devserver/StaticFolder.h"

namespace devserver {

class Server;

class CdnFiles {
public:
    static constexpr const char* Prefix = "/cdn/static/";

    CdnFiles(Server& server, std::filesystem::path root);

    const std::filesystem::path& root() const { return folder_.root(); }
    std::string Url(std::string_view relativePath) const { return folder_.Url(relativePath); }
    std::size_t Hits(std::string_view relativePath) const { return folder_.Hits(relativePath); }
    void ClearHits() { folder_.ClearHits(); }
    // Writes a file below the root (tests), making its folders.
    void Put(std::string_view relativePath, std::string_view bytes) const;

private:
    StaticFolder folder_;
};

}  // namespace devserver
