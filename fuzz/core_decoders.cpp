// Fuzzes core's decoders of outside bytes. The first input byte picks the decoder for
// the rest:
//   0: an LZF block, decompressed (the log files' format), then compressed back;
//   1: a language pack's text ("key = value" lines), read with and without comments;
//   2: JSON through the client's parse and its member readers.
// Decoders may refuse with an exception; they must not crash or read past the input.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/LZFCompression.h"
#include "core/TextParser.h"
#include "engine/Console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Console::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 3) {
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
