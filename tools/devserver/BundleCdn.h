#pragma once
// The CDN of downloadable asset bundles: the bundle files of a folder, served at
// "<prefix>autoab/AssetBundles/Android/<file name>" over a StaticFolder. The client's
// CDN root (Global::CdnUrl) is CdnRoot(); a bundle's file name is what the language
// resources' "AssetBundleTable" lists for it, and AssetBundleTable() writes those
// entries for the folder's files ("island_3-v1" is listed as island_3, the text before
// the last "-").
//
//   devserver::BundleCdn bundles(server, {.folder = fixtures / "bundles"});
//   Global::CdnUrl = bundles.CdnRoot();
//   EXPECT_EQ(bundles.Hits("island_3-v1"), 1);

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/devserver/StaticFolder.h"

namespace devserver {

class Server;

class BundleCdn {
public:
    struct Options {
        // Starts and ends with "/".
        std::string prefix = "/cdn/";
        // The folder of bundle files, named as the table names them.
        std::string folder;
    };
    static constexpr std::string_view BundlePath = "autoab/AssetBundles/Android/";

    // Registers the route on `server`, which must outlive this object's use.
    BundleCdn(Server& server, Options options);

    // The CDN root the client appends "autoab" to; ends with "/".
    std::string CdnRoot() const;
    std::string Url(std::string_view fileName) const { return files_.Url(fileName); }
    // Requests for a file name, served or not.
    std::size_t Hits(std::string_view fileName) const { return files_.Hits(fileName); }
    void ClearHits() { files_.ClearHits(); }
    // "<bundle>.Android = <file name>" for every file of the folder, one per line, in
    // name order: the "AssetBundleTable" entries of these bundles.
    std::string AssetBundleTable() const;

private:
    Server& server_;
    Options options_;
    StaticFolder files_;
};

}  // namespace devserver
