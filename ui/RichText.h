#pragma once
// A canvas text with two pieces of mark-up of its own (RichTextTag.h): inline objects
// (icons or small ready-made objects placed in the line) and underlined spans that
// may be clicked. The inline tags are replaced by the renderer's placeholder quads in
// the displayed text; the objects and lines are placed over the laid-out glyphs in the
// frame after each mesh build.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "ui/RichTextTag.h"

namespace game {

class ObjectCache;
class GameAssetRequest;

// Base of the components on template objects placed in rich text; derived setters
// fill the placed object from the caller's parameter.
class RichTextPrefabSetterBase : public engine::Component {
public:
    virtual void Init(const std::any& /*param*/) {}
};

struct RichTextUnderlineImageInfo {
    std::string name = "underline";
    engine::Vector2 size;
    engine::Vector2 position;
    int startVertex = 0;
    int vertexLength = 0;
    engine::Color color;
    engine::Ref<engine::GameObject> lineObject;
};

struct RichTextEvent {
    engine::Rect rect;  // text units, relative to the box's pivot
    std::string name;
    std::string parameter;
};

class RichText : public engine::ui::Text, public engine::ui::IPointerClickHandler {
public:
    static constexpr std::string_view LineDefaultType = "underline";
    static constexpr std::string_view LogTag = "RichText";
    // Inline tags beyond this many are dropped from the displayed text: texts come from
    // server broadcasts too.
    static constexpr int MaxQuadTags = 32;

    RichText() = default;
    RichText(const RichText& o);

    // The mark-up as set (text() reads the displayed text).
    const std::string& originText() const { return _originText; }
    void set_text(const std::string& value) override;
    void ReloadData();
    // Calls Init(param) of the setter on every "prefab" tag's object named quadId, once
    // that object exists and is active.
    void InitRichTextPrefab(std::string_view quadId, std::any param);
    void SetListener(std::function<void(const std::string&, const std::string&)> action);

    const std::vector<std::unique_ptr<QuadTag>>& quadInfoList() const { return _quadInfoList; }
    const std::vector<RichTextUnderlineImageInfo>& underLineInfoList() const { return _underLineInfoList; }
    const std::vector<RichTextEvent>& eventList() const { return _eventList; }
    int underlineCount = 0;

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    void Clear();
    void BuildQuadTags();
    void CreateQuadObject(QuadTag& tag);
    void FinishObject(QuadTag& tag, engine::GameObject* go);
    void RefreshDisplayText();
    engine::GameObject* NewImageObject(const QuadTag& tag, std::shared_ptr<engine::assets::Sprite> sprite);
    void LayoutUnderline(const RichTextUnderlineTag& tag, float unitsPerPixel, engine::Vector2 boxOffset);
    void PlaceObjects();
    void LoadUrlImage(QuadTag& tag);
    engine::Routine LoadDynamicIcon(QuadTag* tag, engine::Ref<engine::GameObject> go);
    engine::Routine LoadPropertyIcon(QuadTag* tag, engine::Ref<engine::GameObject> go);
    // The loaded sprite's image takes the tag's place, or, without one, goes.
    void TakeLoadedImage(QuadTag* tag, const engine::Ref<engine::GameObject>& go, std::string_view source);
    engine::Routine WaitAndInitPrefab(QuadTag* tag, std::any param);
    bool Holds(const QuadTag* tag) const;

    std::string _originText;
    std::string _displayText;
    bool _needFresh = false;
    engine::Ref<ObjectCache> _assetHolder;
    bool _assetHolderLooked = false;
    // Several tags may load the same icon: each keeps its own request.
    std::multimap<std::string, std::shared_ptr<GameAssetRequest>> _iconAssetRequestDict;
    std::vector<std::unique_ptr<QuadTag>> _quadInfoList;
    std::vector<RichTextUnderlineImageInfo> _underLineInfoList;
    RichTextContentParser _underlineTextParser;
    std::function<void(const std::string&, const std::string&)> _clickAction;
    std::vector<RichTextEvent> _eventList;
    std::vector<engine::ui::UIVertex> _tempVertex;
    // The original's objects, whose copies an instantiated copy drops.
    std::vector<const engine::GameObject*> _copiedObjects;
    // Bumped by every clear, so a load that finishes for an older mark-up is dropped.
    int _generation = 0;
};

}  // namespace game
