/*
 * Registers the builders of the social feature's assets and calls the registration of the guest
 * and share windows. Two builders turn JSON into components that hold sprites: the nick images and
 * the platform badges. They take each sprite by name from bundles already loaded, so the bundles
 * have to be in memory before the builders run. The third builds the large head window from fixed
 * sizes and ignores its data. Data of the wrong shape ends in an exception.
 */
#include "screens/social/SocialPrefabs.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "assets/SpriteCache.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/social/FriendSrcIcon.h"
#include "features/social/HeadImage.h"
#include "features/social/NickImgAsset.h"
#include "screens/social/GuestPrefabs.h"
#include "screens/social/SharePrefabs.h"
#include "screens/social/UICheckHead.h"
#include "ui/PrefabParts.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using namespace PrefabBuilder;

// A sprite of a loaded bundle: the prefab's own, which is loading it, or a dependency.
std::shared_ptr<engine::assets::Sprite> BundleSprite(const nlohmann::json& name) {
    // A null value fails here too, which is how an icon without a "sprite" is reported.
    if (!name.is_string()) throw std::runtime_error("a sprite is named by a string");
    return LoadedBundleAsset<engine::assets::Sprite>(name.get<std::string>());
}

// An absent list is allowed and a wrong one is not: a missing key gives an empty array, so the
// caller's loop does nothing, while a key with another type throws.
const nlohmann::json& ArrayField(const nlohmann::json& data, const char* key) {
    // Static because the function returns a reference, which must outlive the call.
    static const nlohmann::json empty = nlohmann::json::array();
    if (!data.is_object() || !data.contains(key)) return empty;
    if (!data[key].is_array()) throw std::runtime_error(std::string("\"") + key + "\" must be an array");
    return data[key];
}

void BuildNickImgAssets(GameObject& root, const nlohmann::json& data) {
    auto* cache = root.AddComponent<SpriteCache>();
    for (const nlohmann::json& name : ArrayField(data, "sprites"))
        cache->resources.push_back({name.get<std::string>(), BundleSprite(name)});
    auto* nick = root.AddComponent<NickImgAsset>();
    nick->_spriteCache = cache;
    // Both icons are optional: without the key the field is left as it was. A key that is present
    // must name a sprite, so null throws.
    if (data.is_object() && data.contains("male")) nick->_maleIconSprite = BundleSprite(data["male"]);
    if (data.is_object() && data.contains("female")) nick->_femaleIconSprite = BundleSprite(data["female"]);
    // The tags keep the order of the data, so their positions in the list are set there.
    for (const nlohmann::json& name : ArrayField(data, "bgTags")) nick->_bgTag.push_back(BundleSprite(name));
}

void BuildFriendSrcIcon(GameObject& root, const nlohmann::json& data) {
    auto* holder = root.AddComponent<FriendSrcIconSprite>();
    for (const nlohmann::json& icon : ArrayField(data, "icons")) {
        // The test wants a whole number: 1 passes, 1.0 and "1" do not.
        if (!icon.is_object() || !icon.contains("src") || !icon["src"].is_number_integer())
            throw std::runtime_error("an icon is {\"src\": n, \"sprite\": name}");
        const int src = icon["src"].get<int>();
        // Checked before the cast, which would turn any number into a FriendSrc without complaint.
        if (src < 0 || src > 2) throw std::runtime_error("an icon's \"src\" is 0, 1 or 2");
        holder->icons.push_back({static_cast<FriendSrc>(src), BundleSprite(icon.value("sprite", nlohmann::json()))});
    }
}

void BuildCheckHeadPic(GameObject& root, const nlohmann::json& /*data*/) {
    // The button below is 80 wide and high, so at 300, 360 it reaches 340 and 400: inside the
    // right edge at 350 and level with the top edge.
    root.AddComponent<RectTransform>()->set_sizeDelta({700, 800});
    // In the corner, clear of the picture, which would take its taps.
    At(LabelledButton(root, "CloseBtn", "X", {80, 80}), 300, 360);
    // The picture and the head have the same size and place, so one can stand in for the other;
    // only the head is active at first.
    GameObject& picture = Child(root, "HeadPic", {UICheckHead::PictureWidth, UICheckHead::PictureHeight});
    auto* pictureImage = picture.AddComponent<engine::ui::Image>();
    picture.SetActive(false);
    GameObject& head = Child(root, "Head", {UICheckHead::PictureWidth, UICheckHead::PictureHeight});
    head.AddComponent<engine::ui::Image>();
    auto* headImage = head.AddComponent<HeadImage>();
    headImage->round = false;
    ScalePopup(root);
    auto* window = root.AddComponent<UICheckHead>();
    window->_headPic = pictureImage;
    window->_headImage = headImage;
}

}  // namespace

// Registers the guest and share windows as well, so a caller needs just this one function.
void RegisterSocialPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(NickImgAsset::AssetPath, &BuildNickImgAssets);
    PrefabRegistry::Register(FriendSrcIconSprite::AssetPath, &BuildFriendSrcIcon);
    static_assert(WindowFitsIdV<UICheckHead, WinID::UICheckHeadPic>);
    PrefabRegistry::Register(UICheckHead::AssetPath, &BuildCheckHeadPic);
    RegisterGuestPrefabs();
    RegisterSharePrefabs();
}

}  // namespace game
