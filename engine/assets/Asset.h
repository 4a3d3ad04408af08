#pragma once
// Assets: the named payloads a bundle holds, decoded into objects when loaded.
//
// Each asset class names its AssetType (`Sprite::Type()`), which is how callers say
// what they want: `bundle->LoadAsset("PetIcon", Sprite::Type())` or
// `bundle->LoadAsset<Sprite>("PetIcon")`. Kinds that belong to other libraries (audio
// clips, skeleton data, animator controllers, curves) declare their types there, so
// this library knows none of them.
//
// Assets are shared: holders keep a std::shared_ptr. Unloading a bundle with its
// objects marks every asset loaded from it as unloaded (`isLoaded()` false); prefab
// templates are destroyed then.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/assets/BundleFile.h"

namespace engine::assets {

class AssetBundle;

class Asset {
public:
    Asset(const Asset&) = default;
    virtual ~Asset() = default;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    AssetKind kind() const { return kind_; }
    // Bytes the asset stands for in memory (its payload; a texture's pixels).
    std::size_t size() const { return size_; }
    // The bundle it came from; empty for assets made at run time.
    const std::string& bundleName() const { return bundleName_; }
    // False once unloaded (its bundle unloaded with its objects, or Unload called).
    bool isLoaded() const { return loaded_; }
    void Unload();

protected:
    Asset(AssetKind kind, std::string name, std::size_t size = 0) : name_(std::move(name)), kind_(kind), size_(size) {}
    void set_size(std::size_t size) { size_ = size; }
    // Frees what the asset holds beyond its fields (a prefab's template).
    virtual void OnUnload() {}

private:
    friend class AssetBundle;
    std::string name_;
    AssetKind kind_;
    std::size_t size_;
    std::string bundleName_;
    bool loaded_ = true;
};

// One asset's bytes as a decoder sees them.
struct Payload {
    std::string_view name;
    AssetKind kind;
    std::string_view prefab;  // Prefab entries only
    std::span<const std::uint8_t> bytes;
    AssetBundle* bundle = nullptr;  // for assets that refer to others in the same bundle
};

struct AssetType {
    AssetKind kind;
    // Builds the asset; throws BundleError with a message naming the asset and field.
    std::shared_ptr<Asset> (*decode)(const Payload& payload);
};

// The JSON object of a payload, with typed reads that name the asset and field in
// their errors. Missing fields give the default.
class Fields {
public:
    explicit Fields(const Payload& payload);
    Fields(nlohmann::json object, std::string where);

    bool Has(const char* key) const { return json_.contains(key); }
    float Float(const char* key, float def = 0) const;
    int Int(const char* key, int def = 0) const;
    bool Bool(const char* key, bool def = false) const;
    std::string String(const char* key, std::string def = {}) const;
    Vector2 Vec2(const char* key, Vector2 def = {}) const;
    Vector4 Vec4(const char* key, Vector4 def = {}) const;
    Color Colour(const char* key, Color def = Color::white()) const;
    Rect RectOf(const char* key, Rect def = {}) const;
    std::vector<std::string> Strings(const char* key) const;
    // Each element of an array of objects (an empty list when missing).
    std::vector<Fields> Objects(const char* key) const;
    // An object of objects: (key, fields) in key order.
    std::vector<std::pair<std::string, Fields>> Members(const char* key) const;
    const nlohmann::json& raw() const { return json_; }
    const std::string& where() const { return where_; }
    [[noreturn]] void Fail(const std::string& what) const;

private:
    const nlohmann::json* Get(const char* key, bool (nlohmann::json::*is)() const noexcept, const char* expected) const;
    nlohmann::json json_;
    std::string where_;
};

// ---- the kinds this library decodes ----

class Texture2D : public Asset {
public:
    Texture2D(std::string name, int width, int height);
    Texture2D(const Texture2D& o);
    ~Texture2D() override;
    static const AssetType& Type();

    int width() const { return width_; }
    int height() const { return height_; }
    // Bytes of every live texture (4 per pixel), for the memory report.
    static std::size_t totalTextureMemory();

private:
    int width_, height_;
};

class Sprite : public Asset {
public:
    static const AssetType& Type();
    // A sprite over `rect` of the texture (pixels); pivot normalised in the rect;
    // border left, bottom, right, top in pixels.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, Vector4 border = {});
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
           Vector4 border, Vector4 padding = {});

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    // In pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    Vector4 border() const { return border_; }
    // Transparent margins trimmed from the rect, left, bottom, right, top in pixels.
    Vector4 padding() const { return padding_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Texture coordinates of the rect (x min, y min, x max, y max), and of the rect
    // inside the border.
    Vector4 outerUV() const;
    Vector4 innerUV() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_, padding_;
};

struct CharacterInfo {
    int index = 0;  // the code point
    int advance = 0;
    int glyphWidth = 0, glyphHeight = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;
    int size = 0;  // 0: the font's own size
};

// A font's metrics. Without a character table, glyphs follow the fixed default:
// half the font size wide below U+2E80 (Latin and the like), the full size from there
// on (CJK), a line 1.15 times the size.
class Font : public Asset {
public:
    explicit Font(std::string name, int fontSize = 32);
    static const AssetType& Type();

    int fontSize() const { return fontSize_; }
    // Line height at the font's own size.
    float lineHeight() const { return lineHeight_; }
    void set_lineHeight(float h) { lineHeight_ = h; }
    bool dynamic() const { return dynamic_; }
    void set_dynamic(bool d) { dynamic_ = d; }
    const std::vector<CharacterInfo>& characterInfo() const { return characters_; }
    void set_characterInfo(std::vector<CharacterInfo> table);
    bool HasCharacter(char32_t c) const;
    bool GetCharacterInfo(char32_t c, CharacterInfo& info, int size = 0) const;
    // Advance of one code point at `size`, from the table scaled to the size, else the
    // default metrics.
    float Advance(char32_t c, float size) const;

private:
    int fontSize_;
    float lineHeight_;
    bool dynamic_ = true;
    std::vector<CharacterInfo> characters_;
    std::map<char32_t, std::size_t> index_;
};

class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes);
    static const AssetType& Type();
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Stored values only: a shader name, a render queue, named properties and keywords.
// Copy one for a per-instance material.
class Material : public Asset {
public:
    explicit Material(std::string name, std::string shader = "UI/Default");
    static const AssetType& Type();

    const std::string& shader() const { return shader_; }
    void set_shader(std::string s) { shader_ = std::move(s); }
    int renderQueue() const { return renderQueue_; }
    void set_renderQueue(int q) { renderQueue_ = q; }

    bool HasProperty(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    Vector4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) { textures_[name] = std::move(t); }
    Color color() const { return GetColor("_Color"); }
    void set_color(Color c) { SetColor("_Color", c); }

    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

private:
    std::string shader_;
    int renderQueue_ = 3000;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    std::set<std::string> keywords_;
};

// The asset as T when it is one, else null.
template <class T>
std::shared_ptr<T> AssetCast(const std::shared_ptr<Asset>& a) {
    return std::dynamic_pointer_cast<T>(a);
}

}  // namespace engine::assets
