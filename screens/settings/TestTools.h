#pragma once
// The developers' hand-test components: the test panel's buttons, the build and repair
// buttons of the current island's buildings, the island operation panel's level rows
// and the building-level cycler. Nothing here stores anything.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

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

    void Awake() override;
    // The test buttons' actions, by their number (1 to 10).
    void OnTest(int n);
    void OnSelfBeAttacked();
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

// What the island operation panel previews: the island and the levels of its last load.
class IslandOprToolIslandLoader : public engine::Component {
public:
    void Load(int islandId, const std::vector<int>& levels, const std::vector<int>& states);
    int islandId() const { return _islandId; }
    const std::vector<int>& levels() const { return _levels; }
    int loads() const { return _loads; }

private:
    int _islandId = -1;
    std::vector<int> _levels;
    int _loads = 0;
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

}  // namespace game
