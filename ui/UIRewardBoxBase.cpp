/*
 * Fills a reward box from one stage's data and plays its animations. InitBox stores the data,
 * derives the visible parts from it and then calls the OnInitBox hook; the preview bubble reads
 * the same stored data later. A part whose reference is unset is skipped.
 */
#include "ui/UIRewardBoxBase.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

void UIRewardBoxBase::Start() {
    if (_boxBtn) _boxBtn->onClick().AddListener([this] { OnClickBox(); });
}

void UIRewardBoxBase::InitBox(const StageRewardItemData& data, int index) {
    // Stored before anything else because the base CanReward reads _data and answers false while
    // it is empty.
    _data = data;
    if (_numText) _numText->set_text(std::to_string(data.NeedNum));
    if (_canGetEffectGo) _canGetEffectGo->SetActive(CanReward());
    if (_hasGetGo) _hasGetGo->SetActive(data.HasClaim);
    // An index outside the sprite list keeps the sprite the image already has.
    if (_boxImage && index >= 0 && index < static_cast<int>(_boxImageList.size()))
        _boxImage->set_sprite(_boxImageList[static_cast<std::size_t>(index)]);
    if (CanReward() && _animator) _animator->Play(AniLoop);
    OnInitBox();
}

void UIRewardBoxBase::PlayDisappearAni() {
    if (_animator) _animator->Play(AniDisappear);
}

void UIRewardBoxBase::PlayAppearAni() {
    if (_animator) _animator->Play(AniAppear);
}

void UIRewardBoxBase::ShowRewardPreviewBubble() {
    if (!_data) return;
    StartRoutine(StageRewardBubble::Show(&transform(), _data->Reward, _data->StageId));
}

void UIRewardBoxBase::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _numText);
    engine::Remap(map, _hasGetGo);
    engine::Remap(map, _boxImage);
    engine::Remap(map, _boxBtn);
    engine::Remap(map, _canGetEffectGo);
    engine::Remap(map, _animator);
}

}  // namespace game
