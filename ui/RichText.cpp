/*
 * Puts pictures, prefabs and underlines into a label. New mark-up clears the old objects, then
 * BuildQuadTags swaps each picture tag for a placeholder, notes its vertex index and starts
 * getting its object. OnPopulateMesh reads from the laid-out vertices where tags and underlines
 * stand, and Update moves the objects there afterwards. A picture that arrives late gives its tag
 * a size and refreshes the display text, which leads to a new layout. Clear raises _generation,
 * and every late step compares it with the value it started with, so answers to earlier mark-up
 * are dropped.
 */
#include "ui/RichText.h"

#include <re2/re2.h>

#include <algorithm>

#include "assets/ObjectCache.h"
#include "assets/GameAssets.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "ui/IRewards.h"
#include "core/Utf16.h"
#include "core/Utils.Images.h"
#include "net/DownloadHelper.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/ui/RectTransform.h"
#include "ui/RichTextAssetsMgr.h"

namespace game {

namespace {

// Group 1 is the kind, up to white space, and group 2 the attributes up to the closing "/>":
// "<quadType=image assetId=MoneyIcon/>" gives "image" and " assetId=MoneyIcon". A tag without the
// slash does not match and stays in the text.
const re2::RE2& QuadTagRegex() {
    static const re2::RE2 re(R"(<quadType=([^>\s]+)([^>]*)/>)");
    return re;
}

constexpr const char* DynamicIconPath = "DynamicIcon/RichText/";
constexpr const char* UrlImageDirectory = "img/changeLog/";

std::string_view View(re2::StringPiece p) { return {p.data(), p.size()}; }

}  // namespace

// Takes over the mark-up only; tags, underlines and the click listener stay with the original. The
// original's objects are noted so that RemapReferences can find their copies.
RichText::RichText(const RichText& o) : engine::ui::Text(o), _originText(o._originText) {
    for (const auto& tag : o._quadInfoList)
        if (tag->holder) _copiedObjects.push_back(tag->holder.get());
    for (const auto& line : o._underLineInfoList)
        if (line.lineObject) _copiedObjects.push_back(line.lineObject.get());
}

void RichText::RemapReferences(const engine::CloneMap& map) {
    Text::RemapReferences(map);
    // The copied tree holds copies of the original's objects: this text makes its own.
    for (const engine::GameObject* original : _copiedObjects)
        if (engine::GameObject* copy = map.Map(original)) engine::Destroy(copy);
    // These pointers belong to the original, which may destroy its objects at any time, so they
    // are not kept past this call.
    _copiedObjects.clear();
}

void RichText::Awake() {
    // A copy (an instantiated asset) has the mark-up but none of its objects yet.
    if (_originText.empty() || !_quadInfoList.empty()) return;
    Clear();
    BuildQuadTags();
    // The base setter on purpose: this class's own would take the display text for new mark-up and
    // lose the original.
    Text::set_text(_displayText);
}

void RichText::set_text(const std::string& value) {
    // Setting the same mark-up again keeps the objects and the loads under way. Empty text is let
    // through, so clearing a label reaches the base text.
    if (!_originText.empty() && _originText == value) return;
    _originText = value;
    Clear();
    BuildQuadTags();
    Text::set_text(_displayText);
}

void RichText::ReloadData() {
    Clear();
    BuildQuadTags();
}

void RichText::SetListener(std::function<void(const std::string&, const std::string&)> action) {
    _clickAction = std::move(action);
}

// Compares addresses without reading through the pointer, so it may be asked about a tag that has
// already been freed.
bool RichText::Holds(const QuadTag* tag) const {
    return std::any_of(_quadInfoList.begin(), _quadInfoList.end(), [&](const auto& t) { return t.get() == tag; });
}

void RichText::Clear() {
    // Raised before anything is freed: a routine or download that comes back later sees another
    // number and leaves the freed tags alone.
    ++_generation;
    _displayText.clear();
    RichTextAssetsMgr* mgr = RichTextAssetsMgr::Instance();
    for (auto& tag : _quadInfoList) {
        if (!tag->holder) continue;
        // Only a tag with canShow went through the manager's TryGetAsset or AddAsset. One still
        // loading has a holder but nothing to give back.
        if (tag->canShow && mgr) mgr->UnLoadAsset(tag->assetId, tag->assetType);
        engine::Destroy(tag->holder.get());
    }
    _quadInfoList.clear();
    for (auto& line : _underLineInfoList)
        if (line.lineObject) engine::Destroy(line.lineObject.get());
    _underLineInfoList.clear();
    _eventList.clear();
    underlineCount = 0;
}

void RichText::BuildQuadTags() {
    _quadInfoList.clear();
    const std::string& s = _originText;
    re2::StringPiece input(s);
    re2::StringPiece whole, kind, attributes;
    std::string display;
    std::size_t copied = 0;
    int units = 0;  // UTF-16 length of `display`
    bool warned = false;
    re2::StringPiece groups[3];
    while (QuadTagRegex().Match(input, 0, input.size(), re2::RE2::UNANCHORED, groups, 3)) {
        whole = groups[0];
        kind = groups[1];
        attributes = groups[2];
        // The match points into _originText, so subtracting pointers gives its byte offset. The
        // string must not change while the loop runs.
        const std::size_t at = static_cast<std::size_t>(whole.data() - s.data());
        const std::string_view before(s.data() + copied, at - copied);
        display += before;
        units += static_cast<int>(Utf16::Length(before));
        copied = at + whole.size();
        input = re2::StringPiece(s.data() + copied, s.size() - copied);

        // `copied` already stands behind this tag, so a tag beyond the cap leaves the display
        // altogether, with neither placeholder nor mark-up in its place.
        if (static_cast<int>(_quadInfoList.size()) >= MaxQuadTags) {
            if (!warned) KTDebug::LogWarningFormat(LogTag, "Too many inline tags, only {0} shown", MaxQuadTags);
            warned = true;
            continue;
        }
        auto tag = std::make_unique<QuadTag>();
        tag->subType = View(kind);
        tag->SetValues(View(attributes));
        tag->start = units;
        tag->end = units + static_cast<int>(Utf16::Length(View(whole)));
        // Each UTF-16 unit has four vertices. After "ab" a tag starts at vertex 8; after a single
        // emoji, four bytes in UTF-8 but two UTF-16 units, it starts at 8 as well. Byte counts
        // would point at the wrong character.
        tag->startVertex = 4 * units;
        // The tag lives on the heap, so this reference, and the pointer a load keeps, stay valid
        // while the list grows. It enters the list before its object is made because Holds looks
        // for it there.
        QuadTag& ref = *tag;
        _quadInfoList.push_back(std::move(tag));
        CreateQuadObject(ref);
        // A picture that is there at once gives its texture size before ComputeSizes and
        // Placeholder run. One that is still loading gets its size on arrival, followed by
        // RefreshDisplayText.
        if (ref.subType == QuadTypes::Image && ref.canShow && ref.holder) {
            auto* image = ref.holder->GetComponent<engine::ui::Image>();
            if (image && image->sprite() && image->sprite()->texture()) {
                ref.width = static_cast<float>(image->sprite()->texture()->width());
                ref.height = static_cast<float>(image->sprite()->texture()->height());
            }
        }
        ref.ComputeSizes();
        const std::string placeholder = ref.Placeholder();
        display += placeholder;
        units += static_cast<int>(Utf16::Length(placeholder));
    }
    display.append(s, copied);
    _displayText = std::move(display);
}

void RichText::RefreshDisplayText() {
    // Every tag keeps its own placeholder, so a text with several inline tags stays
    // whole whichever of them arrives; later tags' indices follow the new lengths.
    const std::string& s = _originText;
    re2::StringPiece input(s);
    re2::StringPiece whole;
    std::string display;
    std::size_t copied = 0;
    int units = 0;
    std::size_t index = 0;
    // The same pattern over the same mark-up as in BuildQuadTags, so the nth match belongs to the
    // nth entry of the list. No tag or object is made anew here; only indices and placeholders
    // change.
    while (QuadTagRegex().Match(input, 0, input.size(), re2::RE2::UNANCHORED, &whole, 1)) {
        input = re2::StringPiece(whole.data() + whole.size(), s.size() - (whole.data() - s.data()) - whole.size());
        const std::size_t at = static_cast<std::size_t>(whole.data() - s.data());
        const std::string_view before(s.data() + copied, at - copied);
        display += before;
        units += static_cast<int>(Utf16::Length(before));
        copied = at + whole.size();
        if (index >= _quadInfoList.size()) continue;  // beyond the cap
        QuadTag& tag = *_quadInfoList[index++];
        tag.start = units;
        tag.end = units + static_cast<int>(Utf16::Length(View(whole)));
        // When an earlier placeholder grows by 2 units, this tag's first vertex moves on by 8.
        tag.startVertex = 4 * units;
        const std::string placeholder = tag.Placeholder();
        display += placeholder;
        units += static_cast<int>(Utf16::Length(placeholder));
    }
    display.append(s, copied);
    _displayText = std::move(display);
    Text::set_text(_displayText);
}

engine::GameObject* RichText::NewImageObject(const QuadTag& tag, std::shared_ptr<engine::assets::Sprite> sprite) {
    engine::GameObject* go = engine::GameObject::Create(tag.id, &transform());
    // Stays hidden until PlaceObjects knows its position; otherwise it would flash in the middle
    // of the label.
    go->SetActive(false);
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    rt->set_anchorMin({0.5f, 0.5f});
    rt->set_anchorMax({0.5f, 0.5f});
    auto* image = go->AddComponent<engine::ui::Image>();
    image->set_raycastTarget(false);
    image->set_sprite(std::move(sprite));
    // Asks the image because `sprite` has been moved from. It is null for pictures that load
    // later, which get their size on arrival.
    if (image->sprite()) image->SetNativeSize();
    return go;
}

// Looks in the shared manager first and then goes by the asset type. The tag ends in one of three
// states: shown at once (canShow and a holder), loading (a holder only), or without an object, in
// which case its placeholder still takes up room in the line.
void RichText::CreateQuadObject(QuadTag& tag) {
    if (tag.assetId.empty()) {
        KTDebug::LogWarning(LogTag, "AssetId is null or empty. Please check!");
        return;
    }
    if (RichTextAssetsMgr* mgr = RichTextAssetsMgr::Instance()) {
        auto [found, asset] = mgr->TryGetAsset(tag.assetId, tag.assetType);
        if (found) {
            KTDebug::LogInfoFormat(LogTag, false, "Get asset id={0} from RichTextAssetsMgr,reference num={1}",
                                   tag.assetId, mgr->GetReferenceNum(tag.assetId, tag.assetType));
            tag.canShow = true;
            // A copy for this text alone. It does not go through FinishObject, which would offer
            // the manager an asset it already has.
            engine::GameObject* go = engine::Instantiate(*asset, &transform());
            go->SetActive(false);
            go->set_name(tag.id);
            go->transform().set_localScale({tag.scale, tag.scale, 1});
            go->transform().SetAsFirstSibling();
            tag.holder = go;
            return;
        }
    }
    if (tag.assetType == QuadAssetTypes::ObjectCache) {
        // Remembers that the search was made, not just its result, so a text without an
        // ObjectCache is not searched again for every tag.
        if (!_assetHolderLooked) {
            _assetHolder = gameObject().GetComponent<ObjectCache>();
            _assetHolderLooked = true;
        }
        engine::GameObject* go = nullptr;
        if (tag.subType == QuadTypes::Image) {
            if (auto sprite = _assetHolder ? _assetHolder->GetSprite(tag.assetId) : nullptr)
                go = NewImageObject(tag, std::move(sprite));
        } else if (tag.subType == QuadTypes::Prefab) {
            if (_assetHolder) {
                std::any cached = _assetHolder->Get(tag.assetId);
                // The pointer form of any_cast gives null for another type instead of throwing.
                // Both the cast and the stored pointer are tested before the template is copied.
                if (auto* const* tpl = std::any_cast<engine::GameObject*>(&cached); tpl && *tpl) {
                    go = engine::Instantiate(**tpl, &transform());
                    go->SetActive(false);
                }
            }
        } else {
            KTDebug::LogWarningFormat(LogTag, "[RichText] Can't identify this type: {0}", tag.subType);
            return;
        }
        if (go)
            FinishObject(tag, go);
        else
            KTDebug::LogWarningFormat(LogTag, "[RichText] Tag id {0} missing asset id {1} in AssetHolder. Please check.",
                                      tag.id, tag.assetId);
    } else if (tag.assetType == QuadAssetTypes::DynamicalIcon) {
        // Routines run only on an active object: an inactive text keeps the tag hidden.
        if (!gameObject().activeInHierarchy()) return;
        engine::GameObject* go = NewImageObject(tag, nullptr);
        // Set before the load starts: Clear can then destroy the object, while PlaceObjects passes
        // over it as long as canShow is false.
        tag.holder = go;
        StartRoutine(LoadDynamicIcon(&tag, go));
    } else if (tag.assetType == QuadAssetTypes::Url) {
        LoadUrlImage(tag);
    } else if (tag.assetType == QuadAssetTypes::GloablAssets) {
        if (!gameObject().activeInHierarchy()) return;
        engine::GameObject* go = NewImageObject(tag, nullptr);
        tag.holder = go;
        StartRoutine(LoadPropertyIcon(&tag, go));
    } else {
        KTDebug::LogWarningFormat(LogTag, "[RichText] Can't identify this asset type: {0}", tag.assetType);
    }
}

// The last step for an object that did not come from the manager: it marks the tag as shown,
// offers the object to the manager for later tags, and hangs it under this text. It leaves the
// object inactive, since only PlaceObjects knows where it goes.
void RichText::FinishObject(QuadTag& tag, engine::GameObject* go) {
    tag.canShow = true;
    go->set_name(tag.id);
    go->SetActive(false);
    if (RichTextAssetsMgr* mgr = RichTextAssetsMgr::Instance()) {
        if (mgr->AddAsset(tag.assetId, tag.assetType, *go))
            KTDebug::LogInfo(LogTag, "RichTextAssetsMgr AddAsset " + tag.assetId + " success");
    }
    tag.holder = go;
    // False keeps the object's local values rather than its place in the world; the tag's scale is
    // then set relative to this text.
    go->transform().SetParent(&transform(), false);
    go->transform().set_localScale({tag.scale, tag.scale, 1});
    if (tag.subType == QuadTypes::Image)
        if (auto* image = go->GetComponent<engine::ui::Image>()) image->SetNativeSize();
    go->transform().SetAsFirstSibling();
}

engine::Routine RichText::LoadDynamicIcon(QuadTag* tag, engine::Ref<engine::GameObject> go) {
    // Copied before the wait, because the tag may be freed by the time the routine goes on.
    const int generation = _generation;
    const std::string assetId = tag->assetId;
    auto request = GameAssets::LoadAsync<engine::assets::Sprite>(DynamicIconPath + assetId);
    _iconAssetRequestDict.emplace(assetId, request);
    co_await request;
    // The tag may be read only after these tests. They stop at the first that fails, and none of
    // them looks inside the tag.
    if (generation != _generation || !go || !Holds(tag)) co_return;  // cleared meanwhile
    if (auto* image = go->GetComponent<engine::ui::Image>()) image->set_sprite(request->Get<engine::assets::Sprite>());
    TakeLoadedImage(tag, go, "DynamicLoadAsset");
}

engine::Routine RichText::LoadPropertyIcon(QuadTag* tag, engine::Ref<engine::GameObject> go) {
    const int generation = _generation;
    // The service fills the image itself, so whether it worked is read from the image's sprite in
    // TakeLoadedImage.
    co_await Services::Get<IRewards>().SetPropertyIcon(go->GetComponent<engine::ui::Image>(), tag->assetId);
    if (generation != _generation || !go || !Holds(tag)) co_return;  // cleared meanwhile
    TakeLoadedImage(tag, go, "GlobalAssets");
}

void RichText::TakeLoadedImage(QuadTag* tag, const engine::Ref<engine::GameObject>& go, std::string_view source) {
    auto* image = go->GetComponent<engine::ui::Image>();
    // Without a sprite the holder is dropped, so PlaceObjects skips the tag and
    // MissingInlinePictures reports it.
    if (!image || !image->sprite()) {
        KTDebug::LogInfo(LogTag, std::string(source) + " fail");
        engine::Destroy(go.get());
        tag->holder = nullptr;
        return;
    }
    image->SetNativeSize();
    KTDebug::LogInfo(LogTag, std::string(source) + " success");
    FinishObject(*tag, go.get());
    if (auto texture = image->sprite()->texture()) {
        tag->width = static_cast<float>(texture->width());
        tag->height = static_cast<float>(texture->height());
    }
    // Runs after the texture's size is in and before the refresh, so that the new placeholder is
    // made from the new sizes. The layout that follows brings the object into place.
    tag->ComputeSizes();
    RefreshDisplayText();
}

void RichText::LoadUrlImage(QuadTag& tag) {
    const std::string url = Utils::GetCdnImageUrlByI18N("RichTextImg." + tag.assetId, UrlImageDirectory);
    if (url.empty()) return;  // no address for the key: nothing to fetch, the tag stays hidden
    engine::GameObject* go = NewImageObject(tag, nullptr);
    tag.holder = go;
    // The download may end after this text or the image object is gone. These references then read
    // as null, where plain pointers would dangle.
    const engine::Ref<RichText> self(this);
    const engine::Ref<engine::GameObject> goRef(go);
    const int generation = _generation;
    QuadTag* target = &tag;
    DownloadHelper::Instance().DownloadTexture(
        url,
        [self, goRef, generation, target](std::shared_ptr<engine::assets::Texture2D> texture) {
            // `target` is a plain pointer, so it is used only once the generation matches and
            // Holds finds it in the list.
            if (!self || self->_generation != generation || !goRef || !self->Holds(target)) return;
            if (!texture) {
                engine::Destroy(goRef.get());
                target->holder = nullptr;
                return;
            }
            const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
            if (auto* image = goRef->GetComponent<engine::ui::Image>())
                image->set_sprite(engine::assets::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}));
            self->FinishObject(*target, goRef.get());
            target->width = w;
            target->height = h;
            target->ComputeSizes();
            self->RefreshDisplayText();
        },
        DownloadHelper::DownloadTextureTimeoutSec);
}

void RichText::InitRichTextPrefab(std::string_view quadId, std::any param) {
    // Several tags may share an id, and each gets a routine of its own with a copy of the
    // parameter. Only tags of the present mark-up are served; call this again after the text
    // changes.
    for (auto& tag : _quadInfoList)
        if (tag->subType == QuadTypes::Prefab && tag->id == quadId) StartRoutine(WaitAndInitPrefab(tag.get(), param));
}

engine::Routine RichText::WaitAndInitPrefab(QuadTag* tag, std::any param) {
    const int generation = _generation;
    // The holder becomes active in PlaceObjects, so the prefab is set up only when it has its
    // place. While it stays hidden the routine keeps waiting, until Clear ends it.
    while (!(tag->holder && tag->holder->activeInHierarchy())) {
        co_await engine::NextFrame{};
        // Has to come right after the wait, before the loop condition reads the tag again.
        if (generation != _generation) co_return;  // the tag is gone with its mark-up
    }
    if (auto* setter = tag->holder->GetComponent<RichTextPrefabSetterBase>()) setter->Init(param);
}

void RichText::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    Text::OnPopulateMesh(vh);
    const int count = vh.currentVertCount();
    for (auto& tag : _quadInfoList) {
        // Skips a tag the layout cut off: one starting at vertex 8 needs at least 13 vertices.
        if (tag->startVertex + 4 >= count) continue;
        for (int k = 0; k < 4; ++k) {
            engine::ui::UIVertex v;
            vh.PopulateUIVertex(v, tag->startVertex + k);
            // All four corners take the same point of the font texture, so the placeholder's first
            // character shows no glyph under the picture.
            v.uv0 = {0, 0};
            vh.SetUIVertex(v, tag->startVertex + k);
        }
    }
    _eventList.clear();
    _tempVertex = cachedTextGenerator().verts();
    const int n = static_cast<int>(_tempVertex.size());
    const float ppu = pixelsPerUnit();
    engine::Vector2 boxOffset;
    // Vertices are measured from the pivot, the objects from the centre of the box. In a box 200
    // wide with pivot x 0, the left edge is 0 for the vertices and -100 for the objects, which is
    // 200 x (0 - 0.5).
    if (auto* rt = rectTransform())
        boxOffset = engine::Vector2::Scale(rt->sizeDelta(), rt->pivot() - engine::Vector2{0.5f, 0.5f});
    for (auto it = _quadInfoList.rbegin(); it != _quadInfoList.rend(); ++it) {
        QuadTag& tag = **it;
        if (tag.startVertex + 4 >= n) continue;
        const engine::Vector3 p = _tempVertex[static_cast<std::size_t>(tag.startVertex)].position;
        // The vertex is the top left corner in pixels, the position the picture's centre in units.
        // With a corner at (20, 40), 2 pixels per unit and a 30 by 30 picture, that is (10 + 15,
        // 20 - 15) = (25, 5), before the box offset.
        tag.position = engine::Vector2{p.x, p.y} / ppu + engine::Vector2{tag.width * 0.5f, -tag.height * 0.5f} + boxOffset;
    }
    underlineCount = 0;
    // Parsed from the display text, the same string the vertices were made from, so the spans'
    // indices fit them.
    for (const auto& span : _underlineTextParser.Parse(text())) LayoutUnderline(*span, 1 / ppu, boxOffset);
    // Objects are not moved while the mesh is being built. Update does that, and as it sleeps
    // between layouts it needs both the flag and the wake-up.
    _needFresh = true;
    engine::Wake(*this);
}

// Walks the characters of a span and closes one segment at each line break and at the end. A
// character has four vertices: top left, top right, bottom right, bottom left. Each segment
// becomes an underline, and a click area too when the span names an event.
void RichText::LayoutUnderline(const RichTextUnderlineTag& tag, float u, engine::Vector2 boxOffset) {
    const auto& v = _tempVertex;
    const int count = static_cast<int>(v.size());
    auto at = [&](int i) { return v[static_cast<std::size_t>(i)].position; };
    const int a = std::min(4 * tag.end + 4, count);
    int i = 4 * tag.start;
    if (i + 3 >= count) return;
    float left = at(i + 3).x, bottom = at(i + 3).y, top = at(i).y;
    // Moves to the bottom right vertex of the second character. For a span from 3 to 5, i goes
    // from 12 to 18 and then 22, which is a - 2 with a = 24.
    i += 6;
    for (; i <= a - 2; i += 4) {
        const engine::Vector3 centre = (at(i) + at(i - 2)) * 0.5f;
        const engine::Vector3 previous = at(i - 4);
        // A character whose centre lies both left of and below the previous one's bottom right
        // corner has wrapped to a new line.
        const bool newLine = centre.x < previous.x && centre.y < previous.y;
        const bool last = i == a - 2;
        if (!newLine && !last) {
            bottom = std::min(bottom, at(i).y);
            top = std::max(top, at(i - 1).y);
            continue;
        }
        // A line break ends the segment at the character before, so i = 22 gives 18; the end of
        // the span takes the character at i itself.
        const int e = last && !newLine ? i : i - 4;  // bottom-right vertex of the segment's end
        bottom = std::min(bottom, at(e).y);
        top = std::max(top, at(e - 1).y);
        // Entries are reused from layout to layout together with their line objects. The list only
        // grows here, and underlineCount tells how many belong to this layout.
        if (underlineCount >= static_cast<int>(_underLineInfoList.size())) _underLineInfoList.emplace_back();
        RichTextUnderlineImageInfo& info = _underLineInfoList[static_cast<std::size_t>(underlineCount++)];
        info.size = {u * (at(e).x - left), tag.height};
        // The line hangs under the glyphs with its top edge on their bottom. From x 40 to 120 with
        // bottom -10, u 0.5 and height 2, it is 40 wide with its centre at (40, -6), before the
        // box offset.
        info.position = engine::Vector2{left, bottom} * u + engine::Vector2{info.size.x * 0.5f, -tag.height * 0.5f} +
                        boxOffset;
        info.color = tag.color;
        // The area covers the glyphs, not the line, and leaves out the box offset because
        // OnPointerClick compares it with a point measured from the pivot.
        if (!tag.eventName.empty())
            _eventList.push_back({{u * left, u * bottom, info.size.x, u * (top - bottom)}, tag.eventName,
                                  tag.eventParameter});
        // The next segment starts at this character's bottom-left.
        left = at(i + 1).x;
        bottom = at(i + 1).y;
        if (last && newLine) return;
    }
}

void RichText::Update() {
    if (!_needFresh) {
        engine::SleepUntilWoken(*this);  // until the text is laid out again
        return;
    }
    // Lowered before placing, so a layout set off by the placing itself asks for another round.
    _needFresh = false;
    PlaceObjects();
}

void RichText::PlaceObjects() {
    for (auto& tag : _quadInfoList) {
        if (!tag->canShow || !tag->holder) continue;
        const float x = tag->position.x, y = tag->position.y;
        engine::Vector2 pivot{0.5f, 0.5f};
        auto* rt = dynamic_cast<engine::ui::RectTransform*>(&tag->holder->transform());
        if (rt) pivot = rt->pivot();
        // With a centred pivot this only lowers the object by a seventh of the font size: (25, 5)
        // at size 28 becomes (25, 1).
        const engine::Vector2 placed{x + x * (pivot.x - 0.5f), y + y * (pivot.y - 0.5f) - tag->fontSize / 7};
        if (rt)
            rt->set_anchoredPosition(placed);
        else
            tag->holder->transform().set_localPosition({placed.x, placed.y, 0});
        tag->holder->SetActive(true);
    }
    RichTextAssetsMgr* mgr = RichTextAssetsMgr::Instance();
    for (int k = 0; k < static_cast<int>(_underLineInfoList.size()); ++k) {
        RichTextUnderlineImageInfo& info = _underLineInfoList[static_cast<std::size_t>(k)];
        if (k >= underlineCount) {
            // Segments of an earlier, longer layout.
            if (info.lineObject) info.lineObject->SetActive(false);
            continue;
        }
        // Line objects are made when first needed. Without the manager no line is drawn, yet the
        // click areas still answer.
        if (!info.lineObject && mgr) {
            engine::GameObject* line = engine::Instantiate(*mgr->GetLineAsset(), &transform());
            line->transform().set_localScale({1, 1, 1});
            info.lineObject = line;
        }
        if (!info.lineObject) continue;
        info.lineObject->SetActive(true);
        if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(&info.lineObject->transform())) {
            rt->set_anchoredPosition(info.position);
            rt->set_sizeDelta(info.size);
        }
        if (auto* image = info.lineObject->GetComponent<engine::ui::Image>()) image->set_color(info.color);
    }
}

void RichText::OnPointerClick(engine::ui::PointerEventData& e) {
    if (!_clickAction) return;
    auto* rt = rectTransform();
    engine::Vector2 local;
    if (!rt || !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position,
                                                                                      e.pressEventCamera, local))
        return;
    // From the last to the first: where areas overlap the later span wins, and one click reports
    // one event.
    for (auto it = _eventList.rbegin(); it != _eventList.rend(); ++it) {
        if (!it->rect.Contains(local)) continue;
        // The listener may change this text; keep what it needs first.
        const std::string name = it->name, parameter = it->parameter;
        // Called through a copy, since the listener may set another listener and so replace the
        // function that is running.
        auto action = _clickAction;
        action(name, parameter);
        return;
    }
}

void RichText::OnDestroy() {
    Clear();
    // Clear leaves the icon requests alone when the mark-up changes; the recorded ones are
    // unloaded here, after the objects that show their sprites were given up.
    for (auto& [id, request] : _iconAssetRequestDict)
        if (request) request->Unload();
    _iconAssetRequestDict.clear();
}

}  // namespace game
