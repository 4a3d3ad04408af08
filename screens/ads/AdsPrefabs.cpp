/*
 * Builds the tracking prompt's window in code and registers that one builder under four asset
 * paths. The builder makes the text, picture and buttons first, then adds the window component and
 * hands it references to them. A change to the layout therefore changes all four windows.
 */
#include "screens/ads/AdsPrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "screens/ads/UIPreAuthority.h"
#include "ui/PrefabParts.h"
#include "ui/UICdnImage.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// The entry's data is not read and the path is not passed in, so the builder cannot tell the four
// windows apart.
void BuildPreAuthority(GameObject& root, const nlohmann::json& /*data*/) {
    // The picture on top, the text beneath it, the two buttons side by side along the bottom.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({720, 900});
    auto& text = At(TextChild(root, "Content", {600, 240}), 0, -130);
    GameObject& picture = At(Child(root, "CdnImage", {600, 360}), 0, 220);
    picture.AddComponent<engine::ui::Image>();
    auto* cdnImage = picture.AddComponent<UICdnImage>();
    // Stays hidden until the window's download callback switches it on, so no empty frame shows
    // while the picture loads.
    picture.SetActive(false);
    // Each button's caption of the asset's own, from the language pack.
    auto captioned = [&root](const char* name, const char* key, float x) {
        // With centres at 160 and -160 and a width of 260, the buttons span 30 to 290 and -290 to
        // -30, which leaves a gap of 60 between them.
        GameObject& button = At(LabelledButton(root, name, "", {260, 90}, 30), x, -360);
        // The caption is set by key, so it follows the player's language instead of being fixed in
        // the layout.
        button.transform().Find("Text")->gameObject().AddComponent<Language>()->key = key;
        return &ButtonOf(button);
    };
    auto* allow = captioned("AllowBtn", "TrackingPreAuthority.AllowBtn", 160);
    auto* later = captioned("LaterBtn", "TrackingPreAuthority.LaterBtn", -160);
    ScalePopup(root);
    auto* window = root.AddComponent<UIPreAuthority>();
    // These fields are the window's only link to its parts; it does not look them up by name.
    window->_contentText = &text;
    window->_cdnImage = cdnImage;
    window->_allowBtn = allow;
    window->_laterBtn = later;
}

}  // namespace

void RegisterAdsPrefabs() {
    // Compile-time checks that the window class fits each of the four ids it can be opened under;
    // a mismatch stops the build.
    static_assert(WindowFitsIdV<UIPreAuthority, WinID::UIPreAuthorityOne>);
    static_assert(WindowFitsIdV<UIPreAuthority, WinID::UIPreAuthorityTwo>);
    static_assert(WindowFitsIdV<UIPreAuthority, WinID::UIPreAuthorityThree>);
    static_assert(WindowFitsIdV<UIPreAuthority, WinID::UIPreAuthorityFour>);
    for (const char* path : {"TrackingPreAuthority/UIPreAuthority1", "TrackingPreAuthority/UIPreAuthority2",
                             "TrackingPreAuthority/UIPreAuthority3", "TrackingPreAuthority/UIPreAuthority4"})
        engine::assets::PrefabRegistry::Register(path, &BuildPreAuthority);
}

}  // namespace game
