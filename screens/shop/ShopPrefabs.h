#pragma once
// The shop's window and widget assets, built by code and registered in PrefabRegistry
// under their asset paths so that the bundles' prefab entries can build them: the shop
// window "Common/Shop/UIShop", the item templates "Common/Shop/ShopItem0" and "1", the
// group titles "Common/Shop/Title0" and "1", the confirmations
// "Common/Shop/UIShopSimpleVerify", "Common/Shop/UIShopCardBoxVerify" and the trade's
// "Common/Shop/UI_ShopTrade", and the quick-buy popup "Common/Shop/QuickBuyProp". The parts each holds are listed beside
// the class that reads them.

#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"

namespace game {

// Idempotent.
void RegisterShopPrefabs();
// The advert boxes', packs' and card boxes' items and the box information window
// (ShopExtraPrefabs.cpp); RegisterShopPrefabs registers them too.
void RegisterShopExtraPrefabs();
// The quick payment windows (QuickPaymentPrefabs.cpp).
void RegisterQuickPaymentPrefabs();
// The multi-stage pack's, the big pack's and the grow box's windows (PackPrefabs.cpp).
void RegisterPackPrefabs();

// Parts the shop's builders share.
namespace ShopPrefabParts {
// A price label: a rich text with the price component over it.
engine::GameObject& Price(engine::GameObject& parent, const char* name, engine::Vector2 at, bool undiscounted);
// A reward preview: "Icon" and "Num".
engine::GameObject& Preview(engine::GameObject& parent, const char* name, engine::Vector2 at);
// A plain picture of `width` by `height` pixels named `name` (centred, 100 pixels a unit),
// where a bundle's art would stand.
std::shared_ptr<engine::assets::Sprite> Picture(const std::string& name, int width, int height);
}  // namespace ShopPrefabParts

}  // namespace game
