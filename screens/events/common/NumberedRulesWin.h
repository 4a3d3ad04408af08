#pragma once
// Rule pages of numbered titles: a copy of "Templates/Title" in "Content/Contents" for each
// title, holding its number and text, and in it a copy of "Templates/Line" for each of its
// lines (the parts PrefabBuilder::RuleTemplates builds). The texts come from the window's
// language key; a window places its own part before or after a line.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class NumberedRulesWin : public UIWin {
public:
    engine::Ref<engine::GameObject> _titleItem;
    engine::Ref<engine::GameObject> _lineItem;
    engine::Ref<engine::GameObject> _content;

    void OnAwake() override;
    void InitContents(const std::vector<std::vector<std::string>>& details, const std::vector<std::string>& titles);

protected:
    // The key of the pages' titles and lines.
    virtual const char* RulesKey() const = 0;
    // What the number of title `number` (from 1) reads.
    virtual std::string NumberText(std::size_t number) const { return std::to_string(number); }
    // Around line `line` of title `index` (both from 0), in the title's copy.
    virtual void BeforeLine(engine::GameObject& /*title*/, std::size_t /*index*/, std::size_t /*line*/) {}
    virtual void AfterLine(engine::GameObject& /*title*/, std::size_t /*index*/, std::size_t /*line*/) {}
};

}  // namespace game
