/*
 * Lays out a label's text and turns it into quads for the canvas mesh. Populate decodes the
 * string, separates rich-text tags from what is drawn, gives each unit a size, advance and colour,
 * breaks the units into lines and places the lines in the box. Hidden mark-up keeps its units, so
 * characters and their groups of four vertices stay index for index with the text as far as the
 * last line kept. Layout runs in pixels: the canvas scale is multiplied in with the settings and
 * divided out of the mesh and the preferred sizes. Text keeps the results and redoes them when its
 * text or settings differ.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicSetters.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Slack in pixels for the width and height comparisons, so that rounding in summed advances does
// not wrap or drop something that fits exactly.
constexpr float kEpsilon = 1e-3f;

// One UTF-16 code unit of the text, as laid out.
struct Unit {
    // Both units of a surrogate pair hold the whole code point, not its halves.
    char32_t cp = 0;
    // Part of a recognised tag: it keeps its place in the text but has no width, adds nothing to
    // the line's height and draws an empty quad.
    bool markup = false;
    bool continuation = false;  // the second unit of a surrogate pair
    bool quad = false;
    float size = 0;   // pixels; for a quad, its height
    float width = 0;  // advance in pixels
    Color color;
};

// Decodes by byte count and never fails: a malformed sequence gives one U+FFFD and moves on a
// single byte, so decoding picks up again at the next valid lead byte. For E4 B8 AD the lead byte
// gives length 3 and the value 4, then 0x138, then 0x4E2D.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = p[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // A sequence cut off by the end of the string is refused here, before the loop below reads
        // its continuation bytes.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((p[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + static_cast<std::size_t>(k)] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Accepts "#RRGGBB", "#RRGGBBAA" or one of the listed names. Hex digits may be in either case, but
// names match in lowercase only.
std::optional<Color> ParseColor(std::string_view v) {
    static const std::pair<const char*, Color> named[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},         {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
    };
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 1, 0.502, 0,
        // 1.
        unsigned vals[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            unsigned b = 0;
            for (std::size_t k = 0; k < 2; ++k) {
                char ch = hex[i + k];
                int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
                if (d < 0) return std::nullopt;
                b = b * 16 + static_cast<unsigned>(d);
            }
            vals[i / 2] = b;
        }
        return Color{vals[0] / 255.0f, vals[1] / 255.0f, vals[2] / 255.0f, vals[3] / 255.0f};
    }
    for (auto& [name, c] : named)
        if (v == name) return c;
    return std::nullopt;
}

std::optional<float> ParseNumber(std::string_view v) {
    if (v.empty() || v.size() > 32) return std::nullopt;
    // strtof needs a terminated string, which a view into the middle of a tag is not.
    std::string s(v);
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    // The number must fill the whole text and be finite: "12" passes, while "12px" and "1e999" do
    // not.
    if (end != s.c_str() + s.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

// One character outside printable ASCII turns the whole result into a string no tag matches, so
// that text stays visible. It also means each character of an accepted tag is one UTF-16 unit,
// which Analyse relies on when it adds one unit per character.
std::string Narrow(const std::vector<char32_t>& cps, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (cps[i] > 0x7E || cps[i] < 0x20) return "\x01";  // not a tag of ours
        out.push_back(static_cast<char>(cps[i]));
    }
    return out;
}

struct Tag {
    enum Kind { Bold, Italic, Size, Colour, Material, Quad };
    explicit Tag(Kind k, bool c = false) : kind(k), closing(c) {}
    Kind kind;
    bool closing = false;
    // The size in unscaled font units for Size and Quad; a negative value on a quad means it takes
    // the size in force around it.
    float value = 0;
    Color color;
    // A multiple of the quad's height, not a length.
    float quadWidth = 1;
};

// The tag whose text is between '<' and '>'; nothing when it is not one we know.
std::optional<Tag> ParseTag(const std::string& t) {
    // Matches the bare name or its closing form exactly, so "B" or "b " is no tag and stays in the
    // displayed text.
    auto named = [&](const char* name, Tag::Kind k) -> std::optional<Tag> {
        if (t == name) return Tag{k};
        if (t == std::string("/") + name) return Tag{k, true};
        return std::nullopt;
    };
    if (auto b = named("b", Tag::Bold)) return b;
    if (auto i = named("i", Tag::Italic)) return i;
    if (t == "/size") return Tag{Tag::Size, true};
    if (t == "/color") return Tag{Tag::Colour, true};
    if (t == "/material") return Tag{Tag::Material, true};
    if (t.rfind("size=", 0) == 0) {
        auto n = ParseNumber(std::string_view(t).substr(5));
        // Zero is a valid size; a negative one makes the tag plain text.
        if (!n || *n < 0) return std::nullopt;
        Tag tag{Tag::Size};
        tag.value = *n;
        return tag;
    }
    if (t.rfind("color=", 0) == 0) {
        std::string_view v = std::string_view(t).substr(6);
        // Quotes around the value are optional, but are stripped only as a pair.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        auto c = ParseColor(v);
        if (!c) return std::nullopt;
        Tag tag{Tag::Colour};
        tag.color = *c;
        return tag;
    }
    // Any named material hides, attributes and all: the rich text's underline spans
    // ("<material=underline c=... n=...>") stay in the displayed text as mark-up.
    if (t.rfind("material=", 0) == 0) {
        const std::string_view name = std::string_view(t).substr(9);
        return !name.empty() && name.front() != ' ' ? std::optional<Tag>(Tag{Tag::Material}) : std::nullopt;
    }
    // The character after "quad" must be a space or the closing slash, so a longer name such as
    // "quadType=" is not taken for this tag and stays visible, where TextFault looks for it.
    if (t.rfind("quad", 0) == 0 && t.size() >= 5 && t.back() == '/' && (t[4] == ' ' || t[4] == '/')) {
        Tag tag{Tag::Quad};
        tag.value = -1;
        // Drops "quad" in front and "/" behind: "quad size=20 width=2/" leaves " size=20 width=2".
        // For "quad/" nothing is left and the defaults stand.
        std::string_view rest = std::string_view(t).substr(4, t.size() - 5);
        while (!rest.empty()) {
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            std::size_t sp = rest.find(' ');
            std::string_view attr = rest.substr(0, sp);
            rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp);
            std::size_t eq = attr.find('=');
            if (eq == std::string_view::npos) continue;
            auto n = ParseNumber(attr.substr(eq + 1));
            // An attribute without a readable number is skipped and does not spoil the tag.
            if (!n) continue;
            if (attr.substr(0, eq) == "size") tag.value = *n;
            if (attr.substr(0, eq) == "width") tag.quadWidth = *n;
        }
        return tag;
    }
    return std::nullopt;
}

// Sizes and colours have a stack each, so tags of the two kinds may close in any order. Bold,
// italic and material tags only hide their own characters here.
std::vector<Unit> Analyse(const std::string& text, const TextGenerationSettings& s) {
    const std::vector<char32_t> cps = DecodeUtf8(text);
    const float basePx = s.fontSize * s.scaleFactor;
    // The base entry is never popped, so back() is valid however many closing tags the text has.
    std::vector<float> sizes{basePx};
    std::vector<Color> colors{s.color};
    std::vector<Unit> units;
    // Without a font, advances are estimated: at 20 pixels a code point below 0x2E80 takes 10 and
    // one from there up takes 20.
    auto advance = [&](char32_t c, float px) { return s.font ? s.font->Advance(c, px) : (c < 0x2E80 ? px * 0.5f : px); };
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (s.richText && cps[i] == '<') {
            // The search stops at another '<' or after 256 characters. In "a < <b>c" the first '<'
            // therefore stays as text and the second is read as a tag of its own.
            std::size_t close = i + 1;
            while (close < cps.size() && close - i <= 256 && cps[close] != '>' && cps[close] != '<') ++close;
            if (close < cps.size() && cps[close] == '>') {
                if (auto tag = ParseTag(Narrow(cps, i + 1, close))) {
                    // The tag's characters are added before its effect is applied, so they carry
                    // the size and colour from before it.
                    Unit u;
                    u.markup = true;
                    u.size = sizes.back();
                    u.color = colors.back();
                    const std::size_t first = units.size();
                    for (std::size_t k = i; k <= close; ++k) {
                        u.cp = cps[k];
                        units.push_back(u);
                    }
                    switch (tag->kind) {
                        case Tag::Size:
                            if (tag->closing) {
                                if (sizes.size() > 1) sizes.pop_back();
                            } else {
                                sizes.push_back(tag->value * s.scaleFactor);
                            }
                            break;
                        case Tag::Colour:
                            if (tag->closing) {
                                if (colors.size() > 1) colors.pop_back();
                            } else {
                                colors.push_back(tag->color);
                            }
                            break;
                        case Tag::Quad: {
                            // The first character of the tag stands for the whole picture and the
                            // rest stay hidden. With size=20, width=2 and a scale of 1.5 it is 30
                            // pixels high and 60 wide. The reference holds because nothing is
                            // added to units while it is in use.
                            Unit& q = units[first];
                            q.markup = false;
                            q.quad = true;
                            q.size = (tag->value >= 0 ? tag->value * s.scaleFactor : sizes.back());
                            q.width = tag->quadWidth * q.size;
                            break;
                        }
                        default: break;
                    }
                    i = close;
                    continue;
                }
            }
        }
        Unit u;
        u.cp = cps[i];
        u.size = sizes.back();
        u.color = colors.back();
        u.width = u.cp == '\n' ? 0 : advance(u.cp, u.size);
        units.push_back(u);
        // A code point above U+FFFF takes two units in UTF-16. The second has no width, so the
        // pair advances once.
        if (u.cp > 0xFFFF) {
            Unit low = u;
            low.continuation = true;
            low.width = 0;
            units.push_back(low);
        }
    }
    return units;
}

bool IsSpace(const Unit& u) { return !u.markup && !u.quad && (u.cp == ' ' || u.cp == '\t'); }
bool IsNewline(const Unit& u) { return !u.markup && u.cp == '\n'; }

struct Line {
    std::size_t begin, end;  // units [begin, end)
    float width = 0, height = 0;
};

// Breaks after newlines and, when wrapping, before a unit that would pass the limit. The lines
// cover the units without gaps: a newline or the space at a break ends the upper line. Empty text
// gives no lines, and a final newline opens no further one. An extent of zero or less turns
// wrapping off.
std::vector<Line> Break(const std::vector<Unit>& units, const TextGenerationSettings& s, float lineFactor) {
    std::vector<Line> lines;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.generationExtents.x > 0;
    const float limit = s.generationExtents.x;
    std::size_t start = 0;
    float pen = 0;
    std::ptrdiff_t lastSpace = -1;
    auto finish = [&](std::size_t end) {
        Line l{start, end};
        float x = 0, width = 0, tallest = 0;
        for (std::size_t k = start; k < end; ++k) {
            const Unit& u = units[k];
            x += u.width;
            // Width is taken only at units that show, so spaces inside the line count and trailing
            // ones do not; centred and right-aligned lines would otherwise sit too far left.
            if (!IsSpace(u) && !u.markup && !IsNewline(u) && !u.continuation) width = x;
            if (!u.markup && !IsNewline(u) && !u.continuation) tallest = std::max(tallest, u.size);
        }
        l.width = width;
        // A line with nothing on it takes the base font size, so a blank line keeps its height.
        // With a tallest unit of 20, a factor of 1.15 and spacing 1, the line is 23 high.
        l.height = (tallest > 0 ? tallest : s.fontSize * s.scaleFactor) * lineFactor * s.lineSpacing;
        lines.push_back(l);
        start = end;
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit& u = units[i];
        if (IsNewline(u)) {
            finish(i + 1);
            pen = 0;
            lastSpace = -1;
            continue;
        }
        // Spaces never start a new line; they hang past the limit instead. Requiring pen > 0 keeps
        // a unit wider than the whole limit from leaving an empty line before it.
        if (wrap && !u.markup && !IsSpace(u) && u.width > 0 && pen > 0 && pen + u.width > limit + kEpsilon) {
            // With a limit of 50 and 10 pixels a character, "abc def" overflows at 'e': the line
            // ends after the space with width 30, and the pen restarts at 10 for the 'd' carried
            // down. A word with no space before it on the line is split at the unit itself.
            if (lastSpace >= static_cast<std::ptrdiff_t>(start)) {
                finish(static_cast<std::size_t>(lastSpace) + 1);
                pen = 0;
                for (std::size_t k = start; k < i; ++k) pen += units[k].width;
            } else {
                finish(i);
                pen = 0;
            }
            lastSpace = -1;
        }
        pen += u.width;
        if (IsSpace(u)) lastSpace = static_cast<std::ptrdiff_t>(i);
    }
    if (start < units.size()) finish(units.size());
    return lines;
}

}  // namespace

// Replaces everything the generator held, including its size, so each call, measuring ones too,
// discards the previous layout.
void TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s) {
    verts_.clear();
    chars_.clear();
    lines_.clear();
    size_ = {};
    const std::vector<Unit> units = Analyse(text, s);
    const float lineFactor = s.font && s.font->fontSize() > 0 ? s.font->lineHeight() / s.font->fontSize() : 1.15f;
    std::vector<Line> lines = Break(units, s, lineFactor);

    const float boxW = s.generationExtents.x, boxH = s.generationExtents.y;
    float total = 0;
    std::size_t kept = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first line that does not fit goes, with all after it. In a box 50 high, lines of 23
        // reach 23, 46 and 69, so two stay; a box lower than the first line shows nothing. The
        // total then counts kept lines only, which is what alignment needs.
        if (s.verticalOverflow == VerticalWrapMode::Truncate && total + lines[i].height > boxH + kEpsilon) {
            kept = i;
            break;
        }
        total += lines[i].height;
    }
    lines.resize(kept);

    // The anchor counts along rows of three, from top left: 5 is column 2, row 1, the right of the
    // middle row. Each step moves the text by half of the free space.
    const int col = static_cast<int>(s.textAnchor) % 3, row = static_cast<int>(s.textAnchor) / 3;
    // Positions are relative to the pivot, with y upwards. A 100 by 50 box with a centred pivot
    // has left -50 and top 25; text 46 high in the middle row starts at 23.
    const float left = -s.pivot.x * boxW, top = (1 - s.pivot.y) * boxH;
    float y = top - (boxH - total) * row * 0.5f;
    float widest = 0;
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Line& line : lines) {
        const float lineTop = y, bottom = y - line.height;
        float x = left + (boxW - line.width) * col * 0.5f;
        lines_.push_back({static_cast<int>(chars_.size()), static_cast<int>(std::lround(line.height)), lineTop});
        widest = std::max(widest, line.width);
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Unit& u = units[k];
            chars_.push_back({{x, lineTop}, u.width});
            const bool visible = !u.markup && !IsNewline(u) && !u.continuation;
            const Color32 c = ToColor32(u.color);
            UIVertex v;
            v.color = c;
            if (!visible) {
                v.position = {x, lineTop, 0};
                // A hidden unit still gets four vertices, all on one point, so the vertices of
                // character n start at 4 * n.
                for (int q = 0; q < 4; ++q) verts_.push_back(v);
            } else {
                // Units stand on the bottom of the line, so different sizes in one line share
                // their lower edge and extra line height lies above them.
                const float glyphTop = bottom + u.size;
                const Vector3 corners[4] = {{x, glyphTop, 0}, {x + u.width, glyphTop, 0}, {x + u.width, bottom, 0}, {x, bottom, 0}};
                for (int q = 0; q < 4; ++q) {
                    v.position = corners[q];
                    v.uv0 = u.quad ? Vector2{} : uvs[q];
                    verts_.push_back(v);
                }
            }
            x += u.width;
        }
        y = bottom;
    }
    size_ = {widest, total};
}

// Measures without wrapping or truncation, in scaled pixels. It does so through Populate, so the
// generator's own layout is overwritten.
float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.generationExtents = {0, 0};
    Populate(text, s);
    return size_.x;
}

// Keeps the width and wrap mode of the settings, since the height depends on where lines break;
// only the height limit is lifted.
float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.generationExtents.y = 0;
    Populate(text, s);
    return size_.y;
}

// ---- Text ----

Text::Text() { set_color({50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}); }

// Copies what shapes the text, but not the generator or the cached sizes, which start from their
// own initial values. A new field that affects layout has to be added here or copies lose it.
Text::Text(const Text& o)
    : Graphic(o),
      text_(o.text_),
      font_(o.font_),
      fontSize_(o.fontSize_),
      fontStyle_(o.fontStyle_),
      lineSpacing_(o.lineSpacing_),
      richText_(o.richText_),
      bestFit_(o.bestFit_),
      alignByGeometry_(o.alignByGeometry_),
      alignment_(o.alignment_),
      hOverflow_(o.hOverflow_),
      vOverflow_(o.vOverflow_) {}

void Text::set_text(const std::string& value) {
    if (value == text_) return;
    SetVertexProperty(*this, text_, value);
}
void Text::set_font(std::shared_ptr<assets::Font> f) { SetDrawnProperty(*this, font_, std::move(f)); }
void Text::set_fontSize(int s) { SetVertexProperty(*this, fontSize_, s < 0 ? 0 : s); }
void Text::set_fontStyle(FontStyle s) { SetVertexProperty(*this, fontStyle_, s); }
void Text::set_lineSpacing(float s) { SetVertexProperty(*this, lineSpacing_, s); }
void Text::set_supportRichText(bool v) { SetVertexProperty(*this, richText_, v); }
void Text::set_alignment(TextAnchor a) { SetVertexProperty(*this, alignment_, a); }
void Text::set_horizontalOverflow(HorizontalWrapMode m) { SetVertexProperty(*this, hOverflow_, m); }
void Text::set_verticalOverflow(VerticalWrapMode m) { SetVertexProperty(*this, vOverflow_, m); }

float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.scaleFactor = pixelsPerUnit();
    s.textAnchor = alignment_;
    s.horizontalOverflow = hOverflow_;
    s.verticalOverflow = vOverflow_;
    // Extents come in local units and go on in pixels, to match the font size that Analyse scales:
    // at a scale of 2, a width of 100 becomes 200 and size 14 becomes 28.
    s.generationExtents = extents * s.scaleFactor;
    RectTransform* rt = rectTransform();
    s.pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    s.color = color();
    s.fontStyle = fontStyle_;
    return s;
}

// The settings are stored together with the layout they produced, because OnPopulateMesh needs the
// scale of that layout to undo it.
const TextGenerator& Text::cachedTextGenerator() {
    RectTransform* rt = rectTransform();
    TextGenerationSettings s = GetGenerationSettings(rt ? rt->rect().size() : Vector2{});
    if (!generated_ || s != generatedSettings_ || generatedText_ != text_) {
        generator_.Populate(text_, s);
        generatedSettings_ = s;
        generatedText_ = text_;
        generated_ = true;
    }
    return generator_;
}

// A negative cached width counts as not yet measured. Extents of zero keep the rectangle's size
// out of the settings, so resizing the label does not by itself call for a new measurement.
float Text::preferredWidth() const {
    TextGenerationSettings s = GetGenerationSettings({});
    if (prefWidth_ < 0 || s != prefWidthSettings_ || prefWidthText_ != text_) {
        // A temporary generator does the measuring, so the layout cached for drawing is left
        // alone.
        prefWidth_ = TextGenerator().GetPreferredWidth(text_, s) / s.scaleFactor;
        prefWidthSettings_ = s;
        prefWidthText_ = text_;
    }
    return prefWidth_;
}

// Measured at the rectangle's current width, so that width has to be settled first. At zero width
// the text does not wrap, and empty text has height 0.
float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    TextGenerationSettings s = GetGenerationSettings({rt ? rt->rect().width : 0.0f, 0});
    if (prefHeight_ < 0 || s != prefHeightSettings_ || prefHeightText_ != text_) {
        prefHeight_ = TextGenerator().GetPreferredHeight(text_, s) / s.scaleFactor;
        prefHeightSettings_ = s;
        prefHeightText_ = text_;
    }
    return prefHeight_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    // This has to come before the scale is read, as it may replace generatedSettings_.
    const TextGenerator& g = cachedTextGenerator();
    const float unitsPerPixel = 1 / generatedSettings_.scaleFactor;
    const auto& verts = g.verts();
    for (std::size_t i = 0; i + 3 < verts.size(); i += 4) {
        UIVertex quad[4];
        for (int k = 0; k < 4; ++k) {
            quad[k] = verts[i + static_cast<std::size_t>(k)];
            quad[k].position = quad[k].position * unitsPerPixel;
        }
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace engine::ui
