// The wheel page's fixture, compiled once for the folder's tests.

#include "features/slot/tests/reels/WheelFixture.h"

namespace game::slot::test {

WheelTest::WheelTest() = default;
WheelTest::~WheelTest() = default;

void WheelTest::SetUp() {
    GameNetTest::SetUp();
    SignIn(700);
    UseOwnGlobals();
    // Kept so that TearDown can put back the status the test found.
    savedStatus_ = Global::gameStatus;
    Global::gameStatus = GameStatus::Playing;
    BetData::SetMultiple(1);
    ServeFeatures();
    // In place of the core fakes' answers.
    Services::Remove<INavigation>();
    Services::Remove<IGuide>();
    Services::Remove<IFucUnlock>();
    texts_["HighLevelMultiple.Tips"] = "up to x{0}";
    // The texts these tests read stand for themselves.
    for (const char* key : {"Wheel.energyFull", "UIBet.Tip.MaxMutiple"}) texts_[key] = key;
    Services::Provide<INavigation>(page_, this);
    Services::Provide<IGuide>(guide_, this);
    Services::Provide<IFucUnlock>(guide_, this);

    managers_ = engine::GameObject::Create("Managers");
    states_ = managers_->AddComponent<GameStateMgr>();
    managers_->AddComponent<TaskManager>();
    slot_ = managers_->AddComponent<SlotMgr>();
    slot_->SetReels(std::make_unique<SlotReels>());
    // Expected values in the energy tests rest on these three: 50 in "30/50", 5 in "+5", and 100
    // less the first second in the 99 left after the tutorial.
    slot_->slotData.MaxEnergyNormal = 50;
    slot_->slotData.RecoverNormal = 5;
    slot_->slotData.AutoRecoverTime = 100;
    mgr_ = managers_->AddComponent<WheelButtonMgr>();
    Services::Provide<IEnergyShortcut>(energyShortcut_, this);
    machine_ = engine::GameObject::Create("Slot");
    machine_->AddComponent<Slot>();
    EventCenter::AddListener(WheelButtonMgr::StateChangedEvent, {this, &WheelTest::OnState}, this);
    EventCenter::AddListener(EventNames::WheelMultipleChange, {this, &WheelTest::OnMultiple}, this);

    engine().RunFrame();  // the states start: content off until the game starts
    // Done only after the frame above, since the states must have started before content is
    // switched on.
    states_->ContentEnabled().SetValue(true, GameStateChannel::Game);
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::ui::RectTransform>();
    canvas_->AddComponent<engine::ui::Canvas>();
}
void WheelTest::TearDown() {
    // Listeners are removed with the same object and method pair they were added with, before the
    // objects that raise the events are destroyed.
    EventCenter::RemoveListener(WheelButtonMgr::StateChangedEvent, {this, &WheelTest::OnState});
    EventCenter::RemoveListener(EventNames::WheelMultipleChange, {this, &WheelTest::OnMultiple});
    // The pointers may still be null if SetUp stopped early, so each is checked.
    for (engine::GameObject* go : {canvas_, machine_, managers_})
        if (go) engine::Destroy(go);
    // One frame lets the destruction finish while the test's globals and services are still in
    // place; only then are they restored.
    engine().RunFrame();
    RestoreGlobals();
    Global::gameStatus = savedStatus_;
    GameNetTest::TearDown();
}
// Values are appended in order of arrival, so a test can compare the whole course and not just the
// last value.
void WheelTest::OnState(const WheelButtonState& s) { states.push_back(s); }
void WheelTest::OnMultiple(const std::int32_t& m) { multiples.push_back(m); }

// A rectangle object under `parent` (the canvas when null).
engine::GameObject* WheelTest::Ui(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, &(parent ? parent : canvas_)->transform());
    go->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({100, 100});
    return go;
}
engine::ui::Text* WheelTest::UiText(const std::string& name, engine::GameObject* parent) {
    return Ui(name, parent)->AddComponent<engine::ui::Text>();
}
// Usable multiples 1, 2, 3, 5 from 0, 2, 3 and 5 energy.
void WheelTest::InitBets(std::int32_t energy) {
    pb::SlotBetMultipleConfigAry table;
    // The upper limit is far above any energy used here, so only the minimum decides: with 4
    // energy the usable multiples are 1, 2 and 3.
    for (auto [multiple, min] : {std::pair{1u, 0u}, {2u, 2u}, {3u, 3u}, {5u, 5u}}) {
        auto* row = table.add_ary();
        row->set_multiple(multiple);
        row->set_minenergy(min);
        row->set_maxenergy(999999);
    }
    BetData::Init(&table, energy);
}

}  // namespace game::slot::test
