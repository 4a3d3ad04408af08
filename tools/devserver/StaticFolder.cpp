/*
 * Answers GET requests below a prefix from a folder on disk. A request path loses its prefix, is
 * percent-decoded and counted, then resolved to a real file inside the root, read whole and passed
 * through the optional filter. Counting comes first, so refused and missing paths show up in the
 * hits as well. The counters and the cached real root share one mutex, which is not held while a
 * file is read or filtered.
 */
#include "tools/devserver/StaticFolder.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <system_error>
#include <utility>

#include "tools/devserver/Server.h"

namespace devserver {

namespace fs = std::filesystem;

// Owned jointly by the StaticFolder and the route's handler, so the handler's state stays valid
// after the StaticFolder is destroyed.
struct StaticFolder::State {
    std::string prefix;
    fs::path root;
    Filter filter;
    mutable std::mutex mutex;
    std::map<std::string, std::size_t> hits;

    // The folder's real path, looked up until the folder exists and then kept; empty while
    // it does not. Each file's is still looked up, as a link inside may point anywhere.
    fs::path RealRoot() {
        // Takes the same mutex as the hit counters, so callers must not hold it.
        std::lock_guard lock(mutex);
        if (realRoot.empty()) {
            std::error_code ec;
            realRoot = fs::canonical(root, ec);
            if (ec) realRoot.clear();
        }
        return realRoot;
    }

private:
    fs::path realRoot;  // under mutex
};

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Nothing for a malformed escape.
std::optional<std::string> PercentDecode(std::string_view text) {
    // Decodes once, left to right: "a%20b" gives "a b", and "%2520" gives "%20", not a space. An
    // escape cut short, as in "a%2", fails the length check before its digits are read.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".xml") return "application/xml; charset=utf-8";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

// `base`: the folder's real path (empty: no folder).
std::optional<fs::path> ResolveIn(const fs::path& base, std::string_view relativePath) {
    if (relativePath.empty() || relativePath.find('\\') != std::string_view::npos ||
        relativePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Segment by segment, so "a//b", "./a" and "a/../b" never reach the file system.
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relativePath.find('/', start);
        // For the last segment `slash` is npos, and substr clips the huge length to the rest of
        // the text. "a/b" yields "a", then "b"; "/a" and "a/" each yield an empty part and are
        // refused.
        const std::string_view part = relativePath.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (base.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path file = fs::canonical(base / fs::path(relativePath), ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    // A link inside the folder may still point out of it.
    const auto [baseEnd, fileIt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // Compares whole path components, not characters: with base "/srv/cdn", the file
    // "/srv/cdn-old/x" differs at the second name and is refused, though its text begins with the
    // base.
    if (baseEnd != base.end()) return std::nullopt;
    return file;
}

// In one read of the size the file has when opened.
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // Opening with `ate` puts the position at the end, so tellg gives the size. An empty file
    // gives an empty string, not nothing; one that shrinks before the read gives nothing.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

}  // namespace

StaticFolder::StaticFolder(Server& server, std::string prefix, fs::path root, Filter filter)
    : server_(server), state_(std::make_shared<State>()) {
    state_->prefix = std::move(prefix);
    state_->root = std::move(root);
    state_->filter = std::move(filter);
    server_.Handle("GET", state_->prefix + "*", [state = state_](const Request& request) {
        const std::string_view raw = std::string_view(request.path).substr(state->prefix.size());
        const std::optional<std::string> relative = PercentDecode(raw);
        {
            std::lock_guard lock(state->mutex);
            // A path with a malformed escape has no decoded form, so it is counted under its raw
            // text.
            ++state->hits[relative ? *relative : std::string(raw)];
        }
        if (!relative) return Response::Text(400, "bad escape");
        // Resolving the decoded text matters: "%2e%2e" has become ".." by now and is refused like
        // a literal one.
        const std::optional<fs::path> file = ResolveIn(state->RealRoot(), *relative);
        if (!file) return Response::Text(404, "not found");
        std::optional<std::string> read = ReadWhole(*file);
        if (!read) return Response::Text(404, "not found");
        std::string body = std::move(*read);
        if (state->filter) body = state->filter(*relative, std::move(body));
        return Response::Bytes(std::move(body), ContentType(*file));
    });
}

StaticFolder::~StaticFolder() = default;

const std::string& StaticFolder::prefix() const { return state_->prefix; }
const fs::path& StaticFolder::root() const { return state_->root; }

std::string StaticFolder::Url(std::string_view relativePath) const {
    // The path is appended as given, while the handler decodes what it receives, so a "%" in a
    // file name has to arrive here already written as "%25".
    return server_.BaseUrl() + state_->prefix + std::string(relativePath);
}

std::size_t StaticFolder::Hits(std::string_view relativePath) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->hits.find(std::string(relativePath));
    return it == state_->hits.end() ? 0 : it->second;
}

std::map<std::string, std::size_t> StaticFolder::AllHits() const {
    std::lock_guard lock(state_->mutex);
    return state_->hits;
}

void StaticFolder::ClearHits() {
    std::lock_guard lock(state_->mutex);
    state_->hits.clear();
}

std::optional<fs::path> StaticFolder::Resolve(std::string_view relativePath) const {
    return ResolveIn(state_->RealRoot(), relativePath);
}

}  // namespace devserver
