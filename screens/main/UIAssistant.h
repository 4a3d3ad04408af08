#pragma once
// A small illustrated help window opened with a scene (pet, coin mine, stars): one list
// entry per picture of that scene, each with a localised title and tip. The pictures come
// with the window asset; entries are pooled across openings.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "features/hud/AssistantWinParams.h"
#include "ui/WindowBase.h"

namespace game {

class ObjectPool;

class UIAssistant : public UIWinOf<std::optional<AssistantScene>> {
public:
    static constexpr const char* AssetPath = "SharkAssistantUI/UI_Assistant";
    using Scene = AssistantScene;
    using SpriteList = std::vector<std::shared_ptr<engine::assets::Sprite>>;

    struct SceneSize {
        explicit SceneSize(Scene scene);
        engine::Vector2 BackgroundSize;
        Scene scene;
        int ItemHeight;
    };
    struct ItemConfig {
        ItemConfig(const SceneSize& size, int index, std::shared_ptr<engine::assets::Sprite> img);
        int Height;
        std::shared_ptr<engine::assets::Sprite> Img;
        std::string Title, Desc;
    };
    static const char* SceneName(Scene scene);

    // The pictures of each scene, set in the window asset.
    SpriteList Pet, MapGold, Star;

    void OnAwake() override;
    void OnOpen(const std::optional<Scene>& scene) override;
    void OnWinDestroy() override;
    void UpdateData(Scene scene);
    void Hide();
    Scene CurrentScene() const { return _currentScene; }
    // The entries in use, in list order.
    std::vector<engine::GameObject*> Entries() const;

private:
    std::map<Scene, SpriteList> _spriteDict;
    Scene _currentScene = Scene::None;
    std::shared_ptr<ObjectPool> _objPoolList;
    std::vector<engine::Ref<engine::GameObject>> _inUse;
    engine::Ref<engine::GameObject> _listItem;
    engine::Ref<engine::ui::RectTransform> _bg, _listRect;
};

class UIAssistantListItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> title, desc;
    void Init(const UIAssistant::ItemConfig& config);
    void Awake() override;

private:
    engine::Ref<engine::GameObject> _bound;
};

}  // namespace game
