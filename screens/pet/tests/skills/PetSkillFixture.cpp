/*
 * Builds the stage on which the pet skill tests run: asset bundles, prefab builders, managers,
 * texts and a canvas, on top of the raid's set-up. SetUp provides the services first, then adds
 * the managers, raises GameStart after one frame and ends with a loaded pet list. The tests then
 * act through small helpers that start a routine or press an option and drive frames until the
 * result is there. The pointers to managers, window and canvas are filled in SetUp, so they are
 * null before it. The log lines captured from SetUp on serve both Logged and the print-out after a
 * failure.
 */
#include "screens/pet/tests/skills/PetSkillFixture.h"

#include "ui/tests/GameWindowStage.h"

namespace game::pet::test {

PetSkillTest::PetSkillTest() = default;

PetSkillTest::~PetSkillTest() = default;

std::vector<json> PetSkillTest::ExtraBundles() const {
    json icons = json::array();
    json common = json::array();
    // The icons run to id 7 while the models below stop at 6. The same icon list goes into the
    // data of the option and trail card prefabs.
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
    // Each id has a folder of its own, so id 5 gives "Sync/Sync_Pet5/Model" in the bundle
    // "assets/sync/sync_pet5". Only 5 and 6 carry one more prefab than the common three.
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

void PetSkillTest::RegisterPrefabs() {
    RaidTest::RegisterPrefabs();
    RegisterPetPrefabs();
    RegisterPetUIPrefabs();
    RegisterSharedWindowPrefabs();
}

void PetSkillTest::SetUp() {
    RaidTest::SetUp();
    game::test::InstallPopupCurves();
    lines_ = std::make_shared<game::test::CapturedLines>();
    // At DEBUG the low levels are captured too, so Logged can find them; TearDown prints only WARN
    // and above.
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
    // Feed tests count from these five hearts: one paid feed leaves 4.
    user_->Heart()->set_Value(5);
    states_ = managers_->AddComponent<GameStateMgr>();
    managers_->AddComponent<GameStateUtils>();
    pets_ = managers_->AddComponent<PetMgr>();
    services_ = managers_->AddComponent<PetSkillServices>();
    ui_ = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    canvas_ = game::test::MakeGameCanvas();
    rig_->status = CameraStatus::AttackPrepare;
    // The content is off through login and loading; the game has started here.
    RunFrames(1);
    EventCenter::Invoke(EventNames::GameStart);
    LoadPets();
}

void PetSkillTest::TearDown() {
    // A failure shows what the client logged at warning level and above.
    if (HasFailure())
        for (const auto& line : lines_->lines)
            if (line.level >= pivotra::KTLogLevel::WARN) std::cerr << line.text << "\n";
    engine::Destroy(canvas_);
    engine::Destroy(&ui_->gameObject());
    RunFrames(1);
    RaidTest::TearDown();
}

void PetSkillTest::LoadPets() {
    pets_->LoadDatas();
    // Both conditions are needed: before the load has begun, or after one that brought nothing,
    // IsLoading alone could already be false.
    RunUntil([&] { return !pets_->IsLoading() && !pets_->GetAllPets().empty(); });

}

void PetSkillTest::SetPet(const std::string& body) {
    // A fatal assertion returns from this helper only: the reload is skipped, but the calling test
    // goes on.
    ASSERT_EQ(PostDev("/dev/pet/set", body), 200);
    LoadPets();
}

void PetSkillTest::Run(engine::Routine routine, int maxFrames) {
    engine::RoutineHandle h = CoroutineProxy::Start(std::move(routine));
    RunUntil([&] { return !h.IsRunning(); }, maxFrames);
}

void PetSkillTest::ShowBar(std::optional<std::vector<int>> ids) { Run(UISkillSelector::Show(std::move(ids))); }

UISkillSelector* PetSkillTest::Bar() const { return UISkillSelector::Instance(); }

std::vector<int> PetSkillTest::ShownIds() const {
    std::vector<int> ids;
    // A missing bar and a bar without options both give an empty list.
    if (Bar())
        for (UISkillPet* option : Bar()->Options()) ids.push_back(option->Id());
    return ids;
}

void PetSkillTest::Tap(int id) {
    // The option must be on the bar; otherwise the tap fails with the id in the message.
    engine::Transform* option = UISkillSelector::GetOptionByID(id);
    ASSERT_NE(option, nullptr) << id;
    option->gameObject().GetComponent<UISkillPet>()->Button()->Press();
}

bool PetSkillTest::InputEnabled() { return states_->InputEnabled().Value(); }

bool PetSkillTest::Logged(const std::string& text) const {
    // Matches any part of any line since SetUp. Nothing clears the lines, so a check that a text
    // is absent has to come before the step that logs it.
    for (const auto& line : lines_->lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace game::pet::test
