#pragma once
// The text under the loading cover (the game's general logic, above the features): the
// web payments' countdown. Shown only while the cover is up. Unprovided: no text.

#include <string>
#include <string_view>

namespace game {

class ILoadingText {
public:
    static constexpr std::string_view ServiceName = "ILoadingText";
    static ILoadingText& Null();
    virtual ~ILoadingText() = default;

    virtual void SetLoadingText(const std::string& text) = 0;
};

}  // namespace game
