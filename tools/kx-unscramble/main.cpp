// kx-unscramble [--key TEXT] FILE [OUT]
// Restores the text of a log file of the SDK (.kx) into OUT, or to standard output.
// The key is the deployment's log-file key; without --key, the SDK's default.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sdk/logger/KTLogManager.h"
#include "sdk/logger/KTLoggerConfig.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: kx-unscramble [--key TEXT] FILE [OUT]\n");
    return 2;
}

// Lets a unique_ptr hold either a file this program opened or stdout, which it must leave open.
struct Closer {
    void operator()(std::FILE* f) const {
        if (f != stdout) std::fclose(f);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string key(pivotra::KTLoggerConfig::DEFAULT_LOG_FILE_KEY);
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--key") == 0) {
            // A "--key" at the end has no value: i then equals argc and argv[i] is not an
            // argument.
            if (++i >= argc) return Usage();
            key = argv[i];
        } else {
            paths.emplace_back(argv[i]);
        }
    }
    if (paths.empty() || paths.size() > 2 || key.empty()) return Usage();

    std::unique_ptr<std::FILE, Closer> in(std::fopen(paths[0].c_str(), "rb"));
    if (!in) {
        std::fprintf(stderr, "kx-unscramble: cannot open %s: %s\n", paths[0].c_str(), std::strerror(errno));
        return 1;
    }
    // Opened only after the input, so a mistyped FILE neither creates nor empties OUT.
    std::unique_ptr<std::FILE, Closer> out(paths.size() == 2 ? std::fopen(paths[1].c_str(), "wb") : stdout);
    if (!out) {
        std::fprintf(stderr, "kx-unscramble: cannot create %s: %s\n", paths[1].c_str(), std::strerror(errno));
        return 1;
    }
    const std::vector<std::uint8_t> keyBytes(key.begin(), key.end());
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::int64_t offset = 0;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get())) {
        // The transformation is its own inverse, so the call that scrambles also restores. It
        // depends on the position in the file, hence the offset: a file of 150000 bytes is handled
        // at 0, 65536 and 131072.
        pivotra::KTLogManager::EncryptText(std::span(buffer.data(), n), keyBytes, offset);
        if (std::fwrite(buffer.data(), 1, n, out.get()) != n) {
            std::fprintf(stderr, "kx-unscramble: cannot write the text\n");
            return 1;
        }
        offset += static_cast<std::int64_t>(n);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(in.get())) {
        std::fprintf(stderr, "kx-unscramble: cannot read %s\n", paths[0].c_str());
        return 1;
    }
    // Buffered bytes may fail to be written only now, for instance on a full disk, and Closer
    // ignores what fclose returns.
    if (std::fflush(out.get()) != 0) {
        std::fprintf(stderr, "kx-unscramble: cannot write the text\n");
        return 1;
    }
    return 0;
}
