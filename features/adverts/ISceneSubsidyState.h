#pragma once
// What the scene records read of the scene-subsidy manager, which sits above them: the
// server's confirmation that the no-energy offer is open. Unprovided: never confirmed.

#include <string_view>

namespace game {

class ISceneSubsidyState {
public:
    static constexpr std::string_view ServiceName = "ISceneSubsidyState";
    static ISceneSubsidyState& Null();
    virtual ~ISceneSubsidyState() = default;

    virtual bool HasTriggerNoEnergyScene() = 0;
};

}  // namespace game
