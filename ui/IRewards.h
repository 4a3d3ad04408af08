#pragma once
// What the notices ask of the reward feature's property table. Until the reward feature
// provides it, a property has no name.

#include <string>
#include <string_view>

namespace game {

class IRewards {
public:
    static constexpr std::string_view ServiceName = "IRewards";
    static IRewards& Null();
    virtual ~IRewards() = default;

    // The shown name of a property (PropertyUtils.GetPropertyNameText).
    virtual std::string GetPropertyNameText(const std::string& propertyKey, int propId) = 0;
};

}  // namespace game
