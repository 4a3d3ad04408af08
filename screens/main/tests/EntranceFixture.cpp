/*
 * Prepares the entrance tests: SetUp registers the prefab builders, packs bundles that name them,
 * loads the manifest and puts a TestRegistry in place of the activity registry; TearDown withdraws
 * the service before the base fixture is taken down.
 */
#include "screens/main/tests/EntranceFixture.h"

namespace game::test {

EntranceTest::EntranceTest() = default;

EntranceTest::~EntranceTest() = default;

void EntranceTest::SetUp() {
    WindowsTest::SetUp();
    RegisterEntrancePrefabs();
    // The builder behind each EntranceEntry below, so Test_A and Test_B are both built by
    // BuildTestEntrance.
    engine::assets::PrefabRegistry::Register("Test/Entrance", BuildTestEntrance);
    // Packed before LoadManifest so that the manifest covers these bundles. The sprite names
    // inside the entry data, such as Entrance_cash, match sprite entries of the same bundle.
    Pack({Bundle("assets/common",
                 {{{"name", "UIMainEntrance"}, {"kind", "Prefab"}, {"prefab", UIMainEntrance::AssetPath}},
                  {{"name", "Horn"}, {"kind", "Prefab"}, {"prefab", "Common/TopTip/Horn"}},
                  EntranceEntry("Test_A"), EntranceEntry("Test_B"), KindEntry("MainEntranceItem_Activity"),
                  KindEntry("MainEntranceItem_AchieveGiftBag"), KindEntry("MainEntranceItem_Invite"),
                  KindEntry("MainEntranceItem_Pass"), KindEntry("MainEntranceItem_BindAccount"),
                  KindEntry("MainEntranceItem_GrowBox"), KindEntry("MainEntranceItem_UnionChampionship"),
                  KindEntry("MainEntranceItem_IslandChampionship"), KindEntry("MainEntranceItem_WheelEvent"),
                  KindEntry("MainEntranceItem_Pet"), KindEntry("MainEntranceItem_Mission"),
                  SpriteEntry("Entrance_cash"), SpriteEntry("Entrance_cashLock"), SpriteEntry("Unlock_bet"),
                  SpriteEntry("Unlock_pet"),
                  KindEntry("MainEntranceItem_earningOnline", {{"normal", "Entrance_cash"}, {"lock", "Entrance_cashLock"}}),
                  KindEntry("MainEntranceItem_Unlock", {{"pictures", {{"bet", "Unlock_bet"}, {"pet", "Unlock_pet"}}}})}),
          Bundle("assets/settings",
                 {{{"name", "NotificationPanel"}, {"kind", "Prefab"}, {"prefab", "Settings/NotificationPanel"}}}),
          Bundle("assets/ui", {DialogEntry("UIConfirmOption"), DialogEntry("UIConfirmOptionNoRole")})});
    LoadManifest();
    registry_ = std::make_shared<TestRegistry>();
    // Registered with this fixture as owner, which is what lets TearDown remove it with
    // RemoveAllFor.
    Services::Provide<IActivityRegistry>(std::static_pointer_cast<IActivityRegistry>(registry_), this);
}

void EntranceTest::TearDown() {
    Services::RemoveAllFor(this);
    WindowsTest::TearDown();
}

}  // namespace game::test
