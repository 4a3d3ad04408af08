#pragma once
// Takes over the drawing of a nine-sliced panel's centre: the image keeps only its
// border slices and a quad object under the shared container "FillCenter" covers the
// centre and follows it. At most one panel may use it at a time. The whole component is
// behind the process-wide switch `fillCenterEnable`, off by default: then every
// FillCenter removes itself when created and the panel draws its own centre.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

enum class FillCenterType : std::int32_t { Panel1 = 0, Panel2 = 1, Panel3 = 3, Color = 100, Texture = 200 };

// The centre quad's renderer: a shared material, and a copy made on first use of
// `material()` for this renderer alone.
class FillCenterRenderer : public engine::Component {
public:
    std::shared_ptr<engine::assets::Material> sharedMaterial;
    engine::assets::Material& material();
    bool hasOwnMaterial() const { return static_cast<bool>(_material); }

private:
    std::shared_ptr<engine::assets::Material> _material;
};

class FillCenter : public engine::Component {
public:
    static constexpr const char* LogTag = "FillCenter";
    static constexpr const char* PrefabDirectory = "Prefabs/FillCenter/";

    static inline bool fillCenterEnable = false;
    static inline std::vector<FillCenterType> settedTypes;
    static inline int identifyIncrement = 0;
    static inline const std::string defaultIdentify = "default";

    FillCenterType type = FillCenterType::Panel1;
    engine::Color color = engine::Color::white();
    std::shared_ptr<engine::assets::Texture2D> texture;
    std::string identify = defaultIdentify;

    // The scene object "FillCenter", remembered once found.
    static engine::Transform* container();
    // A copy of the type's centre asset (loaded once from the built-in resources).
    static engine::GameObject* InstantiateCenter(FillCenterType type);
    static const std::vector<engine::Ref<FillCenter>>& fillCenters() { return s_fillCenters; }
    // Back to the process's first state (tests).
    static void Reset();

    bool fillEnabled() const { return mFillEnabled; }
    void set_fillEnabled(bool value);
    // Keeps the centre object on the image's inner rectangle.
    void Fill();

    engine::GameObject* center() const { return _center.get(); }
    engine::Vector2 scaleOffset() const { return _scaleOffset; }
    engine::Vector3 positionOffset() const { return _positionOffset; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Enable();

    static inline std::vector<engine::Ref<FillCenter>> s_fillCenters;
    static inline std::map<FillCenterType, engine::Ref<engine::GameObject>> s_centerPrefabs;
    static inline engine::Ref<engine::Transform> s_container;

    bool mFillEnabled = false;
    bool isStarted = false;
    bool _removed = false;
    engine::Ref<engine::ui::Image> _image;
    engine::Vector3 _lossyScale{0, 0, 0};
    engine::Vector3 _position{-10000, -10000, -10000};
    engine::Rect _rect;
    engine::Rect _centerRect;
    engine::Vector4 _border;  // left, bottom, right, top
    engine::Ref<engine::GameObject> _center;
    engine::Vector2 _scaleOffset{1.5f, 1.5f};
    engine::Vector3 _positionOffset{0, 0, 0};
};

}  // namespace game
