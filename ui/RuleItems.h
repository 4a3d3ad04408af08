#pragma once
// The rows of rule pages: one numbered line, and one numbered title with its lines.
//
// UIRuleDetailItem: children "Index" (the number's object, with a text) and "Detail".
// UIRuleTitlesItem: its first child is the title row, holding the texts "Index" and
// "Title"; the children after it are line items, each an object with a text child
// "detail", made from the `_contentItem` template.
// UIRuleRewardItem: a title and a fixed row of reward preview items, set by the asset.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class RewardData;

class UIRuleDetailItem : public engine::Component {
public:
    void Init(int index, const std::string& detail);
    // Without a number.
    void Init(const std::string& detail);

    void Awake() override;

private:
    engine::Ref<engine::GameObject> _indexGo;
    engine::Ref<engine::ui::Text> _txtIndex, _txtDetail;
};

class UIRuleTitlesItem : public engine::Component {
public:
    // The line template; set by the asset.
    engine::Ref<engine::GameObject> _contentItem;

    // "<index>." and the title.
    void InitTitle(int index, const std::string& detail);
    // One line item per text, reusing those there are; the surplus ones hidden.
    void InitContents(const std::vector<std::string>& content);
    void AddContent(const std::string& content);
    void HideExtraContentItem(int contentsLength);
    // Destroys every child but the title row.
    void ClearContentChildren();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::ui::Text> indexText, titleText;
};

class UIRuleRewardItem : public engine::Component {
public:
    // Set by the asset: the title, and the objects carrying the reward preview items.
    engine::Ref<engine::ui::Text> _title;
    std::vector<engine::Ref<engine::GameObject>> _rewards;

    // An empty title hides it; the items show the rewards in order, the surplus hidden.
    void Init(const std::string& title, const RewardData& reward);

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
