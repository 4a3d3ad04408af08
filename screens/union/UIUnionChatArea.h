#pragma once
// The chat area of the own union's page: the union chat view, the button that opens the
// donation request window (the donation guide's target), and a badge with the union's
// place and stars in the union championship while it runs. The page builds it in with
// BuildUnionChatArea and calls ShowUnionChat when it sets the area up.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class UIChatUnionComponent;

class UIUnionChatArea : public engine::Component {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionChatArea";
    static constexpr std::int64_t StarShownLimit = 100000000;

    // Set on the asset.
    engine::Ref<engine::GameObject> _championArea;
    engine::Ref<engine::ui::Text> _championRankText, _championStarText;
    engine::Ref<engine::ui::Button> _championBtn, _askDotationBtn;
    engine::Ref<UIChatUnionComponent> _chatComponent;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetUnionChampionInfo();
    void ShowUnionChampion();
    void OnClickAskDotation();
    void ShowUnionChat();

    // 99999999 and a "+" from 100000000 stars on.
    static std::string StarText(std::int64_t stars);
};

// The area as a child "ChatArea" of `parent` ("Champion" with "Rank", "Star" and its
// button, "AskDotation", the dungeon assist panel "Assist" with its "SendBtn", the chat
// view "Chat" and its input bar "Foot").
UIUnionChatArea& BuildUnionChatArea(engine::GameObject& parent, engine::Vector2 size);

// "Union/UI_UnionChatArea": the area alone, for a page that instantiates it.
void RegisterUnionChatAreaPrefabs();

}  // namespace game
