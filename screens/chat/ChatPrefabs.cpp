// The private chat window "Chat/UI_PrivateChat": the title with the friend's name, the
// close button, the chat view ("Container/Chat": its scroll view, the list on
// "Scroll/List", the new-message button and the loading holder) with its nine row
// templates, and the input bar ("Container/Foot": "Input" and "Enter"). The rows that
// the private view never picks (union chat-group invitations, the compact line) come in
// "Chat/ChatRows", for the views that use them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/KeyboardMover.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/DisableInputEmoji.h"
#include "ui/HeadClickUtils.h"
#include "screens/chat/ChatItemUnionDotation.h"
#include "screens/chat/UIChatFoot.h"
#include "screens/chat/UIChatPrivate.h"
#include "screens/chat/UIChatRows.h"
#include "screens/chat/UIChatUnionComponent.h"
#include "screens/chat/UIUnionDonationCardItem.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// Has to match the path asked for when the rows are loaded; RegisterChatPrefabs ties it to
// BuildChatRows.
constexpr const char* ChatRowsPath = "Chat/ChatRows";

// Returns the element so that a row whose text can grow may keep it: TextRow and SimpleRow store
// it in their component, while the rows of fixed height drop the result.
engine::ui::LayoutElement* Layout(GameObject& go, float height) {
    auto* element = go.AddComponent<engine::ui::LayoutElement>();
    element->set_preferredHeight(height);
    return element;
}

// The sender block of a row: the head (tapped through HeadClickUtils), the nameplate,
// the location and the position tag.
template <class Row>
Row* Sender(GameObject& row, bool own) {
    // Own rows mirror everyone else's: the player's head goes to x 430 and another sender's to
    // -430, and the name, bubble and card change sides by the same flag.
    const float side = own ? 430 : -430;
    GameObject& head = At(ButtonChild(row, "Head", {100, 100}), side, 0);
    GameObject& picture = ImageChild(head, "Picture", {90, 90});
    head.AddComponent<map::HeadClickUtils>();
    GameObject& name = At(Child(row, "Name", {300, 40}), own ? 200 : -200, 35);
    name.AddComponent<engine::ui::Text>();
    auto* info = name.AddComponent<PlayerInfoUI>();
    info->headImage = &picture;
    GameObject& location = At(ImageChild(row, "Location", {160, 36}), 0, 35);
    TextChild(location, "Text", {150, 32});
    // A friend's row shows the location its message carries; the player's own row has none.
    location.SetActive(!own);
    GameObject& tag = At(ImageChild(row, "Tag", {120, 36}), own ? -20 : 20, 35);
    TextChild(tag, "Text", {110, 32});
    // Starts hidden; the component gets a reference below so that it can switch the tag on.
    tag.SetActive(false);
    auto* component = row.AddComponent<Row>();
    // Row must have _senderInfoUI, _locationGo and _tag. The text, skip, dungeon, recruitment and
    // donation rows all come through here, so renaming one of these fields touches every one of
    // them.
    component->_senderInfoUI = info;
    component->_locationGo = &location;
    component->_tag = &tag;
    return component;
}

// The common base of NormalRow and SkipRow. The component receives the bubble's rect, the row's
// layout element and the text together, the handles needed to resize bubble and row to a message;
// the sizes given here are starting values.
template <class Row>
Row* TextRow(GameObject& templates, const std::string& name, bool own) {
    GameObject& row = Child(templates, name, {1000, 100});
    auto* element = Layout(row, 100);
    // The 304 wide bubble leaves (304 - 264) / 2 = 20 on each side of its text.
    GameObject& bubble = At(ImageChild(row, "Bubble", {304, 57}), own ? 150 : -150, -20);
    engine::ui::Text& content = TextChild(bubble, "Content", {264, 40}, {.fontSize = 28});
    // Wrapping holds a long message to the content's width, so it grows downwards instead of
    // running out of the bubble sideways.
    content.set_horizontalOverflow(engine::ui::HorizontalWrapMode::Wrap);
    auto* component = Sender<Row>(row, own);
    component->_contentBgRect = &PrefabBuilder::Rect(bubble);
    component->_layoutElement = element;
    component->_content = &content;
    return component;
}

// TextRow has already wired everything, so just the object is passed on for the template list.
GameObject& NormalRow(GameObject& templates, const std::string& name, bool own) {
    return TextRow<UIChatNormalMsg>(templates, name, own)->gameObject();
}

// A system line has no sender, so it skips the Sender block and needs no own and friend variants.
GameObject& SysRow(GameObject& templates) {
    GameObject& row = Child(templates, "SysMsg", {1000, 60});
    Layout(row, 60);
    GameObject& bg = ImageChild(row, "Bg", {150, 32});
    engine::ui::Text& text = TextChild(bg, "Text", {600, 32}, {.fontSize = 22});
    auto* sys = row.AddComponent<UIChatSysMsg>();
    // The background starts at 150 wide and the text box at 600, so the component gets both and
    // can fit one to the other.
    sys->_bg = &PrefabBuilder::Rect(bg);
    sys->_txt = &text;
    return row;
}

GameObject& DungeonRow(GameObject& templates, const std::string& name, bool own) {
    GameObject& row = Child(templates, name, {1000, 220});
    Layout(row, 220);
    // Centred 30 below the row's middle, the 160 high card ends at -30 - 80 = -110, exactly the
    // bottom of a 220 high row. The recruitment and donation rows follow the same rule, row height
    // = card height + 60, so change the two together.
    GameObject& card = At(ImageChild(row, "Card", {560, 160}), own ? 150 : -150, -30);
    engine::ui::Text& desc = TextChild(card, "Desc", {520, 80}, {.fontSize = 26});
    GameObject& button = At(ButtonChild(card, "Button", {220, 70}), 0, -45);
    // The call's answer: to the boss's friend list, where the player helps.
    TextChild(button, "Text", {200, 60}, {.text = std::string("Help")});
    // Sender creates the row component, so the fields particular to this row can be filled only
    // after the call.
    auto* component = Sender<UIChatDungeonMsg>(row, own);
    component->_btn = button.GetComponent<engine::ui::Button>();
    component->_desc = &desc;
    return row;
}

GameObject& RecruitRow(GameObject& templates, const std::string& name, bool own) {
    GameObject& row = Child(templates, name, {1000, 260});
    Layout(row, 260);
    GameObject& card = At(ImageChild(row, "Card", {560, 200}), own ? 150 : -150, -30);
    // The trailing underscore is needed because union is a C++ keyword.
    engine::ui::Text& union_ = TextChild(card, "UnionName", {400, 40}, {.fontSize = 28});
    engine::ui::Text& level = TextChild(card, "Level", {200, 40}, {.fontSize = 24});
    engine::ui::Text& desc = TextChild(card, "Desc", {520, 60}, {.fontSize = 24});
    GameObject& button = At(ButtonChild(card, "Button", {220, 70}), 0, -65);
    // Built without a text and handed over as _btnText, so the label is the component's to set,
    // unlike the fixed one of the dungeon row.
    engine::ui::Text& label = TextChild(button, "Text", {200, 60});
    auto* component = Sender<UIChatUnionRecruitMsg>(row, own);
    component->_btn = button.GetComponent<engine::ui::Button>();
    component->_desc = &desc;
    component->_name = &union_;
    component->_unionLevel = &level;
    component->_btnText = &label;
    return row;
}

// A row no message picks: an empty line of the plain row's height.
GameObject& PlaceholderRow(GameObject& templates, const std::string& name) {
    // Gets no row component, so a message given this template would have nothing to fill. Its use
    // is to hold an index, so that the templates after it keep theirs.
    GameObject& row = Child(templates, name, {1000, 100});
    Layout(row, 100);
    return row;
}

GameObject& SkipRow(GameObject& templates, const std::string& name, bool own) {
    auto* component = TextRow<UIChatUnionSkipMsg>(templates, name, own);
    GameObject& row = component->gameObject();
    // At y -80 and 60 high the button's top is at -50, just under the bubble, whose starting
    // bottom is -20 - 28.5 = -48.5.
    GameObject& button = At(ButtonChild(row, "Skip", {200, 60}), own ? 150 : -150, -80);
    TextChild(button, "Text", {180, 50});
    component->_btnSkip = button.GetComponent<engine::ui::Button>();
    return row;
}

// Has no sender block and no bubble, and is 320 wide rather than 1000. The layout element is kept
// because a wrapped text can need more than the starting height of 35.
GameObject& SimpleRow(GameObject& templates) {
    GameObject& row = Child(templates, "SimpleMsg", {320, 35});
    auto* element = Layout(row, 35);
    engine::ui::Text& text = TextChild(row, "Text", {300, 30}, {.fontSize = 22});
    text.set_horizontalOverflow(engine::ui::HorizontalWrapMode::Wrap);
    auto* simple = row.AddComponent<UIChatSimpleMsg>();
    simple->_layoutElement = element;
    simple->_txt = &text;
    return row;
}

// The scroll view with its recycling list on "Scroll", the list on "Scroll/List".
VirtualList* ChatList(GameObject& view, engine::Vector2 size) {
    // The templates differ in height, from 60 for a system line to 300 for a donation request,
    // hence the fitted rows. The private and the union view both build their list here and so
    // share its child names.
    return &PrefabBuilder::ListView(view, "Scroll", size, PrefabBuilder::FittedRows());
}

// Builds the controls first, then the chat component that refers to them, and last the window
// component, which needs the chat component, the close button and the name text.
void BuildPrivateChat(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1600});
    GameObject& title = At(Child(container, "Title", {1000, 100}), 0, 740);
    engine::ui::Text& nick = TextChild(title, "Nick", {600, 80}, {.fontSize = 40});
    GameObject& close = At(LabelledButton(container, "Close", "X", {90, 90}), 450, 740);

    // The three bands must not overlap in the 1600 high container: the title covers y 690 to 790,
    // the chat -630 to 670 and the input bar -780 to -660. That leaves gaps of 20 and 30, so a
    // taller chat means moving its neighbours.
    GameObject& view = At(Child(container, "Chat", {1000, 1300}), 0, 20);
    VirtualList* list = ChatList(view, {1000, 1300});
    GameObject& newMsg = At(ButtonChild(view, "NewMsgBtn", {260, 70}), 0, -600);
    TextChild(newMsg, "Text", {240, 60});
    GameObject& loading = Child(view, "Loading", {200, 200});

    // BuildChatFoot does not place the bar, so the caller does it on the next line.
    UIChatFoot& bar = BuildChatFoot(container, ChatRoomType::Private, {1000, 120});
    At(bar.gameObject(), 0, -720);
    engine::ui::InputField* field = bar.chatInput.get();

    // Template order is the private view's row index.
    GameObject& templates = Child(root, "Templates", {0, 0});
    // Switched off before the first row is added, so no template is active in the hierarchy while
    // its parts are being wired.
    templates.SetActive(false);
    std::vector<engine::Ref<GameObject>> rows;
    // Own and friend rows come in pairs with the own one first: 0 and 1 are text, 3 and 4 dungeon
    // calls, 7 and 8 recruitment.
    rows.emplace_back(&NormalRow(templates, "OwnMsg", true));
    rows.emplace_back(&NormalRow(templates, "FriendMsg", false));
    rows.emplace_back(&SysRow(templates));
    rows.emplace_back(&DungeonRow(templates, "OwnDungeon", true));
    rows.emplace_back(&DungeonRow(templates, "FriendDungeon", false));
    // Indexes 5 and 6 must stay filled: without these two, the recruitment rows would slide from 7
    // and 8 to 5 and 6.
    rows.emplace_back(&PlaceholderRow(templates, "Unused5"));
    rows.emplace_back(&PlaceholderRow(templates, "Unused6"));
    rows.emplace_back(&RecruitRow(templates, "OwnRecruit", true));
    rows.emplace_back(&RecruitRow(templates, "FriendRecruit", false));
    list->SetItemPrefabs(std::move(rows));

    auto* chat = view.AddComponent<UIChatPrivateComponent>();
    // Must be the room type given to BuildChatFoot above, so that the list and the input bar work
    // on the same kind of room.
    chat->_chatType = ChatRoomType::Private;
    chat->_newMsgBtn = &newMsg;
    chat->_loading = &loading;
    // The scroll rect sits on the list's own object, not on the view that holds this component.
    chat->_scrollRect = list->gameObject().GetComponent<engine::ui::ScrollRect>();
    chat->_vlist = list;
    // The whole window, input bar included, rises above the soft keyboard.
    auto* mover = root.AddComponent<KeyboardMover>();
    // The mover lives on the root but is given the container, which holds the title, the list and
    // the input bar.
    mover->_root = container.GetComponent<engine::ui::RectTransform>();
    mover->_inputField = field;
    chat->_keyboardMover = mover;

    root.AddComponent<Popup>()->type = PopupType::Scale;
    auto* window = root.AddComponent<UIChatPrivate>();
    window->_chat = chat;
    window->_btnClose = close.GetComponent<engine::ui::Button>();
    window->_nick = &nick;
}

// A donation request's card: the asked piece's name, its picture (or the card), the own
// count and the donate button.
template <class Row>
Row* DotationCard(GameObject& templates, const std::string& name, bool own, GameObject*& card) {
    // card is an out parameter: it is set here so that the caller can add its own picture to the
    // card once the shared part is wired.
    GameObject& row = Child(templates, name, {1000, 300});
    Layout(row, 300);
    card = &At(ImageChild(row, "Card", {560, 240}), own ? 150 : -150, -30);
    engine::ui::Text& content = TextChild(*card, "Content", {520, 40}, {.fontSize = 26});
    At(content.gameObject(), 0, 90);
    // The count the player holds of the asked piece: on the others' requests only, the one
    // a player could answer (the own request's row never fills it).
    engine::ui::Text* ownNum = nullptr;
    if (!own) {
        ownNum = &TextChild(*card, "OwnNum", {300, 40}, {.fontSize = 22});
        At(ownNum->gameObject(), 100, -40);
    }
    GameObject& button = At(ButtonChild(*card, "Donate", {220, 70}), 0, -90);
    // The label is given by key, so its wording belongs to the language texts and not to this
    // builder.
    TextChild(button, "Text", {200, 60}).gameObject().AddComponent<Language>()->key = "Union.Dotation.Chat.DonateBtn";
    // Besides the fields Sender fills, Row needs the three set below, which both donation rows
    // inherit from ChatItemUnionDotationBase.
    auto* component = Sender<Row>(row, own);
    component->_contentText = &content;
    // Null on the player's own request, so a reader of _ownNumText has to check it first.
    component->_ownNumText = ownNum;
    component->_dotationButton = button.GetComponent<engine::ui::Button>();
    return component;
}

GameObject& PropDotationRow(GameObject& templates, const std::string& name, bool own) {
    GameObject* card = nullptr;
    auto* component = DotationCard<ChatItemUnionDotation>(templates, name, own, card);
    GameObject& prop = At(Child(*card, "Prop", {120, 120}), -180, 10);
    auto* preview = prop.AddComponent<RewardPreviewItem>();
    preview->_iconImage = ImageChild(prop, "Icon", {100, 100}).GetComponent<engine::ui::Image>();
    preview->_numText = &TextChild(prop, "Num", {100, 30});
    component->_propItem = preview;
    engine::ui::Text& subKey = TextChild(*card, "SubKey", {60, 40}, {.fontSize = 24});
    // Centred on the picture's right edge: the prop is 120 wide around x -180, so that edge is at
    // -120.
    At(subKey.gameObject(), -120, 40);
    component->_subKeyText = &subKey;
    return component->gameObject();
}

GameObject& CardDotationRow(GameObject& templates, const std::string& name, bool own) {
    GameObject* card = nullptr;
    auto* component = DotationCard<ChatItemUnionDotationCard>(templates, name, own, card);
    // The same 180 by 240 as the item BuildDonationCardItem makes, so a card fills the holder
    // exactly. The holder itself starts empty.
    GameObject& holder = At(Child(*card, "CardHolder", {180, 240}), -180, 0);
    // The card prefab is kept inside the row, under an inactive child, so a copy of the row brings
    // its own prefab along.
    GameObject& prefabs = Child(component->gameObject(), "Templates", {0, 0});
    prefabs.SetActive(false);
    component->_propContainer = &holder;
    component->_cardItemPrefab = &BuildDonationCardItem(prefabs, "CardItem");
    return component->gameObject();
}

void BuildChatRows(GameObject& root, const nlohmann::json&) {
    // This asset is a store of rows and not a window, so it gets a plain rect instead of
    // WindowRoot, a popup or a window component.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1000, 0});
    GameObject& templates = Child(root, "Templates", {0, 0});
    templates.SetActive(false);
    // No list takes these templates here, so what identifies them is their name under "Templates",
    // not an index.
    SkipRow(templates, "OwnSkip", true);
    SkipRow(templates, "FriendSkip", false);
    SimpleRow(templates);
}

}  // namespace

// Has external linkage, unlike the row builders, so that other views can have the same bar for
// their own room type.
UIChatFoot& BuildChatFoot(GameObject& parent, ChatRoomType type, engine::Vector2 size) {
    GameObject& foot = Child(parent, "Foot", size);
    // Input and button meet without a gap at any width. With size.x = 1000 the input is 760 wide
    // around -100, from -480 to 280, and the button is 200 wide around 380, from 280 to 480, which
    // leaves 20 free at each end. The width has to exceed 260, or the typed text gets no room.
    GameObject& input = At(ImageChild(foot, "Input", {size.x - 240, 90}), -100, 0);
    engine::ui::Text& typed = TextChild(input, "Text", {size.x - 260, 80}, {.fontSize = 28});
    auto* field = input.AddComponent<engine::ui::InputField>();
    field->set_textComponent(&typed);
    // What is typed here is shown to other players: emoji are kept out.
    input.AddComponent<DisableInputEmoji>();
    GameObject& enter = At(ButtonChild(foot, "Enter", {200, 90}), size.x / 2 - 120, 0);
    TextChild(enter, "Text", {180, 80}).gameObject().AddComponent<Language>()->key = "UI.PrivateChat.SendBtn";
    auto* bar = foot.AddComponent<UIChatFoot>();
    bar->_chatType = type;
    bar->chatInput = field;
    bar->_btnEnter = enter.GetComponent<engine::ui::Button>();
    return *bar;
}

// Builds the view alone: the title, input bar and keyboard mover that the private window adds are
// left to the caller, who gets the component back to place and connect it.
UIChatUnionComponent& BuildUnionChatView(GameObject& parent, engine::Vector2 size) {
    GameObject& view = Child(parent, "Chat", size);
    VirtualList* list = ChatList(view, size);
    // Keeps the button's centre 50 above the view's bottom at any size: a height of 1300 gives
    // -650 + 50 = -600, the place it has in the private window.
    GameObject& newMsg = At(ButtonChild(view, "NewMsgBtn", {260, 70}), 0, -size.y / 2 + 50);
    TextChild(newMsg, "Text", {240, 60});
    GameObject& loading = Child(view, "Loading", {200, 200});

    // Template order is the union view's row index.
    GameObject& templates = Child(view, "Templates", {0, 0});
    templates.SetActive(false);
    std::vector<engine::Ref<GameObject>> rows;
    rows.emplace_back(&NormalRow(templates, "OwnMsg", true));
    rows.emplace_back(&NormalRow(templates, "MemberMsg", false));
    rows.emplace_back(&SysRow(templates));
    // From here the order departs from the private view's: dungeon calls are 5 and 6 here but 3
    // and 4 there, so an index of one view means nothing in the other.
    rows.emplace_back(&SkipRow(templates, "OwnSkip", true));
    rows.emplace_back(&SkipRow(templates, "MemberSkip", false));
    rows.emplace_back(&DungeonRow(templates, "OwnDungeon", true));
    rows.emplace_back(&DungeonRow(templates, "MemberDungeon", false));
    // Holds 7 and 8 so that the donation rows stay at 9 to 12, property requests before card
    // requests.
    rows.emplace_back(&PlaceholderRow(templates, "Unused7"));
    rows.emplace_back(&PlaceholderRow(templates, "Unused8"));
    rows.emplace_back(&PropDotationRow(templates, "OwnDotation", true));
    rows.emplace_back(&PropDotationRow(templates, "MemberDotation", false));
    rows.emplace_back(&CardDotationRow(templates, "OwnCardDotation", true));
    rows.emplace_back(&CardDotationRow(templates, "MemberCardDotation", false));
    list->SetItemPrefabs(std::move(rows));

    auto* chat = view.AddComponent<UIChatUnionComponent>();
    chat->_chatType = ChatRoomType::Union;
    chat->_newMsgBtn = &newMsg;
    chat->_loading = &loading;
    chat->_scrollRect = list->gameObject().GetComponent<engine::ui::ScrollRect>();
    chat->_vlist = list;
    return *chat;
}

// Has to run before either asset is requested, since this is where their paths are tied to their
// builders.
void RegisterChatPrefabs() {
    // A window class that does not fit the id fails the build here instead of failing when the
    // window is opened.
    static_assert(WindowFitsIdV<UIChatPrivate, WinID::PrivateChat>);
    engine::assets::PrefabRegistry::Register(UIChatPrivate::AssetPath, &BuildPrivateChat);
    engine::assets::PrefabRegistry::Register(ChatRowsPath, &BuildChatRows);
}

}  // namespace game
