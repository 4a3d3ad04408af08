#pragma once
// The trailing invite row of social lists, with its layouts for the leaderboard, the
// free-spins list and the friend-help list.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class SocialListItem : public engine::Component {
public:
    enum class SourceType { Default = 0, LeaderBorad = 1, FreeSpins = 2, FriendHelp = 3 };

    std::function<void()> OnButtonClick;
    // Set on the asset.
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::RectTransform> _head;

    void ButtonClick();
    void SetText(const std::string& text);
    void SetWidth(float width);
    // Applies the type's layout once; the current type changes nothing.
    void SetSourceType(SourceType type);
    SourceType sourceType() const { return _type; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    SourceType _type = SourceType::Default;
};

}  // namespace game
