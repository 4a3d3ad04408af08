#pragma once
// A scene object that shows a gift bag's countdown and opens the super gift bag when
// tapped; at the end of the offer it refreshes the activity, sinks and goes.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/GiftBagData.h"

namespace game {

class RaycastHelper;

class GiftBagEntrance : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetData(GiftBagDataPtr data) { _data = std::move(data); }
    void ShowEffect(bool onWheel, bool onIsland);
    void OnClick();

    const GiftBagDataPtr& Data() const { return _data; }
    bool IsTweening() const { return _isTweening; }
    engine::ui::Text* CountDownText() const { return _countDownText.get(); }

private:
    void InitUI();
    engine::Routine CountDown();
    engine::Routine Remove();

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::ui::Text> _countDownText;
    engine::Ref<RaycastHelper> _raycastHelper;
    engine::GameObject* _wheelEffectGO = nullptr;
    engine::GameObject* _islandEffectGO = nullptr;
    GiftBagDataPtr _data;
    bool _isTweening = false;
};

}  // namespace game
