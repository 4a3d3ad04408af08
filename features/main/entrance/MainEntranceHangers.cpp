/*
 * Animates the event entrances of the main screen and the progress bars that slide out beside
 * them. A progress run takes its figures from IEntranceSources or its arguments, writes the
 * starting texts, snaps the node out and then plays tweens whose completion slides it back. The
 * pass and treasure hunt entrances start the hanger under their attach point themselves, while the
 * championship and smash eggs hangers wait for events. Entrances find their child nodes by name
 * when they awake and register their listeners at enabling. Tween and relay callbacks can run
 * after their object is gone, so they hold an engine::Ref and test it first.
 */
#include "features/main/entrance/MainEntranceHangers.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/ScreenAdaptation.h"
#include "core/Utils.Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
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
#include "ui/SkinUIMgr.h"
#include "ui/UIFillSlicedImage.h"

namespace game {

namespace {

using engine::anim::Ease;
using engine::anim::Tweens;

// Casts before dividing, so 3 of 4 gives 0.75 and not an integer 0. A total below 1 gives 0, which
// keeps a zero divisor out; the result is not clamped, so 15 of 10 gives 1.5.
float Ratio(std::int64_t value, std::int64_t total) {
    return total >= 1 ? static_cast<float>(value) / static_cast<float>(total) : 0.0f;
}

}  // namespace

// The sound loops until it is stopped, so the caller has to keep the returned id and hand it to
// Stop. Without an audio player the id is 0.
int HangerSound::Start(const std::string& name) {
    return AudioPlayer::HasInstance() ? AudioPlayer::Instance().Play(AudioParms(name).Loop()) : 0;
}

// Asks for the player again because it may have gone between the start of an animation and its
// end.
void HangerSound::Stop(int id) {
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().Stop(id);
}

// ---- the shared parts ----

void MainEntranceProgressHanger::OnAwake() {
    // The rest position has to be read before the first SnapOut, which moves the node to zero;
    // SlideBack later returns to the X kept here.
    if (_progressAniNode) _oriProgressAniNodePos = _progressAniNode->localPosition();
}

// Either text may be missing. For 12 of 50 the two texts read "12" and "/50".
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
    // The callback holds the mask and not the hanger, so the mask is still switched off if only
    // the hanger has gone by then.
    engine::Ref<engine::Transform> mask = _maskNode;
    engine::anim::TweenLocalMoveX(*_progressAniNode, _oriProgressAniNodePos.x, BackSeconds)
        .SetDelay(delay)
        .OnComplete([mask] {
            if (mask) mask->gameObject().SetActive(false);
        });
}

void MainEntranceProgressHanger::RemapReferences(const engine::CloneMap& map) {
    // An object reference added to this class belongs in this list too, so that a cloned hanger
    // drives its own nodes and not those of its source.
    RemapRefs(map, _maskNode, _progressAniNode, _progressBar, _curProgessText, _totalProgressText);
}

// ---- island championship ----

void MainEntranceIslandChampionProgress::OnItemEnable() {
    EventCenter::AddListener(EventNames::IslandChampionStageGainScore,
                             {this, &MainEntranceIslandChampionProgress::ShowProgressAnimat}, WhileEnabled());
}

void MainEntranceIslandChampionProgress::ShowProgressAnimat() {
    IEntranceSources& data = Services::Get<IEntranceSources>();
    std::vector<EntranceProgressStage> stages = data.GetEntranceProgressStages();
    // front() and back() below are undefined on an empty vector, so no stages means no animation.
    if (stages.empty()) return;
    const std::int64_t last = data.LastDispayScoreNum();
    const std::int64_t score = data.SelfScore();
    const EntranceProgressStage first = stages.front();
    const EntranceProgressStage final = stages.back();
    // The texts and the box start from the last shown score and the first stage, so the run picks
    // up where the player last saw it.
    SetProgress(last, first.NeedNum);
    SetBoxSprite(first.StageId);
    // The two ends of the whole run: the bar starts at the last shown score over the first stage's
    // need and stops at the current score over the last stage's need.
    const float a = first.NeedNum >= 1 ? Ratio(last, first.NeedNum) : 0.0f;
    const float b = first.NeedNum >= 1 ? Ratio(score, final.NeedNum) : 0.0f;
    SnapOut(a);
    const int sound = HangerSound::Start(HangerSound::Loop);

    engine::Ref<MainEntranceIslandChampionProgress> self(this);
    engine::anim::Sequence sequence = Tweens::NewSequence();
    const std::size_t n = stages.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied by value because the callback below runs long after the vector is gone.
        const EntranceProgressStage stage = stages[i];
        // Placed ahead of the stage's tweens, so the new total and box are up before the bar
        // starts to refill.
        sequence.AppendCallback([self, stage] {
            if (!self) return;
            if (self->_totalProgressText) self->_totalProgressText->set_text("/" + std::to_string(stage.NeedNum));
            self->SetBoxSprite(stage.StageId);
        });
        // Example with needs 10 and 20, last score 5 and current score 8: the first stage fills
        // from 0.5 to 1 while the number counts 5 to 10, the second fills from 0 to 0.4 while it
        // counts 0 to 8. With a single stage both flags hold and the bar goes straight from a to
        // b.
        const bool firstStage = i == 0, lastStage = i + 1 == n;
        sequence.Append(Tweens::Value<float>(firstStage ? a : 0.0f, lastStage ? b : 1.0f, StageSeconds, [self](float v) {
                            if (self && self->_progressBar) self->_progressBar->set_sliceFillAmount(v);
                        }).SetEase(Ease::OutSine));
        const float from = firstStage ? static_cast<float>(last) : 0.0f;
        const float to = static_cast<float>(lastStage ? score : stage.NeedNum);
        // Joined to the bar's tween so that number and bar move together. The floor keeps the text
        // at whole points and shows a value only once it is reached.
        sequence.Join(Tweens::Value<float>(from, to, StageSeconds, [self](float v) {
            if (self && self->_curProgessText) self->_curProgessText->set_text(std::to_string(static_cast<std::int64_t>(std::floor(v))));
        }));
    }
    // The score is recorded as shown only when the run ends, so a run started earlier begins from
    // the old one again. Recording it and stopping the sound do not depend on the hanger still
    // existing; otherwise the loop would play on.
    sequence.OnComplete([self, score, sound] {
        Services::Get<IEntranceSources>().SetLastDispayScoreNum(score);
        if (self) self->SlideBack(BackDelay);
        HangerSound::Stop(sound);
    });
}

void MainEntranceIslandChampionProgress::SetBoxSprite(std::int32_t stage) {
    // Maps stages to the three sprites in a cycle: 1, 2 and 3 give 0, 1 and 2, and 4 gives 0
    // again. The added 3 keeps the index in range for stages below 1, where % is negative: stage 0
    // gives -1, then 2.
    const std::size_t index = static_cast<std::size_t>(((stage - 1) % 3 + 3) % 3);
    const std::shared_ptr<engine::assets::Sprite>& sprite = _stageSpriteList[index];
    if (!sprite || !_rewardImg) return;
    _rewardImg->set_sprite(sprite);
    // Has to follow set_sprite, since the native size is that of the sprite now worn.
    _rewardImg->SetNativeSize();
}

void MainEntranceIslandChampionProgress::RemapReferences(const engine::CloneMap& map) {
    MainEntranceProgressHanger::RemapReferences(map);
    RemapRefs(map, _rewardImg);
}

// ---- battle pass ----

void MainEntrancePassProgress::ShowProgressAnimat(PassProgressData* given) {
    PassProgressData* data = given ? given : Services::Get<IEntranceSources>().PassData();
    // Without a next level there is nothing to fill towards, so no node slides out and the level
    // and exp are not applied either.
    if (!data || !data->HasNextLevel()) return;
    const std::int32_t lastLevel = data->LastLevel();
    // The start is measured against the need of the last shown level and the end against that of
    // the current level, so each fill fits the total displayed with it.
    const std::int64_t a = data->NeedExp(lastLevel);
    const std::int64_t b = data->NeedExp(data->CurrentLevel());
    const std::int64_t c = data->LastExp();
    const std::int64_t d = data->CurrentExp();
    // Shared by the callbacks, which run one after another once this method has returned; each
    // level-up raises it and the next segment reads it.
    auto shown = std::make_shared<std::int32_t>(lastLevel);
    SetProgress(c, a);
    if (_lvNumText) _lvNumText->set_text(std::to_string(*shown));
    const float e = a >= 1 ? Ratio(c, a) : 0.0f;
    const float f = a >= 1 ? Ratio(d, b) : 0.0f;
    SnapOut(e);
    const int sound = HangerSound::Start(HangerSound::Loop);

    engine::Ref<MainEntrancePassProgress> self(this);
    const bool levelUp = data->IsLvUp();
    // One segment per level touched, both ends included. From level 3 to 5 there are three: 3
    // filled to its end, 4 filled from empty to its end, then 5 filled up to the current exp.
    const std::int32_t k = data->CurrentLevel() - lastLevel + 1;
    engine::anim::Sequence sequence = Tweens::NewSequence();
    for (std::int32_t i = 0; i < k; ++i) {
        const bool earlier = i < k - 1;
        // Without a level-up the total written by SetProgress stays right, so it is not rewritten.
        if (levelUp)
            sequence.AppendCallback([self, data, shown] {
                if (self && self->_totalProgressText)
                    self->_totalProgressText->set_text("/" + std::to_string(data->NeedExp(*shown)));
            });
        sequence.Append(Tweens::Value<float>(i == 0 ? e : 0.0f, earlier && levelUp ? 1.0f : f, StageSeconds,
                                             [self](float v) {
                                                 if (self && self->_progressBar) self->_progressBar->set_sliceFillAmount(v);
                                             })
                            .SetEase(Ease::OutSine));
        const float from = static_cast<float>(i == 0 ? c : 0);
        // A level left behind counts up to its full need, and the last one stops at the current
        // exp.
        const float to = static_cast<float>(earlier && levelUp ? data->NeedExp(lastLevel + i) : d);
        sequence.Join(Tweens::Value<float>(from, to, StageSeconds, [self](float v) {
            if (self && self->_curProgessText)
                self->_curProgessText->set_text(std::to_string(static_cast<std::int64_t>(std::floor(v))));
        }));
        if (earlier && levelUp) {
            // Runs after the bar is full and before the next segment's callback, which looks up
            // the new total by this number. Swapping them would show the old level's need.
            sequence.AppendCallback([self, shown] {
                ++*shown;
                if (self && self->_lvNumText) self->_lvNumText->set_text(std::to_string(*shown));
            });
            // One swing out to 1.5 and back, as a punch of one vibration.
            sequence.Append(Tweens::Value<float>(0.0f, 1.0f, PunchSeconds, [self](float t) {
                                if (!self || !self->_lvNumText) return;
                                float s = 1.0f + 0.5f * std::sin(t * 3.14159265f);
                                self->_lvNumText->transform().set_localScale({s, s, s});
                            }).SetEase(Ease::OutSine));
        }
    }
    // The shown level and exp are moved on at the end of the run, even if the hanger has gone; all
    // starting figures were read before that.
    sequence.OnComplete([self, data, sound] {
        data->ApplyLevelAndExp();
        if (self) self->SlideBack(BackDelay);
        HangerSound::Stop(sound);
    });
}

void MainEntrancePassProgress::RemapReferences(const engine::CloneMap& map) {
    MainEntranceProgressHanger::RemapReferences(map);
    RemapRefs(map, _lvNumText);
}

// ---- treasure hunt ----

void MainEntranceLunaTreasureHuntProgress::ShowProgressAnimat(std::int64_t addNum) {
    LunaProgressData* data = Services::Get<IEntranceSources>().LunaData();
    if (!data) return;
    const std::int64_t oldScore = data->Score();
    // The gain is added only for display: the score itself is not written here, so the caller must
    // pass a gain that Score() does not yet contain.
    const std::int64_t newScore = oldScore + addNum;
    const std::int32_t lo = data->GetCurrentLevelByScore(oldScore);
    const std::int32_t ln = data->GetCurrentLevelByScore(newScore);
    // The target for leaving a level is stored under the next level's number, hence the + 1, here
    // and in the segment callback.
    const std::int64_t c = data->GetStageScoreByLevel(lo + 1);
    const std::int64_t d = data->GetStageScoreByLevel(ln);
    auto shown = std::make_shared<std::int32_t>(lo);
    SetProgress(oldScore, c);
    const float e = c >= 1 ? Ratio(oldScore, c) : 0.0f;
    const float f = c >= 1 ? Ratio(newScore, d) : 0.0f;
    SnapOut(e);
    engine::Ref<MainEntranceLunaTreasureHuntProgress> self(this);
    engine::anim::Sequence sequence = Tweens::NewSequence();
    // Example for levels 2 to 4: two segments, the first counting from the old score to the stage
    // score of level 3, the second from 0 to the new score against that of level 4.
    const std::int32_t k = ln - lo;
    for (std::int32_t i = 0; i < k; ++i) {
        const bool earlier = i < k - 1;
        sequence.AppendCallback([self, data, shown] {
            if (self && self->_totalProgressText)
                self->_totalProgressText->set_text("/" + std::to_string(data->GetStageScoreByLevel(*shown + 1)));
        });
        sequence.Append(Tweens::Value<float>(i == 0 ? e : 0.0f, earlier ? 1.0f : f, StageSeconds, [self](float v) {
                            if (self && self->_progressBar) self->_progressBar->set_sliceFillAmount(v);
                        }).SetEase(Ease::OutSine));
        const float from = static_cast<float>(i == 0 ? oldScore : 0);
        const float to = static_cast<float>(earlier ? data->GetStageScoreByLevel(lo + i + 1) : newScore);
        sequence.Join(Tweens::Value<float>(from, to, StageSeconds, [self](float v) {
            if (self && self->_curProgessText)
                self->_curProgessText->set_text(std::to_string(static_cast<std::int64_t>(std::floor(v))));
        }));
        // Raised between segments so that the next callback shows the following stage's total; the
        // last segment has no reader after it.
        if (earlier) sequence.AppendCallback([shown] { ++*shown; });
    }
    sequence.OnComplete([self] {
        if (self) self->SlideBack(BackDelay);
    });
}

// ---- smash eggs ----

void MainEntranceSmashEggProgress::OnItemEnable() {
    EventCenter::AddListener(EventNames::GainHammerAnimatFinish,
                             {this, &MainEntranceSmashEggProgress::ShowProgressAnimat}, WhileEnabled());
}

void MainEntranceSmashEggProgress::ShowProgressAnimat() {
    SmashEggsProgressData* data = Services::Get<IEntranceSources>().SmashEggsData();
    if (!data) return;
    const std::int64_t cur = data->CurTicketNum(), need = data->NeedTicketNum();
    SetProgress(cur, need);
    // The text already holds the new count, while the bar still starts from the last shown one. A
    // need below 1 keeps the bar empty.
    const float from = need >= 1 ? Ratio(data->LastDispayTicketNum(), need) : 0.0f;
    const float to = need >= 1 ? Ratio(cur, need) : 0.0f;
    SnapOut(from);
    const int sound = HangerSound::Start(HangerSound::Loop);
    engine::Ref<MainEntranceSmashEggProgress> self(this);
    Tweens::Value<float>(from, to, StageSeconds, [self](float v) {
        if (self && self->_progressBar) self->_progressBar->set_sliceFillAmount(v);
    })
        .SetEase(Ease::OutSine)
        .OnComplete([self, data, cur, sound] {
            // Stopping the sound and recording the count come before the test of the hanger, so
            // both happen even if it was destroyed meanwhile. The slide back starts without the
            // delay of the other hangers.
            HangerSound::Stop(sound);
            data->SetLastDispayTicketNum(cur);
            if (self) self->SlideBack(0);
        });
    // Only the pop of the number is skipped without a text; the bar's tween is already running.
    if (!_curProgessText) return;
    engine::Transform& number = _curProgessText->transform();
    // Shrunk at once, then held for 0.2 s before it overshoots, dips and settles. The pop takes
    // 0.59 s in all, so it ends with the 0.6 s fill of the bar.
    number.set_localScale({0.1f, 0.1f, 0.1f});
    engine::anim::Sequence pop = Tweens::NewSequence();
    pop.AppendInterval(0.2f);
    pop.Append(engine::anim::TweenScale(number, engine::Vector3{1.2f, 1.2f, 1.2f}, 0.09f));
    pop.Append(engine::anim::TweenScale(number, engine::Vector3{0.96f, 0.96f, 0.96f}, 0.15f));
    pop.Append(engine::anim::TweenScale(number, engine::Vector3{1, 1, 1}, 0.15f));
}

// ---- event entrances ----

void EntrancePulse::Play(engine::Transform& trans) {
    // A finished pulse is forgotten; a running one is cut short.
    if (tweenSequence.valid() && tweenSequence.IsActive()) tweenSequence.Kill();
    engine::anim::Sequence sequence = Tweens::NewSequence();
    // Both steps go to fixed scales, so a pulse that follows a cut-short one still ends at 1. The
    // whole pulse takes 0.18 s.
    sequence.Append(engine::anim::TweenScale(trans, engine::Vector3{1.2f, 0.94f, 1}, 0.09f).SetEase(Ease::OutSine));
    sequence.Append(engine::anim::TweenScale(trans, engine::Vector3{1, 1, 1}, 0.09f).SetEase(Ease::OutSine));
    // Kept so that the next Play can find this pulse and kill it; two at once would both write the
    // scale.
    tweenSequence = sequence;
}

namespace {

// The event entrances' shared layout under "MainEntranceBaseItem/Content"; the icon's
// button, or null.
engine::ui::Button* FindEventParts(MainEntranceItem& item) {
    // Each part below is optional: a child that is not found leaves its field as it was. Without
    // the content node nothing is set and no button is returned.
    engine::Transform* content = item.transform().Find("MainEntranceBaseItem/Content");
    if (!content) return nullptr;
    if (engine::Transform* t = content->Find("LeftAttaching")) item._leftAttachTrans = t;
    if (engine::Transform* t = content->Find("RightAttaching")) item._rightAttachTrans = t;
    if (engine::Transform* t = content->Find("Name")) item._nameText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = content->Find("RedPoint")) item._redPointGO = &t->gameObject();
    if (engine::Transform* t = content->Find("NewFlag")) t->gameObject().SetActive(false);
    engine::Transform* icon = content->Find("Icon/0");
    return icon ? icon->gameObject().GetComponent<engine::ui::Button>() : nullptr;
}

engine::ui::Image* EventIcon(MainEntranceItem& item) {
    // One level below the button's node "Icon/0", so button and image sit on different objects.
    engine::Transform* icon = item.transform().Find("MainEntranceBaseItem/Content/Icon/0/Icon");
    return icon ? icon->gameObject().GetComponent<engine::ui::Image>() : nullptr;
}

// Re-dresses the entrance from its skin; the icon then takes the skin's size.
void ApplySkin(SkinUI* skin, engine::ui::Image* icon) {
    if (!skin) return;
    skin->SetupSkin();
    // Only after SetupSkin, because the size is read from the sprite the icon wears at that
    // moment.
    if (icon) icon->SetNativeSize();
}

// The relay on an object whose animation's events call it, made when the asset has none.
AnimEventTransmit& Relay(engine::GameObject& go) {
    // An existing relay is reused, so the callback set by one step can be cleared by the next. It
    // holds one callback, and setting another replaces it.
    auto* relay = go.GetComponent<AnimEventTransmit>();
    return relay ? *relay : *go.AddComponent<AnimEventTransmit>();
}

}  // namespace

void MainEntranceSkinItem::InitUI() {
    // The listener is bound to the virtual OnButtonClick, so a tap reaches the derived entrance's
    // own version. InitUI is run from OnItemAwake; a second run would add a second listener.
    if (auto* button = FindEventParts(*this))
        button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &MainEntranceSkinItem::OnButtonClick));
    _skin = gameObject().GetComponent<SkinUI>();
    _icon = EventIcon(*this);
}

void MainEntranceSkinItem::OnItemEnable() {
    EventCenter::AddListener(EventNames::SkinUIDownloadComplete,
                             {this, &MainEntranceSkinItem::OnSkinUIDownloadComplete}, WhileEnabled());
}

void MainEntranceSkinItem::OnSkinUIDownloadComplete(const std::string& skin) {
    // The event carries the name of whichever skin was completed, so other skins are ignored.
    if (skin == SkinName()) ApplySkin(_skin.get(), _icon.get());
}

void MainEntranceSkinItem::PlayReceiveAction() {
    AudioPlayer::Play(HitSoundName());
    ApplySkin(_skin.get(), _icon.get());
    // Scales the entrance's root and not the icon, so it does not disturb the native size just
    // set.
    _pulse.Play(transform());
}

void MainEntranceItem_Pass::ShowProgressAnimat() {
    engine::Transform* point = AttachPointTrans();
    if (!point || !point->gameObject().activeInHierarchy()) return;
    // Takes the first hanger found and leaves the loop. The null argument makes it read the pass
    // data from IEntranceSources.
    for (auto* hanger : point->gameObject().GetComponentsInChildren<MainEntrancePassProgress>()) {
        hanger->ShowProgressAnimat(nullptr);
        return;
    }
}

void MainEntranceItem_Pass::OnButtonClick() {
    if (!Data) return;
    // The time is checked at the tap itself; exactly 0 seconds left already counts as ended.
    if (Data->LeftSecond() > 0) {
        OnClick();
        return;
    }
    TopTip::ShowTopTip(Language::GetText(ActEndKey), 2);
    gameObject().SetActive(false);
}

void MainEntranceItem_Luna::ShowProgressAnimat(std::int64_t num) {
    engine::Transform* point = AttachPointTrans();
    if (!point || !point->gameObject().activeInHierarchy()) return;
    // Only the first hanger under the attach point runs, and an inactive attach point was already
    // turned away above.
    for (auto* hanger : point->gameObject().GetComponentsInChildren<MainEntranceLunaTreasureHuntProgress>()) {
        hanger->ShowProgressAnimat(num);
        return;
    }
}

// ---- island championship entrance ----

void MainEntranceItem_IslandChampionship::InitUI() {
    if (auto* button = FindEventParts(*this))
        button->onClick().AddListener(engine::ui::UIEvent<>::Listener(static_cast<MainEntranceItem*>(this), &MainEntranceItem::OnClick));
    // The kind writes the name text itself.
    _timeText = _nameText;
    // Must come after FindEventParts, which fills _nameText, and after the copy into _timeText,
    // which from here on is this entrance's handle to that text.
    _nameText = {};
    engine::Transform* content = transform().Find("MainEntranceBaseItem/Content");
    if (engine::Transform* icon = content ? content->Find("Icon/0/Icon") : nullptr) {
        _iconTrans = icon;
        _iconAnimator = icon->gameObject().GetComponent<engine::anim::Animator>();
        if (engine::Transform* t = icon->Find("Text")) _rankText = t->gameObject().GetComponent<engine::ui::Text>();
    }
    if (engine::Transform* t = transform().Find("IconStar_Mask")) _flashMask = &t->gameObject();
    if (engine::Transform* t = transform().Find("Frie_effect")) _flashEffect = &t->gameObject();
    // Both start hidden: ShowRankUp starts the flash by activating the mask, and OnIconScaled
    // shows the effect later.
    if (_flashMask) _flashMask->SetActive(false);
    if (_flashEffect) _flashEffect->SetActive(false);
    _skin = gameObject().GetComponent<SkinUI>();
    if (_skin) _skin->SetupSkin();
}

void MainEntranceItem_IslandChampionship::OnSkinUIDownloadComplete(const std::string& skin) {
    if (skin == SkinKey && _skin) _skin->SetupSkin();
}

// Runs as a chain: mask animation, OnFlashMaskEnd, icon animation, OnIconScaled, FinishRankUp. A
// missing mask or animator skips its step and goes on to the next. One callback is held at a time,
// so a call during a running flash replaces it.
void MainEntranceItem_IslandChampionship::ShowRankUp(std::function<void()> done) {
    _rankUpDone = std::move(done);
    if (!_flashMask) {
        OnFlashMaskEnd();
        return;
    }
    engine::Ref<MainEntranceItem_IslandChampionship> self(this);
    // Set before the mask is activated, so that the animation's event finds its receiver.
    Relay(*_flashMask).callBack = [self] {
        if (self) self->OnFlashMaskEnd();
    };
    _flashMask->SetActive(true);
}

void MainEntranceItem_IslandChampionship::OnFlashMaskEnd() {
    // Cleared so that a later event of the mask's animation cannot start the icon step again. The
    // mask itself stays up until the icon has scaled.
    if (_flashMask) Relay(*_flashMask).callBack = nullptr;
    if (!_iconAnimator) {
        OnIconScaled();
        return;
    }
    engine::Ref<MainEntranceItem_IslandChampionship> self(this);
    Relay(_iconAnimator->gameObject()).callBack = [self] {
        if (self) self->OnIconScaled();
    };
    _iconAnimator->SetTrigger(ScaleTrigger);
}

void MainEntranceItem_IslandChampionship::OnIconScaled() {
    if (_iconAnimator) Relay(_iconAnimator->gameObject()).callBack = nullptr;
    if (_flashMask) _flashMask->SetActive(false);
    // The rank text changes only here, in the middle of the flash, when the icon's animation
    // reports back.
    SetText();
    if (_flashEffect) _flashEffect->SetActive(true);
    StartRoutine(FinishRankUp());
}

engine::Routine MainEntranceItem_IslandChampionship::FinishRankUp() {
    co_await engine::Seconds{FlashEffectSeconds};
    // The member is emptied before the call, so the callback may start another ShowRankUp without
    // its new callback being cleared afterwards.
    if (auto done = std::exchange(_rankUpDone, nullptr)) done();
}

void MainEntranceItem_IslandChampionship::OnItemEnable() {
    SetText();
    StartRoutine(CheckActEnd());
    // At enabling the countdown is started only for a running championship; one that begins later
    // is picked up by StatusChange.
    if (Services::Get<IEntranceSources>().ChampionshipStatus() == Championing) StartRoutine(StartChampionCountDown());
    EventCenter::AddListener(EventNames::IslandChampionRankChange,
                             {this, &MainEntranceItem_IslandChampionship::RankTips}, WhileEnabled());
    EventCenter::AddListener(EventNames::IslandChampionStatusChange,
                             {this, &MainEntranceItem_IslandChampionship::StatusChange}, WhileEnabled());
    EventCenter::AddListener(EventNames::SkinUIDownloadComplete,
                             {this, &MainEntranceItem_IslandChampionship::OnSkinUIDownloadComplete}, WhileEnabled());
}

void MainEntranceItem_IslandChampionship::SetText() {
    IEntranceSources& sources = Services::Get<IEntranceSources>();
    switch (sources.ChampionshipStatus()) {
        case FinishReward:
            SetActEnd();
            SetActivityName();
            break;
        case Championing:
            // A rank below 1 leaves the text as it is. The name text is left alone in this state
            // because the countdown writes it.
            if (sources.SelfRankIndex() >= 1 && _rankText) _rankText->set_text(std::to_string(sources.SelfRankIndex()));
            break;
        case None:
            if (_rankText) _rankText->set_text("");
            SetActivityName();
            break;
        default: break;
    }
}

void MainEntranceItem_IslandChampionship::SetActEnd() {
    if (_rankText) _rankText->set_text(Language::GetText(EndKey));
}

void MainEntranceItem_IslandChampionship::SetActivityName() {
    if (_timeText) _timeText->set_text(Language::GetText(NameKey));
}

engine::Routine MainEntranceItem_IslandChampionship::StartChampionCountDown() {
    if (_timeText) _timeText->set_text("");
    while (true) {
        // Asks for the time left each second and does not count down itself, so a changed value
        // shows at the next tick. At 0 the name replaces the clock and the routine ends.
        const std::int64_t left = Services::Get<IEntranceSources>().ChampionshipLeftTime();
        if (left < 1) {
            SetActivityName();
            co_return;
        }
        if (_timeText) _timeText->set_text(Utils::SecondToHMS(left));
        co_await engine::Seconds{1};
    }
}

engine::Routine MainEntranceItem_IslandChampionship::CheckActEnd() {
    if (!Data) co_return;
    while (true) {
        IEntranceSources& sources = Services::Get<IEntranceSources>();
        // The watch matters only while no championship is on; any other status ends it, and it is
        // started again at the next enabling.
        if (sources.ChampionshipStatus() != None) co_return;
        const std::int64_t left = Data->LeftSecond();
        const std::int64_t noChampionship = sources.NoChampionshipTime();
        // Ends the record early when less time is left than NoChampionshipTime: with 3600 from
        // there, 3000 seconds left retire it and 4000 do not. A value of 0 or less switches this
        // test off, leaving only the real end.
        if (left < 1 || (noChampionship > 0 && left < noChampionship)) {
            Data->RefreshStatus(true);
            co_return;
        }
        co_await engine::Seconds{1};
    }
}

void MainEntranceItem_IslandChampionship::RankTips(const std::int32_t&) {
    // The rank in the event is not used; SetText reads the current one from the sources.
    SetText();
    if (_iconAnimator) _iconAnimator->SetTrigger("rise");
}

void MainEntranceItem_IslandChampionship::StatusChange(const std::int32_t& status) {
    switch (status) {
        case None:
            if (_rankText) _rankText->set_text("");
            StopAni();
            break;
        case Championing:
            SetText();
            StartRoutine(StartChampionCountDown());
            StopAni();
            break;
        case FinishReward:
            SetActEnd();
            // The icon keeps rising only while there is a reward to collect; the other two states
            // handled here stop the loop.
            if (Services::Get<IEntranceSources>().ChampionshipHasReward()) StartAni();
            break;
        default: break;
    }
}

void MainEntranceItem_IslandChampionship::StartAni() {
    // Stopped first so that repeated status events never leave two loops running. An inactive
    // entrance starts none.
    _animatorRoutine.Stop();
    if (gameObject().activeInHierarchy()) _animatorRoutine = StartRoutine(RiseLoop());
}

void MainEntranceItem_IslandChampionship::StopAni() {
    _animatorRoutine.Stop();
    if (_iconTrans) {
        // The loop may be stopped in mid-animation, so the icon is put back to its rest pose.
        _iconTrans->set_localPosition({0, 0, 0});
        _iconTrans->set_localRotation(engine::Quaternion::identity());
    }
}

engine::Routine MainEntranceItem_IslandChampionship::RiseLoop() {
    while (true) {
        // Triggers at once, then again after every RiseSeconds, until StopAni or StartAni stops
        // the routine.
        if (_iconAnimator) _iconAnimator->SetTrigger("rise");
        co_await engine::Seconds{RiseSeconds};
    }
}

void MainEntranceItem_SmashEggs::InitUI() {
    if (auto* button = FindEventParts(*this))
        button->onClick().AddListener(engine::ui::UIEvent<>::Listener(static_cast<MainEntranceItem*>(this), &MainEntranceItem::OnClick));
    _skin = gameObject().GetComponent<SkinUI>();
    if (_skin) _skin->SetupSkin();
}

void MainEntranceItem_SmashEggs::OnItemEnable() {
    EventCenter::AddListener(EventNames::GainOneHammer, {this, &MainEntranceItem_SmashEggs::PlayReceiveHammer},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::SkinUIDownloadComplete,
                             {this, &MainEntranceItem_SmashEggs::OnSkinUIDownloadComplete}, WhileEnabled());
}

void MainEntranceItem_SmashEggs::OnSkinUIDownloadComplete(const std::string& skin) {
    if (skin != SkinKey) return;
    // Looks the component up again, where the championship entrance keeps the one found in InitUI.
    _skin = gameObject().GetComponent<SkinUI>();
    if (_skin) _skin->SetupSkin();
}

// Hammers that arrive in quick succession each restart the pulse, as Play cuts the running one
// short.
void MainEntranceItem_SmashEggs::PlayReceiveHammer() { _pulse.Play(transform()); }

}  // namespace game
