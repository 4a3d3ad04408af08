#pragma once
// Small helpers the cash-out windows share: the manager, texts and shown states.

#include <exception>
#include <string>

#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "features/events/cashout/EarningOnlineMgr.h"

namespace game::cashout::ui {

inline EarningOnlineMgr* Mgr() { return EarningOnlineMgr::Instance(); }

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

inline void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// A pattern from a language pack that does not format shows as it is.
template <class... A>
std::string Fmt(const std::string& pattern, const A&... args) {
    try {
        return StringUtils::Format(pattern, args...);
    } catch (const std::exception&) {
        return pattern;
    }
}

}  // namespace game::cashout::ui
