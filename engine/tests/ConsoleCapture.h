#pragma once
// For tests that read what the engine logs: the console reset and kept off stderr, its
// messages of one type collected.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Console.h"

namespace engine::test {

// Collects the messages of `type` in `into` (which must outlive the capture, ended by the
// next Console::Reset()).
inline void CaptureConsole(LogType type, std::vector<std::string>& into) {
    Console::Reset();
    Console::SetStderrEnabled(false);
    Console::messageReceived += [&into, type](std::string_view text, const StackTrace&, LogType given) {
        if (given == type) into.emplace_back(text);
    };
}

}  // namespace engine::test
