#pragma once
// The client's help, from Usage.txt and Commands.txt beside this file (scripts/run
// prints the same files without a build).

#include <string_view>

namespace island {

// The options ("usage: island-client [options]" ...).
std::string_view UsageText();
// The commands on standard input, one a line after a heading; what "help" prints.
std::string_view CommandsText();

}  // namespace island
