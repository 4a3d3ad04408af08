#include "screens/settings/TestTools.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "core/KTDebug.h"
#include "engine/Input.h"
#include "features/slot/SlotCombinePatternConfig.h"
#include "interface.pb.h"
#include "table.pb.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/build/BuildMgr.h"
#include "state/Global.h"

namespace game {

void TestButtonHandler::OnPointerClick(engine::ui::PointerEventData&) { Press(); }

void TestButtonHandler::Press() {
    auto island = Global::islandData;
    if (!island || index < 0 || index >= static_cast<int>(island->buildingDataList.size())) return;
    if (type != TestButtonType::Build && type != TestButtonType::Repair) return;
    auto& building = island->buildingDataList[static_cast<std::size_t>(index)];
    if (type == TestButtonType::Build) {
        const int maxLevel = island->config ? island->config->BuildingMaxLevel() : 0;
        if (building.level >= maxLevel) return;
        ++building.level;
    }
    building.hp = 1;
    EventCenter::Invoke(EventNames::Build, island::ShowBuildInfo{index, true});
}

void TestController::Awake() {
    for (int i = 1; i <= 10; ++i) {
        engine::Transform* t = transform().Find("Button " + std::to_string(i));
        if (!t) continue;
        auto* handler = t->gameObject().AddComponent<TestButtonHandler>();
        handler->index = (i - 1) % 5;
        handler->type = i <= 5 ? TestButtonType::Build : TestButtonType::Repair;
    }
    static const char* const labels[] = {"慢放", "镜头抖动", "隐藏过岛", "自己被打", "Loading",
                                         "重设超时", "登出",     "盾掉",     "清除数据", "卸载资源"};
    for (int n = 1; n <= 10; ++n) {
        engine::Transform* t = transform().Find("Test" + std::to_string(n));
        if (!t) continue;
        if (engine::Transform* label = t->Find("Text"))
            if (auto* text = label->gameObject().GetComponent<engine::ui::Text>()) text->set_text(labels[n - 1]);
        if (auto* button = t->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener([this, n] { OnTest(n); });
    }
}

void TestController::OnTest(int n) {
    switch (n) {
        case 1:
            engine::Time::set_timeScale(engine::Time::timeScale() == 1.0f ? SlowMotionScale : 1.0f);
            break;
        case 4:
            OnSelfBeAttacked();
            break;
        case 6:
            Config::DefaultTimeout = Config::DefaultTimeout == NormalTimeout ? ShortTimeout : NormalTimeout;
            break;
        case 7:
            EventCenter::Invoke(EventNames::Logout);
            break;
        case 8:
            EventCenter::Invoke(EventNames::ShieldAttacked);
            break;
        case 9:
            engine::PlayerPrefs::DeleteAll();
            break;
        default:
            // 2 (camera shake), 3, 5 and 10 have nothing to act on headless.
            break;
    }
}

void TestController::OnSelfBeAttacked() {
    const float r = engine::Random::value();
    const bool defend = r < 0.5f;
    // The push a real attack on the third building brings.
    auto fired = std::make_shared<pb::BroadcastFired>();
    fired->set_buildingid(3);
    fired->set_result(defend ? pb::SlotFireResultTypeShield : pb::SlotFireResultTypeDamage);
    EventCenter::Invoke(EventNames::SelfBeAttacked, std::move(fired));
    auto island = Global::islandData;
    if (island && !island->buildingDataList.empty()) island->buildingDataList[0].hp += defend ? 1.0f : 0.5f;
}

void UIIslandOprPanelBuildingItem::Init(int i) {
    _index = i;
    if (_textBuildingId) _textBuildingId->set_text("Building" + std::to_string(i));
    set_CurrentLevel(CurrentLevel());
}

int UIIslandOprPanelBuildingItem::CurrentLevel() const {
    if (!_textBuildingLevel) return MinLevel;
    const std::string& text = _textBuildingLevel->text();
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return MinLevel;
    return value;
}

void UIIslandOprPanelBuildingItem::set_CurrentLevel(int level) {
    if (_textBuildingLevel) _textBuildingLevel->set_text(std::to_string(level));
}

void UIIslandOprPanelBuildingItem::OnPreLevel() {
    set_CurrentLevel(std::max(MinLevel, CurrentLevel() - 1));
    if (OnPerformChangeButtonClick) OnPerformChangeButtonClick();
}

void UIIslandOprPanelBuildingItem::OnNextLevel() {
    set_CurrentLevel(std::min(MaxLevel, CurrentLevel() + 1));
    if (OnPerformChangeButtonClick) OnPerformChangeButtonClick();
}

void Test::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) CheckPattern();
}

void Test::CheckPattern() {
    pb::SlotShowTypeConfig config;
    for (const char* type : {"AAB", "CZZ", "XEE", "YAB"}) {
        auto* out = config.add_showout();
        out->set_type(type);
        out->set_weight(25);
    }
    config.set_xexclude("A,B,C,E");
    config.set_yexclude("A,B");
    config.set_zexclude("A,B");
    const slot::SlotCombinePatternConfig patterns(config);
    const slot::ReelContents reels(3, std::vector<std::string>{"A", "B", "C", "D", "E"});
    const auto result = patterns.GetResultOutput(reels);
    if (!result) {
        KTDebug::LogError(LogTag, "No FIND");
        return;
    }
    KTDebug::LogInfo(LogTag, "Hit pattern = " + result->HitPattern + ", result = " + result->FinalResult);
    for (std::int32_t index : result->ReelHitIndexList) KTDebug::LogInfo(LogTag, "index = " + std::to_string(index));
}

void IslandOprToolIslandLoader::Load(int islandId, const std::vector<int>& levels, const std::vector<int>&) {
    // A new island hides every shovel marker; the preview objects of the last load go.
    _islandId = islandId;
    _levels = levels;
    ++_loads;
}

void UIIslandOprPanel::Awake() {
    if (engine::Transform* t = transform().Find("IslandId"))
        _inputIslandId = t->gameObject().GetComponent<engine::ui::InputField>();
    if (engine::Transform* t = transform().Find("Rows/Template")) _objBuildingItemTemplate = &t->gameObject();
    _islandOprToolIslandLoader = gameObject().GetComponent<IslandOprToolIslandLoader>();
    if (!_objBuildingItemTemplate) return;
    _objBuildingItemTemplate->SetActive(false);
    engine::Transform* parent = _objBuildingItemTemplate->transform().parent();
    for (int i = 1; i <= Rows; ++i) {
        engine::GameObject* go = engine::Instantiate(*_objBuildingItemTemplate, parent, false);
        go->SetActive(true);
        auto* row = go->GetComponent<UIIslandOprPanelBuildingItem>();
        if (!row) continue;
        if (engine::Transform* level = go->transform().Find("Level"))
            row->_textBuildingLevel = level->gameObject().GetComponent<engine::ui::InputField>();
        if (engine::Transform* id = go->transform().Find("Id"))
            row->_textBuildingId = id->gameObject().GetComponent<engine::ui::Text>();
        row->Init(i);
        row->OnPerformChangeButtonClick = [this] { OnButtonPerformChange(); };
        _buildingItemList.emplace_back(row);
    }
    OnButtonPerformChange();
}

void UIIslandOprPanel::OnButtonPerformChange() {
    int islandId = 0;
    if (_inputIslandId) {
        const std::string& text = _inputIslandId->text();
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), islandId);
        // The field must hold a whole number.
        if (ec != std::errc() || end != text.data() + text.size()) return;
    }
    std::vector<int> levels, states;
    for (auto& row : _buildingItemList) {
        if (!row) continue;
        levels.push_back(row->CurrentLevel());
        states.push_back(0);
    }
    if (_islandOprToolIslandLoader) _islandOprToolIslandLoader->Load(islandId, levels, states);
}

void UIIslandOprPanel::TogglePanelShowState() { gameObject().SetActive(!gameObject().activeSelf()); }

void CheckIsland::UpgradeBuilding() {
    level = level % 10 + 1;
    auto island = Global::islandData;
    if (!island) return;
    island->buildingDataList.assign(BuildingNum, IslandBuildingData{});
    for (auto& building : island->buildingDataList) {
        building.level = (level + 1) / 2;
        building.hp = static_cast<float>(2 - (level + 1) % 2) * 0.5f;
    }
    // Rebuilding the island's models is the island scene's; headless the data is the result.
}

}  // namespace game
