#pragma once
// A reward box along an event's progress bar: the amount its stage needs, whether the
// reward can be or was claimed, and the shared preview bubble. Events subclass it for
// their own taps.

#include <memory>
#include <optional>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/StageRewardBubble.h"

namespace game {

class UIRewardBoxBase : public GameComponent {
public:
    static constexpr const char* AniLoop = "Loop";
    static constexpr const char* AniDisappear = "RewardBox1XS";
    static constexpr const char* AniAppear = "Appear";

    // Set on the asset.
    engine::Ref<engine::ui::Text> _numText;
    engine::Ref<engine::GameObject> _hasGetGo;
    engine::Ref<engine::ui::Image> _boxImage;
    std::vector<std::shared_ptr<engine::assets::Sprite>> _boxImageList;
    engine::Ref<engine::ui::Button> _boxBtn;
    engine::Ref<engine::GameObject> _canGetEffectGo;
    engine::Ref<engine::anim::Animator> _animator;

    virtual bool CanReward() const { return _data && !_data->HasClaim; }
    virtual void OnInitBox() {}
    virtual void OnBoxItemEnable() {}
    virtual void OnBoxItemDisable() {}
    virtual void OnClickBox() {}
    virtual void ShowRewardPreviewBubble();

    void InitBox(const StageRewardItemData& data, int index);
    void PlayDisappearAni();
    void PlayAppearAni();
    const std::optional<StageRewardItemData>& data() const { return _data; }

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnEnable() override { OnBoxItemEnable(); }
    void OnDisable() override { OnBoxItemDisable(); }

protected:
    std::optional<StageRewardItemData> _data;
};

}  // namespace game
