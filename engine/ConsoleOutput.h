#pragma once
// Where the console's text goes instead of standard error: a program that filters what a
// person sees and keeps everything in a file sets one (the headless client). Kept out of
// Console.h, which nearly every file includes.

#include <functional>
#include <string_view>

#include "engine/Console.h"

namespace engine {

// Receives each message as standard error would ("[Kind] message\n" and its stack trace),
// from any thread, one call at a time. An empty function restores standard error;
// Console::Reset does too. Console::SetStderrEnabled(false) silences this output as well.
using ConsoleOutput = std::function<void(LogType type, std::string_view text)>;
void SetConsoleOutput(ConsoleOutput output);

}  // namespace engine
