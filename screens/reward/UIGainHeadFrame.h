#pragma once
// The head frame window (id 11): a newly won frame on the player's own head, with "Use"
// to wear it and "Confirm" to close. Children: "Head" (a HeadImage) with "Head/Frame"
// (the frame image), "Use" and "Confirm" (buttons).

#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"
#include "ui/WindowBase.h"

namespace game {

class HeadImage;

class UIGainHeadFrame : public UIWinOf<std::shared_ptr<RewardDetailData>> {
public:
    static engine::Routine Show(RewardDetailPtr headReward, CloseCallback onClose = {});

    void OnAwake() override { InitUI(); }
    void OnOpen(const std::shared_ptr<RewardDetailData>& p) override;

    void InitUI();
    void OnClickUse();
    void OnUseResult(bool isSuccess);

    std::int32_t FrameId() const { return _frameId; }
    HeadImage* headImage() const { return _headImage; }
    engine::ui::Image* frameImage() const { return _frameImage; }

private:
    HeadImage* _headImage = nullptr;
    engine::ui::Image* _frameImage = nullptr;
    std::int32_t _frameId = 0;
};

}  // namespace game
