#pragma once
// The islands of one theme band on the world map: each a tappable picture with a name
// label (UIMapAerialViewIsland), gathered in the band's island group
// (UIMapAerialViewIslandsGroup), which colours them by the player's progress and orders
// their drawing so an island lower on the chart is drawn over one above it.
//
// Parts by child name: an island's label "Name" (Text) and its sea path "PathCurve"
// (BezierCurve); a group's islands are the islands below it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game::map {

class UIMapAerialViewIsland : public engine::Component {
public:
    static constexpr const char* NameChild = "Name";
    static constexpr const char* PathCurveChild = "PathCurve";
    static constexpr float ClickScale = 1.03f;
    static constexpr float ClickHalfDuration = 0.1f;
    static constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1};

    int IslandId() const { return _islandId; }
    void set_IslandId(int id) { _islandId = id; }
    engine::BezierCurve* BezierCurveForPathGen() const { return _bezierCurveForPathGen.get(); }
    engine::GameObject* GetTextObject() const;
    engine::ui::Text* textName() const { return _textName.get(); }

    void ToggleOpenState(bool open);
    void SetTextColorfulState(bool colorful);
    void ToggleTextVisiblityOnImageScaleChanged(bool show);
    void SetTextOpenState(bool open);
    void CheckTextVisiblity();
    void SetClickAniEnableState(bool open) { _clickAniEnable = open; }
    bool colorful() const { return _colorful; }
    bool textVisible() const { return _textVisibleOnImageScaleChanged && _textOpenState; }

    void OnClick();
    void Awake() override;
    void OnDestroy() override;

private:
    void FindParts();

    int _islandId = 0;
    engine::Ref<engine::ui::Text> _textName;
    engine::Ref<engine::BezierCurve> _bezierCurveForPathGen;
    engine::Ref<engine::ui::Button> _buttonSelf;
    const engine::GameObject* _partsOwner = nullptr;
    bool _textOpenState = true;
    bool _textVisibleOnImageScaleChanged = false;
    bool _clickAniEnable = true;
    bool _colorful = true;
    engine::Color _textOriginalColor{1, 1, 1, 1};
};

class UIMapAerialViewIslandsGroup : public engine::Component {
public:
    int SceneId() const { return _sceneId; }
    void set_SceneId(int id) { _sceneId = id; }
    const std::vector<UIMapAerialViewIsland*>& IslandArr();
    bool GetGroupOpenState() const { return _groupIsOpen; }
    void SetGroupOpenState(bool open, int currentUserIslandId);
    void InitializeOpenState(int currentUserIslandId);
    void ToggleTextVisiblity(bool show);
    UIMapAerialViewIsland* GetIslandById(int islandId);
    void IterateIslandDoAction(const std::function<void(UIMapAerialViewIsland&)>& action);

    void Awake() override;

private:
    // Highest on the chart first; each island drawn in its array place.
    void SortIslands();

    int _sceneId = 0;
    std::vector<UIMapAerialViewIsland*> _islandArr;
    const engine::GameObject* _partsOwner = nullptr;
    bool _groupIsOpen = false;
};

// The island of that id on the loaded theme bands (the map data's island groups), or null.
UIMapAerialViewIsland* FindIslandById(int islandId);

}  // namespace game::map
