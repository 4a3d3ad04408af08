/*
 * Prepares the seabed for window tests and offers short steps for opening it, tapping cards and
 * sockets, and leaving it. The set-up builds on the skills' fixture, then adds bundles, window
 * services, texts and a seventh pet, which has to be loaded from the server again before it
 * appears. The helpers wait for conditions such as input being back, not for fixed times, so that
 * a test continues when the windows are ready. The ones that go through Window() need an open
 * seabed.
 */
#pragma once
// The pet windows on the virtual clock against the devserver: the skills' fixture (the
// raid's scene, the pets loaded from the devserver: 1 gold fish owned, 2 eel owned and
// carried in slot 0, 3 turtle on trial, 4 octopus, 6 shark and 7 snowball (added) locked,
// 5 starfish owned) with the seabed's bundles, the window services, a recorded
// interstitial.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/EnterSeabedEffect.h"
#include "assets/IPets.h"
#include "core/ObjectPool.h"
#include "core/UserId.h"
#include "engine/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/pet/PetCameraController.h"
#include "features/pet/PetInterstitial.h"
#include "screens/pet/PetWindowServices.h"
#include "screens/pet/UIPet.h"
#include "screens/pet/UIPetCard.h"
#include "screens/pet/UIPetCarry.h"
#include "screens/pet/UIPetDetail.h"
#include "screens/pet/UIPetMgr.h"
#include "screens/pet/tests/skills/PetSkillFixture.h"
#include "state/GameStateMgr.h"
#include "state/PhysicalBtnBack.h"

namespace game::pet::test {

// Keeps the scene names it is asked for and shows nothing. Quit uses the first entry as the sign
// that leaving has got as far as the interstitial.
class Interstitials final : public IPetInterstitial {
public:
    void ShowInterstitialAd(const std::string& scene) override { scenes.push_back(scene); }
    std::vector<std::string> scenes;
};

class PetWindowsTest : public PetSkillTest {
protected:
    static constexpr UserId Uid = 700;

    // Extends the base's list instead of replacing it, since the skill models are still needed
    // behind the windows.
    std::vector<json> ExtraBundles() const override {
        std::vector<json> bundles = PetSkillTest::ExtraBundles();
        json icons = json::array();
        // One icon for each pet id from 1 to 7, which covers the seven pets that SetUp expects.
        for (int id = 1; id <= 7; ++id) icons.push_back("PetIcon_" + std::to_string(id));
        bundles.push_back(game::test::Bundle("assets/pet", {Prefab("UIPet", "Pet/UIPet", {{"icons", icons}}),
                                                            Prefab("UIPetDetail", "Pet/UIPetDetail"),
                                                            Prefab("UIPetGainExp", "Pet/UIPetGainExp"),
                                                            Prefab("UINewPet", "Pet/UINewPet"),
                                                            Prefab("UIPetChangeTip", "Pet/UIPetChangeTip")}));
        bundles.push_back(game::test::Bundle(
            "assets/effects/effect_newpet",
            {Prefab("newPetPatch", "Effects/Effect_NewPet/newPetPatch"), Prefab("newPetCenter", "Effects/Effect_NewPet/newPetCenter"),
             Prefab("newPetLine", "Effects/Effect_NewPet/newPetLine"), Prefab("newPetHit", "Effects/Effect_NewPet/newPetHit")}));
        bundles.push_back(
            game::test::Bundle("assets/enterseabed", {Prefab("EnterSeabedEffect", EnterSeabedEffect::EffectPath)}));
        bundles.push_back(game::test::Bundle("assets/sync/sync_pet", {Prefab("PetCamera", "Sync/Sync_Pet/PetCamera")}));
        return bundles;
    }

    void SetUp() override {
        PetSkillTest::SetUp();
        // A fixed seed makes the random choices repeat from run to run, so checks on spirits and
        // bubbles do not depend on chance.
        engine::Random::InitState(71);
        windowServices_ = managers_->AddComponent<PetWindowServices>();
        Services::Provide<IPetInterstitial>(interstitials_, this);
        // The tip has numbered variants. Giving the three the same text lets a test compare the
        // message without knowing which number was picked.
        for (int i = 0; i < 3; ++i) texts_["Common.badNetworks" + std::to_string(i)] = "bad network";
        texts_["UIPet.FeedExp.IsExperience"] = "on trial";
        texts_["UI.Pet.Detail.lvMax"] = "max level";
        texts_["UI.Pet.UnlockType1.Desc"] = "island {0}";
        texts_["Pet.skillShort1"] = "digs coins";
        texts_["Pet.SkillExtra1"] = "+{0}%";
        texts_["Pet.SkillNext1"] = "next {0}% {1} {2}";
        wheel_.onWheel = true;
        PhysicalBtnBack::Init();
        // The pet is added on the server after the base set-up, so the records are loaded again.
        // The count of seven confirms that it arrived.
        ASSERT_EQ(PostDev("/dev/pet/set", R"({"uid": 700, "id": 7, "add": true})"), 200);
        LoadPets();
        ASSERT_EQ(pets_->GetAllPets().size(), 7u);
    }
    void TearDown() override {
        // The wave may outlive a test, so it is destroyed here. The frame after it lets the
        // destruction take effect before the base takes the rest of the scene down.
        if (EnterSeabedEffect* wave = EnterSeabedEffect::Instance()) engine::Destroy(&wave->gameObject());
        RunFrames(1);
        PetSkillTest::TearDown();
    }

    UIPetMgr& Mgr() { return *UIPetMgr::Instance(); }
    UIPet* Window() const { return ui_->GetWinInstance<UIPet>(WinID::UIPet); }
    // Unlike Window, which returns an instance whether it is open or not, this returns null for a
    // closed window.
    UIPetDetail* Detail() const {
        auto* win = ui_->GetWinInstance<UIPetDetail>(WinID::UIPetDetail);
        return win && win->IsOpened() ? win : nullptr;
    }
    bool MainVisible() { return states_->UIMainVisible().Value(); }
    bool WaveVisible() const { return EnterSeabedEffect::Instance() && EnterSeabedEffect::Instance()->Visible(); }

    // Opens the seabed and runs until the list shows with its cards made and the input
    // is back.
    void OpenSeabed() {
        Mgr().Show();
        // The window alone is not enough: the pages make their cards over time and the wave still
        // covers the list, so a tap made earlier could find no card or no input.
        RunUntil([&] {
            UIPet* win = Window();
            return win && Mgr().Is1stActive() && win->Pages()->Ready() && InputEnabled() && !WaveVisible();
        });
    }
    void Quit() {
        ASSERT_NE(Window(), nullptr);
        Window()->BackButton()->Press();
        RunUntil([&] { return InputEnabled() && !interstitials_.scenes.empty(); });
    }
    UIPetCarry* Socket(int slot) const { return Window()->CarryArea()->carrys()[slot]; }
    UIPetCard* Card(int id) const { return Window()->FindCard(id); }
    // A socket tap is followed by a single frame, whereas TapCard waits for the input, because a
    // card opens the detail window with its animation.
    void TapSocket(int slot) {
        Socket(slot)->SelfBtn()->Press();
        RunFrames(1);
    }
    void TapCard(int id) {
        UIPetCard* card = Card(id);
        ASSERT_NE(card, nullptr) << id;
        card->SelfBtn()->Press();
        RunUntil([&] { return InputEnabled(); });
    }
    std::size_t StatusCalls() { return CallsOf(pb::CMD_PET_STATUS_REQ).size(); }

    Interstitials interstitials_;
    PetWindowServices* windowServices_ = nullptr;
};

}  // namespace game::pet::test
