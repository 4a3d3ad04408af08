#pragma once
// The login window's loading panel: a bar that runs toward its target a step per frame
// (about 40 - 25 x target frames, at least 0.005 a frame), a step text, and a tip line
// that changes every 3 seconds.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class LoadingProgress : public engine::Component {
public:
    static constexpr float MinSpeed = 0.005f;
    static constexpr float MaxFrameCount = 40;
    static constexpr float MinFrameCount = 15;
    static constexpr float MinMaskWidth = 0.01f;
    static constexpr float TipInterval = 3;

    // Set on the window asset; the tip and description lines may be absent.
    engine::Ref<engine::ui::RectTransform> _maskRectTrans;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Text> _tipsText;
    engine::Ref<engine::ui::Text> _descriptionText;
    engine::Ref<engine::ui::Image> _progressImage;

    float Progress() const { return _progress; }
    void set_Progress(float value);
    float expectProgress() const { return _expectProgress; }
    void SetProgress(float value);
    void ResetProgress();
    void SetDescription(const std::string& info);
    void SetFinishCallback(std::function<void()> onFinish) { _onFinishCallack = std::move(onFinish); }
    engine::Routine DoFade();
    void InitTipsContent();
    engine::Routine ShowTips();
    engine::Routine RefreshTips();
    const std::vector<std::string>& tips() const { return _tipsTexts; }
    int islandId() const { return _islandId; }
    // The tips' language key of an island.
    static const char* TipsKey(int islandId);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnI18NInitialized(bool success);

    engine::Vector2 _startSize{};
    int _islandId = 1;
    std::vector<std::string> _tipsTexts;
    float _progress = 0;
    float _expectProgress = 0;
    float _speed = MinSpeed;
    std::function<void()> _onFinishCallack;
    int _lastTip = -1;
};

}  // namespace game
