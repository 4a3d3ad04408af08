#pragma once
// The two pieces of RichText mark-up and their parsers: the inline object tag
// "<quadType=kind attr=value .../>" and the underlined span
// "<material=underline attr=value ...>text</material>". Indices are UTF-16 units of
// the text being processed, as the text layout counts characters (four vertices each).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

enum class RichTextTagType { None = 0, Underline = 1, Quad = 2 };

class RichTextTag {
public:
    virtual ~RichTextTag() = default;
    virtual RichTextTagType tagType() const = 0;
    // Applies one attribute; unknown keys are ignored.
    virtual void SetValue(std::string_view key, std::string_view value) = 0;

    // Applies every "key=value" of an attribute text (values end at white space; a
    // later duplicate wins).
    void SetValues(std::string_view attributes);

    int start = 0;
    int end = 0;
};

namespace QuadTypes {
inline constexpr std::string_view Image = "image";
inline constexpr std::string_view Prefab = "prefab";
}  // namespace QuadTypes

namespace QuadAssetTypes {
inline constexpr std::string_view ObjectCache = "objCache";
inline constexpr std::string_view Url = "url";
inline constexpr std::string_view DynamicalIcon = "dynamical";
inline constexpr std::string_view GloablAssets = "globalAssets";
}  // namespace QuadAssetTypes

class QuadTag : public RichTextTag {
public:
    RichTextTagType tagType() const override { return RichTextTagType::Quad; }
    void SetValue(std::string_view key, std::string_view value) override;

    // Scales width and height and derives the renderer's placeholder sizes.
    void ComputeSizes();
    // The renderer's placeholder for the current sizes.
    std::string Placeholder() const;

    std::string id;
    std::string assetId;
    engine::Vector2 position;
    int startVertex = 0;
    engine::Ref<engine::GameObject> holder;
    std::string subType;
    float scale = 1;
    std::string assetType{QuadAssetTypes::ObjectCache};
    float width = 1;
    float height = 1;
    float fontSize = 1;
    float widthScale = 0.5f;
    float heightScale = 0.5f;
    bool canShow = false;
};

class RichTextUnderlineTag : public RichTextTag {
public:
    RichTextTagType tagType() const override { return RichTextTagType::Underline; }
    void SetValue(std::string_view key, std::string_view value) override;

    engine::Color color = engine::Color::blue();
    float height = 1;
    std::string eventName;
    std::string eventParameter;
};

// Reads one opening material tag.
class ContentSingleParser {
public:
    // The underline tag of `tagText` (its span indices set to start and end); null when
    // the text is not "<material=underline ...>".
    static std::unique_ptr<RichTextUnderlineTag> Parse(std::string_view tagText, int startIndex, int endIndex);
};

// Finds the underlined spans of a text.
class RichTextContentParser {
public:
    static constexpr std::string_view endStr = "</material>";
    // Spans beyond this many are dropped: texts come from server broadcasts too.
    static constexpr int MaxSpans = 64;

    std::vector<std::unique_ptr<RichTextUnderlineTag>>& Parse(std::string_view text);
    std::vector<std::unique_ptr<RichTextUnderlineTag>>& tagList() { return tagList_; }

private:
    struct OpenTag {
        std::string_view text;
        int start;
    };
    std::vector<OpenTag> tagParserStack_;
    std::vector<std::unique_ptr<RichTextUnderlineTag>> tagList_;
};

namespace RichTextParsing {
// A decimal number; 0 when the text is not one (or not finite).
float ParseFloat(std::string_view text);
}  // namespace RichTextParsing

}  // namespace game
