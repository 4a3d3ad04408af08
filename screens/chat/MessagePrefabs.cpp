// The message centre's window asset "Message/UIMessageCenter": the sliding panel with its
// two pages, the tab group and its red dots, the sprite cache (the data's "sprites":
// {key: sprite of the bundle}), and the entry templates under "Templates": "Message"
// (with its drop-down and the drop-down's line inside it), "Mail" and "QuestionNaire".

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "assets/LoadedBundleAsset.h"
#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "core/ScreenAdaptation.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/chat/MailItem.h"
#include "screens/chat/MessageItem.h"
#include "screens/chat/UIMessageCenter.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/RichText.h"
#include "ui/TabGroup.h"
#include "ui/VirtualList.h"
#include "ui/WidgetAnimations.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// Parts at their own places, so that a tap on one reaches it and not a sibling on top.
void FixHeight(GameObject& go, float height) { go.AddComponent<engine::ui::LayoutElement>()->set_preferredHeight(height); }

// A page: its empty hint, which says so in words, and its recycling list on "Content".
GameObject& Page(GameObject& parent, const char* name, const char* emptyText) {
    GameObject& page = Child(parent, name, {1000, 1500});
    TextChild(page, "Empty", {600, 80}, {.text = emptyText});
    PrefabBuilder::ListView(page, "Content", {1000, 1400}, PrefabBuilder::FittedRows());
    return page;
}

GameObject& MessageEntry(GameObject& templates) {
    GameObject& entry = Child(templates, "Message", {1000, MessageItemClicker::MinHeight});
    FixHeight(entry, MessageItemClicker::MinHeight);
    GameObject& container = Child(entry, "Container", {1000, MessageItemClicker::MinHeight});
    ButtonChild(container, "Background", {1000, MessageItemClicker::MinHeight})
        .GetComponent<engine::ui::Image>()
        ->set_sprite(engine::assets::Sprite::Create(
            std::make_shared<engine::assets::Texture2D>("messageItemBg", 1000, MessageItemClicker::MinHeight),
            {0, 0, 1000, static_cast<float>(MessageItemClicker::MinHeight)}));
    GameObject& right = At(Child(container, "RightContent", {200, 100}), 380, 0);
    ImageChild(right, "Icon", {60, 60});
    TextChild(right, "Time", {200, 40});
    GameObject& handle = At(Child(container, "HandleButton", {220, 90}), 380, 0);
    TextChild(ButtonChild(handle, "Btn", {220, 90}), "Text", {200, 60});
    At(ButtonChild(container, "AskButton", {220, 90}), 380, 0);
    GameObject& left = At(Child(container, "LeftContent", {700, 110}), -140, 0);
    GameObject& head = Child(Child(left, "Icon", {100, 100}), "Head", {100, 100});
    Child(head, "PlayerHeadStarItem", {60, 30});
    ImageChild(left, "FamilyIcon", {100, 100});
    GameObject& content = Child(left, "Content", {580, 110});
    GameObject& nameInfo = Child(content, "NameInfo", {400, 40});
    GameObject& name = Child(nameInfo, "Name", {400, 40});
    name.AddComponent<engine::ui::Text>();
    name.AddComponent<PlayerInfoUI>();
    TextChild(content, "Msg", {580, 70});
    // The name and the message lie over the row's middle: a tap there opens the row.
    PassTaps(content);
    At(TextChild(container, "CountDown", {200, 40}).gameObject(), -380, -45);
    GameObject& pets = At(Child(container, "Pets", {200, 50}), 150, -35);
    for (int i = 0; i < 3; ++i) ImageChild(pets, "Pet" + std::to_string(i), {40, 40});
    At(ImageChild(container, "Arrow", {40, 40}), 0, -45);
    GameObject& parent = Child(container, "DropDownParent", {1000, 0});
    FixHeight(parent, 0);
    // The drop-down and its line, made from inside the entry when it first needs them.
    GameObject& dropDown = Child(entry, "DropDownTemplate", {1000, 200});
    ButtonChild(dropDown, "Arrow", {60, 40});
    Child(dropDown, "SubItems", {1000, 100}).AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject& line = Child(dropDown, "LineTemplate", {1000, 105});
    FixHeight(line, 105);
    ImageChild(line, "Head", {60, 60});
    TextChild(line, "SubMsg", {800, 60});
    line.SetActive(false);
    dropDown.AddComponent<MessageDropDownItem>();
    dropDown.SetActive(false);
    entry.AddComponent<MessageItemClicker>();
    entry.AddComponent<MessageItem>();
    return entry;
}

// The questionnaire entry's body is a rich text, whose links open the questionnaire.
template <class Item>
GameObject& MailEntry(GameObject& templates, const char* name, bool richBody = false) {
    GameObject& entry = Child(templates, name, {1000, 140});
    FixHeight(entry, 140);
    GameObject& cover = ButtonChild(entry, "Cover", {1000, 140});
    GameObject& head = Child(cover, "Head", {100, 100});
    ImageChild(head, "Read", {80, 80});
    ImageChild(head, "NotRead", {80, 80});
    At(TextChild(cover, "Title", {700, 60}).gameObject(), -100, 20);
    At(TextChild(cover, "SendDay", {200, 40}).gameObject(), 380, 20);
    GameObject& detail = At(Child(entry, "Detail", {1000, 420}), 0, -280);
    detail.transform().set_localScale({1, 0, 1});
    TextChild(detail, "SubTitle", {900, 50});
    if (richBody)
        Child(detail, "Content", {900, 200}).AddComponent<RichText>();
    else
        TextChild(detail, "Content", {900, 200});
    TextChild(detail, "ExpiryDate", {900, 40});
    GameObject& rewardRoot = Child(detail, "RewardRoot", {900, 150});
    TextChild(At(ButtonChild(rewardRoot, "GetReward", {220, 90}), 330, 0), "Text", {200, 60});
    GameObject& rewards = At(Child(rewardRoot, "Rewards", {600, 120}), -150, 0);
    for (int i = 0; i < 4; ++i) ImageChild(rewards, "Reward" + std::to_string(i), {100, 100});
    entry.AddComponent<Item>();
    return entry;
}

void Sprites(GameObject& root, const nlohmann::json& data) {
    auto* cache = Child(root, "Assets", {0, 0}).AddComponent<ObjectCache>();
    if (!data.is_object() || !data.contains("sprites")) return;
    const nlohmann::json& sprites = data["sprites"];
    if (!sprites.is_object()) throw std::runtime_error("UIMessageCenter: \"sprites\" is not an object");
    for (const auto& [key, sprite] : sprites.items()) {
        if (!sprite.is_string()) throw std::runtime_error("UIMessageCenter: the sprite of " + key + " is not a name");
        auto picture = LoadedBundleAsset<engine::assets::Sprite>(sprite.get<std::string>(), "UIMessageCenter");
        cache->sprites.push_back({key, picture});
        cache->SetSprite(key, picture);
    }
}

void BuildMessageCenter(GameObject& root, const nlohmann::json& data) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1080, 1920});
    GameObject& slider = Child(container, "SliderPanel", {1080, 1700});
    // Stretched over the window at its designed size; on screens wider than the design
    // its edges move towards the adaptiver's margins.
    PrefabBuilder::Stretch(slider);
    PrefabBuilder::Rect(slider).set_offsetMin({0, 110});
    PrefabBuilder::Rect(slider).set_offsetMax({0, -110});
    slider.AddComponent<SliderPanelAdaptiver>();
    GameObject& panel = Child(slider, "Panel", {1080, 1700});
    GameObject& content = Child(panel, "Content", {1000, 1500});
    Page(content, "Message", "No messages yet.");
    GameObject& mail = Page(content, "Mail", "No mail yet.");
    At(LabelledButton(mail, "GetAll", "Claim all", {300, 90}), 0, -700);
    Child(content, "Loading", {200, 200});
    At(LabelledButton(panel, "Close", "X", {90, 90}), 480, 800);
    GameObject& title = At(Child(container, "Title", {1000, 120}), 0, 880);
    GameObject& tabs = Child(Child(title, "Head", {1000, 120}), "TabGroup", {600, 100});
    tabs.AddComponent<engine::ui::HorizontalLayoutGroup>();
    std::vector<engine::Ref<TabButton>> buttons;
    for (const auto& [name, key] : {std::pair{"MessageTabButton", "MessageCenter.Tab.Message"},
                                    std::pair{"MailTabButton", "MessageCenter.Tab.Mail"}}) {
        GameObject& tab = Child(tabs, name, {300, 100});
        auto* button = tab.AddComponent<TabButton>();
        GameObject& face = LabelledButton(tab, "Button", "", {300, 100}, 30);
        face.transform().Find("Text")->gameObject().AddComponent<Language>()->key = key;
        button->button = face.GetComponent<engine::ui::Button>();
        button->selectedImage = &PrefabBuilder::Rect(ImageChild(tab, "Selected", {300, 100}));
        // On the tab's corner, clear of the centre a tap lands on.
        GameObject& redPoint = ImageChild(tab, "RedPoint", {30, 30});
        PrefabBuilder::Rect(redPoint).set_anchoredPosition({135, 35});
        redPoint.SetActive(false);
        buttons.emplace_back(button);
    }
    tabs.AddComponent<TabGroup>()->set_Buttons(std::move(buttons));
    Sprites(container, data);
    ImageChild(container, "AlphaTextureHolder", {10, 10});
    GameObject& templates = Child(root, "Templates", {0, 0});
    MessageEntry(templates);
    MailEntry<MailItem>(templates, "Mail");
    MailEntry<MailItem_QuestionNaire>(templates, "QuestionNaire", true);
    templates.SetActive(false);
    slider.AddComponent<SliderPanel>();
    // The panel slides in by its slider; the window's popup, at rest where it stands,
    // makes it a popup: the start-up queue waits for it, and what lies under it takes no
    // press.
    root.AddComponent<Popup>()->type = PopupType::Slider;
    root.AddComponent<UIMessageCenter>();
}

}  // namespace

void RegisterMessagePrefabs() {
    engine::assets::PrefabRegistry::Register(UIMessageCenter::AssetPath, &BuildMessageCenter);
}

}  // namespace game
