// Fuzzes core's decoders of outside bytes. The first input byte picks the decoder for
// the rest:
//   0: an LZF block, decompressed (the log files' format), then compressed back;
//   1: a language pack's text ("key = value" lines), read with and without comments;
//   2: JSON through the client's parse and its member readers;
//   3: an LZMA-compressed log file (FileCompression), its 17-byte header included: one
//      that is not a file must be refused with an exception and leave no output behind,
//      one that decodes must give exactly the size its header names. Files that name more
//      than 16 MB of output or a dictionary over 64 MB are skipped: valid, only too large
//      to write thousands of times a second.
// Decoders may refuse with an exception; they must not crash or read past the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "ScratchFolder.h"
#include "core/FileCompression.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/LZFCompression.h"
#include "core/TextParser.h"
#include "engine/Application.h"
#include "engine/Console.h"

namespace {

namespace fs = std::filesystem;

std::uint64_t LittleEndian(const std::uint8_t* p, int n) {
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

const fs::path& WorkFolder() {
    static const fuzz_support::ScratchFolder folder("core_decoders_fuzz");
    static const bool ready = [] {
        engine::Application::set_persistentDataPath(folder.path().string());
        game::FileCompression::Init();
        return true;
    }();
    (void)ready;
    return folder.path();
}

void LogFile(std::span<const std::uint8_t> file) {
    const fs::path& folder = WorkFolder();
    const std::uint8_t* b = file.data();
    if (file.size() >= 17 && (LittleEndian(b + 4, 8) > (16u << 20) || LittleEndian(b + 13, 4) > (64u << 20))) return;
    const fs::path src = folder / "in.log.lzma", dst = folder / "out.log";
    std::ofstream(src, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b), static_cast<std::streamsize>(file.size()));
    std::error_code ec;
    fs::remove(dst, ec);
    try {
        game::FileCompression::Decompress(src, dst);
        if (fs::file_size(dst) != LittleEndian(b + 4, 8)) __builtin_trap();
    } catch (const std::exception&) {
        if (fs::exists(dst)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Console::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 4) {
        case 0:
            try {
                const auto plain = game::LZFCompression::DecompressBytes(rest);
                if (game::LZFCompression::DecompressBytes(game::LZFCompression::CompressBytes(plain)) != plain)
                    __builtin_trap();
            } catch (const std::exception&) {
            }
            break;
        case 1: {
            std::map<std::string, std::string> entries;
            game::TextParser::Parse(text, entries, false);
            game::TextParser::Parse(text, entries, true);
            std::string back;
            game::TextParser::ToString(entries, back);
            break;
        }
        case 3:
            LogFile(rest);
            break;
        default: {
            const game::Json json = game::JsonUtils::ParseJson(text);
            (void)game::JsonUtils::GetInt(json, "ret");
            (void)game::JsonUtils::GetString(json, "msg");
            (void)game::JsonUtils::GetLong(json, "uid");
            (void)game::JsonUtils::ToArray(game::JsonUtils::GetJson(json, "data"));
            for (const auto& item : game::JsonUtils::GetArray(json, "ary")) (void)game::JsonUtils::ToDouble(item);
            break;
        }
    }
    return 0;
}
