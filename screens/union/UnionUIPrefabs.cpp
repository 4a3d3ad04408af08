/*
 * Builds the union windows as trees of named parts in code. Each window builder fills the root it
 * is given and adds the window component, and RegisterUnionUIPrefabs files the builders under
 * their windows' asset paths. The main window also builds its three tab pages and links them
 * through fields, while several other windows receive no references here, so their part names are
 * the link to keep. Many builders create parts in reading order, let Column stack them, and only
 * then move or add the exceptions, so the order of those steps decides the layout.
 */
#include "screens/union/UnionUIPrefabs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "core/Config.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/main/NavigationPageLayout.h"
#include "screens/union/TabSelect.h"
#include "screens/union/UINoUnionPanel.h"
#include "screens/union/UIUnionCreatePanel.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UIUnionMyPanel.h"
#include "screens/union/UnionMainPanel.h"
#include "screens/union/UnionMemberWindows.h"
#include "screens/union/UnionSign.h"
#include "screens/union/UnionStorePrefabs.h"
#include "screens/union/UnionTargetPrefabs.h"
#include "ui/DangerAreaMask.h"
#include "ui/DisableInputEmoji.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/TabGroup.h"
#include "ui/TabStripBuilder.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// Makes an 80 high text input. The text part is 580 wide in a box of 600, which leaves a margin of
// 10 at each side.
void Field(GameObject& parent, const char* name) {
    GameObject& go = Child(parent, name, {600, 80});
    go.AddComponent<engine::ui::Image>();
    go.AddComponent<engine::ui::InputField>()->set_textComponent(&TextChild(go, "Text", {580, 80}, {.fontSize = 28}));
    // What is typed here is shown to other players: emoji are kept out.
    go.AddComponent<DisableInputEmoji>();
}

// The notch cover of the union page's top: no size and no picture until a notch is found.
void NotchCover(GameObject& root) {
    GameObject& notch = Child(root, "DangerAreaMask", {0, 0});
    // Anchors and pivot all sit at the middle of the top edge, so a size given later grows
    // downwards from the top of the screen and evenly to both sides.
    Rect(notch).set_anchorMin({0.5f, 1});
    Rect(notch).set_anchorMax({0.5f, 1});
    Rect(notch).set_pivot({0.5f, 1});
    // The cover takes no touches, so whatever lies under it at the top of the page can still be
    // tapped.
    notch.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    notch.AddComponent<DangerAreaMask>()->_type = DangerAreaMask::MaskType::ApplyUnionTop;
}

// Parts top to bottom, the close button in the corner, so no part covers another's taps.
void Column(GameObject& parent, float top = 820, float step = 90) {
    // Walks the direct children in the order they were created, and only those present at the time
    // of the call. Parts added later keep their own place, which is why the lists are made after
    // it. Parts inside a child move along with that child.
    engine::Transform& t = parent.transform();
    float y = top;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        auto* rect = child.GetComponent<engine::ui::RectTransform>();
        // A child without a RectTransform is passed over and uses up no step.
        if (!rect) continue;
        // The button is recognised by this exact name. It goes to the corner without lowering y,
        // so it leaves no gap in the stack wherever it was created.
        if (child.name() == "CloseBtn") {
            rect->set_anchoredPosition({460, 880});
            continue;
        }
        rect->set_anchoredPosition({0, y});
        y -= step;
    }
}

engine::ui::Text* PageLabel(GameObject& parent, const char* name, engine::Vector2 at, float width = 300) {
    engine::ui::Text* text = &TextChild(parent, name, {width, 50}, {.fontSize = 28});
    At(text->gameObject(), at);
    return text;
}

// Buttons are 240 wide. On the my-union page they stand 300 apart, which leaves 60 between
// neighbours.
engine::ui::Button* PageButton(GameObject& parent, const char* name, const char* text, engine::Vector2 at) {
    return At(LabelledButton(parent, name, text, {240, 80}), at).GetComponent<engine::ui::Button>();
}

// The my-union page: the union's card on top, its buttons, last season's places, the
// chat area's place and, low on the page, the sign-in offer.
TabSelectItem* BuildMyUnionPage(GameObject& page) {
    // The panel is added first, so that each part can be put into its field as soon as it is made.
    auto* panel = page.AddComponent<UIUnionMyPanel>();
    panel->_flagImage = At(Child(page, "Flag", {120, 120}), {-420, 580}).AddComponent<engine::ui::Image>();
    panel->_nameLabel = PageLabel(page, "Name", {-120, 620});
    panel->_starLabel = PageLabel(page, "Star", {-160, 560}, 200);
    panel->_starBtn = At(ButtonChild(page, "StarBtn", {60, 60}), {0, 560}).GetComponent<engine::ui::Button>();
    // The stars' "?" mark, whose tap explains them.
    panel->_starBtn->gameObject().GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("Union_StarInfo", 60, 60), {0, 0, 60, 60}));
    panel->_rankLabel = PageLabel(page, "Rank", {300, 620});
    panel->_levelText = PageLabel(page, "Level", {-420, 470}, 120);
    GameObject& slider = At(Child(page, "ContriSlider", {500, 30}), {0, 470});
    // The bar shows the union's contribution: a player reads it and cannot drag it.
    slider.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    panel->_contriSlider = slider.AddComponent<engine::ui::Slider>();
    panel->_contriSlider->set_interactable(false);
    panel->_contributionText = PageLabel(page, "Contribution", {0, 420}, 400);
    panel->_memberButton = PageButton(page, "MemberBtn", "Members", {-300, 330});
    // Placed relative to the button, whose upper right corner lies at {120, 40}. The 30 wide dot
    // centred at {110, 30} sticks out over that corner by 5 on both sides.
    panel->_redMemberObj = &At(Child(panel->_memberButton->gameObject(), "Red", {30, 30}), {110, 30});
    panel->_redMemberObj->AddComponent<engine::ui::Image>();
    panel->_memberInfoButton = PageButton(page, "MemberInfoBtn", "Info", {0, 330});
    panel->_rankButton = PageButton(page, "RankBtn", "Rank", {300, 330});
    GameObject& tips = At(Child(page, "ChatTips", {800, 80}), {0, 230});
    tips.AddComponent<engine::ui::Image>();
    // The label and the close button are children of this strip, so hiding the strip takes both
    // away.
    panel->_chatTips = &tips;
    // The label runs from -390 to 310 within the 800 wide strip. The close button runs from 340 to
    // 400, so the two stay apart and the button ends at the strip's edge.
    panel->_chatTipsLabel = PageLabel(tips, "Label", {-40, 0}, 700);
    panel->_closeChatTipBtn = At(LabelledButton(tips, "CloseChatTipBtn", "X", {60, 60}), {370, 0}).GetComponent<engine::ui::Button>();
    // Where the union chat area goes: between the tips and the sign-in offer below.
    At(Child(page, "Container", {1080, 600}), {0, -150});
    GameObject& special = Child(page, "SpecialTips", {400, 100});
    GameObject& bubble = Child(special, "Content", {400, 100});
    bubble.AddComponent<engine::ui::Image>();
    TextChild(bubble, "Desc", {380, 90}, {.fontSize = 24});
    // Only the bubble is switched off. Its holder, which gets the UnionSpecialTips component,
    // stays active.
    bubble.SetActive(false);
    panel->_specialTips = special.AddComponent<UnionSpecialTips>();
    // The sign-in offer. Low on the page: the island's build progress, whose canvas stays
    // above the pages, holds the screen's middle.
    GameObject& sign = At(Child(page, "Sign", {400, 200}), {0, -600});
    LabelledButton(sign, "SignBtn", "Sign in", {240, 80});
    // Above the button: the offer shows while the player has not signed, and must not
    // take the button's taps.
    GameObject& offer = At(Child(sign, "Container", {300, 100}), {0, 100});
    offer.AddComponent<engine::ui::Image>();
    // Taller than its 100 high holder: centred at 100 it reaches down to 40, exactly where the 80
    // high sign-in button ends.
    Child(offer, "Box", {120, 120}).AddComponent<SkeletonGraphic>();
    panel->_signPanel = sign.AddComponent<UnionSignPanel>();
    return panel;
}

void BuildUnionPanel(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    // Beside the tab strip, clear of the pages' parts.
    At(LabelledButton(root, "HelpBtn", "?", {200, 80}), {430, 760});
    GameObject& panel = Child(root, "UnionPanel", {1080, 1700});
    GameObject& bar = Child(panel, "TabSelect", {1080, 1600});
    GameObject& tabs = Child(bar, "Tabs", {1080, 80});
    Rect(tabs).set_anchoredPosition({0, 760});
    // Filled in the same loop as _selectList, so tab i and page i belong together: 0 is the tree,
    // 1 the my-union page and 2 the store.
    std::vector<engine::Ref<TabButton>> buttons;
    auto* main = bar.AddComponent<TabSelectMain>();
    for (int i = 0; i < 3; ++i) {
        static const char* const names[] = {"Target", "MyUnion", "Store"};
        // The tabs land at x -220, 0 and 220. At a width of 181 that leaves 39 between them.
        TabButton& b = TabStripBuilder::Tab(tabs, names[i], {181, 58}, {-220.0f + 220.0f * static_cast<float>(i), 0});
        // The tab reads its page's name, not its object's, and so does the image standing for it selected.
        for (engine::Transform* tab : {&b.transform(), &b.selectedImage->transform()})
            tab->Find("Text")->gameObject().AddComponent<Language>()->key = std::string("UI.union.tab.") + names[i];
        b.gameObject().AddComponent<engine::ui::LayoutElement>();
        buttons.push_back(&b);
        GameObject& page = Child(bar, std::string("Page") + names[i], {1080, 1400});
        // The order of this choice must follow the names array. A further name without a builder
        // of its own would get nullptr here.
        TabSelectItem* item = i == 0   ? BuildUnionTargetPage(page)
                              : i == 1 ? BuildMyUnionPage(page)
                              : i == 2 ? BuildUnionStorePage(page)
                                       : nullptr;
        // A page without a tab item of its own gets a plain one, so the list still has one entry
        // for each tab and the indexes stay in step.
        main->_selectList.push_back(item ? item : page.AddComponent<TabSelectItem>());
    }
    // The group takes over the vector's contents, so this comes after the loop and buttons is not
    // to be read afterwards.
    main->_tabGroup = &TabStripBuilder::Group(tabs, std::move(buttons));
    auto* unionPanel = panel.AddComponent<UIUnionPanel>();
    unionPanel->_tabSelect = main;
    // These look the tabs up by object name, which is "Tab" followed by the entry in names.
    // Renaming Target or MyUnion there means changing the name here too, because the result of
    // Find is used at once. The store tab gets no red dot.
    unionPanel->_redTaskObj = &Child(tabs.transform().Find("TabTarget")->gameObject(), "Red", {30, 30});
    unionPanel->_redSignObj = &Child(tabs.transform().Find("TabMyUnion")->gameObject(), "Red", {30, 30});
    // The links run downwards: the window on the root knows the union panel, which knows the tab
    // selector, which knows the pages.
    auto* window = root.AddComponent<UIUnionMainPanel>();
    window->_unionPanel = unionPanel;
    // A page of the pager, not a popup over it: the back key leaves it for the wheel page.
    window->winType = WinType::Bottom;
    window->_backButtonType = BackButtonInteractiveType::Ignore;
    root.AddComponent<NavigationPageLayout>()->layer = NavigationPageIndex::Union;
    NotchCover(root);
}

// Builds the page for a player without a union: search, create and ranking buttons above a list of
// unions.
void BuildNoUnionPanel(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1800});
    Field(container, "FindInput");
    LabelledButton(container, "FindBtn", "Find", {240, 80});
    // Although it shows an X, its name is not CloseBtn, so Column stacks it with the others, at
    // 640, and does not put it in the corner.
    LabelledButton(container, "CancelBtn", "X", {240, 80});
    LabelledButton(container, "CreateBtn", "Create", {240, 80});
    LabelledButton(container, "RankBtn", "Rank", {240, 80});
    LabelledButton(container, "HelpBtn", "?", {240, 80});
    Label(container, "Empty", 600, 28, 60);
    Child(container, "UnionHeadBg", {1000, 100}).AddComponent<engine::ui::Image>();
    // FindInput lands at 820 and each further part 90 lower, down to UnionHeadBg at 190. That
    // header ends at 140, and the list added next starts at 130, being 880 high and centred at
    // -310.
    Column(container, 820, 90);
    UnionPrefabs::RowList(container, "UnionList", {1000, 880}, {0, -310});
    // The row template: the union's flag, name, level, stars and members, and its apply
    // button with the applied mark in its place.
    GameObject& templates = Child(root, "Templates", {0, 0});
    // The whole row is a button. The flag and the labels on it ignore touches, so a tap on them
    // reaches the row.
    GameObject& row = ButtonChild(templates, "UnionItem", {1000, 90});
    PreferredHeight(row, 90);
    At(ImageChild(row, "Flag", {70, 70}), -450, 0).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    const std::pair<const char*, float> labels[] = {{"Name", -270}, {"Level", -60}, {"TotalStar", 60}, {"Members", 180}};
    for (const auto& [part, x] : labels) {
        // Only Name starts with N, so it alone is 300 wide and the rest are 120. The columns then
        // meet edge to edge: Name ends at -120, Level at 0, TotalStar at 120 and Members at 240.
        // The apply button begins at 280.
        engine::ui::Text& text = Label(row, part, part[0] == 'N' ? 300 : 120, 28, 60);
        text.set_raycastTarget(false);
        At(text.gameObject(), x, 0);
    }
    At(LabelledButton(row, "ApplyBtn", "Apply", {200, 80}), 380, 0);
    At(ImageChild(row, "Finish", {60, 60}), 380, 0);
    row.AddComponent<UIUnionItem>();
    row.SetActive(false);
    // A sibling of Container and not a part of it, so the notice can be shown while the search and
    // the list are hidden, or the other way round.
    GameObject& locked = Child(root, "Locked", {1000, 400});
    Label(locked, "Notice", 600, 28, 60);
    auto* window = root.AddComponent<UINoUnionPanel>();
    window->winType = WinType::Bottom;
    window->_backButtonType = BackButtonInteractiveType::Ignore;
    // The same layer as the main union window: both windows stand at the same place in the pager.
    root.AddComponent<NavigationPageLayout>()->layer = NavigationPageIndex::Union;
    NotchCover(root);
}

void BuildCreatePanel(GameObject& root, const nlohmann::json&) {
    // Parts go into the object that WindowRoot returns, while the scaling and the window component
    // go on the root itself.
    GameObject& c = WindowRoot(root);
    Label(c, "Title", 600, 28, 60);
    Field(c, "NameInput");
    Field(c, "NoticeInput");
    Label(c, "ApproveText", 600, 28, 60);
    LabelledButton(c, "ApproveLeftBtn", "<", {240, 80});
    LabelledButton(c, "ApproveRightBtn", ">", {240, 80});
    Label(c, "NeedStarText", 600, 28, 60);
    LabelledButton(c, "NeedStarLeftBtn", "<", {240, 80});
    LabelledButton(c, "NeedStarRightBtn", ">", {240, 80});
    Child(c, "FlagImage", {120, 120}).AddComponent<engine::ui::Image>();
    LabelledButton(c, "FlagBtn", "Flag", {240, 80});
    // Create and save are both built, each with its own place in the column: create at -170 and
    // save at -260.
    LabelledButton(c, "CreateBtn", "Create", {240, 80});
    LabelledButton(c, "ModifyBtn", "Save", {240, 80});
    LabelledButton(c, "CloseBtn", "X", {240, 80});
    // Creation order is the order on screen, from Title at 820 downwards. A part inserted above
    // shifts all the later ones down by 90, apart from the close button.
    Column(c);
    ScalePopup(root);
    root.AddComponent<UIUnionCreatePanel>();
}

void BuildFlagPanel(GameObject& root, const nlohmann::json&) {
    GameObject& c = WindowRoot(root);
    // In the corner, clear of the flags.
    At(LabelledButton(c, "CloseBtn", "X", {240, 80}), {460, 880});
    GameObject& container = Child(c, "Container", {1000, 1200});
    for (int i = 0; i < Config::UnionFlagCount; ++i) {
        // The object's name is the flag's index as plain digits, starting at "0".
        GameObject& item = ButtonChild(container, std::to_string(i), {180, 180});
        // Five flags to a row, filled from the left and then downwards. For i = 7 the column is 2
        // and the row 1, which gives x 0 and y 200. The division i / 5 has to stay in integers, or
        // the rows would slant. Items of 180 at steps of 200 leave 20 between them.
        Rect(item).set_anchoredPosition({-400.0f + 200.0f * static_cast<float>(i % 5), 400.0f - 200.0f * static_cast<float>(i / 5)});
        // The template's flag until the window puts the item's own.
        Child(item, "Flag", {160, 160}).AddComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
            std::make_shared<engine::assets::Texture2D>("unionFlag", 160, 160), {0, 0, 160, 160}));
        // As large as the item, while the flag is 160, so it reaches 10 beyond the flag on each
        // side.
        Child(item, "Selected", {180, 180}).AddComponent<engine::ui::Image>();
    }
    ScalePopup(root);
    root.AddComponent<UIUnionFlagPanel>();
}

void BuildInfoPanel(GameObject& root, const nlohmann::json&) {
    GameObject& c = WindowRoot(root);
    // These come first and so take the top of the column: with a step of 60, UnionName lies at 880
    // and SelectDesc, the eighth, at 460.
    for (const char* name : {"UnionName", "Approve", "NeedStar", "Notice", "MemberNum", "Rank", "Level", "SelectDesc"}) Label(c, name, 600, 28, 60);
    Child(c, "Flag", {120, 120}).AddComponent<engine::ui::Image>();
    LabelledButton(c, "ApplyBtn", "Apply", {240, 80});
    GameObject& message = LabelledButton(c, "MessageBtn", "Applications", {240, 80});
    Child(message, "Red", {30, 30}).AddComponent<engine::ui::Image>();
    LabelledButton(c, "SettingBtn", "Settings", {240, 80});
    LabelledButton(c, "QuitBtn", "Quit", {240, 80});
    LabelledButton(c, "EnterBtn", "Enter", {240, 80});
    LabelledButton(c, "RecruitBtn", "Recruit", {240, 80});
    LabelledButton(c, "SelectBtn", "Sort", {240, 80});
    // The sort's drop-down arrow, which opens the day and week choice as the sort does.
    LabelledButton(c, "SelectImageBtn", "v", {80, 80});
    // Holds both choices, so they show and hide as one. At -130 and 130 the 240 wide buttons fill
    // the width of 500 exactly, with 20 between them.
    GameObject& select = Child(c, "SelectItem", {500, 80});
    At(LabelledButton(select, "DayBtn", "Day", {240, 80}), -130, 0);
    At(LabelledButton(select, "WeekBtn", "Week", {240, 80}), 130, 0);
    Child(c, "Loading", {100, 100}).AddComponent<engine::ui::Image>();
    LabelledButton(c, "CloseBtn", "X", {240, 80});
    // This also gives places to the buttons, SelectItem and Loading, but the table below overrides
    // them. Run after that table, it would undo it.
    Column(c, 880, 60);
    // The buttons in two rows above the member list, the drop-down under the sort button,
    // so none lies over another's or a row's taps.
    const std::pair<const char*, engine::Vector2> buttons[] = {
        {"ApplyBtn", {-360, 320}},      {"MessageBtn", {-120, 320}}, {"SettingBtn", {120, 320}},
        {"QuitBtn", {360, 320}},        {"EnterBtn", {-360, 230}},   {"RecruitBtn", {-120, 230}},
        {"SelectBtn", {120, 230}},      {"SelectImageBtn", {300, 230}}, {"SelectItem", {120, 140}},
        {"Loading", {-460, 880}}};
    // Each name in the table must be a direct child made above, since the result of Find is used
    // unchecked. A renamed part has to be renamed here as well.
    for (const auto& [part, at] : buttons) At(c.transform().Find(part)->gameObject(), at);
    // Added after Column, so it keeps this place. It spans from -150 down to -850, below the
    // drop-down, which ends at 100.
    UnionPrefabs::RowList(c, "MemberList", {1000, 700}, {0, -500});
    UnionPrefabs::MemberRow(Child(root, "Templates", {0, 0}), "MemberItem");
    ScalePopup(root);
    root.AddComponent<UIUnionInfoPanel>();
}

void BuildMemberInfoPanel(GameObject& root, const nlohmann::json&) {
    GameObject& c = WindowRoot(root);
    Label(c, "Name", 600, 28, 60);
    // Column moves this holder as one part and the label inside goes with it, so the label itself
    // needs no place.
    GameObject& position = Child(c, "Position", {300, 60});
    Label(position, "Label", 300, 28, 60);
    for (const char* name : {"JoinTime", "Contri", "Rank"}) Label(c, name, 600, 28, 60);
    LabelledButton(c, "PostBtn", "Promote", {240, 80});
    LabelledButton(c, "DemationBtn", "Demote", {240, 80});
    LabelledButton(c, "FireBtn", "Remove", {240, 80});
    LabelledButton(c, "TransferBtn", "Hand over", {240, 80});
    LabelledButton(c, "UserCardBtn", "Card", {240, 80});
    LabelledButton(c, "ChatBtn", "Chat", {240, 80});
    LabelledButton(c, "CloseBtn", "X", {240, 80});
    Column(c);
    // Over the member list: a press beside the card opens no other member's.
    FullScreenBack(c);
    ScalePopup(root);
    root.AddComponent<UIUnionMemberInfoPanel>();
}

// Builds the question asked before a member action is carried out, with optional-looking rows kept
// as objects of their own so that each can be switched as a whole.
void BuildHandlePanel(GameObject& root, const nlohmann::json&) {
    GameObject& c = WindowRoot(root);
    Label(c, "Title", 600, 28, 60);
    Label(c, "Desc", 600, 28, 60);
    GameObject& tips = Child(c, "TipsRow", {600, 60});
    Label(tips, "Tips", 600, 28, 60);
    GameObject& time = Child(c, "TimeRow", {600, 60});
    Label(time, "Time", 600, 28, 60);
    LabelledButton(c, "OkBtn", "OK", {240, 80});
    LabelledButton(c, "CancelBtn", "Cancel", {240, 80});
    LabelledButton(c, "CloseBtn", "X", {240, 80});
    // Title goes to 820, Desc to 730, TipsRow to 640, TimeRow to 550, OkBtn to 460 and CancelBtn
    // to 370. The places are set once, so hiding TipsRow does not by itself move TimeRow up.
    Column(c);
    // Over the member's card: a press beside the question reaches no other choice of the
    // card, which would turn this question into that one's.
    FullScreenBack(c);
    ScalePopup(root);
    root.AddComponent<UIUnionMemberHandlePanel>();
}

// The applications: a list of rows, each with the applicant, accept and ignore, and the
// outcome rows of a decided application.
void BuildMessagePanel(GameObject& root, const nlohmann::json&) {
    GameObject& c = WindowRoot(root);
    Label(c, "Empty", 600, 28, 60);
    LabelledButton(c, "CloseBtn", "X", {240, 80});
    Column(c);
    // Made after Column, which would otherwise have stacked it under the empty notice. It reaches
    // from 550 down to -750.
    UnionPrefabs::RowList(c, "ApplyList", {1000, 1300}, {0, -100});
    {
        GameObject& row = Child(Child(root, "Templates", {0, 0}), "ApplyItem", {1000, 110});
        // The same height as the row's own size. Keep the two equal, so that the layout reserves
        // what the row really covers.
        PreferredHeight(row, 110);
        GameObject& head = At(ButtonChild(row, "Head", {90, 90}), -440, 0);
        GameObject& name = At(Child(row, "Name", {300, 50}), -220, 0);
        name.AddComponent<engine::ui::Text>();
        // The component sits on the name's text object and is pointed at the head button, so one
        // component has both the name and the picture of the applicant.
        name.AddComponent<PlayerInfoUI>()->headImage = &head;
        // Accept covers 50 to 250 and ignore 270 to 470, both within the right half of the 1000
        // wide row.
        At(LabelledButton(row, "AgreeBtn", "Accept", {200, 80}), 150, 0);
        At(LabelledButton(row, "CancelBtn", "Ignore", {200, 80}), 370, 0);
        for (const char* outcome : {"AgreeRow", "CancelRow", "NoRow"}) {
            // Centred at 260, midway between the two buttons at 150 and 370. The three outcomes
            // share this one spot and would cover each other if shown together.
            GameObject& part = At(Child(row, outcome, {300, 60}), 260, 0);
            static const char* const kText[] = {"Accepted", "Ignored", "Refused"};
            // The first letter picks the text and the label's name: AgreeRow gives 0 and
            // "Accepted", CancelRow gives 1 and "Ignored", and NoRow falls through to 2 and
            // "Refused". A new outcome starting with A or C would get the wrong text.
            const int k = outcome[0] == 'A' ? 0 : outcome[0] == 'C' ? 1 : 2;
            const char* label = k == 0 ? "AgreeLabel" : k == 1 ? "CancelLabel" : "NoLabel";
            TextChild(part, label, {300, 60}, {.fontSize = 26, .text = std::string(kText[k])});
        }
        row.AddComponent<UIUnionMessageItem>();
        row.SetActive(false);
    }
    ScalePopup(root);
    root.AddComponent<UIUnionMessagePanel>();
}

}  // namespace

namespace UnionPrefabs {

using engine::GameObject;
using namespace PrefabBuilder;

// Shared by the union, member and application lists, which differ only in name, size and place.
// The caller may ignore the returned list, since it already hangs under the parent.
VirtualList& RowList(GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    VirtualList& list = ListView(parent, name, size, FittedRows());
    // Enough rows for the tallest view of the shortest rows, and those scrolling in.
    list.set_ItemMaxInsCount(40);
    GameObject& view = At(list.gameObject(), at);
    // A drag between the rows still reaches the view; rows scrolled past its edges take
    // no taps meant for what lies there.
    view.AddComponent<engine::ui::Image>();
    view.AddComponent<engine::ui::RectMask2D>();
    // Read from the list's own object, so this relies on ListView having put the ScrollRect there
    // and not on a child.
    list.scrollRect = view.GetComponent<engine::ui::ScrollRect>();
    return list;
}

// Builds the member row under the given parent and returns it switched off. As built here, only
// the head button takes touches: the picture and the texts have theirs turned off, so a drag that
// starts on them reaches the list's view behind.
GameObject& MemberRow(GameObject& parent, const char* name) {
    GameObject& row = Child(parent, name, {1000, 60});
    PreferredHeight(row, 60);
    GameObject& top = At(ImageChild(row, "Top", {40, 40}), -470, 0);
    top.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    At(Label(row, "Rank", 80, 28, 50), -400, 0).set_raycastTarget(false);
    GameObject& head = At(ButtonChild(row, "Head", {56, 56}), -320, 0);
    // The columns are kept apart by hand: the name covers -270 to -10, the contribution 5 to 155,
    // the online text 155 to 305 and the position 325 to 475. Widening one means moving its
    // neighbours.
    GameObject& nick = At(Child(row, "Name", {260, 50}), -140, 0);
    nick.AddComponent<engine::ui::Text>()->set_raycastTarget(false);
    // Shares the object with the name's text and gets the head button, as in the application rows.
    nick.AddComponent<PlayerInfoUI>()->headImage = &head;
    At(Label(row, "Contri", 150, 28, 50), 80, 0).set_raycastTarget(false);
    At(Label(row, "Online", 150, 28, 50), 230, 0).set_raycastTarget(false);
    GameObject& position = At(Child(row, "Position", {150, 50}), 400, 0);
    Label(position, "Label", 150, 28, 50).set_raycastTarget(false);
    row.AddComponent<UIUnionInfoItem>();
    row.SetActive(false);
    return row;
}

}  // namespace UnionPrefabs

void RegisterUnionUIPrefabs() {
    using engine::assets::PrefabRegistry;
    // These checks cost nothing at run time. They stop the build when one of the three classes no
    // longer fits the window id it is paired with.
    static_assert(WindowFitsIdV<UIUnionCreatePanel, WinID::UIUnionCreatePanel>);
    static_assert(WindowFitsIdV<UIUnionInfoPanel, WinID::UnionInfoPanel>);
    static_assert(WindowFitsIdV<UIUnionMemberInfoPanel, WinID::UnionMemberInfoPanel>);
    // Each path comes from the window class itself, so the path is written in one place. The tab
    // pages have no entry here because BuildUnionPanel makes them as parts of the main window. A
    // new window needs its builder added to this list.
    PrefabRegistry::Register(UIUnionMainPanel::AssetPath, &BuildUnionPanel);
    PrefabRegistry::Register(UINoUnionPanel::AssetPath, &BuildNoUnionPanel);
    PrefabRegistry::Register(UIUnionCreatePanel::AssetPath, &BuildCreatePanel);
    PrefabRegistry::Register(UIUnionFlagPanel::AssetPath, &BuildFlagPanel);
    PrefabRegistry::Register(UIUnionInfoPanel::AssetPath, &BuildInfoPanel);
    PrefabRegistry::Register(UIUnionMemberInfoPanel::AssetPath, &BuildMemberInfoPanel);
    PrefabRegistry::Register(UIUnionMemberHandlePanel::AssetPath, &BuildHandlePanel);
    PrefabRegistry::Register(UIUnionMessagePanel::AssetPath, &BuildMessagePanel);
}

}  // namespace game
