/*
 * Publishes one folder through a StaticFolder route and counts the requests made for its files.
 * Counting works on the server's own request record: ClearCounts sets a mark, Since returns what
 * came after it, and both counters filter that list. Put writes straight into the served folder.
 */
#include "tools/devserver/ConfigCdn.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <stdexcept>

#include "tools/devserver/Server.h"
#include "tools/devserver/StaticFolder.h"

namespace devserver {

namespace fs = std::filesystem;

// files_ is built from options_, not from the moved-from parameter, so options_ must stay declared
// before files_ in the class.
ConfigCdn::ConfigCdn(Server& server, Options options)
    : server_(server),
      options_(std::move(options)),
      files_(std::make_unique<StaticFolder>(server, options_.root + "config/", fs::path(options_.folder))) {}

ConfigCdn::~ConfigCdn() = default;

std::string ConfigCdn::BaseUrl() const {
    const std::string config = files_->Url("");
    // Cuts the 7 characters of "config/" off the end, so a URL ending in /cdn/config/ becomes one
    // ending in /cdn/.
    return config.substr(0, config.size() - std::string_view("config/").size());
}

const std::string& ConfigCdn::folder() const { return options_.folder; }

// Counted from the server's own record, so requests that met a fault count too.
std::size_t ConfigCdn::RequestCount(std::string_view fileName) const {
    const std::string path = files_->prefix() + std::string(fileName);
    std::size_t count = 0;
    for (const Request& r : Since()) count += r.method == "GET" && r.path == path;
    return count;
}

std::size_t ConfigCdn::TotalRequests() const {
    std::size_t count = 0;
    for (const Request& r : Since()) count += r.method == "GET" && r.path.starts_with(files_->prefix());
    return count;
}

// Moves the mark to the end of the record; the server's requests themselves stay.
void ConfigCdn::ClearCounts() { countFrom_ = server_.Requests().size(); }

std::vector<Request> ConfigCdn::Since() const {
    std::vector<Request> all = server_.Requests();
    // If the record has become shorter than the mark, the smaller size keeps the erase in range
    // and the result is empty.
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(countFrom_, all.size())));
    return all;
}

void ConfigCdn::Put(std::string_view fileName, std::string_view contents) {
    const bool plainName =
        !fileName.empty() && fileName.front() != '.' && fileName.find_first_of("/\\") == std::string_view::npos;
    // The leading dot rule also refuses "." and "..", and the separator rule keeps the file
    // directly in the folder.
    if (!plainName || options_.folder.empty())
        throw std::invalid_argument("not a file of the CDN folder: " + std::string(fileName));
    fs::create_directories(options_.folder);
    std::ofstream out(fs::path(options_.folder) / fileName, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("cannot write " + std::string(fileName));
}

}  // namespace devserver
