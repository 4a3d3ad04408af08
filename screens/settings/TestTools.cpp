/*
 * Developer tools: buttons that change island data or raise game events, an island editing panel,
 * a slot pattern check, a Bezier curve display and writers of font character lists. In the editing
 * panel, each row keeps its level in its text field; a change calls back to the panel, which reads
 * all rows again and hands the result to the loader. The test buttons and CheckIsland work on the
 * shared Global island data and leave it alone when there is none. The character lists are built
 * as UTF-8 strings and written to a single output file.
 */
#include "screens/settings/TestTools.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "assets/BundleCache.h"
#include "assets/GameAssets.h"
#include "core/Bezier.h"
#include "core/Config.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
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
#include "features/island/IslandConfig.h"
#include "features/island/build/BuildMgr.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "core/Services.h"
#include "ui/Popup.h"

namespace game {

void TestButtonHandler::OnPointerClick(engine::ui::PointerEventData&) { Press(); }

// Build raises the level by one and fills hp; Repair only fills hp, so it also works on a building
// at its highest level. The event goes out after the data has changed, so listeners that read the
// island see the new level.
void TestButtonHandler::Press() {
    auto island = Global::islandData;
    if (!island || index < 0 || index >= static_cast<int>(island->buildingDataList.size())) return;
    if (type != TestButtonType::Build && type != TestButtonType::Repair) return;
    auto& building = island->buildingDataList[static_cast<std::size_t>(index)];
    if (type == TestButtonType::Build) {
        // Without a config the limit is 0, so a building at level 0 or above is not raised and no
        // event is sent.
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
        // Buttons 1 to 5 build and 6 to 10 repair the same five places: button 2 gives index 1
        // with Build, button 7 gives (7 - 1) % 5 = 1 with Repair.
        handler->index = (i - 1) % 5;
        handler->type = i <= 5 ? TestButtonType::Build : TestButtonType::Repair;
    }
    // The order has to follow the cases in OnTest: entry n - 1 is the label of button "Test" + n,
    // so the sixth entry belongs to case 6, the timeout.
    static const char* const labels[] = {"慢放", "镜头抖动", "隐藏过岛", "自己被打", "Loading",
                                         "重设超时", "登出",     "盾掉",     "清除数据", "卸载资源"};
    for (int n = 1; n <= 10; ++n) {
        engine::Transform* t = transform().Find("Test" + std::to_string(n));
        if (!t) continue;
        if (engine::Transform* label = t->Find("Text"))
            if (auto* text = label->gameObject().GetComponent<engine::ui::Text>()) text->set_text(labels[n - 1]);
        // n is captured by value, as the loop variable is gone when a click comes. The listener
        // also holds a bare this, so the controller has to live as long as these buttons, which
        // are found below it.
        if (auto* button = t->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener([this, n] { OnTest(n); });
    }
}

void TestController::OnTest(int n) {
    switch (n) {
        case 1:
            // The exact comparison works because normal speed is set as exactly 1.0f. Any other
            // speed, not just the slow one, goes back to normal.
            engine::Time::set_timeScale(engine::Time::timeScale() == 1.0f ? SlowMotionScale : 1.0f);
            break;
        case 2:
            if (GameCamera* camera = Global::Camera()) StartRoutine(camera->Shake(ShakeSeconds));
            break;
        case 4:
            OnSelfBeAttacked();
            break;
        case 6:
            // Switches a setting shared by the whole process, so it stays changed after this
            // controller is gone. A value that is neither of the two becomes the normal one.
            Config::DefaultTimeout = Config::DefaultTimeout == NormalTimeout ? ShortTimeout : NormalTimeout;
            break;
        case 7:
            EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
            break;
        case 8:
            EventCenter::Invoke(EventNames::ShieldAttacked);
            break;
        case 9:
            // DeleteAll drops every stored preference, not only those of the test tools; the
            // cached bundles go with them.
            engine::PlayerPrefs::DeleteAll();
            BundleCache::Instance().ClearCache();
            break;
        case 10:
            // Nothing is collected by a garbage collector here: what it would free is the
            // assets nothing holds any more.
            GameAssets::UnloadUnusedAssets();
            break;
        default:
            // 3 and 5 do nothing.
            break;
    }
}

// Calls the handlers directly with false, the value for coming back from the background, without
// the process being paused. Only components on the named object itself get it, not those on its
// children.
void TestController::OnPauseGame() {
    engine::GameObject* controller = engine::GameObject::Find(GameControllerName);
    if (!controller) return;
    for (engine::Component* component : controller->GetComponents<engine::Component>())
        component->OnApplicationPause(false);
}

void TestController::OnAddEnergy() {
    if (!Global::userData) return;
    auto energy = Global::userData->Energy();
    energy->set_Value(energy->Value() + AddedEnergy);
}

void TestController::OnUpdateGame() { StartRoutine(Services::Get<IGameRefresh>().UpdateGame()); }

void TestController::OnSelfBeAttacked() {
    const float r = engine::Random::value();
    // About even odds: 0.3 gives a shield, while 0.5 itself already counts as damage.
    const bool defend = r < 0.5f;
    // The push a real attack on the third building brings.
    auto fired = std::make_shared<pb::BroadcastFired>();
    fired->set_buildingid(3);
    fired->set_result(defend ? pb::SlotFireResultTypeShield : pb::SlotFireResultTypeDamage);
    EventCenter::Invoke(EventNames::SelfBeAttacked, std::move(fired));
    auto island = Global::islandData;
    if (island && !island->buildingDataList.empty()) island->buildingDataList[0].hp += defend ? 1.0f : 0.5f;
}

// Writing back the level just read normalises the field: text that is no whole number, or an empty
// field, is replaced by MinLevel. The callback is not fired here, so rows can be set up without
// reloading the island.
void UIIslandOprPanelBuildingItem::Init(int i) {
    _index = i;
    if (_textBuildingId) _textBuildingId->set_text("Building" + std::to_string(i));
    set_CurrentLevel(CurrentLevel());
}

// The text field is the only store of the level, so what a user types counts at the next read. The
// whole text must be a number: "7" gives 7, while "7a", " 7" and an empty text give MinLevel. No
// range is applied here; the step methods each apply the bound they move towards.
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

// The new level is written before the callback, because the panel reads it back from the field. At
// the lower bound the level stays put, but the callback still fires and the island is loaded
// again.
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

// Runs the pattern picker on a made-up config and logs the outcome, so no game config is touched.
// The four types weigh 25 each, a quarter of the total of 100, and the three reels all hold A to
// E. The config is declared before the picker and so outlives it.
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

void UIIslandOprPanelStealItem::Awake() {
    _toggle = gameObject().GetComponent<engine::ui::Toggle>();
    if (!_toggle) return;
    // Switched off before the listener is added, so this reset is not reported as a user's change.
    // The listener reads _index and onToggleChanged when it fires, so both may be set after Awake.
    _toggle->set_isOn(false);
    _toggle->onValueChanged().AddListener([this](bool on) {
        if (onToggleChanged) onToggleChanged(_index, on);
    });
}

// Shovels are hidden only when the island id changes; loading the same island with other levels
// leaves them as they are. The comparison therefore has to come before _islandId is overwritten.
void IslandOprToolIslandLoader::Load(int islandId, const std::vector<int>& levels, const std::vector<int>&) {
    if (islandId != _islandId) CleanShovel();
    _islandId = islandId;
    _levels = levels;
    // The spawned objects go on every load, even for the same island. The list is cleared
    // afterwards so that no entry still refers to a destroyed object.
    for (auto& object : _currentObjects)
        if (object) engine::Destroy(object.get());
    _currentObjects.clear();
    ++_loads;
}

// Only switches the shovels off; the map keeps its entries, so they can be shown again.
void IslandOprToolIslandLoader::CleanShovel() {
    for (auto& [index, shovel] : _dictShovel)
        if (shovel) shovel->SetActive(false);
}

// A missing config or an index outside 0 to Places - 1 gives the zero vector, which a caller can't
// tell from a position stored as zero.
engine::Vector3 IslandOprToolIslandLoader::GetDamageConfig(const island::IslandConfig* config, int,
                                                           int buildingIndex) {
    if (!config || buildingIndex < 0 || buildingIndex >= island::IslandConfig::Places) return {};
    return config->damage[static_cast<std::size_t>(buildingIndex)];
}

std::optional<island::SerializableTransform> IslandOprToolIslandLoader::GetDestroyConfig(
    const island::IslandConfig* config, int, int buildingIndex) {
    if (!config || buildingIndex < 0 || buildingIndex >= island::IslandConfig::Places) return std::nullopt;
    const island::SerializableTransform& placement = config->destory[static_cast<std::size_t>(buildingIndex)];
    // A scale of exactly zero marks a place with no placement set, as such an object could not be
    // seen anyway. Unlike GetDamageConfig, the result thus tells "nothing here" apart from a real
    // value.
    if (placement.scale == engine::Vector3{}) return std::nullopt;
    return placement;
}

void IslandOprStealTool::Awake() {
    // The argument true includes inactive buttons. Both lists are filled in the same pass, so the
    // same index in each means the same button.
    for (engine::ui::Button* button : gameObject().GetComponentsInChildren<engine::ui::Button>(true)) {
        _goBtns.emplace_back(&button->gameObject());
        _transBtns.emplace_back(&button->transform());
    }
    // Flips the state rather than setting it, so a tool whose object is active at this point
    // starts hidden.
    TogglePanelShowState();
    if (engine::Transform* parent = transform().parent()) _root = parent->parent();
}

void IslandOprStealTool::Update() {
    if (!_camera) return;
    const engine::Vector3 eye = _camera->transform().position();
    for (auto& button : _transBtns) {
        if (!button) continue;
        // Facing along the line from the camera: looking at the point beyond itself.
        const engine::Vector3 at = button->position();
        // With the camera at the origin and a button at z 5, the target is z 10. Aiming at the
        // camera instead would turn the button round and show its face mirrored.
        button->LookAt(at + (at - eye));
    }
}

// The shovels are hidden on both flips, so the panel does not come back with old ones showing.
void IslandOprStealTool::TogglePanelShowState() {
    gameObject().SetActive(!gameObject().activeSelf());
    for (auto& [index, shovel] : _dictShovel)
        if (shovel) shovel->SetActive(false);
}

std::shared_ptr<island::IslandConfig> IslandOprStealTool::Config() { return std::make_shared<island::IslandConfig>(); }

void UIIslandOprPanel::Awake() {
    if (engine::Transform* t = transform().Find("IslandId"))
        _inputIslandId = t->gameObject().GetComponent<engine::ui::InputField>();
    if (engine::Transform* t = transform().Find("Rows/Template")) _objBuildingItemTemplate = &t->gameObject();
    _islandOprToolIslandLoader = gameObject().GetComponent<IslandOprToolIslandLoader>();
    if (!_objBuildingItemTemplate) return;
    // The template is switched off first, so it is not seen as an extra row; the copies are made
    // from an inactive object and have to be switched on one by one.
    _objBuildingItemTemplate->SetActive(false);
    engine::Transform* parent = _objBuildingItemTemplate->transform().parent();
    for (int i = 1; i <= Rows; ++i) {
        engine::GameObject* go = engine::Instantiate(*_objBuildingItemTemplate, parent, false);
        go->SetActive(true);
        auto* row = go->GetComponent<UIIslandOprPanelBuildingItem>();
        if (!row) continue;
        // The fields have to be linked before Init, which writes the id and the level into them
        // and skips those that are null.
        if (engine::Transform* level = go->transform().Find("Level"))
            row->_textBuildingLevel = level->gameObject().GetComponent<engine::ui::InputField>();
        if (engine::Transform* id = go->transform().Find("Id"))
            row->_textBuildingId = id->gameObject().GetComponent<engine::ui::Text>();
        row->Init(i);
        row->OnPerformChangeButtonClick = [this] { OnButtonPerformChange(); };
        _buildingItemList.emplace_back(row);
    }
    // One load after all rows exist. The loop itself sets off none, because Init does not fire the
    // callback.
    OnButtonPerformChange();
}

// Collects the island id and all row levels anew on every change, so no state has to be kept in
// step. With no id field, island 0 is loaded.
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
        // Both lists grow together, one entry per live row in row order, so they have equal
        // length.
        levels.push_back(row->CurrentLevel());
        states.push_back(0);
    }
    if (_islandOprToolIslandLoader) _islandOprToolIslandLoader->Load(islandId, levels, states);
}

void UIIslandOprPanel::TogglePanelShowState() { gameObject().SetActive(!gameObject().activeSelf()); }

void CheckIsland::UpgradeBuilding() {
    // Runs through 1 to 10 and then back to 1. The counter moves on even when there is no island
    // data.
    level = level % 10 + 1;
    auto island = Global::islandData;
    if (!island) return;
    // Replaces the whole list, so whatever the island's buildings held before is lost.
    island->buildingDataList.assign(BuildingNum, IslandBuildingData{});
    for (auto& building : island->buildingDataList) {
        // Two counter steps make one building level, first whole and then damaged: counter 3 gives
        // level 2 with hp 1, counter 4 gives level 2 with hp 0.5, and counter 10 ends at level 5
        // with hp 0.5.
        building.level = (level + 1) / 2;
        building.hp = static_cast<float>(2 - (level + 1) % 2) * 0.5f;
    }
    // Rebuilding the island's models is the island scene's; headless the data is the result.
}

// ---- curve visualisers ----

template <>
engine::Vector2 DrawBezierBase<engine::Vector2>::Fill(float c) {
    return {c, c};
}
template <>
engine::Vector3 DrawBezierBase<engine::Vector3>::Fill(float c) {
    return {c, c, c};
}

// Looked up anew on each call; the result is null both when no line object is set and when it has
// no renderer, so callers check it.
template <class Point>
engine::LineRenderer* DrawBezierBase<Point>::Line() const {
    return line ? line->template GetComponent<engine::LineRenderer>() : nullptr;
}

template <class Point>
void DrawBezierBase<Point>::Awake() {
    // The renderer must have its points before Update writes to them. The count is passed on only
    // here, so pointCount should not change afterwards.
    if (engine::LineRenderer* renderer = Line()) renderer->set_positionCount(pointCount);
}

template <class Point>
engine::Vector3 DrawBezierBase<Point>::PointAt(float t) const {
    return Bezier::GetPoint(pos0, pos1, pos2, pos3, pos4, pos5, t);
}

template <class Point>
void DrawBezierBase<Point>::Update() {
    // Redrawn every frame, so moved control points show at once. With 4 points, t is 0.25, 0.5,
    // 0.75 and 1: the line reaches the end of the curve exactly but leaves out t = 0.
    if (engine::LineRenderer* renderer = Line())
        for (int i = 0; i < pointCount; ++i)
            renderer->SetPosition(i, PointAt(static_cast<float>(i + 1) / static_cast<float>(pointCount)));
    const Point points[ControlPoints] = {pos0, pos1, pos2, pos3, pos4, pos5};
    for (int i = 0; i < ControlPoints; ++i)
        if (balls[static_cast<std::size_t>(i)]) balls[static_cast<std::size_t>(i)]->transform().set_position(points[i]);
    // The routines are started on the popup, not on this object, so they belong to the popup's
    // lifetime.
    if (!popUp) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) popUp->StartRoutine(popUp->Show());
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) popUp->StartRoutine(popUp->Hide());
}

// The member definitions are in this source file, so both point types have to be instantiated
// here; without that, other sources using them would fail to link.
template class DrawBezierBase<engine::Vector2>;
template class DrawBezierBase<engine::Vector3>;

// ---- font character lists ----

std::filesystem::path LanguageChars::OutputPath() { return std::filesystem::current_path() / "Assets" / "1.txt"; }

// Writes one character, the no-break space. These writers share one output file and each replaces
// its content, so only the last list written remains.
void LanguageChars::Start() { Write(onlyOne(0x00A0)); }
void LanguageChars::Vietnamese() { Write(VietnameseChars()); }
void LanguageChars::Thai() { Write(ThaiChars()); }

std::string LanguageChars::onlyOne(char32_t x) { return fromTO(x, x); }

// Gives the characters from x to y, both included, as UTF-8; if x is above y the result is empty.
// The code point's size picks one to four bytes: U+00C0 becomes C3 80, and U+0E01 becomes E0 B8
// 81.
std::string LanguageChars::fromTO(char32_t x, char32_t y) {
    std::string out;
    for (char32_t c = x; c <= y; ++c) {
        // Surrogates are no characters of their own.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string LanguageChars::VietnameseChars() {
    // Latin-1 and Latin Extended letters, typographic punctuation, a few mathematical and
    // box-drawing signs, and the Vietnamese letters with their tone marks.
    return fromTO(0x00C0, 0x00FF) + fromTO(0x0100, 0x024F) + fromTO(0x2010, 0x2027) + fromTO(0x2030, 0x203A) +
           onlyOne(0x2212) + onlyOne(0x2260) + onlyOne(0x2264) + onlyOne(0x2265) + fromTO(0x2500, 0x2503) +
           fromTO(0x1EA0, 0x1EF9);
}

// The Thai range is taken whole, including the few code points in it that have no character
// assigned.
std::string LanguageChars::ThaiChars() {
    // The Thai block, typographic punctuation and the private-use Thai presentation forms.
    return fromTO(0x0E01, 0x0E5B) + fromTO(0x2010, 0x2027) + fromTO(0xF700, 0xF71A);
}

// Binary mode keeps the UTF-8 bytes as they are. The path starts at the current working directory
// and its folder is not created here, so if "Assets" is missing the open fails, which is logged,
// and nothing is written.
void LanguageChars::Write(const std::string& text) {
    const std::filesystem::path path = OutputPath();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        KTDebug::LogError(LogTag, "cannot write " + path.string());
        return;
    }
    file << text;
}

}  // namespace game
