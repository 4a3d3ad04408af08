#pragma once
// The text of a file packed with the build (below the streaming assets folder). Inline,
// for the few settings read at start-up.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Application.h"

namespace game {

// The whole text of `fileName` below the streaming assets folder; nothing when it cannot
// be opened.
inline std::optional<std::string> ReadStreamingAsset(std::string_view fileName) {
    std::ifstream in(engine::Application::streamingAssetsPath() + "/" + std::string(fileName));
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace game
