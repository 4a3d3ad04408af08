// Replays libFuzzer inputs through the targets without libFuzzer, so the sanitizer tree
// builds every target and runs its seeds: a target that stops compiling, or a seed that
// finds undefined behaviour again, fails the test run rather than the next fuzzing session.
//   fuzz_replay TARGET PATH...   each PATH a file or a folder of files (not recursive)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ReplayTargets.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET PATH...\n");
        return 2;
    }
    const std::string_view name = argv[1];
    const auto* target = std::find_if(std::begin(fuzz_replay::kTargets), std::end(fuzz_replay::kTargets),
                                      [&](const fuzz_replay::Target& t) { return name == t.name; });
    if (target == std::end(fuzz_replay::kTargets)) {
        std::fprintf(stderr, "fuzz_replay: no target %s\n", argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.push_back(path);
        }
        if (error) {
            std::fprintf(stderr, "fuzz_replay: %s: %s\n", argv[i], error.message().c_str());
            return 2;
        }
    }
    // A stable order, so a failure names the same input on every machine.
    std::sort(inputs.begin(), inputs.end());
    if (target->init) {
        int init_argc = 1;
        char** init_argv = argv;
        target->init(&init_argc, &init_argv);
    }
    std::vector<std::uint8_t> data;
    for (const auto& input : inputs) {
        if (!ReadFile(input, data)) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", input.c_str());
            return 2;
        }
        // The engine feeds an empty input through a valid pointer, as libFuzzer does.
        static const std::uint8_t empty = 0;
        target->run(data.empty() ? &empty : data.data(), data.size());
    }
    std::printf("%s: %zu inputs replayed\n", argv[1], inputs.size());
    return 0;
}
