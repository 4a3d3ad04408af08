/*
 * Serves a folder of bundle files through a StaticFolder and lists the same folder as table
 * entries.
 */
#include "tools/devserver/BundleCdn.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "tools/devserver/Server.h"

namespace devserver {

namespace fs = std::filesystem;

// `files_` reads the member `options_`, as the parameter has been moved from; this relies on
// `options_` being declared before `files_`.
BundleCdn::BundleCdn(Server& server, Options options)
    : server_(server),
      options_(std::move(options)),
      files_(server, options_.prefix + std::string(BundlePath), options_.folder) {}

std::string BundleCdn::CdnRoot() const { return server_.BaseUrl() + options_.prefix; }

std::string BundleCdn::AssetBundleTable() const {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a missing folder gives an empty table instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(options_.folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting keeps the table stable.
    std::sort(files.begin(), files.end());
    std::string table;
    for (const std::string& file : files) {
        const std::size_t dash = file.rfind('-');
        table += (dash == std::string::npos ? file : file.substr(0, dash)) + ".Android = " + file + "\n";
    }
    return table;
}

}  // namespace devserver
