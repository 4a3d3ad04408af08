#pragma once
// A gain text ("+120") that rises and fades out.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class RisingTextItem : public engine::Component {
public:
    float riseTime = 0.2f;
    float risePosY = 50;
    engine::Color moneyColor{1, 232 / 255.0f, 59 / 255.0f, 1};
    engine::Color propertyColor{131 / 255.0f, 1, 122 / 255.0f, 1};

    void Show(const std::string& text, engine::Color color, std::function<void()> onTweenDone);
    // "+amount" in the money colour for "money", else the property colour.
    void Show(const std::string& propertyKey, long long amount, std::function<void()> onTweenDone);

    void Awake() override;

private:
    void Rise(std::function<void()> onTweenDone);

    engine::Ref<engine::Transform> _textTrans;
    engine::Ref<engine::ui::Text> _valueText;
};

}  // namespace game
