// The friends window "MyFriends/UI_MyFriends": the popup with its close button, the tab
// strip ("Container/Tab": the tab group and the chat tab's dot), the tab bodies' parent
// "Container/Content" and the loading holder; the two tab bodies wait under "Bodies".
// The free-spin body: the counter and its dot, the list with its friend, invite and
// bind-account rows, the fly text and the send-and-claim-all bar. The private-chat body:
// the empty notice and the list of chat rows. The data's "sprites" names the spin
// button's four pictures ("canClaim", "canSend", "received", "done"), sprites of the
// window's bundle.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendSrcIcon.h"
#include "screens/social/UIMyFriends.h"
#include "screens/social/UIMyFriendsPrivateList.h"
#include "screens/social/UIMyFriendsSpins.h"
#include "ui/HeadClickUtils.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/TabGroup.h"
#include "ui/VirtualList.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// Looks up one picture named by the window's data and loads it from the "UIMyFriends" bundle. Data
// that is not an object, a missing "sprites" block or a value that is not a string gives null. The
// contains() checks must come before the lookups, because reading a missing key of a const json
// object with [] is undefined.
std::shared_ptr<engine::assets::Sprite> Sprite(const nlohmann::json& data, const char* key) {
    if (!data.is_object() || !data.contains("sprites") || !data["sprites"].is_object()) return nullptr;
    const nlohmann::json& sprites = data["sprites"];
    if (!sprites.contains(key) || !sprites[key].is_string()) return nullptr;
    return LoadedBundleAsset<engine::assets::Sprite>(sprites[key].get<std::string>(), "UIMyFriends");
}

// Makes the part shared by friend and chat rows: a head button with its picture, and a name text
// carrying the nameplate. The name hangs on the row, not on the head, 230 to the right of it: a
// head at -380 puts the name at -150. The nameplate comes back through the pointer argument, which
// is set on each call and must not be null.
GameObject& Head(GameObject& row, float x, PlayerInfoUI** nameplate) {
    GameObject& head = At(ButtonChild(row, "Head", {110, 110}), x, 0);
    GameObject& picture = ImageChild(head, "Picture", {100, 100});
    GameObject& name = At(Child(row, "Name", {300, 40}), x + 230, 25);
    name.AddComponent<engine::ui::Text>();
    *nameplate = name.AddComponent<PlayerInfoUI>();
    (*nameplate)->headImage = &picture;
    return head;
}

// Builds the friend row template and hands its parts to the row component. It needs the window's
// data only for the four spin pictures.
GameObject& FriendRow(GameObject& templates, const nlohmann::json& data) {
    GameObject& row = Child(templates, "Friend", {900, 140});
    // The preferred height matches the row's own 140, so a layout that asks for it gives the row
    // the room it was drawn for.
    PreferredHeight(row, 140);
    PlayerInfoUI* nameplate = nullptr;
    GameObject& head = Head(row, -380, &nameplate);
    auto* click = head.AddComponent<map::HeadClickUtils>();
    // The source icon is a child of the head, so its offset counts from the head's centre: 40, -40
    // there is -340, -40 in the row.
    GameObject& src = At(ImageChild(head, "Src", {36, 36}), 40, -40);
    auto* icon = src.AddComponent<FriendSrcIcon>();
    GameObject& mark = At(ImageChild(row, "New", {60, 30}), -300, 50);
    engine::ui::Text& online = TextChild(At(Child(row, "State", {300, 40}), -150, -25), "Online", {300, 40}, {.fontSize = 22});
    GameObject& action = At(Child(row, "Action", {160, 100}), 350, 0);
    GameObject& spin = ButtonChild(action, "Spin", {140, 90});
    auto* friendRow = row.AddComponent<UIMyFriend>();
    friendRow->_rectNick = nameplate;
    friendRow->_src = icon;
    friendRow->_headClick = click;
    friendRow->_newSignGo = &mark;
    friendRow->_online = &online;
    // The spin button's object carries both the picture and the press, and the row keeps the two
    // apart so that it can change the picture without touching the button.
    friendRow->_imgSpin = spin.GetComponent<engine::ui::Image>();
    friendRow->_btnSpin = spin.GetComponent<engine::ui::Button>();
    // Any of these four may be null when the data does not name it; the row is built all the same.
    friendRow->_spriteCanClaim = Sprite(data, "canClaim");
    friendRow->_spriteCanSend = Sprite(data, "canSend");
    friendRow->_spriteReceived = Sprite(data, "received");
    friendRow->_spriteDone = Sprite(data, "done");
    return row;
}

// Builds the row that asks a guest to bind an account. Its caption is given as a language key,
// with no fixed words here.
GameObject& BindRow(GameObject& templates) {
    GameObject& row = Child(templates, "Bind", {900, 140});
    PreferredHeight(row, 140);
    GameObject& button = ButtonChild(row, "Button", {300, 90});
    TextChild(button, "Text", {280, 80}).gameObject().AddComponent<Language>()->key = "UI.MyFriends.BindAccountBtn";
    row.AddComponent<UIFriendPanelBindAccountItem>()->_buttonBindAccount = button.GetComponent<engine::ui::Button>();
    return row;
}

// Builds the free-spin tab's body: counter on top, list in the middle, claim bar at the foot. The
// body is 1300 high, from -650 to 650, so the foot, 120 high at -590, ends exactly on the lower
// edge, and the top bar, 80 high at 600, ends 10 below the upper one.
GameObject& SpinsBody(GameObject& bodies, const nlohmann::json& data) {
    GameObject& body = Child(bodies, "Spins", {960, 1300});
    GameObject& top = At(Child(body, "Top", {960, 80}), 0, 600);
    engine::ui::Text& counter = TextChild(top, "Counter", {300, 60}, {.fontSize = 30});
    GameObject& notice = At(ImageChild(top, "Notice", {30, 30}), 170, 20);
    VirtualList* list = &ListView(body, "Scroll", {960, 1000}, FittedRows());
    GameObject& templates = Child(body, "Templates", {0, 0});
    // The rows are hidden through their parent and keep their own active flags on, unlike
    // templates that are each switched off.
    templates.SetActive(false);
    std::vector<engine::Ref<GameObject>> rows;
    rows.emplace_back(&FriendRow(templates, data));
    // A guest gets the bind row, so this one only ever asks a signed-in player to invite.
    GameObject& invite = InviteRow(templates);
    // The path is followed without a check, so the shared invite row must keep a "Button" child
    // with a "Text" child.
    invite.transform().Find("Button/Text")->gameObject().AddComponent<Language>()->key = "UI.MyFriends.InviteBtn";
    rows.emplace_back(&invite);
    rows.emplace_back(&BindRow(templates));
    // The rows go in as friend, invite and bind, positions 0, 1 and 2 of the vector, which is
    // emptied by the move.
    list->SetItemPrefabs(std::move(rows));
    engine::ui::Text& fly = TextChild(body, "Fly", {200, 60}, {.fontSize = 36});
    fly.gameObject().SetActive(false);
    GameObject& foot = At(Child(body, "Foot", {960, 120}), 0, -590);
    GameObject& all = ButtonChild(foot, "All", {400, 100});
    TextChild(all, "Text", {380, 80}).gameObject().AddComponent<Language>()->key = "UI.FreeSpins.AllBtn";
    auto* bar = foot.AddComponent<UIMyFriendsFootDespose>();
    bar->_btnAll = all.GetComponent<engine::ui::Button>();
    auto* spins = body.AddComponent<UIMyFriendsSpins>();
    spins->_virtualList = list;
    spins->_scrollRect = list->gameObject().GetComponent<engine::ui::ScrollRect>();
    spins->footDespose = bar;
    spins->claimSpin = &fly;
    spins->claimSpinTop = &counter;
    spins->_spinNotice = &notice;
    // The bar and the spins component point at each other. The bar is made first, so its link back
    // can only be set once the spins component exists.
    bar->uiSpins = spins;
    return body;
}

// Builds the chat row template. The background is made before the other parts, so that they lie
// over it.
GameObject& ChatRecordRow(GameObject& templates) {
    GameObject& row = Child(templates, "ChatRecord", {900, 140});
    PreferredHeight(row, 140);
    // The row's background is its press: the chat's row picture.
    GameObject& bg = ButtonChild(row, "Bg", {900, 140});
    // The sprite takes in the whole 900 by 140 texture, the same size as the row, so the picture
    // is not stretched.
    bg.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
        std::make_shared<engine::assets::Texture2D>("ChatRecordBg", 900, 140), {0, 0, 900, 140}));
    PlayerInfoUI* nameplate = nullptr;
    // Only the nameplate is wanted here. The head button that is returned is dropped, and it gets
    // no HeadClickUtils as the friend row's head does.
    Head(row, -380, &nameplate);
    engine::ui::Text& last = TextChild(At(Child(row, "Last", {500, 50}), 0, -25), "Text", {500, 50}, {.fontSize = 24});
    GameObject& dot = At(ImageChild(row, "Notice", {30, 30}), 420, 50);
    auto* record = row.AddComponent<UIMyChatRecord>();
    record->_nick = nameplate;
    record->_lastMsg = &last;
    record->_notice = &dot;
    record->_bg = bg.GetComponent<engine::ui::Button>();
    return row;
}

// Builds the private-chat tab's body in the same way as the spins body, with a single row template
// for the list.
GameObject& ChatListBody(GameObject& bodies) {
    GameObject& body = Child(bodies, "ChatList", {960, 1300});
    GameObject& empty = TextChild(body, "NoMsg", {600, 80}, {.fontSize = 30}).gameObject();
    VirtualList* list = &ListView(body, "Scroll", {960, 1200}, FittedRows());
    GameObject& templates = Child(body, "Templates", {0, 0});
    templates.SetActive(false);
    list->SetItemPrefabs({engine::Ref<GameObject>(&ChatRecordRow(templates))});
    auto* chats = body.AddComponent<UIMyFriendsPrivateList>();
    chats->noMsg = &empty;
    chats->vlist = list;
    return body;
}

// Builds the window in three steps: the visible frame, the two tab bodies under an inactive
// holder, then the components and the links between them. The links come last because they point
// at parts from all over the tree.
void BuildMyFriends(GameObject& root, const nlohmann::json& data) {
    WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1600});
    GameObject& close = At(LabelledButton(container, "Close", "X", {90, 90}), 450, 750);

    GameObject& strip = At(Child(container, "Tab", {800, 110}), 0, 700);
    GameObject& tabs = Child(strip, "TabGroup", {800, 110});
    // The layout group sets the tabs side by side, so they get no offsets: two tabs of 400 fill
    // the strip's 800.
    tabs.AddComponent<engine::ui::HorizontalLayoutGroup>();
    std::vector<engine::Ref<TabButton>> buttons;
    GameObject* chatTab = nullptr;
    for (const auto& [name, key] : {std::pair{"SpinsTab", "UI.MyFriends.Tab.Spins"}, std::pair{"ChatTab", "UI.MyFriends.Tab.Chat"}}) {
        GameObject& tab = Child(tabs, name, {400, 110});
        auto* button = tab.AddComponent<TabButton>();
        // Each tab reads its name.
        GameObject& face = LabelledButton(tab, "Button", "", {400, 110}, 30);
        face.transform().Find("Text")->gameObject().AddComponent<Language>()->key = key;
        button->button = face.GetComponent<engine::ui::Button>();
        button->selectedImage = &PrefabBuilder::Rect(ImageChild(tab, "Selected", {400, 110}));
        buttons.emplace_back(button);
        // Each pass overwrites this pointer, so after the loop it holds the last tab, "ChatTab". A
        // tab added after that one would take over the chat's dot.
        chatTab = &tab;
    }
    tabs.AddComponent<TabGroup>()->set_Buttons(std::move(buttons));
    // A tab reaches 200 to the side and 55 up from its centre, so 180, 40 puts the dot in its
    // upper right corner. It starts hidden.
    GameObject& dot = At(ImageChild(*chatTab, "Notice", {30, 30}), 180, 40);
    dot.SetActive(false);

    GameObject& content = At(Child(container, "Content", {960, 1300}), 0, -50);
    GameObject& loading = Child(container, "Loading", {200, 200});
    GameObject& bodies = Child(root, "Bodies", {0, 0});
    bodies.SetActive(false);
    // Both bodies are made under the inactive holder, not under "Content". The window gets them as
    // spinsPref and chatListPref, and "Content" apart from them.
    GameObject& spins = SpinsBody(bodies, data);
    GameObject& chats = ChatListBody(bodies);

    auto* tabStrip = strip.AddComponent<UIMyFriendsTab>();
    tabStrip->chatNotice = &dot;
    auto* popup = root.AddComponent<Popup>();
    popup->type = PopupType::Scale;
    auto* window = root.AddComponent<UIMyFriends>();
    window->popUp = popup;
    window->content = &content.transform();
    window->tab = tabStrip;
    window->loading = &loading;
    window->spinsPref = &spins;
    window->chatListPref = &chats;
    // The strip and the window refer to each other; this half waits until the window component has
    // been added.
    tabStrip->uiMyFriends = window;
    window->_btnClose = close.GetComponent<engine::ui::Button>();
}

}  // namespace

void RegisterMyFriendsPrefabs() { engine::assets::PrefabRegistry::Register(UIMyFriends::AssetPath, &BuildMyFriends); }

}  // namespace game
