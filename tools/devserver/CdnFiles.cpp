/*
 * Serves a root folder under the CDN prefix and lets tests write files into it.
 */
#include "tools/devserver/CdnFiles.h"

#include <fstream>
#include <stdexcept>

namespace devserver {

namespace fs = std::filesystem;

CdnFiles::CdnFiles(Server& server, fs::path root) : folder_(server, Prefix, std::move(root)) {}

void CdnFiles::Put(std::string_view relativePath, std::string_view bytes) const {
    const fs::path relative(relativePath);
    // Any ".." is refused, even in "a/../b", which would stay below the root; empty and absolute
    // paths are refused too.
    bool below = !relative.empty() && relative.is_relative();
    for (const auto& part : relative) below = below && part != "..";
    if (!below) throw std::invalid_argument("devserver: not a path below the CDN root: " + std::string(relativePath));
    const fs::path file = folder_.root() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, since writing to an unopened stream fails.
    if (!out) throw std::runtime_error("devserver: cannot write " + file.string());
}

}  // namespace devserver
