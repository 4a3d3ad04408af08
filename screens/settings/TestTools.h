#pragma once
// The developers' hand-test components: the test panel's buttons, the build and repair
// buttons of the current island's buildings, the island operation panel's level rows
// and raid picks, its island loader and raid tool, the building-level cycler, two curve
// visualisers and the font character-list writer. Nothing here stores anything but the
// character lists.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

namespace game {
class Popup;
namespace island {
struct IslandConfig;
struct SerializableTransform;
}  // namespace island
}  // namespace game

namespace game {

enum class TestButtonType : std::int32_t { Build = 0, Repair = 1 };

class TestButtonHandler : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    int index = 0;
    TestButtonType type = TestButtonType::Build;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    // What a click does.
    void Press();
};

class TestController : public engine::Component {
public:
    static constexpr float SlowMotionScale = 0.1f;
    static constexpr float NormalTimeout = 10.0f;
    static constexpr float ShortTimeout = 0.01f;

    static constexpr float ShakeSeconds = 0.4f;
    static constexpr std::int64_t AddedEnergy = 5;
    static constexpr const char* GameControllerName = "GameController";

    void Awake() override;
    // The test buttons' actions, by their number (1 to 10).
    void OnTest(int n);
    void OnSelfBeAttacked();
    // As the app coming back to the foreground: the game controller's pause handler.
    void OnPauseGame();
    void OnAddEnergy();
    // The game controller's refresh of the game data from the server.
    void OnUpdateGame();
};

// One row of the island operation panel: a building's level (1 to 5) and state.
class UIIslandOprPanelBuildingItem : public engine::Component {
public:
    static constexpr int MinLevel = 1;
    static constexpr int MaxLevel = 5;
    void Init(int i);
    // The number in the level field, or 1 when it holds none.
    int CurrentLevel() const;
    void set_CurrentLevel(int level);
    void OnPreLevel();
    void OnNextLevel();
    std::function<void()> OnPerformChangeButtonClick;

    engine::Ref<engine::ui::Text> _textBuildingId;
    engine::Ref<engine::ui::InputField> _textBuildingLevel;
    int _index = 0;
};

// The slot pattern check: the key A draws a result of four patterns on three reels of
// "A" to "E" and logs it.
class Test : public engine::Component {
public:
    static constexpr const char* LogTag = "Test";
    void Update() override;
    // One draw, logged.
    static void CheckPattern();
};

// One raid pick of the island operation panel: its toggle, off when made, reports each
// change with the pick's index.
class UIIslandOprPanelStealItem : public engine::Component {
public:
    void Awake() override;
    void SetIndex(int i) { _index = i; }
    int index() const { return _index; }
    std::function<void(int index, bool on)> onToggleChanged;

private:
    int _index = 0;
    engine::Ref<engine::ui::Toggle> _toggle;
};

// What the island operation panel previews: the island and the levels of its last load,
// and the shovel markers over its buildings.
class IslandOprToolIslandLoader : public engine::Component {
public:
    void Load(int islandId, const std::vector<int>& levels, const std::vector<int>& states);
    // Hides every shovel marker.
    void CleanShovel();
    void SetShovel() {}
    // The building's damage-effect offset of the island's configuration; zero without one.
    static engine::Vector3 GetDamageConfig(const island::IslandConfig* config, int islandId, int buildingIndex);
    // The building's ruin placement; none without a configuration or an entry, or when the
    // entry's scale is zero.
    static std::optional<island::SerializableTransform> GetDestroyConfig(const island::IslandConfig* config,
                                                                         int islandId, int buildingIndex);
    int islandId() const { return _islandId; }
    const std::vector<int>& levels() const { return _levels; }
    int loads() const { return _loads; }

    engine::Ref<engine::Transform> _root;
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    std::vector<engine::Ref<engine::GameObject>> _currentObjects;
    std::map<int, engine::Ref<engine::GameObject>> _dictShovel;

private:
    int _islandId = -1;
    std::vector<int> _levels;
    int _loads = 0;
};

// The raid tool of the island operation scene: its buttons turned to face the camera.
class IslandOprStealTool : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void TogglePanelShowState();
    // A new, empty island configuration.
    static std::shared_ptr<island::IslandConfig> Config();
    void OnBtnClick() {}

    engine::Ref<engine::ui::InputField> _input;
    engine::Ref<engine::Transform> _root;
    std::vector<engine::Ref<engine::GameObject>> _goBtns;
    std::vector<engine::Ref<engine::Transform>> _transBtns;
    std::map<int, engine::Ref<engine::GameObject>> _dictShovel;
    engine::Ref<engine::Camera> _camera;
};

// The island operation panel: five building rows made from a template, whose levels
// preview an island through the loader.
class UIIslandOprPanel : public engine::Component {
public:
    static constexpr int Rows = 5;
    void Awake() override;
    void OnButtonPerformChange();
    void TogglePanelShowState();

    engine::Ref<engine::ui::InputField> _inputIslandId;
    engine::Ref<engine::GameObject> _objBuildingItemTemplate;
    engine::Ref<IslandOprToolIslandLoader> _islandOprToolIslandLoader;
    std::vector<engine::Ref<UIIslandOprPanelBuildingItem>> _buildingItemList;
};

// Walks every building of the player's island through levels 1 to 5, each first whole
// and then damaged.
class CheckIsland : public engine::Component {
public:
    static constexpr int BuildingNum = 5;
    void UpgradeBuilding();
    int level = 0;
};

// Draws a quintic Bezier curve through six control points as a line of `pointCount`
// points, each frame, with a marker on each control point; S shows the popup and B hides
// it. `DrawBezier` takes flat points, `DrawBezier3D` points in space.
template <class Point>
class DrawBezierBase : public engine::Component {
public:
    static constexpr int ControlPoints = 6;
    // A point with every coordinate c.
    static Point Fill(float c);

    Point pos0 = Fill(0), pos1 = Fill(0.25f), pos2 = Fill(0.5f), pos3 = Fill(0.75f), pos4 = Fill(1), pos5 = Fill(1);
    std::array<engine::Ref<engine::GameObject>, ControlPoints> balls;
    engine::Ref<engine::GameObject> line;
    engine::Ref<Popup> popUp;
    int pointCount = 300;

    void Awake() override;
    void Update() override;
    // The curve's point at t (0 to 1).
    engine::Vector3 PointAt(float t) const;

private:
    engine::LineRenderer* Line() const;
};

template <>
engine::Vector2 DrawBezierBase<engine::Vector2>::Fill(float c);
template <>
engine::Vector3 DrawBezierBase<engine::Vector3>::Fill(float c);
extern template class DrawBezierBase<engine::Vector2>;
extern template class DrawBezierBase<engine::Vector3>;

class DrawBezier : public DrawBezierBase<engine::Vector2> {};
class DrawBezier3D : public DrawBezierBase<engine::Vector3> {};

// Writes character lists for building font assets into "Assets/1.txt" under the
// working directory: a no-break space when it starts, the Vietnamese or Thai lists when
// asked.
class LanguageChars : public engine::Component {
public:
    static constexpr const char* LogTag = "LanguageChars";
    static std::filesystem::path OutputPath();

    void Start() override;
    void Vietnamese();
    void Thai();
    // The characters from code x to code y, both included, as UTF-8.
    static std::string fromTO(char32_t x, char32_t y);
    static std::string onlyOne(char32_t x);
    static std::string VietnameseChars();
    static std::string ThaiChars();

private:
    static void Write(const std::string& text);
};

}  // namespace game
