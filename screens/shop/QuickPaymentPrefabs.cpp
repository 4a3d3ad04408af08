// The quick payment windows' assets: "Common/Shop/UI_QuickPayment" and
// "Common/Shop/UIFastPaymentOptional" (five product slots). The parts each holds are
// listed in UIQuickPayment.h.

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "screens/shop/ShopPrefabs.h"
#include "screens/shop/UIQuickPayment.h"
#include "ui/Popup.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// The slots are named by index, from "Item0" to "Item4".
constexpr int OptionSlots = 5;

void BuildQuickPayment(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    // Both backgrounds share the same place and start inactive, so neither shows until one is
    // switched on.
    for (const char* name : {"BgEnergy", "BgMoney"}) {
        GameObject& bg = ImageChild(root, name, {800, 700});
        At(Label(bg, "Num", 400, 48), {0, 60});
        bg.SetActive(false);
    }
    At(Label(root, "Title", 700, 44), {0, 320});
    At(LabelledButton(root, "Close", "X", {90, 90}), {380, 320});
    // The price stands on the buy button: the button's own label is emptied at each show.
    GameObject& buy = At(LabelledButton(root, "Buy", "", {360, 110}), {0, -260});
    Label(buy, "Price", 300, 36);
    // Only an empty, inactive holder; no picker is built into the asset.
    GameObject& channels = At(Child(root, "ChannelSelect", {700, 100}), {0, -140});
    channels.SetActive(false);
    GameObject& loading = Child(root, "Loading", {200, 200});
    loading.SetActive(false);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIQuickPayment>();
    // Checked at compile time: pairing the window class with an id it doesn't fit stops the build.
    static_assert(WindowFitsIdV<UIQuickPayment, WinID::UIQuickPay>);
}

void BuildFastPaymentOptional(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    GameObject& container = Child(root, "Container", {1000, 900});
    ImageChild(container, "Bg", {1000, 900});
    At(Label(container, "SubTitle", 800, 36), {0, 380});
    At(LabelledButton(container, "Close", "X", {90, 90}), {460, 420});
    GameObject& items = At(Child(container, "Items", {960, 400}), {0, 40});
    // The row places the slots, so they get a size but no position. Five slots of 180 take 900 of
    // the 960 width, before any spacing.
    items.AddComponent<engine::ui::HorizontalLayoutGroup>();
    for (int i = 0; i < OptionSlots; ++i) {
        GameObject& slot = Child(items, "Item" + std::to_string(i), {180, 380});
        ShopPrefabParts::Preview(slot, "Goods", {0, 60});
        GameObject& buy = At(ButtonChild(slot, "BuyButton", {170, 80}), {0, -140});
        ShopPrefabParts::Price(buy, "Price", {0, 0}, false);
        // Added after the slot's children, so whatever runs on adding it can already find "Goods"
        // and "BuyButton".
        slot.AddComponent<FastPaymentOptionItem>();
    }
    // An empty holder like "ChannelSelect" in the other window, but left active.
    At(Child(container, "ChannelSelectGroup", {900, 100}), {0, -330});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIFastPaymentOptional>();
    static_assert(WindowFitsIdV<UIFastPaymentOptional, WinID::UIFastPaymentOptional>);
}

}  // namespace

// Binds each asset path to its builder. Only function pointers are passed, so nothing is built
// here. A path changed here must also change wherever the window's asset is requested.
void RegisterQuickPaymentPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register("Common/Shop/UI_QuickPayment", &BuildQuickPayment);
    PrefabRegistry::Register("Common/Shop/UIFastPaymentOptional", &BuildFastPaymentOptional);
}

}  // namespace game
