#pragma once
// The news ticker of windows 161 and 165: the top line shows the bonus pool with an
// energy icon; below it four consecutive news lines of other players' wins (none with
// fewer than four lines sent) scroll up and start again. Players' names are escaped for
// the mark-up. Parts by name: "Max" (rich text) and "News" (the scrolled list) with its
// line template "Templates/Line" (rich text whose inline "scratchNewsRwd" element is a
// `ScratchReward`).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/scratchcard/ScratchCardData.h"
#include "ui/RichText.h"

namespace game::scratchcard {

// The inline prize icon of one news line.
class ScratchReward : public RichTextPrefabSetterBase {
public:
    void Init(const std::any& param) override;
    engine::Ref<engine::ui::Image> _image;
};

class SCAutoRollTips : public engine::Component {
public:
    static constexpr std::size_t ShownLines = 4;
    static constexpr float PauseSeconds = 5;
    static constexpr float RestartSeconds = 1;

    void Awake() override;
    void OnEnable() override;

    void InitTips();
    void InitMaxReward(std::int32_t maxReward);
    void InitPlayersRewards(const std::vector<ScratchCardRewardNews>& list);

    // The lines shown, in order (tests and the scroll).
    const std::vector<ScratchCardRewardNews>& News() const { return _news; }
    std::vector<std::string> LineTexts() const;
    std::string MaxRewardText() const;

private:
    void InitRewardNews();
    engine::Routine Roll();

    engine::Ref<RichText> _rewardText;
    engine::Ref<engine::GameObject> _newsGameObj;
    engine::Ref<engine::Transform> _newsRoot;
    float _rollSpeed = 0;
    std::vector<engine::Ref<engine::Transform>> _newsTrans;
    std::vector<ScratchCardRewardNews> _news;
};

}  // namespace game::scratchcard
