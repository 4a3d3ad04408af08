/*
 * Turns the bytes of bundle entries into textures, sprites, fonts, text and materials, and keeps a
 * running total of texture memory. Each kind has a static AssetType whose decode function
 * AssetBundle::LoadAsset calls with a Payload. Apart from the one for text, the decoders wrap the
 * payload in Fields, which parses the JSON once and checks each value as it is read. A bad value
 * throws BundleError with the path of the field, so a half-built asset is dropped before the
 * caller sees it. Sprites and materials call back into the same bundle for their textures, so one
 * decode can run inside another.
 */
#include "engine/assets/Asset.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "engine/assets/AssetBundle.h"
#include "engine/JsonParse.h"

namespace engine::assets {

using nlohmann::json;

namespace {
// Atomic, so the total stays right when textures are made and destroyed on different threads. The
// texture constructors add size() and the destructor takes the same amount away.
std::atomic<std::size_t> g_textureMemory{0};
constexpr int kMaxTextureSide = 16384;

std::string Where(const Payload& p) { return std::string(ToString(p.kind)) + " '" + std::string(p.name) + "'"; }

json ParseObject(const Payload& p) {
    // An entry with no bytes reads as an empty object, so its decoder sees the default for each
    // field instead of a parse error.
    if (p.bytes.empty()) return json::object();
    json j = engine::TryParseJson<json>(
        std::string_view(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size()));
    // Builds its own prefix with Where because this runs while Fields is being constructed, before
    // where_ has a value.
    if (j.is_discarded() || !j.is_object()) throw BundleError(Where(p) + ": payload is not a JSON object");
    return j;
}

// Both sides are widened first so the product is not computed in int. A 16384 by 16384 texture
// gives 1073741824 bytes.
std::size_t TextureBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }
}  // namespace

void Asset::Unload() {
    if (!loaded_) return;
    // Cleared before the hook, so a call that comes back here from OnUnload returns at once and
    // the hook does not run twice. Holders keep their pointers; the object itself stays alive.
    loaded_ = false;
    OnUnload();
}

// ---- Fields ----

Fields::Fields(const Payload& payload) : json_(ParseObject(payload)), where_(Where(payload)) {}

Fields::Fields(json object, std::string where) : json_(std::move(object)), where_(std::move(where)) {
    if (!json_.is_object()) Fail("is not a JSON object");
}

void Fields::Fail(const std::string& what) const { throw BundleError(where_ + ": " + what); }

// Looks a key up and checks its type with the given json predicate. A missing key and an explicit
// null both give null, which the readers turn into their default; a value of the wrong type throws
// instead of falling back. The pointer refers into json_, so it must not outlive this object.
const json* Fields::Get(const char* key, bool (json::*is)() const noexcept, const char* expected) const {
    auto it = json_.find(key);
    if (it == json_.end() || it->is_null()) return nullptr;
    if (!((*it).*is)()) Fail(std::string("field \"") + key + "\" must be " + expected);
    return &*it;
}

float Fields::Float(const char* key, float def) const {
    const json* v = Get(key, &json::is_number, "a number");
    if (!v) return def;
    double d = v->get<double>();
    // Checked as a double before narrowing: 1e39 is a finite double but lies beyond the largest
    // float, about 3.4e38, and casting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(std::string("field \"") + key + "\" is out of range");
    return static_cast<float>(d);
}

int Fields::Int(const char* key, int def) const {
    const json* v = Get(key, &json::is_number_integer, "an integer");
    if (!v) return def;
    auto i = v->get<std::int64_t>();
    // Large unsigned values need their own test, because reading them as int64 wraps:
    // 18446744073709551615 becomes -1, which the signed range check below would accept.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        Fail(std::string("field \"") + key + "\" is out of range");
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        Fail(std::string("field \"") + key + "\" is out of range");
    return static_cast<int>(i);
}

bool Fields::Bool(const char* key, bool def) const {
    const json* v = Get(key, &json::is_boolean, "true or false");
    return v ? v->get<bool>() : def;
}

std::string Fields::String(const char* key, std::string def) const {
    const json* v = Get(key, &json::is_string, "a string");
    return v ? v->get<std::string>() : def;
}

namespace {
// Reads exactly N numbers, refusing a shorter or longer array, a non-number, or a value that does
// not fit a float. The whole array fails together; nothing is padded or cut.
template <std::size_t N>
std::array<float, N> Numbers(const Fields& f, const json* v, const char* key) {
    std::array<float, N> out{};
    if (!v->is_array() || v->size() != N) f.Fail(std::string("field \"") + key + "\" must be an array of " + std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < N; ++i) {
        const json& e = (*v)[i];
        if (!e.is_number() || !std::isfinite(e.get<double>()) || std::fabs(e.get<double>()) > std::numeric_limits<float>::max())
            f.Fail(std::string("field \"") + key + "\" must be an array of " + std::to_string(N) + " numbers");
        out[i] = static_cast<float>(e.get<double>());
    }
    return out;
}
}  // namespace

Vector2 Fields::Vec2(const char* key, Vector2 def) const {
    const json* v = Get(key, &json::is_array, "an array");
    if (!v) return def;
    auto n = Numbers<2>(*this, v, key);
    return {n[0], n[1]};
}

Vector4 Fields::Vec4(const char* key, Vector4 def) const {
    const json* v = Get(key, &json::is_array, "an array");
    if (!v) return def;
    auto n = Numbers<4>(*this, v, key);
    return {n[0], n[1], n[2], n[3]};
}

Color Fields::Colour(const char* key, Color def) const {
    // Goes through Vec4, so a colour is four numbers in the order r, g, b, a, and an array of
    // three is refused rather than given a default alpha.
    Vector4 v = Vec4(key, {def.r, def.g, def.b, def.a});
    return {v.x, v.y, v.z, v.w};
}

Rect Fields::RectOf(const char* key, Rect def) const {
    // The four numbers are x, y, width and height, not two corners.
    Vector4 v = Vec4(key, {def.x, def.y, def.width, def.height});
    return {v.x, v.y, v.z, v.w};
}

std::vector<std::string> Fields::Strings(const char* key) const {
    std::vector<std::string> out;
    const json* v = Get(key, &json::is_array, "an array of strings");
    if (!v) return out;
    for (const json& e : *v) {
        if (!e.is_string()) Fail(std::string("field \"") + key + "\" must be an array of strings");
        out.push_back(e.get<std::string>());
    }
    return out;
}

// Each element becomes its own Fields with a copy of its JSON, so the results stay valid after
// this object is gone. Their where() extends the parent's, so an error in the third character of a
// font is reported under ".characters[2]".
std::vector<Fields> Fields::Objects(const char* key) const {
    std::vector<Fields> out;
    const json* v = Get(key, &json::is_array, "an array of objects");
    if (!v) return out;
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_object()) Fail(std::string("field \"") + key + "\" must be an array of objects");
        out.emplace_back((*v)[i], where_ + "." + key + "[" + std::to_string(i) + "]");
    }
    return out;
}

std::vector<std::pair<std::string, Fields>> Fields::Members(const char* key) const {
    std::vector<std::pair<std::string, Fields>> out;
    const json* v = Get(key, &json::is_object, "an object");
    if (!v) return out;
    // The default json object type is a sorted map, which is where the key order of the result
    // comes from.
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (!it->is_object()) Fail(std::string("field \"") + key + "\" must hold objects");
        out.emplace_back(it.key(), Fields(*it, where_ + "." + key + "." + it.key()));
    }
    return out;
}

// ---- Texture2D ----

Texture2D::Texture2D(std::string name, int width, int height)
    : Asset(AssetKind::Texture2D, std::move(name), TextureBytes(width, height)), width_(width), height_(height) {
    // size() was set by the base constructor from width and height, so it can be counted here.
    g_textureMemory += size();
}

// A copy counts as a texture of its own. Without this constructor the default copy would add
// nothing, yet the destructor would still subtract, and the unsigned total would wrap below zero.
Texture2D::Texture2D(const Texture2D& o) : Asset(o), width_(o.width_), height_(o.height_) { g_textureMemory += size(); }

Texture2D::~Texture2D() { g_textureMemory -= size(); }

std::size_t Texture2D::totalTextureMemory() { return g_textureMemory.load(); }

namespace {
// Reads one texture side and limits it to 0 to kMaxTextureSide. The default passes the same check,
// so a size derived from a sprite's rect is limited too.
int Side(const Fields& f, const char* key, int def) {
    int v = f.Int(key, def);
    if (v < 0 || v > kMaxTextureSide) f.Fail(std::string("field \"") + key + "\" must be 0 to " + std::to_string(kMaxTextureSide));
    return v;
}
}  // namespace

const AssetType& Texture2D::Type() {
    // Built on the first call and kept until the program ends, so its address can be stored, as
    // AssetBundleRequest does. The other kinds follow the same pattern.
    static const AssetType type{AssetKind::Texture2D, [](const Payload& p) -> std::shared_ptr<Asset> {
                                    Fields f(p);
                                    return std::make_shared<Texture2D>(std::string(p.name), Side(f, "width", 0), Side(f, "height", 0));
                                }};
    return type;
}

// ---- Sprite ----

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float ppu, Vector4 border,
               Vector4 padding)
    : Asset(AssetKind::Sprite, std::move(name), 0),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(ppu > 0 ? ppu : 100),
      border_(border),
      padding_(padding) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float ppu, Vector4 border) {
    // Taken before the call below, which moves texture. Reading the name inside that argument list
    // could happen after the move.
    std::string name = texture ? texture->name() : std::string();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, ppu, border);
}

// Divides the rect's edges by the texture size. For a 256 by 128 texture, a rect at (64, 32) of
// 128 by 64 gives (0.25, 0.25, 0.75, 0.75).
Vector4 Sprite::outerUV() const {
    // Without a texture, or with one of zero width, the rect's own width is the divisor, so a rect
    // starting at 0 spans 0 to 1. If that is not above 0 either, the result is a default Vector4
    // rather than a division by zero.
    float w = texture_ && texture_->width() > 0 ? float(texture_->width()) : rect_.width;
    float h = texture_ && texture_->height() > 0 ? float(texture_->height()) : rect_.height;
    if (w <= 0 || h <= 0) return {};
    return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}

// Moves each edge of outerUV inwards by its border. With the same 256 by 128 example and a border
// of 16 on each side, the result is (0.3125, 0.375, 0.6875, 0.625).
Vector4 Sprite::innerUV() const {
    float w = texture_ && texture_->width() > 0 ? float(texture_->width()) : rect_.width;
    float h = texture_ && texture_->height() > 0 ? float(texture_->height()) : rect_.height;
    if (w <= 0 || h <= 0) return {};
    return {(rect_.x + border_.x) / w, (rect_.y + border_.y) / h, (rect_.xMax() - border_.z) / w,
            (rect_.yMax() - border_.w) / h};
}

const AssetType& Sprite::Type() {
    static const AssetType type{AssetKind::Sprite, [](const Payload& p) -> std::shared_ptr<Asset> {
        Fields f(p);
        std::shared_ptr<Texture2D> texture;
        // A named texture is loaded through the bundle and its cache, so sprites that name the
        // same texture share one object while the bundle is loaded. Without a name, the sprite
        // gets a private texture that carries only a name and size.
        if (std::string texName = f.String("texture"); !texName.empty()) {
            std::string error;
            if (p.bundle) texture = p.bundle->LoadAsset<Texture2D>(texName, &error);
            if (!texture) f.Fail("texture '" + texName + "' not found in the bundle" + (error.empty() ? "" : " (" + error + ")"));
        } else {
            Rect r = f.RectOf("rect", {});
            // Rounded up so the texture covers the whole rect: a right edge at 60.5 gives a width
            // of 61. Explicit width and height fields take precedence over this.
            int w = Side(f, "width", static_cast<int>(std::ceil(r.xMax())));
            int h = Side(f, "height", static_cast<int>(std::ceil(r.yMax())));
            texture = std::make_shared<Texture2D>(std::string(p.name), w, h);
        }
        // Without a rect the sprite covers the full texture, which is why the texture has to be
        // settled first.
        Rect rect = f.RectOf("rect", {0, 0, float(texture->width()), float(texture->height())});
        // The small tolerance lets through edges that pass the texture size only by float
        // rounding.
        if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.xMax() > texture->width() + 1e-3f ||
            rect.yMax() > texture->height() + 1e-3f)
            f.Fail("rect lies outside its texture");
        float ppu = f.Float("pixelsPerUnit", 100);
        // The constructor would quietly replace such a value with 100; data from a bundle is
        // refused instead.
        if (!(ppu > 0)) f.Fail("pixelsPerUnit must be above 0");
        Vector4 border = f.Vec4("border");
        // Opposite borders may meet but not overlap: on a rect 10 wide, a left of 6 and a right of
        // 5 add up to 11 and are refused.
        if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.width + 1e-3f ||
            border.y + border.w > rect.height + 1e-3f)
            f.Fail("border does not fit its rect");
        return std::make_shared<Sprite>(std::string(p.name), texture, rect, f.Vec2("pivot", {0.5f, 0.5f}), ppu, border,
                                        f.Vec4("padding"));
    }};
    return type;
}

// ---- Font ----

Font::Font(std::string name, int fontSize)
    : Asset(AssetKind::Font, std::move(name), 0), fontSize_(fontSize > 0 ? fontSize : 32), lineHeight_(fontSize_ * 1.15f) {}

// Replaces the table and rebuilds the lookup from code point to position. If a code point occurs
// twice, the later entry wins the lookup, while both stay in characterInfo() and count towards
// size().
void Font::set_characterInfo(std::vector<CharacterInfo> table) {
    characters_ = std::move(table);
    index_.clear();
    for (std::size_t i = 0; i < characters_.size(); ++i) index_[static_cast<char32_t>(characters_[i].index)] = i;
    set_size(characters_.size() * sizeof(CharacterInfo));
}

bool Font::HasCharacter(char32_t c) const { return index_.count(c) != 0; }

// Copies the entry into info, scaled when size is above 0 and differs from the font's own. On a
// missing character it returns false and leaves info untouched; unlike Advance, it has no default
// metrics.
bool Font::GetCharacterInfo(char32_t c, CharacterInfo& info, int size) const {
    auto it = index_.find(c);
    if (it == index_.end()) return false;
    info = characters_[it->second];
    if (size > 0 && size != fontSize_) {
        float k = float(size) / float(fontSize_);
        // Rounds to the nearest integer, halves away from zero. From size 32 to 48, an advance of
        // 17 becomes 25.5 and then 26, and a minX of -3 becomes -5. Texture coordinates do not
        // depend on size and stay as they are.
        auto s = [k](int v) { return static_cast<int>(std::lround(v * k)); };
        info.advance = s(info.advance);
        info.glyphWidth = s(info.glyphWidth);
        info.glyphHeight = s(info.glyphHeight);
        info.minX = s(info.minX), info.maxX = s(info.maxX), info.minY = s(info.minY), info.maxY = s(info.maxY);
        info.size = size;
    }
    return true;
}

float Font::Advance(char32_t c, float size) const {
    // Not rounded, unlike GetCharacterInfo: an advance of 17 at size 32 gives 25.5 at size 48, so
    // summed widths do not gather rounding errors.
    if (auto it = index_.find(c); it != index_.end()) return characters_[it->second].advance * size / float(fontSize_);
    return c < 0x2E80 ? size * 0.5f : size;
}

const AssetType& Font::Type() {
    static const AssetType type{AssetKind::Font, [](const Payload& p) -> std::shared_ptr<Asset> {
        Fields f(p);
        int size = f.Int("fontSize", 32);
        if (size <= 0 || size > 4096) f.Fail("fontSize must be 1 to 4096");
        auto font = std::make_shared<Font>(std::string(p.name), size);
        // Set only when the field is present; otherwise the constructor's 1.15 times the size
        // stands, for example 36.8 at size 32.
        if (f.Has("lineHeight")) {
            float lh = f.Float("lineHeight");
            if (!(lh > 0)) f.Fail("lineHeight must be above 0");
            font->set_lineHeight(lh);
        }
        font->set_dynamic(f.Bool("dynamic", true));
        std::vector<CharacterInfo> table;
        for (const Fields& c : f.Objects("characters")) {
            CharacterInfo ci;
            ci.index = c.Int("index");
            // Checked while still an int, since set_characterInfo casts it to char32_t and a
            // negative index would turn into a huge code point. Failing on c rather than f puts
            // the element's position in the message.
            if (ci.index < 0 || ci.index > 0x10FFFF) c.Fail("index is not a code point");
            ci.advance = c.Int("advance");
            ci.glyphWidth = c.Int("glyphWidth");
            ci.glyphHeight = c.Int("glyphHeight");
            ci.minX = c.Int("minX"), ci.maxX = c.Int("maxX"), ci.minY = c.Int("minY"), ci.maxY = c.Int("maxY");
            table.push_back(ci);
        }
        font->set_characterInfo(std::move(table));
        return font;
    }};
    return type;
}

// ---- TextAsset ----

TextAsset::TextAsset(std::string name, std::vector<std::uint8_t> bytes)
    : Asset(AssetKind::TextAsset, std::move(name), bytes.size()), bytes_(std::move(bytes)) {}

const AssetType& TextAsset::Type() {
    static const AssetType type{AssetKind::TextAsset, [](const Payload& p) -> std::shared_ptr<Asset> {
        // Copies the bytes because the payload is only a view; the asset can then outlive the
        // bundle that holds them.
        return std::make_shared<TextAsset>(std::string(p.name), std::vector<std::uint8_t>(p.bytes.begin(), p.bytes.end()));
    }};
    return type;
}

// ---- Material ----

Material::Material(std::string name, std::string shader) : Asset(AssetKind::Material, std::move(name), 0), shader_(std::move(shader)) {}

// The four maps are separate, so one name can hold a float and a texture at once. The getters look
// only in their own map and do not insert on a miss.
bool Material::HasProperty(const std::string& n) const {
    return floats_.count(n) || vectors_.count(n) || colors_.count(n) || textures_.count(n);
}
float Material::GetFloat(const std::string& n) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.0f : it->second;
}
Vector4 Material::GetVector(const std::string& n) const {
    auto it = vectors_.find(n);
    return it == vectors_.end() ? Vector4{} : it->second;
}
Color Material::GetColor(const std::string& n) const {
    auto it = colors_.find(n);
    // An unset colour reads as white, which leaves a tint unchanged when multiplied, while the
    // other getters fall back to zero or null.
    return it == colors_.end() ? Color::white() : it->second;
}
std::shared_ptr<Texture2D> Material::GetTexture(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? nullptr : it->second;
}

const AssetType& Material::Type() {
    static const AssetType type{AssetKind::Material, [](const Payload& p) -> std::shared_ptr<Asset> {
        Fields f(p);
        auto m = std::make_shared<Material>(std::string(p.name), f.String("shader", "UI/Default"));
        m->set_renderQueue(f.Int("renderQueue", 3000));
        const json& j = f.raw();
        // Calls fn for each entry of an object whose keys are property names chosen by the data,
        // and does nothing when the key is absent.
        auto each = [&](const char* key, auto&& fn) {
            auto it = j.find(key);
            if (it == j.end()) return;
            if (!it->is_object()) f.Fail(std::string("field \"") + key + "\" must be an object");
            // Wraps the bare value as {"v": value} so the typed readers of Fields can check it,
            // while the path still names the real property: an error in _Color ends in
            // ".colors._Color".
            for (auto e = it->begin(); e != it->end(); ++e) fn(e.key(), Fields(json{{"v", *e}}, f.where() + "." + key + "." + e.key()));
        };
        each("floats", [&](const std::string& k, const Fields& v) { m->SetFloat(k, v.Float("v")); });
        each("colors", [&](const std::string& k, const Fields& v) { m->SetColor(k, v.Colour("v")); });
        each("vectors", [&](const std::string& k, const Fields& v) { m->SetVector(k, v.Vec4("v")); });
        each("textures", [&](const std::string& k, const Fields& v) {
            std::string texName = v.String("v");
            std::shared_ptr<Texture2D> t = p.bundle ? p.bundle->LoadAsset<Texture2D>(texName) : nullptr;
            // A texture that cannot be loaded fails the whole material, so a decoded material
            // holds no null textures.
            if (!t) v.Fail("texture '" + texName + "' not found in the bundle");
            m->SetTexture(k, t);
        });
        for (const std::string& k : f.Strings("keywords")) m->EnableKeyword(k);
        return m;
    }};
    return type;
}

}  // namespace engine::assets
