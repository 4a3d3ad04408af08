// bundlepack: builds bundle files from a folder description.
//   bundlepack <description.json | folder with bundles.json> <output folder>
// Prints one line per bundle written: its name, content hash and size in bytes.

#include <cstdio>
#include <exception>

#include "engine/assets/BundlePack.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bundlepack <description.json | folder> <output folder>\n");
        return 2;
    }
    try {
        for (const auto& b : engine::assets::PackFolder(argv[1], argv[2]))
            std::printf("%s %s %zu\n", b.name.c_str(), b.hash.c_str(), b.bytes.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bundlepack: %s\n", e.what());
        return 1;
    }
    return 0;
}
