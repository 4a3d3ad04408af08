#pragma once
// The parts of the world map's chart that come with each theme band and lie around it:
// - UIMapAerialViewThemeRes: the root of a band asset ("ThemeRes"): its island group
//   ("Islands"), clouds, decoration anchor holders and the parent of its path dots;
// - UIMapAerialViewPathManager: the dotted sea path laid along each island's curve;
// - UIMapAerialViewNewBg: the background's ruled lines, three per frame;
// - UIMapAerialViewCoverCloud: clouds by theme and by category;
// - UIMapAerialViewShip: a ship sailing to and fro between two points.
// Parts are found by child name (the constants below).

#include <map>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game::map {

class UIMapAerialViewIsland;

class UIMapAerialViewThemeRes : public engine::Component {
public:
    static constexpr const char* IslandsChild = "Islands";
    static constexpr const char* CloudChild = "Cloud";
    static constexpr const char* CloudDisperseRootChild = "CloudDisperseRoot";
    static constexpr const char* WaveChild = "WaveContainer";
    static constexpr const char* ShipChild = "ShipArrContainer";
    static constexpr const char* DolphinChild = "DolphnArrContainer";
    static constexpr const char* PathNodeChild = "PathNode";

    engine::GameObject* Islands();
    engine::GameObject* Cloud();
    engine::GameObject* CloudDisperseRoot();
    engine::Transform* PathNode();

    // Names the band's objects after its theme.
    void Initialize(int themeId);
    // Fills the decoration anchors, one every 0.8 to 0.9 s per holder.
    void InitView(engine::GameObject* wavePrefab, engine::GameObject* shipPrefab, engine::GameObject* dolphnPrefab);
    engine::Routine AddDynamicBody(engine::Ref<engine::GameObject> dynamicPrefab, engine::Ref<engine::Transform> parent);

    void Awake() override { FindParts(); }

private:
    void FindParts();
    engine::Ref<engine::GameObject> _islands, _cloud, _cloudDisperseRoot, _waveContainer, _shipArrContainer,
        _dolphnArrContainer, _pathNode;
    const engine::GameObject* _partsOwner = nullptr;
};

class UIMapAerialViewPathManager : public engine::Component {
public:
    static constexpr const char* NodeTemplatesChild = "NodeTemplates";
    static constexpr float DotSpacing = 0.28f;

    // Every island of every loaded group, under the band root the table holds for the
    // group's theme; then the paths up to the player's island show.
    void GenerateAllIslandPath(const std::map<int, engine::Ref<engine::Transform>>& islandThemeDic);
    void GenerateIslandPath(UIMapAerialViewIsland* island, engine::Transform* rootContainer);
    void SetMaxIslandId(int maxIslandId);
    engine::GameObject* IslandPath(int islandId) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void FindTemplates();
    std::vector<engine::Ref<engine::GameObject>> _objNodePrefabs;
    std::map<int, engine::Ref<engine::GameObject>> _dicIslandPaths;
    const engine::GameObject* _partsOwner = nullptr;
};

class UIMapAerialViewNewBg : public engine::Component {
public:
    static constexpr const char* ContainerChild = "VerLineContainer";
    static constexpr const char* LineChild = "VerticalLine";
    static constexpr int Vdraw = 3;
    static constexpr float LineSpacing = 100;

    int count() const { return _count; }
    void Start() override;

private:
    engine::Routine InitVerLine();
    void DrawLine(int currentIndex);
    engine::Ref<engine::Transform> _verLineContainer;
    engine::Ref<engine::GameObject> _verticalLine;
    int _count = 0;
};

class UIMapAerialViewCoverCloud : public engine::Component {
public:
    void AddThemeSceneCloud(int themeId, engine::GameObject* obj) { _dicSceneCloud[themeId] = obj; }
    engine::GameObject* GetThemeSceneCloud(int themeId) const;
    void AddCategoryCloud(int categoryId, engine::GameObject* obj) { _dicCategoryCloud[categoryId] = obj; }
    void SetCategoryCloudOpenState(int categoryId);
    void SetCloudGroupOpenState(int sceneId);
    void MoveCloudWhenViewportShift(float xOffset, float yOffset);

private:
    std::map<int, engine::Ref<engine::GameObject>> _dicSceneCloud;
    std::map<int, engine::Ref<engine::GameObject>> _dicCategoryCloud;
};

class UIMapAerialViewShip : public engine::Component {
public:
    static constexpr const char* PictureChild = "Ship";
    static constexpr const char* StartChild = "Start";
    static constexpr const char* EndChild = "End";
    static constexpr float ReturnDelay = 2;

    float _initDelayTime = 1;
    float _sailingTime = 6;
    float _stayTime = 1;

    engine::GameObject* picture() const;
    // Rotation zero when the point lies right of the ship, else turned about the vertical.
    void FaceTo(engine::Vector3 point);
    bool facingLeft() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Sail();
    engine::Routine Loop();
    engine::Transform* Point(const char* name) const;
    bool _started = false;
};

// A whale surfacing at random places of an area: its animation's "Show" event swims it
// to the next place (2 s per 100 units), "Hide" draws the next place and turns it that
// way (unturned it faces left). Parts: the picture "Whale" (skeletal animation) and the
// area "ShowArea" (rectangle transform).
class UIMapAerialViewWhale : public GameComponent {
public:
    static constexpr const char* PictureChild = "Whale";
    static constexpr const char* AreaChild = "ShowArea";

    float _delaySeconds = 1;
    engine::Vector3 targetPosition() const { return _targetPosition; }
    engine::GameObject* picture() const;
    bool facingLeft() const;
    void OnAnimationEvent(const std::string& name);

    void Start() override;

private:
    engine::Routine Appear();
    void OnSkeletonEvent(engine::anim::TrackEntry& entry, const engine::anim::SkeletonEvent& e);
    engine::Vector3 _targetPosition{0, 0, 0};
    engine::Rect rectForShow;
};

}  // namespace game::map
