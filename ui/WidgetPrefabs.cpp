#include "ui/WidgetPrefabs.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "assets/ItemMotion.h"
#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "assets/SpriteCache.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/CanvasHelpers.h"
#include "ui/CloudManage.h"
#include "ui/FriendsList.h"
#include "ui/ImageWidgets.h"
#include "ui/InviteListItems.h"
#include "ui/ListViewPrefab.h"
#include "ui/NoMessage.h"
#include "ui/SceneChanger.h"
#include "ui/VirtualList.h"
#include "ui/WidgetRotations.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

using PrefabBuilder::Child;
using PrefabBuilder::Rect;
using PrefabBuilder::Stretch;
using PrefabBuilder::TextChild;

// The covers' and the empty-list message's texts are centred.
constexpr auto kCentred = engine::ui::TextAnchor::MiddleCenter;

std::string StringField(const nlohmann::json& data, const char* key) {
    if (!data.is_object() || !data.contains(key)) return {};
    if (!data[key].is_string()) throw std::runtime_error(std::string("\"") + key + "\" must be a string");
    return data[key].get<std::string>();
}

template <class T>
std::shared_ptr<T> BundleAsset(const std::string& name) {
    return LoadedBundleAsset<T>(name);
}

// Data: {"skeleton": "<SkeletonData>", "animShow": "<name>", "animHide": "<name>", "audio": "<sound>"}.
void BuildCover(GameObject& root, const nlohmann::json& data) {
    auto skeleton = BundleAsset<engine::anim::SkeletonData>(StringField(data, "skeleton"));
    const std::string show = StringField(data, "animShow"), hide = StringField(data, "animHide");
    for (const std::string& name : {show, hide})
        if (!skeleton->FindAnimation(name))
            throw std::runtime_error("skeleton '" + skeleton->name() + "' has no animation '" + name + "'");

    root.AddComponent<RectTransform>();
    Stretch(root);
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<CanvasSortOrder>()->order = CanvasSortOrder::Order::Loading;
    // Swallows the taps meant for what lies under the cover while it is up.
    root.AddComponent<engine::ui::Image>()->set_color({1, 1, 1, 0});

    GameObject& mask = Child(root, SceneChanger::MaskName, {0, 0});
    Stretch(mask);
    mask.AddComponent<engine::anim::SkeletonGraphic>()->set_skeletonDataAsset(skeleton);

    GameObject& loading = Child(root, "LoadingRoot", {120, 120});
    GameObject& mark = Child(loading, "Loading", {96, 96});
    mark.AddComponent<engine::ui::Image>();
    mark.AddComponent<DoRotate>();

    auto& progress = TextChild(root, "Progress", {300, 60}, {.fontSize = 36, .alignment = kCentred});
    Rect(progress.gameObject()).set_anchoredPosition({0, -110});
    // Hidden until a load reports its percentage, as a hide leaves it.
    progress.gameObject().SetActive(false);
    GameObject& hint = TextChild(root, "Hint", {900, 60}, {.fontSize = 28, .alignment = kCentred}).gameObject();
    auto* hintRect = hint.GetComponent<RectTransform>();
    hintRect->set_anchorMin({0.5f, 0});
    hintRect->set_anchorMax({0.5f, 0});
    hintRect->set_anchoredPosition({0, 160});

    auto* changer = root.AddComponent<SceneChanger>();
    changer->_animShow = show;
    changer->_animHide = hide;
    changer->_audioName = StringField(data, "audio");
}

// Data: {"sprites": ["envelopeBrown", ...]}, the pictures by the names NoMessage::SpriteName gives.
void BuildNoMessage(GameObject& root, const nlohmann::json& data) {
    root.AddComponent<RectTransform>()->set_sizeDelta({600, 400});
    auto* cache = root.AddComponent<SpriteCache>();
    if (data.is_object() && data.contains("sprites")) {
        if (!data["sprites"].is_array()) throw std::runtime_error("\"sprites\" must be an array");
        for (const nlohmann::json& name : data["sprites"]) {
            if (!name.is_string()) throw std::runtime_error("\"sprites\" must hold names");
            cache->resources.push_back({name.get<std::string>(), BundleAsset<engine::assets::Sprite>(name.get<std::string>())});
        }
    }
    GameObject& img = Child(root, "Img", {200, 160});
    img.GetComponent<RectTransform>()->set_anchoredPosition({0, 60});
    auto* image = img.AddComponent<engine::ui::Image>();
    image->set_raycastTarget(false);
    auto& text = TextChild(root, "Text", {600, 80}, {.fontSize = NoMessage::SizeEnvelope, .alignment = kCentred});
    text.gameObject().GetComponent<RectTransform>()->set_anchoredPosition({0, -100});
    text.set_raycastTarget(false);

    auto* message = root.AddComponent<NoMessage>();
    message->_assetCache = cache;
    message->_img = image;
    message->_text = &text;
}

// The shared friend list: the search field with its clear button over the virtual list,
// and the inactive trailing rows (invite, and account binding for guests).
void BuildFriendsList(GameObject& root, const nlohmann::json&) {
    root.AddComponent<RectTransform>()->set_sizeDelta({640, 1000});
    GameObject& search = Child(root, "Search", {600, 70});
    search.AddComponent<engine::ui::Image>();
    auto* field = search.AddComponent<engine::ui::InputField>();
    field->set_textComponent(&TextChild(search, "Text", {560, 70}));
    GameObject& clear = Child(root, "Clear", {60, 60});
    clear.AddComponent<engine::ui::Image>();
    auto* clearBtn = clear.AddComponent<engine::ui::Button>();
    auto* virtualList =
        &PrefabBuilder::ListView(root, "Scroll", {640, 900}, {.column = "Content", .verticalOnly = true});
    GameObject& invite = Child(root, "InviteItem", {640, 120});
    auto* inviteRow = invite.AddComponent<InviteListItem>();
    GameObject& inviteBtn = Child(invite, "InviteBtn", {300, 90});
    inviteBtn.AddComponent<engine::ui::Image>();
    inviteRow->inviteButton = inviteBtn.AddComponent<engine::ui::Button>();
    invite.SetActive(false);
    GameObject& connect = Child(root, "ConnectItem", {640, 120});
    connect.AddComponent<ConnectListItem>();
    connect.SetActive(false);
    auto* list = root.AddComponent<FriendsList>();
    list->virtualList = virtualList;
    list->searchInput = field;
    list->clearBtn = clearBtn;
    list->invitePrefab = &invite;
    list->connectPrefab = &connect;
}

// The waiting overlay: the spinning mark shown after its delay and the text line the
// waits write into (LoadingItem). It takes no taps: the loading state's input lock
// holds them off the game, and windows put it into their own waiting areas.
void BuildLoading(GameObject& root, const nlohmann::json&) {
    root.AddComponent<RectTransform>();
    Stretch(root);
    GameObject& mark = Child(root, "Loading", {96, 96});
    mark.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    mark.AddComponent<DoRotate>();
    auto& text = TextChild(root, "LoadingText", {600, 60}, {.fontSize = LoadingItem::FontSize, .alignment = kCentred});
    text.set_raycastTarget(false);
    Rect(text.gameObject()).set_anchoredPosition({0, -90});
    root.AddComponent<LoadingItem>();
}

// A reward's flying icon (SimplePropImageItem): the highlight "Light", spinning, under the
// picture "Icon" (which carries the reward's preview item), and an appear clip whose end
// tells the item. A pooled copy plays it again each time it is handed out (enabled).
void BuildPropImageItem(GameObject& root, const nlohmann::json&) {
    root.AddComponent<RectTransform>()->set_sizeDelta({120, 120});
    GameObject& light = Child(root, "Light", {160, 160});
    light.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    light.AddComponent<ItemRotate>();
    Child(root, "Icon", {100, 100}).AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    using engine::anim::AnimatorController;
    auto controller = std::make_shared<AnimatorController>("SimplePropImageItem");
    AnimatorController::Clip appear{"Appear", 0.3f, false, {}};
    appear.events.push_back({0.3f, SimplePropImageItem::AppearDoneEvent, "", 0, 0});
    controller->clips.push_back(appear);
    controller->states.push_back(AnimatorController::State{"Appear", "Appear", 1});
    controller->defaultState = "Appear";
    controller->Validate();
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
    root.AddComponent<SimplePropImageItem>();
}

}  // namespace

void RegisterWidgetPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(CloudManage::LeafPath, &BuildCover);
    PrefabRegistry::Register(CloudManage::CloudPath, &BuildCover);
    PrefabRegistry::Register(NoMessageWrapper::AssetPath, &BuildNoMessage);
    PrefabRegistry::Register(FriendsListWrapper::FriendListPath, &BuildFriendsList);
    PrefabRegistry::Register(LoadingItem::PrefabPath, &BuildLoading);
    PrefabRegistry::Register(SimplePropImageItem::PrefabPath, &BuildPropImageItem);
}

}  // namespace game
