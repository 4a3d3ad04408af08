// The donation request window "Union/UIUnionRequestDotation": under "Container" the
// "Background", the "Close" button, the "Content" (its tab bar "Tab" with a tab per kind,
// and "Inner": "TipsTop", "Props" with a group per kind in the tabs' order, "SendRequest"
// and "Count") and "Empty". A piece kind's group has five pictures, each a choice with its
// number; the guard cards' group a group-name button and the scroll list of cards.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/chat/UIUnionDonationCardItem.h"
#include "screens/union/UIUnionRequestDotation.h"
#include "ui/PrefabParts.h"
#include "ui/TabGroup.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

constexpr const char* kKinds[] = {"piece", "baby", "fruit", "minePiece", "guardCard"};
constexpr int kPictures = 5;

// A tab: its button (shown while not chosen, with a label) and its chosen mark.
TabButton* Tab(GameObject& parent, const std::string& name, engine::Vector2 size, float x) {
    GameObject& tab = At(Child(parent, name, size), x, 0);
    GameObject& button = ButtonChild(tab, "Button", size);
    TextChild(button, "Text", size, {.fontSize = 24});
    GameObject& selected = ImageChild(tab, "Selected", size);
    auto* component = tab.AddComponent<TabButton>();
    component->button = button.GetComponent<engine::ui::Button>();
    component->selectedImage = &PrefabBuilder::Rect(selected);
    return component;
}

void PieceGroup(UIUnionRequestDotationGroup& group) {
    GameObject& go = group.gameObject();
    GameObject& pieces = Child(go, "Pieces", {900, 200});
    auto* tabs = pieces.AddComponent<TabGroup>();
    std::vector<engine::Ref<TabButton>> buttons;
    for (int i = 0; i < kPictures; ++i) {
        TabButton* tab = Tab(pieces, "Piece" + std::to_string(i + 1), {160, 180}, -360.0f + 180.0f * i);
        auto* preview = tab->gameObject().AddComponent<RewardPreviewItem>();
        // The piece's picture and count lie on its button: a press on them picks the piece.
        GameObject& face = tab->button->gameObject();
        preview->_iconImage = ImageChild(face, "Icon", {120, 120}).GetComponent<engine::ui::Image>();
        preview->_numText = &TextChild(face, "Num", {120, 40});
        buttons.emplace_back(tab);
        group._listProp.emplace_back(preview);
    }
    tabs->set_Buttons(std::move(buttons));
    group._tabGrpup = tabs;
}

void CardGroup(UIUnionRequestDotationGroupGuardCard& group) {
    GameObject& go = group.gameObject();
    GameObject& name = At(ButtonChild(go, "GroupName", {400, 70}), 0, 220);
    group._dropDownGroupName = name.GetComponent<engine::ui::Button>();
    group._dropDownLabel = &TextChild(name, "Text", {380, 60}, {.fontSize = 26});
    GameObject& scroll = At(Child(go, "Scroll", {900, 400}), 0, -40);
    // The row starts at the view's left edge and grows to the right with its cards, so the
    // first card shows first and the view scrolls to the last. Each card keeps the size it
    // was built with, side by side: laid out by their preferred sizes (none) they were all
    // 0 wide on one point, and only the last took a tap.
    GameObject& list = Child(scroll, "List", {0, 0});
    auto& listRect = PrefabBuilder::Rect(list);
    listRect.set_anchorMin({0, 1});
    listRect.set_anchorMax({0, 1});
    listRect.set_pivot({0, 1});
    auto* grid = list.AddComponent<engine::ui::HorizontalLayoutGroup>();
    grid->set_childForceExpandWidth(false);
    grid->set_childForceExpandHeight(false);
    grid->set_childControlWidth(false);
    grid->set_childControlHeight(false);
    grid->set_spacing(20);
    auto* fitter = list.AddComponent<engine::ui::ContentSizeFitter>();
    fitter->set_horizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll.AddComponent<engine::ui::RectMask2D>();
    auto* scrollRect = scroll.AddComponent<engine::ui::ScrollRect>();
    scrollRect->set_content(&listRect);
    scrollRect->set_viewport(&PrefabBuilder::Rect(scroll));
    group._scrollRect = scrollRect;
    GameObject& templates = Child(go, "Templates", {0, 0});
    templates.SetActive(false);
    group._cardPrefab = &BuildDonationCardItem(templates, "CardItem");
}

void BuildRequestDotation(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1300});
    ImageChild(container, "Background", {1000, 1300});
    At(LabelledButton(container, "Close", "X", {90, 90}), 450, 600);
    GameObject& content = Child(container, "Content", {1000, 1200});
    GameObject& tabRow = At(Child(content, "Tab", {1000, 90}), 0, 520);
    auto* tabGroup = tabRow.AddComponent<TabGroup>();
    GameObject& inner = Child(content, "Inner", {1000, 1000});
    At(TextChild(inner, "TipsTop", {900, 60}, {.fontSize = 26}).gameObject(), 0, 420);
    GameObject& props = Child(inner, "Props", {1000, 700});
    At(TextChild(inner, "Count", {200, 50}, {.fontSize = 26}).gameObject(), 300, -420);
    GameObject& send = At(ButtonChild(inner, "SendRequest", {300, 90}), 0, -420);
    TextChild(send, "Text", {280, 80}).gameObject().AddComponent<Language>()->key = "Union.Dotation.Request.SendBtn";
    GameObject& empty = Child(container, "Empty", {800, 200});
    TextChild(empty, "Text", {780, 80});
    empty.SetActive(false);

    std::vector<engine::Ref<TabButton>> tabs;
    std::vector<engine::Ref<TabSelectItem>> groups;
    for (int i = 0; i < 5; ++i) {
        const std::string kind = kKinds[i];
        TabButton* tab = Tab(tabRow, kind, {180, 80}, -400.0f + 200.0f * i);
        tab->button->transform().Find("Text")->gameObject().AddComponent<Language>()->key =
            "Union.Dotation.Request.Tab." + kind;
        tabs.emplace_back(tab);
        GameObject& go = Child(props, kind, {1000, 700});
        UIUnionRequestDotationGroup* group = nullptr;
        if (kind == "guardCard") {
            auto* cards = go.AddComponent<UIUnionRequestDotationGroupGuardCard>();
            CardGroup(*cards);
            group = cards;
        } else {
            group = kind == "minePiece" ? go.AddComponent<UIUnionRequestDotationGroupMinecraft>()
                                        : go.AddComponent<UIUnionRequestDotationGroup>();
            PieceGroup(*group);
        }
        groups.emplace_back(group);
    }
    tabGroup->set_Buttons(std::move(tabs));
    auto* select = content.AddComponent<TabSelectMain>();
    select->_tabGroup = tabGroup;
    select->_selectList = std::move(groups);

    ScalePopup(root);
    root.AddComponent<UIUnionRequestDotation>();
}

}  // namespace

void RegisterUnionRequestDotationPrefab() {
    engine::assets::PrefabRegistry::Register(UIUnionRequestDotation::AssetPath, &BuildRequestDotation);
}

}  // namespace game
