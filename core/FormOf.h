#pragma once
// A request form from its fields, in order: FormOf({{"uid", uid}, {"type", "1"}}).

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/WWWForm.h"

namespace game {

inline std::shared_ptr<WWWForm> FormOf(std::initializer_list<std::pair<const char*, std::string>> fields) {
    auto form = std::make_shared<WWWForm>();
    for (const auto& [name, value] : fields) form->AddField(name, value);
    return form;
}

}  // namespace game
