#pragma once
// The pieces of a tab strip that window builders make over and over: a labelled tab and
// the group over a strip's tabs. Built from the prefab builder's children, so tap paths
// read "<strip>/Tab<name>".

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/TabGroup.h"

namespace game::TabStripBuilder {

// A tab of `strip`: a button "Tab<name>" of `size` at `at`, its label "Text" (`label`, or
// `name` when empty) in `fontSize`, the TabButton over the button, and its selected image
// "Selected<name>" in the strip at the same place, with the same label.
TabButton& Tab(engine::GameObject& strip, const std::string& name, engine::Vector2 size, engine::Vector2 at,
               int fontSize = 24, const std::string& label = {});

// The strip's group over `buttons`, in their order.
TabGroup& Group(engine::GameObject& strip, std::vector<engine::Ref<TabButton>> buttons);

}  // namespace game::TabStripBuilder
