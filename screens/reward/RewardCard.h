#pragma once
// One 3D reward card of the reward window: icon, amount and a selection mark, a short
// flight from its start (its slot, or the chest) to its slot, and a tap test of its
// own for the optional rewards. Nodes: "Icon" (image), "Num" (text), "Selected", and a
// box collider somewhere on the card; "Mesh" carries the face's renderer.

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "features/reward/RewardDetailData.h"

namespace game {

class RewardCard : public engine::Component {
public:
    static constexpr float MoveDuration = 0.3f;

    class Param {
    public:
        Param() : _reward(std::make_shared<RewardDetailData>()) {}
        Param(RewardDetailPtr reward, engine::Transform* endTrans);

        const RewardDetailPtr& Reward() const { return _reward; }
        void set_Reward(RewardDetailPtr reward) { _reward = std::move(reward); }
        engine::Vector3 StartPos() const { return _startPos; }
        Param& SetStartPos(engine::Vector3 pos) {
            _startPos = pos;
            return *this;
        }
        const std::function<void(RewardCard&)>& OnClick() const { return _onClick; }
        Param& SetOnClickCallBack(std::function<void(RewardCard&)> callBack) {
            _onClick = std::move(callBack);
            return *this;
        }
        engine::Vector3 EndPos() const;
        engine::Vector3 Scale() const;
        engine::Vector3 ImgScale() const;

    private:
        RewardDetailPtr _reward;
        engine::Vector3 _startPos;
        engine::Ref<engine::Transform> _endTrans;
        std::function<void(RewardCard&)> _onClick;
    };

    void Awake() override;
    void Update() override;

    void Show(Param param);
    void SetOnSelected();
    void SetUnSelected();
    bool IsSelected() const { return _isSelected; }
    const std::string& PropertyKey() const { return _param.Reward()->PropertyKey(); }
    const Param& param() const { return _param; }
    engine::ui::Text* numText() const { return _txtNum; }
    engine::ui::Image* iconImage() const { return _imgIcon; }

    std::shared_ptr<engine::assets::Texture2D> _textureNormal;

private:
    void SetNum();

    engine::ui::Image* _imgIcon = nullptr;
    engine::ui::Text* _txtNum = nullptr;
    engine::GameObject* _goSelected = nullptr;
    engine::Renderer* _mesh = nullptr;
    bool _isSelected = false;
    Param _param;
};

}  // namespace game
