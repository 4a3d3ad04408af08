#pragma once
// Renderers as stored values: which material an object draws with, its light-map entry,
// the static batch it joined, a sprite's colour, a trail's widths; a mesh holder; the
// scene's light-map list; the global shader keywords. Nothing is drawn.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/assets/Asset.h"

namespace engine {

// One combined static mesh (StaticBatchingUtility): the root it was made under, the
// material its renderers share and how many joined it.
struct StaticBatch {
    std::string root;
    std::shared_ptr<assets::Material> material;
    int rendererCount = 0;
};

class Renderer : public Component {
public:
    const std::shared_ptr<assets::Material>& sharedMaterial() const { return sharedMaterial_; }
    void set_sharedMaterial(std::shared_ptr<assets::Material> m) {
        sharedMaterial_ = std::move(m);
        ownMaterial_ = false;
    }
    // This renderer's own copy of its material, made on first use (null without one).
    const std::shared_ptr<assets::Material>& material() {
        if (sharedMaterial_ && !ownMaterial_) {
            sharedMaterial_ = std::make_shared<assets::Material>(*sharedMaterial_);
            ownMaterial_ = true;
        }
        return sharedMaterial_;
    }
    // -1: no light map.
    int lightmapIndex() const { return lightmapIndex_; }
    void set_lightmapIndex(int i) { lightmapIndex_ = i; }
    // Scale x, y and offset z, w of the object's area in its light map.
    Vector4 lightmapScaleOffset() const { return lightmapScaleOffset_; }
    void set_lightmapScaleOffset(Vector4 v) { lightmapScaleOffset_ = v; }
    bool isPartOfStaticBatch() const { return staticBatch_ != nullptr; }
    const std::shared_ptr<const StaticBatch>& staticBatch() const { return staticBatch_; }
    void set_staticBatch(std::shared_ptr<const StaticBatch> batch) { staticBatch_ = std::move(batch); }

private:
    std::shared_ptr<const StaticBatch> staticBatch_;
    std::shared_ptr<assets::Material> sharedMaterial_;
    bool ownMaterial_ = false;
    int lightmapIndex_ = -1;
    Vector4 lightmapScaleOffset_{1, 1, 0, 0};
};

class MeshRenderer : public Renderer {};

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<assets::Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<assets::Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

private:
    std::shared_ptr<assets::Sprite> sprite_;
    Color color_{1, 1, 1, 1};
};

class TrailRenderer : public Renderer {
public:
    float startWidth() const { return startWidth_; }
    void set_startWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void set_endWidth(float w) { endWidth_ = w; }

private:
    float startWidth_ = 1, endWidth_ = 1;
};

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<Vector3> normals;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

// One baked light map: its colour map and its direction map.
struct LightmapData {
    std::shared_ptr<assets::Texture2D> lightmapColor;
    std::shared_ptr<assets::Texture2D> lightmapDir;
};

class LightmapSettings {
public:
    static const std::vector<LightmapData>& lightmaps() { return lightmaps_; }
    static void set_lightmaps(std::vector<LightmapData> list) { lightmaps_ = std::move(list); }
    static void Reset() { lightmaps_.clear(); }

private:
    static inline std::vector<LightmapData> lightmaps_;
};

// Keywords switched on for every shader.
class Shader {
public:
    static void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    static void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    static bool IsKeywordEnabled(const std::string& k) { return keywords_.count(k) != 0; }
    static void Reset() { keywords_.clear(); }

private:
    static inline std::set<std::string> keywords_;
};

}  // namespace engine
