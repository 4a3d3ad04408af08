/*
 * Builds the object trees of the two gift bag windows in code and registers a builder for each
 * under its prefab path. Both windows come from one template, so they share the same children,
 * sizes and positions and differ only in the window component put on the root. The child names are
 * the contract with that component and with the shared helpers, so renaming a child here means
 * changing whatever looks it up.
 */
#include "screens/shop/GiftBagPrefabs.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/ShopPrefabs.h"
#include "screens/shop/UIGiftBagConfigurable.h"
#include "screens/shop/UIProductPrice.h"
#include "ui/Popup.h"
#include "ui/TextBend.h"
#include "ui/RichText.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// The buy button's styles: orange, green, red, blue and a plain one.
constexpr int ButtonStyles = 5;

// Makes a holder with the price text one level down in "Value", and returns the holder so the
// caller can place it. The flag goes to UIProductPrice and decides which of the two prices the
// label stands for. The text takes no raycasts, so it doesn't catch touches meant for the button
// it lies on.
GameObject& PriceLabel(GameObject& parent, const char* name, bool undiscounted) {
    GameObject& holder = Child(parent, name, {260, 50});
    GameObject& value = Child(holder, "Value", {260, 50});
    value.AddComponent<RichText>()->set_raycastTarget(false);
    value.AddComponent<Language>();
    value.AddComponent<UIProductPrice>()->_isFakePrice = undiscounted;
    return holder;
}

// The JSON argument is ignored: the layout is fixed in code, and the parameter is there only to
// match the builder signature.
template <class Window>
void BuildGiftBag(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root, {1080, 1920});
    ButtonChild(root, "BackAreaClick", {1080, 1920});
    GameObject& container = Child(root, "Container", {900, 1200});
    ImageChild(container, "DefaultBg", {900, 1200});
    At(LabelledButton(container, "Close", "X", {90, 90}), {400, 560});
    GameObject& title = At(Child(container, "TitleParent", {700, 90}), {0, 480});
    GameObject& titleText = TextChild(title, "Title", {700, 90}, {.fontSize = 44}).gameObject();
    titleText.AddComponent<Language>();
    // Straight until the skin bends it.
    titleText.AddComponent<TextBend>();
    GameObject& discount = At(ImageChild(container, "Discount", {160, 160}), {-340, 440});
    GameObject& discountText = TextChild(discount, "Text", {160, 80}, {.fontSize = 30}).gameObject();
    discountText.AddComponent<Language>();
    discountText.AddComponent<TextBend>();
    GameObject& remain = At(Child(container, "RemainBuyTimes", {300, 50}), {0, -320});
    Label(remain, "times", 300, 28);
    At(Label(container, "CountDown", 500, 30), {0, 380});
    GameObject& rewards = At(Child(container, "Rewards", {800, 200}), {0, 100});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // A single item is built, and its "Icon" and "Num" children are in place before
    // RewardPreviewItem::Of receives it.
    GameObject& item = Child(rewards, "Item", {120, 120});
    Child(item, "Icon", {100, 100}).AddComponent<engine::ui::Image>();
    TextChild(item, "Num", {120, 32}, {.fontSize = 24});
    RewardPreviewItem::Of(item);
    GameObject& buttons = At(Child(container, "BtnGroup", {800, 240}), {0, -460});
    Child(buttons, "ChannelSlot", {800, 100});
    GameObject& buy = At(ButtonChild(buttons, "BuyBtn", {360, 110}), {0, -60});
    // Both prices sit inside the 110 high button, the undiscounted one at 30 and the real one at
    // -15, so they are 45 units apart with the undiscounted one above.
    GameObject& price = Child(buy, "Price", {360, 110});
    At(PriceLabel(price, "RealPrice", false), {0, -15});
    At(PriceLabel(price, "FakePrice", true), {0, 30});
    // Starts hidden, so a newly built window doesn't show it until something activates it.
    GameObject& loading = Child(container, "Loading", {200, 200});
    loading.SetActive(false);
    // The island an achievement pack is for: the special window shows it for one.
    At(Label(container, "CurrentIsland", 200, 36), {300, 380}).gameObject().SetActive(false);
    root.AddComponent<Popup>()->type = PopupType::Fade;
    auto* window = root.AddComponent<Window>();
    // The position in the list is the number in the picture's name: index 0 holds "GiftBagBuyBtn0"
    // and index 4 holds "GiftBagBuyBtn4". Each picture has the buy button's own size, 360 by 110.
    for (int i = 0; i < ButtonStyles; ++i) {
        const std::string name = "GiftBagBuyBtn" + std::to_string(i);
        window->_buttonImageList.push_back(ShopPrefabParts::Picture(name, 360, 110));
    }
}

}  // namespace

void RegisterGiftBagPrefabs() {
    using engine::assets::PrefabRegistry;
    // Checked at compile time, so a window class that doesn't fit its id stops the build instead
    // of failing when the window opens.
    static_assert(WindowFitsIdV<UIGiftBagConfigurableNewNormal, WinID::UIGiftBagConfigurableNewNormal>);
    static_assert(WindowFitsIdV<UIGiftBagConfigurableNewSpecial, WinID::UIGiftBagConfigurableNewSpecial>);
    PrefabRegistry::Register("GiftBag/UIGiftBagConfigurableNewNormal", &BuildGiftBag<UIGiftBagConfigurableNewNormal>);
    PrefabRegistry::Register("GiftBag/UIGiftBagConfigurableNewSpecial", &BuildGiftBag<UIGiftBagConfigurableNewSpecial>);
}

}  // namespace game
