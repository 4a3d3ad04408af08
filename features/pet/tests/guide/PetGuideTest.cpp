// The pets' unlock guide on the virtual clock: the guide engine with a recording
// overlay, the pet manager on the devserver's pet list, the pet windows and the skill
// bar as small fakes that hand out the targets the guide registers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "assets/IPets.h"
#include "assets/tests/FeatureNetFixture.h"
#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/attack/AttackPets.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/tests/RecordingOverlay.h"
#include "features/pet/PetGuide.h"
#include "features/pet/PetMgr.h"
#include "features/pet/tests/manager/PetMgrFixture.h"
#include "features/reward/RewardDisplayInfo.h"
#include "interface.pb.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/ISlot.h"
#include "state/tests/IdleCamera.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"

namespace game::pet::test {
namespace {

const char* Dialogs = R"({"dialog": [
  {"id": 35, "content": "g.35", "type": 1}, {"id": 30, "content": "g.30", "type": 1},
  {"id": 32, "content": "g.32", "type": 1}, {"id": 33, "content": "g.33", "type": 1},
  {"id": 34, "content": "g.34", "type": 1}]})";
const char* Targets = R"({"target": [{"targetid": 1}, {"targetid": 9}, {"targetid": 30}, {"targetid": 31},
  {"targetid": 32}, {"targetid": 33}, {"targetid": 35}, {"targetid": 36}, {"targetid": 37}, {"targetid": 38}]})";

class Reels final : public ISlot {
public:
    bool IsPlaying() override { return false; }
};

// The pet windows: the list and the parts the guide points at.
class Windows final : public IPets {
public:
    bool IsPetWindowActive() override { return listVisible; }
    void ShowPetWindow() override {}
    bool IsPetListVisible() override { return listVisible; }
    engine::Transform* FindPetCard(int id) override { return id == PetGuide::OctopusId ? card : nullptr; }
    engine::Transform* GetTransForPetGuide(GuideTarget which) override { return parts[which]; }
    engine::Transform* GetCurFlyEffectTarget() override { return nullptr; }
    bool listVisible = false;
    engine::Transform* card = nullptr;
    std::map<GuideTarget, engine::Transform*> parts;
};

class SkillBar final : public IAttackPets {
public:
    bool IsUsingAnyPet() override { return false; }
    bool IsPlayingEffect() override { return false; }
    bool IsUsingPet(int) override { return false; }
    engine::Transform* GetSkillOption(int petId) override { return petId == PetGuide::OctopusId ? option : nullptr; }
    engine::Transform* option = nullptr;
};

class PetGuideTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        UseOwnGlobals(false);
        ServeFeatures();
        GuideConfig::SetSource([](const std::string& path) -> std::string {
            if (path == "GuideConfig/dialogConfig") return Dialogs;
            if (path == "GuideConfig/targetConfig") return Targets;
            return R"({"_d": []})";
        });
        Services::Provide<INavigation>(wheel_, this);
        Services::Provide<ISlot>(reels_, this);
        Services::Provide<IPets>(windows_, this);
        Services::Provide<IAttackPets>(bar_, this);
        Services::Provide<IGuideOverlay>(overlay_, this);
        overlay_.lineSeconds = 0.1f;
        wheel_.onWheel = true;
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        windowsMgr_ = managers_->AddComponent<UIManager>();
        camera_ = managers_->AddComponent<game::test::IdleCamera>();
        camera_->status = CameraStatus::Wheel;
        Global::set_Camera(camera_);
        pets_ = managers_->AddComponent<PetMgr>();
        guides_ = &GuideMgr::Instance();
        guides_->InitData();
        guides_->InitGuideFinishData(0);
        PetGuide::Register();
        PetGuide::feedingFinished = false;
        PetGuide::SetUnlockResult(std::shared_ptr<RewardDisplayInfo>());
        EventCenter::AddListener(EventNames::FucUnlockGuideComplete, {this, &PetGuideTest::OnComplete}, this);
        wheelTarget_ = Target(GuideTargetID::Wheel, false);
        // In the game: the main content is on.
        RunFrames(1);
        GameStateMgr::Instance()->ContentEnabled().SetValue(true, GameStateChannel::Game);
    }
    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        Global::set_Camera(nullptr);
        for (engine::GameObject* go : made_) engine::Destroy(go);
        engine::Destroy(managers_);
        engine().RunFrame();
        RestoreGlobals();
        GameNetTest::TearDown();
    }
    void OnComplete() { ++completes_; }

    // The pet list: the octopus owned or not.
    void LoadPets(bool ownOctopus) {
        api_->HandleRpc(pb::CMD_PET_LIST_REQ, [ownOctopus](const devserver::GameCall&) {
            pb::PetListRpcRsp rsp;
            pb::PetItem octopus = Pet(PetGuide::OctopusId, 1);
            octopus.set_ispet(ownOctopus);
            *rsp.add_pets() = octopus;
            return rsp.SerializeAsString();
        });
        pets_->LoadDatas();
        RunUntil([&] { return !pets_->IsLoading(); });
    }
    engine::GameObject* Object(const std::string& name, bool withButton) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (withButton) go->AddComponent<engine::ui::Button>();
        made_.push_back(go);
        return go;
    }
    engine::GameObject* Target(GuideTargetID id, bool withButton) {
        engine::GameObject* go = Object("Target" + std::to_string(static_cast<int>(id)), withButton);
        guides_->SetTarget(id, &go->transform(), GuideTargetType::UI);
        return go;
    }
    // The finger reaches the target; its button is pressed.
    void Tap(GuideTargetID id) {
        RunUntil([&] { return overlay_.fingerOn == id; });
        const GuideTarget* target = guides_->GetTarget(id);
        ASSERT_NE(target, nullptr);
        target->transform->gameObject().GetComponent<engine::ui::Button>()->Press();
        RunFrames(2);
    }
    // Through the spin: a raid (the camera at the raid's preparation) or not.
    void Spin(bool raid) {
        RunUntil([&] { return overlay_.fingerOn == GuideTargetID::Wheel; });
        if (raid) camera_->status = CameraStatus::StealPrepare;
        guides_->InvokeEvent(GuideEvent::WheelPlaying);
        RunFrames(3);
    }
    void ToRaidsSkillBar() {
        engine::GameObject* option = Object("OctopusOption", false);
        engine::GameObject::Create("Face", &option->transform());
        bar_.option = &option->transform();
        guides_->InvokeEvent(GuideEvent::UISkillSelectorShow);
    }
    bool Fingered(GuideTargetID id) const {
        return std::find(overlay_.fingers.begin(), overlay_.fingers.end(), id) != overlay_.fingers.end();
    }
    void RunFrames(int n) { engine().RunFrames(n); }

    WheelPage wheel_;
    Reels reels_;
    Windows windows_;
    SkillBar bar_;
    game::test::RecordingOverlay overlay_;
    engine::GameObject* managers_ = nullptr;
    UIManager* windowsMgr_ = nullptr;
    game::test::IdleCamera* camera_ = nullptr;
    PetMgr* pets_ = nullptr;
    GuideMgr* guides_ = nullptr;
    engine::GameObject* wheelTarget_ = nullptr;
    std::vector<engine::GameObject*> made_;
    int completes_ = 0;
};

TEST_F(PetGuideTest, ASpinThatIsNotARaidEndsTheGuideWithTheUnlockSignal) {
    for (bool withReward : {false, true}) {
        SCOPED_TRACE(withReward);
        completes_ = 0;
        overlay_.lines.clear();
        user_->Money()->set_Value(1000);
        if (withReward)
            PetGuide::SetUnlockResult(Json{{"reward", Json::array({Json{{"type", "money"}, {"num", 500}}})}, {"money", 1500}});
        guides_->ActiveGuide(GuideID::Pet);
        RunUntil([&] { return overlay_.fingerOn == GuideTargetID::Wheel; });
        EXPECT_EQ(overlay_.lines, std::vector<int>{PetGuide::UnlockDialog});
        EXPECT_EQ(user_->Money()->Value(), withReward ? 1500 : 1000) << "the unlock reward, when one was handed over";
        EXPECT_TRUE(GameStateMgr::Instance()->WheelButonEnabled().GetChannelValue(GameStateChannel::Guide));
        Spin(false);
        RunUntil([&] { return !guides_->CurrentGuide(); });
        EXPECT_EQ(completes_, 1);
        EXPECT_EQ(PetGuide::UnlockReward(), nullptr);
        EXPECT_FALSE(Fingered(GuideTargetID::SelectSharkSkill));
    }
    EXPECT_TRUE(api_->Calls("guideMark/set").empty()) << "the server's mark says when it is done";
}

TEST_F(PetGuideTest, WithoutTheOctopusTheGuideEndsInTheRaidBeforeThePetWindow) {
    LoadPets(false);
    guides_->ActiveGuide(GuideID::Pet);
    Spin(true);
    ToRaidsSkillBar();
    RunUntil([&] { return !guides_->CurrentGuide(); });
    EXPECT_EQ(completes_, 1);
    EXPECT_EQ(overlay_.lines, std::vector<int>{PetGuide::UnlockDialog}) << "no skill line";
    EXPECT_FALSE(Fingered(GuideTargetID::SelectSharkSkill));
    EXPECT_FALSE(Fingered(GuideTargetID::PetButton));
}

TEST_F(PetGuideTest, FeedingFinishedEarlyLetsTheLevelUpFollowTheHeartAtOnce) {
    LoadPets(true);
    PetGuide::feedingFinished = true;
    guides_->ActiveGuide(GuideID::Pet);
    Spin(true);
    ToRaidsSkillBar();
    RunUntil([&] { return Fingered(GuideTargetID::SelectSharkSkill); });
    EXPECT_EQ(overlay_.lines, (std::vector<int>{PetGuide::UnlockDialog, PetGuide::SkillDialog}));
    // The raid's result, then back at the wheel: the pet button.
    Target(GuideTargetID::ConfirmButton, true);
    RunFrames(30);
    camera_->status = CameraStatus::Wheel;
    Target(GuideTargetID::PetButton, true);
    Tap(GuideTargetID::PetButton);
    // The pet window's list: carry the octopus, then open its details.
    windows_.parts[IPets::GuideTarget::carryArea] = &Object("CarryArea", true)->transform();
    windows_.card = &Object("OctopusCard", true)->transform();
    windows_.listVisible = true;
    Tap(GuideTargetID::PetCarryArea);
    Tap(GuideTargetID::PetClickPet);
    RunFrames(30);
    EXPECT_EQ(std::count(overlay_.fingers.begin(), overlay_.fingers.end(), GuideTargetID::PetClickPet), 1)
        << "waits for the octopus in the first slot";
    pets_->SetCarryStatus(PetGuide::OctopusId, PetStatus::carry0);
    overlay_.fingerOn = GuideTargetID::None;
    Tap(GuideTargetID::PetClickPet);
    // The details window on top: the heart, then straight on to the level-up.
    windows_.parts[IPets::GuideTarget::heart] = &Object("Heart", false)->transform();
    windows_.parts[IPets::GuideTarget::heartClickBtn] = &Object("HeartButton", true)->transform();
    windows_.parts[IPets::GuideTarget::levelUp] = &Object("LevelUp", true)->transform();
    auto* detail = Object("UIPetDetail", false)->AddComponent<UIWin>();
    detail->ID = WinID::UIPetDetail;
    windowsMgr_->AddOpenWin(detail);
    Tap(GuideTargetID::PetEngeryBtn);
    Tap(GuideTargetID::PetLeveUp);
    RunUntil([&] { return !guides_->CurrentGuide(); });
    EXPECT_EQ(overlay_.lines, (std::vector<int>{35, 30, 32, 33, 34}));
    EXPECT_EQ(overlay_.topMasks, (std::vector<GuideTargetID>{GuideTargetID::PetEngery, GuideTargetID::PetPatch}));
    EXPECT_EQ(completes_, 1);
    windowsMgr_->OnCloseWin(detail);
}

TEST_F(PetGuideTest, TheSeabedEffectsFlagAndAQuickPurchaseStop) {
    EXPECT_FALSE(PetGuide::uiEnterEffectShow());
    guides_->ActiveGuide(GuideID::Pet);
    ASSERT_TRUE(guides_->IsForcePetGuide());
    Services::Get<IGuide>().SetPetEnterEffectShown();
    EXPECT_TRUE(PetGuide::uiEnterEffectShow());
    guides_->StopGuide(GuideID::Pet);
    RunUntil([&] { return !guides_->CurrentGuide(); });
    EXPECT_EQ(completes_, 1) << "every exit signals the unlock flow";
}

}  // namespace
}  // namespace game::pet::test
