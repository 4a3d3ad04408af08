#pragma once
// The label with the signed-in player's user id; a tap on its button (when it has one)
// copies the id.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class UIUID : public engine::Component {
public:
    engine::ui::Text* uidText() const { return _uidText.get(); }

    void Awake() override;
    void OnEnable() override;

private:
    void CopyUid();

    engine::Ref<engine::ui::Text> _uidText;
    engine::Ref<engine::ui::Button> _btn;
};

}  // namespace game
