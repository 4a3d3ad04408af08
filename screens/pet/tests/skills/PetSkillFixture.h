#pragma once
// The pets' skills in attacks on the virtual clock against the devserver: the raid's
// fixture (islands, attack assets, an idle camera rig) with the pet bundles, the pet
// manager loaded from the devserver's pets (2 eel owned and full, 3 turtle on trial, 4
// octopus and 6 shark locked, 5 starfish owned), the skill services, the game states,
// a window manager with a canvas, recorded sounds and quick purchases (the tips are the
// network fixture's).

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/IFucUnlock.h"
#include "assets/tests/PlayedSounds.h"
#include "core/CoroutineProxy.h"
#include "core/EventNames.h"
#include "core/INotices.h"
#include "core/tests/CapturedLines.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "features/attack/AttackController.h"
#include "screens/attack/tests/raid/RaidFixture.h"
#include "features/guide/GuideMgr.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetModel.h"
#include "features/pet/PetPrefabs.h"
#include "features/pet/PetQuickBuy.h"
#include "features/pet/PetSpecies.h"
#include "features/shop/ShopListItem.h"
#include "screens/pet/PetSkillServices.h"
#include "screens/pet/PetUIPrefabs.h"
#include "screens/pet/UISkillPet.h"
#include "screens/pet/UISkillSelector.h"
#include "sdk/core/KTLogger.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/SharedWindowPrefabs.h"
#include "ui/WindowManager.h"
#include "ui/tests/PopupCurves.h"

namespace game::pet::test {

using game::attack::test::RaidTest;
using json = nlohmann::json;

class Unlock final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view id, bool) override { return open && id == "pet"; }
    bool open = true;
};

// The shop's quick purchase: records the call and holds the content until released.
class QuickBuy final : public IPetQuickBuy {
public:
    void Buy(const std::string& propertyName, int reportModule, const std::string& skin,
             std::function<void()> onHidden) override {
        bought.push_back(propertyName + "/" + std::to_string(reportModule) + "/" + skin);
        this->onHidden = std::move(onHidden);
        holding = true;
        auto held = holding_;
        *held = true;
        GameStateUtils::DisableContentUntil(GameStateUtils::Condition([held] { return !*held; }));
    }
    // `item` is the quick purchase of `heartItem`'s property when it is that item.
    bool IsQuickBuyOf(const std::shared_ptr<ShopListItem>& item, const std::string& propertyName) override {
        return item && item == heartItem && propertyName == "heart";
    }
    std::shared_ptr<ShopListItem> heartItem = std::make_shared<ShopListItem>();
    // The popup hides.
    void Release() {
        *holding_ = false;
        if (auto hidden = std::exchange(onHidden, {})) hidden();
    }
    std::vector<std::string> bought;
    std::function<void()> onHidden;
    bool holding = false;

private:
    std::shared_ptr<bool> holding_ = std::make_shared<bool>(false);
};

inline json Prefab(const std::string& name, const std::string& path, json data = nullptr) {
    return game::test::PrefabEntry(name, path, std::move(data));
}

class PetSkillTest : public RaidTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    PetSkillTest();
    ~PetSkillTest() override;
    std::vector<json> ExtraBundles() const override;

    // Registered with the attack's builders, after the process reset of the set-up.
    void RegisterPrefabs() override;

    void SetUp() override;
    void TearDown() override;

    void LoadPets();
    // The devserver's pet values changed ("/dev/pet/set"), then the list loaded again.
    void SetPet(const std::string& body);
    void Run(engine::Routine routine, int maxFrames = 3000);
    void ShowBar(std::optional<std::vector<int>> ids);
    UISkillSelector* Bar() const;
    std::vector<int> ShownIds() const;
    void Tap(int id);
    bool InputEnabled();
    bool Logged(const std::string& text) const;

    Unlock unlock_;
    game::test::PlayedSounds sounds_;
    QuickBuy quickBuy_;
    GameStateMgr* states_ = nullptr;
    PetMgr* pets_ = nullptr;
    PetSkillServices* services_ = nullptr;
    UIManager* ui_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    std::shared_ptr<game::test::CapturedLines> lines_;
};

}  // namespace game::pet::test
