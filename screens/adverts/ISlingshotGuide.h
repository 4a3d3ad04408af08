#pragma once
// What the scene-subsidy entrances ask of the slingshot game. Until it provides it, no
// guided play remains.

#include <string_view>

namespace game {

class ISlingshotGuide {
public:
    static constexpr std::string_view ServiceName = "ISlingshotGuide";
    static ISlingshotGuide& Null();
    virtual ~ISlingshotGuide() = default;

    // Guided plays remain (its data's NeedGuidePlay).
    virtual bool NeedGuidePlay() = 0;
};

}  // namespace game
