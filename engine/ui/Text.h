#pragma once
// Text and its deterministic layout.
//
// TextGenerator lays a string out in pixels, in the box's pivot-relative space, four
// vertices per character in the order top-left, top-right, bottom-right, bottom-left.
// A character is a UTF-16 code unit (a code point above U+FFFF is two: its quad, then
// an empty one), as the original counts them. With rich text, the characters of
// recognised tags (<b>, <i>, <size=N>, <color=...>, <material=N>, their closing tags,
// and <quad .../>) are empty quads at the pen; a <quad size=S width=W height=H/> draws
// its first character as an invisible glyph S high and W x S wide. '\n' is an empty
// quad that ends the line.
//
// Metrics come from the font (`assets::Font::Advance`; no font: half the size wide
// below U+2E80, the full size from there), at fontSize x scaleFactor pixels. A line is
// the largest size on it times the font's line height and the line spacing; glyphs
// stand on the line's bottom. Wrapping breaks after the last space that fits, or
// before the character that overflows when the line has none (long words, CJK);
// trailing spaces hang outside the box. Lines are aligned in the box; with Truncate,
// lines whose bottom falls below the box are dropped with their characters.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextGenerationSettings {
    std::shared_ptr<assets::Font> font;
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    float scaleFactor = 1;  // pixels per canvas unit
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents;  // the box, in pixels
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    FontStyle fontStyle = FontStyle::Normal;
    bool operator==(const TextGenerationSettings&) const = default;
};

struct UICharInfo {
    Vector2 cursorPos;  // top-left of the glyph, pixels
    float charWidth = 0;
};

struct UILineInfo {
    int startCharIdx = 0;
    int height = 0;
    float topY = 0;
};

class TextGenerator {
public:
    void Populate(const std::string& text, const TextGenerationSettings& settings);
    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<UICharInfo>& characters() const { return chars_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    int vertexCount() const { return static_cast<int>(verts_.size()); }
    // Characters laid out (those of dropped lines excluded).
    int characterCountVisible() const { return static_cast<int>(chars_.size()); }
    int characterCount() const { return static_cast<int>(chars_.size()); }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The laid-out text's width and height, in pixels.
    Vector2 size() const { return size_; }

    // Pixels: the widest line without wrapping, the height wrapped at the box.
    float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings);
    float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

private:
    std::vector<UIVertex> verts_;
    std::vector<UICharInfo> chars_;
    std::vector<UILineInfo> lines_;
    Vector2 size_;
};

class Text : public Graphic, public ILayoutElement {
public:
    Text();
    Text(const Text& o);

    const std::string& text() const { return text_; }
    virtual void set_text(const std::string& value);
    const std::shared_ptr<assets::Font>& font() const { return font_; }
    void set_font(std::shared_ptr<assets::Font> f);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s);
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle s);
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void set_supportRichText(bool v);
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void set_verticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return bestFit_; }
    void set_resizeTextForBestFit(bool v) { bestFit_ = v; }
    bool alignByGeometry() const { return alignByGeometry_; }
    void set_alignByGeometry(bool v) { alignByGeometry_ = v; }

    // Pixels per canvas unit: the canvas's scale factor.
    float pixelsPerUnit() const;
    // Settings for a box of `extents` canvas units.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The layout of the current text in the current box (pixels).
    const TextGenerator& cachedTextGenerator();

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string text_;
    std::shared_ptr<assets::Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    bool richText_ = true, bestFit_ = false, alignByGeometry_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;

    TextGenerator generator_;
    std::string generatedText_;
    TextGenerationSettings generatedSettings_;
    bool generated_ = false;
    // Preferred sizes for the last inputs, in canvas units (each measured by a layout made
    // for it and dropped: only its size is kept).
    mutable std::string prefWidthText_, prefHeightText_;
    mutable TextGenerationSettings prefWidthSettings_, prefHeightSettings_;
    mutable float prefWidth_ = -1, prefHeight_ = -1;
};

}  // namespace engine::ui
