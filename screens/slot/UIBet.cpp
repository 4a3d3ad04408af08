#include "screens/slot/UIBet.h"

#include <algorithm>
#include <cmath>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "features/slot/BetData.h"
#include "features/slot/BetTips.h"
#include "features/slot/IBetTips.h"

namespace game::slot {

namespace {

float OutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}

}  // namespace

UIBet& UIBet::EnsureInstance() {
    if (UIBet* existing = Instance()) return *existing;
    engine::GameObject* go = nullptr;
    if (auto prefab = GameAssets::Load<engine::assets::Prefab>(AssetPath); prefab && prefab->gameObject())
        go = engine::Instantiate(*prefab->gameObject());
    if (!go) go = engine::GameObject::Create("UI_Bet");
    auto* bet = go->GetComponent<UIBet>();
    if (!bet) bet = go->AddComponent<UIBet>();
    Register(bet);
    return *bet;
}

void UIBet::OnEnable() { panelActive = false; }

void UIBet::ShowText(const std::string& text) {
    if (text.empty()) {
        textColor = BetData::Multiple() == BetData::UnlockedMultiple() ? engine::Color{1, 0.94f, 0.23f, 1}
                                                                      : engine::Color{1, 1, 1, 1};
        multipleText = BetTips::Formatted("Wheel.bet.tip", BetData::Multiple());
    } else {
        multipleText = text;
    }
    AudioPlayer::Play(BetData::Multiple() < BetData::UnlockedMultiple() ? "Bet_ChangeMultiple.mp3"
                                                                                             : "Bet_Max.mp3");
    _currentTween.Stop();
    _currentTween = StartRoutine(Sequence());
}

engine::Routine UIBet::Sequence() {
    panelActive = true;
    alpha = 1;
    const float from = scale;
    const float d = (1 - from) * 0.3f;
    float elapsed = 0;
    while (elapsed < d + 0.9f) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        scale = d > 0 ? from + (1 - from) * OutBack(std::min(1.0f, elapsed / d)) : 1;
        if (elapsed >= d + 0.7f) alpha = std::max(0.0f, 1 - (elapsed - d - 0.7f) / 0.2f);
    }
    alpha = 0;
    scale = 0;
    panelActive = false;
}

namespace {

class BetText final : public IBetTips {
public:
    void ShowText(const std::string& text) override { UIBet::EnsureInstance().ShowText(text); }
};

}  // namespace

void ProvideBetTips(Owner owner) {
    static BetText text;
    [[maybe_unused]] static const bool joined = ProcessState::Join("UIBet ProvideBetTips", [] { text = {}; });
    Services::Provide<IBetTips>(text, owner);
}

// ---- BetAnimationClip ----

void BetAnimationClip::ShieldShowEffect() {
    if (!shieldShow) return;
    shieldShow->SetActive(false);
    shieldShow->SetActive(true);
}

void BetAnimationClip::ShieldInsetEffect() {
    if (!shieldInset) return;
    shieldInset->transform().set_position(transform().position());
    shieldInset->SetActive(false);
    shieldInset->SetActive(true);
}

void BetAnimationClip::RemapReferences(const engine::CloneMap& map) {
    if (shieldShow) shieldShow = map.Map(shieldShow);
    if (shieldInset) shieldInset = map.Map(shieldInset);
}

bool BetAnimationClip::OnMessage(std::string_view method, std::string_view) {
    if (method == "ShieldShowEffect") ShieldShowEffect();
    else if (method == "ShieldInsetEffect") ShieldInsetEffect();
    else return false;
    return true;
}

}  // namespace game::slot
