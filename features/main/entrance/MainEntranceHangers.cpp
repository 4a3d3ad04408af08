#include "features/main/entrance/MainEntranceHangers.h"

#include <cmath>
#include <vector>

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/IEntranceSources.h"
#include "ui/UIFillSlicedImage.h"

namespace game {

namespace {

using Listener = EventCenter::Listener;
using engine::anim::Ease;
using engine::anim::Tweens;

float Ratio(std::int64_t value, std::int64_t total) {
    return total >= 1 ? static_cast<float>(value) / static_cast<float>(total) : 0.0f;
}

}  // namespace

int HangerSound::Start(const std::string& name) {
    if (start) return start(name);
    return AudioPlayer::HasInstance() ? AudioPlayer::Instance().Play(AudioParms(name).Loop()) : 0;
}

void HangerSound::Stop(int id) {
    if (stop) {
        stop(id);
        return;
    }
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().Stop(id);
}

// ---- the shared parts ----

void MainEntranceProgressHanger::OnAwake() {
    if (_progressAniNode) _oriProgressAniNodePos = _progressAniNode->localPosition();
}

void MainEntranceProgressHanger::SetProgress(std::int64_t cur, std::int64_t total) {
    if (_curProgessText) _curProgessText->set_text(std::to_string(cur));
    if (_totalProgressText) _totalProgressText->set_text("/" + std::to_string(total));
}

void MainEntranceProgressHanger::SnapOut(float fill) {
    if (_progressBar) _progressBar->set_sliceFillAmount(fill);
    if (_progressAniNode) _progressAniNode->set_localPosition({0, 0, 0});
    if (_maskNode) _maskNode->gameObject().SetActive(true);
}

void MainEntranceProgressHanger::SlideBack(float delay) {
    if (!_progressAniNode) return;
    engine::Ref<engine::Transform> mask = _maskNode;
    engine::anim::TweenLocalMoveX(*_progressAniNode, _oriProgressAniNodePos.x, BackSeconds)
        .SetDelay(delay)
        .OnComplete([mask] {
            if (mask) mask->gameObject().SetActive(false);
        });
}

void MainEntranceProgressHanger::RemapReferences(const engine::CloneMap& map) {
    if (auto* c = map.Map(_maskNode.get())) _maskNode = c;
    if (auto* c = map.Map(_progressAniNode.get())) _progressAniNode = c;
    if (auto* c = map.Map(_progressBar.get())) _progressBar = c;
    if (auto* c = map.Map(_curProgessText.get())) _curProgessText = c;
    if (auto* c = map.Map(_totalProgressText.get())) _totalProgressText = c;
}

// ---- island championship ----

void MainEntranceIslandChampionProgress::OnItemEnable() {
    EventCenter::AddListener(EventNames::IslandChampionStageGainScore,
                             Listener(this, &MainEntranceIslandChampionProgress::ShowProgressAnimat));
}

void MainEntranceIslandChampionProgress::OnItemDisable() {
    EventCenter::RemoveListener(EventNames::IslandChampionStageGainScore,
                                Listener(this, &MainEntranceIslandChampionProgress::ShowProgressAnimat));
}

void MainEntranceIslandChampionProgress::ShowProgressAnimat(const std::any&) {
    IEntranceSources& data = Services::Get<IEntranceSources>();
    std::vector<EntranceProgressStage> stages = data.GetEntranceProgressStages();
    if (stages.empty()) return;
    const std::int64_t last = data.LastDispayScoreNum();
    const std::int64_t score = data.SelfScore();
    const EntranceProgressStage first = stages.front();
    const EntranceProgressStage final = stages.back();
    SetProgress(last, first.NeedNum);
    SetBoxSprite(first.StageId);
    const float a = first.NeedNum >= 1 ? Ratio(last, first.NeedNum) : 0.0f;
    const float b = first.NeedNum >= 1 ? Ratio(score, final.NeedNum) : 0.0f;
    SnapOut(a);
    const int sound = HangerSound::Start(HangerSound::Loop);

    engine::Ref<MainEntranceIslandChampionProgress> self(this);
    engine::anim::Sequence sequence = Tweens::NewSequence();
    const std::size_t n = stages.size();
    for (std::size_t i = 0; i < n; ++i) {
        const EntranceProgressStage stage = stages[i];
        sequence.AppendCallback([self, stage] {
            if (!self) return;
            if (self->_totalProgressText) self->_totalProgressText->set_text("/" + std::to_string(stage.NeedNum));
            self->SetBoxSprite(stage.StageId);
        });
        const bool firstStage = i == 0, lastStage = i + 1 == n;
        sequence.Append(Tweens::Value<float>(firstStage ? a : 0.0f, lastStage ? b : 1.0f, StageSeconds, [self](float v) {
                            if (self && self->_progressBar) self->_progressBar->set_sliceFillAmount(v);
                        }).SetEase(Ease::OutSine));
        const float from = firstStage ? static_cast<float>(last) : 0.0f;
        const float to = static_cast<float>(lastStage ? score : stage.NeedNum);
        sequence.Join(Tweens::Value<float>(from, to, StageSeconds, [self](float v) {
            if (self && self->_curProgessText) self->_curProgessText->set_text(std::to_string(static_cast<std::int64_t>(std::floor(v))));
        }));
    }
    sequence.OnComplete([self, score, sound] {
        Services::Get<IEntranceSources>().SetLastDispayScoreNum(score);
        if (self) self->SlideBack(BackDelay);
        HangerSound::Stop(sound);
    });
}

void MainEntranceIslandChampionProgress::SetBoxSprite(std::int32_t stage) {
    const std::size_t index = static_cast<std::size_t>(((stage - 1) % 3 + 3) % 3);
    const std::shared_ptr<engine::assets::Sprite>& sprite = _stageSpriteList[index];
    if (!sprite || !_rewardImg) return;
    _rewardImg->set_sprite(sprite);
    _rewardImg->SetNativeSize();
}

void MainEntranceIslandChampionProgress::RemapReferences(const engine::CloneMap& map) {
    MainEntranceProgressHanger::RemapReferences(map);
    if (auto* c = map.Map(_rewardImg.get())) _rewardImg = c;
}

}  // namespace game
