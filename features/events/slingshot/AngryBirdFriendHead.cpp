/*
 * Shows the friend's short name and plays the speech bubbles. Each reaction passes its text key
 * and picture list to Play, which picks one of each, fits the bubble to the text, pops it up and
 * schedules its hiding. Update adds the idle bubble by comparing the time with _lastPlayTime,
 * which a bubble of any sort resets.
 */
#include "features/events/slingshot/AngryBirdFriendHead.h"

#include "assets/AudioPlayer.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "ui/MarkupText.h"
#include "core/PlayerBaseData.h"
#include "core/Utils.Text.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/events/slingshot/AngryBirdContext.h"

namespace game::slingshot {

void AngryBirdFriendHead::Awake() {
    if (engine::GameObject* bubble = engine::ObjectAt(transform(), "Bubble")) bubble->SetActive(false);
    _lastPlayTime = engine::Time::time();
}

void AngryBirdFriendHead::Update() {
    // When Play turns the request down, _lastPlayTime stays as it was, so the next frame tries
    // again.
    if (_standBy && engine::Time::time() - _lastPlayTime > IdleSeconds) PlayStandBy();
}

void AngryBirdFriendHead::SetStandBy(bool value) {
    // Only the change from off to on restarts the idle wait; repeating true does not put the next
    // bubble off.
    if (value && !_standBy) _lastPlayTime = engine::Time::time();
    _standBy = value;
}

void AngryBirdFriendHead::UpdateFriend() {
    // Reads the windbell on show, so call this after isSelfSecne and the friend's data have been
    // set.
    const auto& owner = AngryBirdContext::Instance()->Data.windbellData().PlayerData;
    const bool alphabetic = LanguageController::Instance() && LanguageController::Instance()->IsCurrentAlphabeticLanguage();
    // Another player's name: shortened, then kept from reading as mark-up.
    const std::string name = MarkupText::Escape(Utils::ShortenNick(owner ? owner->Name : std::string(), NameLength, alphabetic));
    if (auto* nick = engine::ComponentAt<engine::ui::Text>(transform(), "Nick")) nick->set_text(name);
}

std::string AngryBirdFriendHead::NickText() const {
    const auto* nick = engine::ComponentAt<engine::ui::Text>(transform(), "Nick");
    return nick ? nick->text() : std::string();
}

bool AngryBirdFriendHead::BubbleShown() const {
    const engine::GameObject* bubble = engine::ObjectAt(transform(), "Bubble");
    return bubble && bubble->activeSelf();
}

std::string AngryBirdFriendHead::BubbleText() const {
    const auto* text = engine::ComponentAt<engine::ui::Text>(transform(), "Bubble/Text");
    return text ? text->text() : std::string();
}

void AngryBirdFriendHead::PlayStandBy() { Play("AngryBird.friendBubble.standBy", standByEmoji); }
void AngryBirdFriendHead::OnHit() { Play("AngryBird.friendBubble.hit", hitEmoji); }
void AngryBirdFriendHead::OnHitWindbell() { Play("AngryBird.friendBubble.hitWindbell", hitWindbellEmoji); }
void AngryBirdFriendHead::OnMiss() { Play("AngryBird.friendBubble.miss", missEmoji); }
void AngryBirdFriendHead::OnCannotShot() { Play("AngryBird.friendBubble.cannotShot", cannotShotEmoji); }
void AngryBirdFriendHead::OnNoGift() { Play("AngryBird.friendBubble.noGift", noGiftEmoji); }

void AngryBirdFriendHead::Play(const char* textKey, const std::vector<std::string>& emojis) {
    if (BubbleShown() || AngryBirdContext::Instance()->Data.isSelfSecne) return;
    engine::GameObject* bubble = engine::ObjectAt(transform(), "Bubble");
    if (!bubble) return;
    const std::vector<std::string> texts = Language::GetArray(textKey);
    // Range leaves out its upper bound, so three texts give index 0, 1 or 2. No texts give an
    // empty bubble.
    const std::string text = texts.empty() ? std::string() : texts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(texts.size())))];
    AudioPlayer::Play("AngryBirdFriendBubble.mp3");
    // Any picture of the list but the last; a list of one gives that one.
    if (emojis.size() == 1) _emoji = emojis.front();
    else if (!emojis.empty()) _emoji = emojis[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(emojis.size()) - 1))];
    _lastPlayTime = engine::Time::time();
    bubble->SetActive(true);
    auto* label = engine::ComponentAt<engine::ui::Text>(bubble->transform(), "Text");
    if (label) {
        label->set_text(text);
        if (auto* rect = bubble->GetComponent<engine::ui::RectTransform>()) {
            const auto* textRect = label->gameObject().GetComponent<engine::ui::RectTransform>();
            // The text's insets: its left edge's offset in, its right edge's offset out.
            const float left = textRect ? textRect->offsetMin().x : 0;
            const float right = textRect ? textRect->offsetMax().x : 0;
            // Measured after set_text, so the width fits the new line. A text 100 wide with
            // offsets 20 and -20 gives 100 + 20 + 20 = 140; the height stays.
            rect->set_sizeDelta({label->preferredWidth() + left - right, rect->sizeDelta().y});
        }
    }
    engine::Transform& t = bubble->transform();
    // The hiding sequence below has this transform as its target too, so this also stops an older
    // one that would close the new bubble early.
    engine::anim::Tweens::Kill(&t);
    t.set_localScale({0.1f, 0.1f, 0.1f});
    engine::anim::TweenScale(t, 1.0f, 0.3f).SetEase(engine::anim::Ease::OutBack);
    // The callback runs 3 s later, when the bubble may have been destroyed, so it holds a Ref it
    // can test instead of the raw pointer. The sequence is separate from the scaling, so the 0.3 s
    // of growth count within those 3 s.
    engine::Ref<engine::GameObject> ref(bubble);
    engine::anim::Tweens::NewSequence().AppendInterval(BubbleSeconds).AppendCallback([ref] {
        if (ref) ref->SetActive(false);
    }).SetTarget(&t);
}

}  // namespace game::slingshot
