/*
 * Declares the shop's start functions, which the feature lists hold by address: RunStartup calls
 * the Start ones with a null game object, AddManagers passes the Add ones the controller.
 */
#pragma once
// The feature list's entries of the shop and the store's payments.

#include "engine/EngineFwd.h"

namespace game::features {

void StartStoreBilling(engine::GameObject* go);
void StartShopPrefabs(engine::GameObject* go);
void AddProductMgr(engine::GameObject* go);
// Listed after AddProductMgr, because the shop model groups that catalogue.
void AddShopMgr(engine::GameObject* go);
void AddLocalPayManager(engine::GameObject* go);
void AddGiftBagMgr(engine::GameObject* go);
void AddSuperGiftBagMgr(engine::GameObject* go);
void AddAchieveGiftBagMgr(engine::GameObject* go);
void AddMutiPayGiftBagMgr(engine::GameObject* go);
void StartShortcutOffers(engine::GameObject* go);
void AddBigPackMgr(engine::GameObject* go);
void AddMultiStagePackMgr(engine::GameObject* go);
void AddGrowBoxMgr(engine::GameObject* go);

}  // namespace game::features
