#pragma once
// Small helpers shared by the world map's components: asset loading routines, the
// back-key entries, island-to-theme mapping, null-safe UI setters, item duplication and
// the colouring of the loaded island groups. Engine thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {
class GameAssetRequest;
class EllipsisOnOverflowText;
}  // namespace game

namespace game::map {

class MapUtil {
public:
    using LoadCallback = std::function<void(std::shared_ptr<GameAssetRequest>, engine::GameObject*)>;

    // Calls back with the loaded template (null when the asset is not a scene object);
    // an empty path ends at once without a call.
    static engine::Routine LoadGameAssetsPrefab(std::string assetPath, LoadCallback onComplete);
    // One instance of the template; no call when it is missing. The caller keeps the
    // request and releases it when done.
    static engine::Routine LoadGameAssets(std::string assetPath, LoadCallback onComplete);

    static void PushAndroidBackInfo(const std::string& name, std::function<void()> backCallback);
    static void PopAndroidBackInfo(const std::string& name);

    // The theme of an island: ids are clamped to 1..UserData.maxIslandId first.
    static int GetSceneNumFromIslandNum(int islandId);

    static void ResetParentAndTransformToRaw(engine::Transform& obj, engine::Transform* parent);
    static void SetTextSafe(engine::ui::Text* text, const std::string& value);
    static void SetTextSafe(EllipsisOnOverflowText* text, const std::string& value);
    static void AddButtonClickListenerSafe(engine::ui::Button* button, std::function<void()> call);
    static void SetObjectActiveStateSafe(bool active, engine::GameObject* target);
    static void SetObjectActiveStateSafe(bool active, engine::Component* target);

    // Slots 0..min(length, limitNum)-1 hold new instances of the template named
    // namePrefix + slot, under the template's parent; later slots stay null.
    template <class T>
    static void DuplicateComponentToArray(std::vector<T*>& out, int length, engine::GameObject& templ,
                                          const std::string& namePrefix,
                                          const std::function<void(int, T*)>& onCreateItem, int limitNum) {
        out.assign(static_cast<std::size_t>(std::max(0, length)), nullptr);
        const int made = std::min(length, limitNum);
        for (int i = 0; i < made; ++i) {
            engine::GameObject* go = engine::Instantiate(templ);
            go->set_name(namePrefix + std::to_string(i));
            ResetParentAndTransformToRaw(go->transform(), templ.transform().parent());
            T* item = go->GetComponent<T>();
            out[static_cast<std::size_t>(i)] = item;
            if (onCreateItem) onCreateItem(i, item);
        }
    }

    // Item `index` of a pool growing by one: index == count makes a new active instance
    // of the template, at zero, unrotated, scaled by scaleRate.
    template <class T>
    static T* DuplicateItem(std::vector<T*>& items, engine::GameObject& templ, int index,
                            const std::function<void(T*)>& onCreateAction, float scaleRate) {
        if (index == static_cast<int>(items.size())) {
            engine::GameObject* go = engine::Instantiate(templ, templ.transform().parent());
            go->SetActive(true);
            PlaceNew(*go, scaleRate);
            T* item = go->GetComponent<T>();
            if (onCreateAction) onCreateAction(item);
            items.push_back(item);
        }
        T* item = items[static_cast<std::size_t>(index)];
        if (item) item->gameObject().SetActive(true);
        return item;
    }

    static void InitIslandColor();
    static void ToggleTextVisiblity(bool show);

private:
    static void PlaceNew(engine::GameObject& go, float scaleRate);
};

}  // namespace game::map
