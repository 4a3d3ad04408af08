/*
 * Bends a text's quads along a circular arc each time its mesh passes through ModifyMesh. The
 * setters and ApplySkin only store settings and mark the text's vertices dirty; the geometry is
 * worked out in ModifyMesh from the values held at that moment.
 */
#include "ui/TextBend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/UIUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void TextBend::Awake() { txt = gameObject().GetComponent<engine::ui::Text>(); }

void TextBend::RemapReferences(const engine::CloneMap& map) {
    // A text with no counterpart in the map keeps the current reference.
    if (auto* mapped = map.Map(txt.get())) txt = mapped;
}

void TextBend::ApplySkin(const nlohmann::json& skin) {
    if (!skin.is_object()) return;
    // A number other than 0 selects the upper arc; a value that is not a number is ignored.
    if (auto it = skin.find("bendType"); it != skin.end() && it->is_number()) set_isLowerArc(it->get<double>() == 0);
    if (auto it = skin.find("bendRate"); it != skin.end() && it->is_number())
        set_bend(std::clamp(it->get<float>(), 0.0f, 1.0f));
}

void TextBend::Dirty() {
    if (txt) txt->SetVerticesDirty();
}

void TextBend::set_bend(float value) {
    _bend = value;
    Dirty();
}
void TextBend::set_isLowerArc(bool value) {
    _isLowerArc = value;
    Dirty();
}
void TextBend::SetBendEnabled(bool enabled) {
    if (enabled == this->enabled()) return;
    set_enabled(enabled);
    Dirty();
}
void TextBend::set_readSizeFromTransform(bool value) {
    _readSizeFromTransform = value;
    Dirty();
}

void TextBend::ModifyMesh(engine::ui::VertexHelper& vh) {
    // A zero bend must leave here, because the radius below divides by it.
    if (_bend == 0 || !txt || !isActiveAndEnabled()) return;
    float w = 0;
    if (_readSizeFromTransform) {
        if (auto* rt = txt->rectTransform()) w = rt->sizeDelta().x;
    } else {
        w = static_cast<float>(UIUtils::GetCharWidth(txt->font().get(), txt->fontSize(), txt->text()));
    }
    // Written as a negation so that a NaN width is refused along with zero and negative ones.
    if (!(w > std::numeric_limits<float>::min())) return;

    constexpr float pi = std::numbers::pi_v<float>;
    // Distance along the baseline is kept: width 300 and bend 0.5 give radius 191 and angle pi/2,
    // so x = 150 turns by pi/4, an arc of 150.
    const float radius = w / (pi * _bend);
    const float angle = pi * std::min(1.0f, std::fabs(_bend));
    const float s = _isLowerArc ? -1.0f : 1.0f;
    const engine::Vector3 centre{0, s * radius, 0};
    auto onArc = [&](engine::Vector3 p) {
        const float a = angle * p.x / w;
        return engine::Vector3{std::sin(a), -s * std::cos(a), 0} * (radius - s * p.y) + centre;
    };

    // The text's quads: top-left, top-right, bottom-right, bottom-left.
    for (int g = vh.currentVertCount() / 4 - 1; g >= 0; --g) {
        engine::ui::UIVertex tl, tr, br, bl;
        vh.PopulateUIVertex(tl, 4 * g);
        vh.PopulateUIVertex(tr, 4 * g + 1);
        vh.PopulateUIVertex(br, 4 * g + 2);
        vh.PopulateUIVertex(bl, 4 * g + 3);
        // The height must be taken before the bottom corners are overwritten.
        const float h = tr.position.y - bl.position.y;
        bl.position = onArc(bl.position);
        br.position = onArc(br.position);
        // Perpendicular to the bent bottom edge: a flat edge 10 wide gives (0, 10, 0), which is
        // up.
        engine::Vector3 n = engine::Vector3::Cross({0, 0, -1}, bl.position - br.position);
        const float length = n.magnitude();
        n = length > 0 ? n / length : engine::Vector3{0, 1, 0};  // an empty quad keeps pointing up
        tr.position = br.position + n * h;
        tl.position = bl.position + n * h;
        vh.SetUIVertex(tl, 4 * g);
        vh.SetUIVertex(tr, 4 * g + 1);
        vh.SetUIVertex(br, 4 * g + 2);
        vh.SetUIVertex(bl, 4 * g + 3);
    }
}

}  // namespace game
