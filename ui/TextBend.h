#pragma once
// Bends a line of text onto a circular arc (titles on round badges): each glyph sits on
// the circle at an angle proportional to its x and turns with the arc, keeping its
// shape; the glyph at x = 0 stays in place.

#include <nlohmann/json.hpp>

#include "core/ITextBend.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

namespace game {

class TextBend : public engine::Component, public engine::ui::IMeshModifier, public ITextBend {
public:
    // 0 = straight; 1 maps the width onto half a circle; a negative bend curves the
    // other way.
    float bend() const { return _bend; }
    void set_bend(float value) override;
    bool isLowerArc() const { return _isLowerArc; }
    void set_isLowerArc(bool value) override;
    void SetBendEnabled(bool enabled) override;
    bool readSizeFromTransform() const { return _readSizeFromTransform; }
    void set_readSizeFromTransform(bool value);

    // A skin's settings: "bendType" 0 is the lower arc, "bendRate" (clamped to 0..1)
    // the bend; a missing member keeps the current value.
    void ApplySkin(const nlohmann::json& skin);

    void Awake() override;
    void ModifyMesh(engine::ui::VertexHelper& vh) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Dirty();

    engine::Ref<engine::ui::Text> txt;
    float _bend = 0;
    bool _readSizeFromTransform = true;
    bool _isLowerArc = true;
};

}  // namespace game
