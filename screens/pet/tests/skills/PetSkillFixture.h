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
    std::vector<json> ExtraBundles() const override {
        json icons = json::array();
        json common = json::array();
        for (int id = 1; id <= 7; ++id) {
            icons.push_back("PetIcon_" + std::to_string(id));
            common.push_back(game::test::SpriteEntry("PetIcon_" + std::to_string(id)));
        }
        common.push_back(Prefab("UI_SkillSelector", UISkillSelector::AssetPath));
        common.push_back(Prefab("UI_SkillPet", UISkillSelector::ItemPath, {{"icons", icons}}));
        std::vector<json> bundles = {
            game::test::Bundle("assets/common", common),
            game::test::Bundle("assets/ui", {Prefab("UI_LittleTip", "UI/UI_LittleTip")}),
            game::test::Bundle("assets/pet", {Prefab("UIGainPetTrailCard", "Pet/UIGainPetTrailCard", {{"icons", icons}})},
                               {"assets/common"}),
            game::test::Bundle("assets/sync/sync_pet", {Prefab("Effect", "Sync/Sync_Pet/Effect")})};
        for (int id = 1; id <= 6; ++id) {
            const std::string folder = "Sync/Sync_Pet" + std::to_string(id) + "/";
            json assets = {Prefab("Model", folder + "Model"), Prefab("Effect", folder + "Effect"),
                           Prefab("ExtraReward", folder + "ExtraReward")};
            if (id == 5) assets.push_back(Prefab("BuildingRepair", folder + "BuildingRepair"));
            if (id == 6) assets.push_back(Prefab("sharkShell", folder + "sharkShell"));
            bundles.push_back(game::test::Bundle("assets/sync/sync_pet" + std::to_string(id), assets));
        }
        return bundles;
    }

    // Registered with the attack's builders, after the process reset of the set-up.
    void RegisterPrefabs() override {
        RaidTest::RegisterPrefabs();
        RegisterPetPrefabs();
        RegisterPetUIPrefabs();
        RegisterSharedWindowPrefabs();
    }

    void SetUp() override {
        RaidTest::SetUp();
        game::test::InstallPopupCurves();
        lines_ = std::make_shared<game::test::CapturedLines>();
        pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::DEBUG);
        pivotra::KTLogger::AddLoggerOutput(lines_);
        Services::Provide<IFucUnlock>(unlock_, this);
        Services::Provide<IPetQuickBuy>(quickBuy_, this);
        texts_["Pet.name2"] = "Eel";
        texts_["Pet.shortSkill2"] = "strikes";
        texts_["Pet.name6"] = "Shark";
        texts_["Pet.shortSkill6"] = "bites";
        texts_["UI.Pet.UnlockType2.Desc"] = "{0} guard cards";
        texts_["UI.Pet.Free"] = "free";
        texts_["AttackTarget.targetEmpty"] = "nothing to hit";
        texts_["UIGainPetTrailCard.RealTime"] = "{0} h";
        user_->Heart()->set_Value(5);
        states_ = managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        pets_ = managers_->AddComponent<PetMgr>();
        services_ = managers_->AddComponent<PetSkillServices>();
        ui_ = engine::GameObject::Create("UI")->AddComponent<UIManager>();
        canvas_ = engine::GameObject::Create("GameCanvas");
        canvas_->AddComponent<engine::ui::RectTransform>();
        canvas_->AddComponent<engine::ui::Canvas>();
        for (const char* name : {"Content", "Popup"}) {
            engine::GameObject* layer = engine::GameObject::Create(name, &canvas_->transform());
            layer->AddComponent<engine::ui::RectTransform>();
            layer->AddComponent<engine::ui::Canvas>();
        }
        canvas_->AddComponent<GameCanvas>();
        rig_->status = CameraStatus::AttackPrepare;
        // The content is off through login and loading; the game has started here.
        RunFrames(1);
        EventCenter::Invoke(EventNames::GameStart);
        LoadPets();
    }
    void TearDown() override {
        // A failure shows what the client logged at warning level and above.
        if (HasFailure())
            for (const auto& line : lines_->lines)
                if (line.level >= pivotra::KTLogLevel::WARN) std::cerr << line.text << "\n";
        UISkillSelector::Reset();
        engine::Destroy(canvas_);
        engine::Destroy(&ui_->gameObject());
        RunFrames(1);
        RaidTest::TearDown();
    }

    void LoadPets() {
        pets_->LoadDatas();
        RunUntil([&] { return !pets_->IsLoading() && !pets_->GetAllPets().empty(); });

    }
    // The devserver's pet values changed ("/dev/pet/set"), then the list loaded again.
    void SetPet(const std::string& body) {
        ASSERT_EQ(PostDev("/dev/pet/set", body), 200);
        LoadPets();
    }
    void Run(engine::Routine routine, int maxFrames = 3000) {
        engine::RoutineHandle h = CoroutineProxy::Start(std::move(routine));
        RunUntil([&] { return !h.IsRunning(); }, maxFrames);
    }
    void ShowBar(std::optional<std::vector<int>> ids) { Run(UISkillSelector::Show(std::move(ids))); }
    UISkillSelector* Bar() const { return UISkillSelector::Instance(); }
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        if (Bar())
            for (UISkillPet* option : Bar()->Options()) ids.push_back(option->Id());
        return ids;
    }
    void Tap(int id) {
        engine::Transform* option = UISkillSelector::GetOptionByID(id);
        ASSERT_NE(option, nullptr) << id;
        option->gameObject().GetComponent<UISkillPet>()->Button()->Press();
    }
    bool InputEnabled() { return states_->InputEnabled().Value(); }
    bool Logged(const std::string& text) const {
        for (const auto& line : lines_->lines)
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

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
