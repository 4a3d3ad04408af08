// tablegen [--type pb.Name] [--out DIR] TABLE.json...
// Writes DIR/TABLE.bytes (default: beside each description) for every JSON description:
// the container is the one the client decodes "TABLE.bytes" into, or the named message.
// Stops at the first description that does not fit, naming it.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/tablegen/TableGen.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << "usage: tablegen [--type pb.Name] [--out DIR] TABLE.json...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> type;
    std::optional<fs::path> out;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--type" || arg == "--out") {
            if (i + 1 >= argc) return Usage();
            if (arg == "--type")
                type = argv[++i];
            else
                out = fs::path(argv[++i]);
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            inputs.emplace_back(arg);
        }
    }
    if (inputs.empty()) return Usage();

    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::cerr << "tablegen: cannot read " << input.string() << "\n";
            return 1;
        }
        const std::string json(std::istreambuf_iterator<char>(in), {});
        const std::string key = input.stem().string() + ".bytes";
        const fs::path target = (out ? *out : input.parent_path()) / key;
        try {
            const std::string bytes = type ? tablegen::EncodeMessage(*type, json) : tablegen::EncodeTable(key, json);
            if (out) fs::create_directories(*out);
            std::ofstream file(target, std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!file) throw std::runtime_error("cannot write " + target.string());
        } catch (const std::exception& e) {
            std::cerr << "tablegen: " << input.string() << ": " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}
