// Fuzzes the configuration tables as the configuration centre decodes them: the input's
// first line names the table file ("Planet.bytes", a group member "WheelEventLevels3.bytes",
// a country table "VnLocalPayment.bytes" or an unknown name), the rest is its bytes. A
// decoder may refuse (null and one log line); it must not crash, and what it hands out
// must serialise again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>

#include "proto/ConfigKeys.h"

namespace {

pb::ConfigKeys MakeTable() {
    pb::ConfigKeys table;
    (void)table.AddCountryKey("vn");
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pb::ConfigKeys table = MakeTable();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t eol = input.find('\n');
    if (eol == std::string_view::npos) return 0;
    const std::string_view name = input.substr(0, eol), bytes = input.substr(eol + 1);
    std::size_t logged = 0;
    auto message = table.Parse(name, bytes, [&](std::string_view, std::string_view) { ++logged; });
    if (message) {
        std::string again;
        if (!message->SerializeToString(&again)) __builtin_trap();
    } else if (table.Find(name) && logged != 1) {
        __builtin_trap();  // a refusal is logged once
    }
    return 0;
}
