#pragma once
// The guest bind-account prompt's daily rule, which the client's mini-logic manager
// keeps (above the features): whether a prompt is due for a scene key under a limit
// setting, and the record of one more prompt. Unprovided: never due.

#include <string_view>

#include "core/DynamicConfig.h"

namespace game {

class IBindAccountPrompt {
public:
    static constexpr std::string_view ServiceName = "IBindAccountPrompt";
    static IBindAccountPrompt& Null();
    virtual ~IBindAccountPrompt() = default;

    virtual bool IsNeedShowBindAccount(std::string_view sceneKey, DynamicConfigKeys limitKey) = 0;
    virtual void RecordPopBindAccountTimes(std::string_view sceneKey) = 0;
};

}  // namespace game
