#pragma once
// What the pass windows share that is the pass's own: its manager and its texts.

#include <string>

#include "core/Language.h"
#include "features/events/pass/PassMgr.h"
#include "ui/Widgets.h"

namespace game::pass::ui {

inline PassMgr* Mgr() { return PassMgr::Instance(); }

// The language pack's text for `key`, formatted with `args`.
template <class... A>
std::string TextFmt(const std::string& key, const A&... args) {
    return widgets::Fmt(Language::GetText(key), args...);
}

}  // namespace game::pass::ui
