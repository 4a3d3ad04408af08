/*
 * Shows a short text above the windows and fades it out, loading its prefab the first time it is
 * needed. Requests enter at UIBet::Show, which uses the live instance, makes one at once, or
 * starts a single load that remembers the latest text; each way ends in ShowText. ShowText picks
 * text, colour and sound and restarts the Sequence routine, which changes the panel fields frame
 * by frame while Apply copies them to the "Text" child's components. The same entry point is
 * offered as the IBetTips service, and a small receiver for shield animation events sits at the
 * end.
 */
#include "screens/slot/UIBet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "assets/AssetBundleManager.h"
#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "features/slot/BetData.h"
#include "features/slot/BetTips.h"
#include "features/slot/IBetTips.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"

namespace game::slot {

namespace {

// Goes from 0 at t = 0 to 1 at t = 1 but overshoots on the way, reaching about 1.1 near t = 0.58;
// that bulge is the pop. Callers clamp t to 1, since the curve is meant for that range.
float OutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}

}  // namespace

namespace {

// The text asked for while the asset loads (the last one wins), and the load's request,
// kept with the instance.
struct Pending {
    bool loading = false;
    std::string text;
    std::shared_ptr<GameAssetRequest> request;
};
// One record shared by Show and LoadAndShow. The reset is handed to ProcessState once, on the
// first call, and puts back the defaults, dropping the kept request too.
Pending& PendingShow() {
    static Pending pending;
    [[maybe_unused]] static const bool joined = ProcessState::Join("UIBet pending", [] { pending = {}; });
    return pending;
}

std::string BundleName() {
    std::string asset, bundle;
    GameAssetRequest::ParsePath(UIBet::AssetPath, asset, bundle);
    return bundle;
}

// Over the windows' content, as a floating text.
engine::Transform* Layer() {
    GameCanvas* canvas = Global::Canvas();
    return canvas && canvas->Top ? &canvas->Top->transform() : nullptr;
}

engine::GameObject* Make(const std::shared_ptr<engine::assets::Prefab>& prefab) {
    if (!prefab || !prefab->gameObject()) return nullptr;
    engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), Layer());
    go->set_name("UI_Bet");
    return go;
}

}  // namespace

// Always ends with a registered instance: a null `go`, as Make returns for a missing prefab,
// becomes a bare object. Callers rely on this when they dereference the result or Instance()
// straight afterwards; without a "Text" child such an instance draws nothing.
UIBet& UIBet::Adopt(engine::GameObject* go) {
    if (!go) go = engine::GameObject::Create("UI_Bet");
    auto* bet = go->GetComponent<UIBet>();
    if (!bet) bet = go->AddComponent<UIBet>();
    Register(bet);
    return *bet;
}

UIBet& UIBet::EnsureInstance() {
    if (UIBet* existing = Instance()) return *existing;
    const std::string bundleName = BundleName();
    std::shared_ptr<engine::assets::Prefab> prefab;
    // Looks only at a bundle that is already loaded and never waits for one; otherwise the prefab
    // stays null and Adopt falls back to a bare object.
    if (auto bundle = AssetBundleManager::GetLoaded(bundleName); bundle && bundle->Contains("UI_Bet"))
        prefab = bundle->LoadAsset<engine::assets::Prefab>("UI_Bet");
    return Adopt(Make(prefab));
}

void UIBet::Show(const std::string& text) {
    if (UIBet* existing = Instance()) {
        existing->ShowText(text);
        return;
    }
    const std::string bundleName = BundleName();
    // Loaded already, or with no file to load it from: made at once.
    const std::string packed = AssetBundleManager::GetLocalAssetBundlePath(bundleName);
    // Without a cached copy or a packed file on disk there is nothing to wait for, so the instance
    // is made at once.
    const bool hasFile = AssetBundleManager::IsCached(bundleName) ||
                         (AssetBundleManager::IsPackedAssetBundle(bundleName) && !packed.empty() &&
                          std::filesystem::exists(packed));
    if (AssetBundleManager::GetLoaded(bundleName) || !hasFile) {
        EnsureInstance().ShowText(text);
        return;
    }
    Pending& pending = PendingShow();
    // Stored before the loading check, so a request made during the load replaces the earlier one:
    // Show("x2") and then Show("x5") display just "x5" when the load ends.
    pending.text = text;
    if (pending.loading) return;
    pending.loading = true;
    CoroutineProxy::Start(LoadAndShow());
}

engine::Routine UIBet::LoadAndShow() {
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    co_await *request;
    Pending& pending = PendingShow();
    pending.loading = false;
    // EnsureInstance may have made the instance during the wait. This load is then surplus and is
    // released instead of being kept.
    if (Instance()) {
        request->Unload();
    } else {
        pending.request = request;
        Adopt(Make(request->Get<engine::assets::Prefab>()));
    }
    Instance()->ShowText(pending.text);
}

void UIBet::FindParts() {
    // Runs from Apply, so the lookup is repeated until a part is found and costs nothing after
    // that.
    if (_text || _canvasGroup) return;
    engine::Transform* child = transform().Find("Text");
    if (!child) return;
    _text = child->gameObject().GetComponent<engine::ui::Text>();
    _canvasGroup = child->gameObject().GetComponent<engine::ui::CanvasGroup>();
}

void UIBet::Apply() {
    FindParts();
    if (_text) {
        _text->set_text(multipleText);
        _text->set_color(textColor);
    }
    if (!_canvasGroup) return;
    _canvasGroup->set_alpha(alpha);
    _canvasGroup->transform().set_localScale({scale, scale, 1});
    // Apply runs on each frame of the sequence, so the active flag is touched only when it really
    // changes.
    if (_canvasGroup->gameObject().activeSelf() != panelActive) _canvasGroup->gameObject().SetActive(panelActive);
}

void UIBet::OnEnable() {
    panelActive = false;
    Apply();
}

// Parts not looked up yet stay null here and are found by the copy's own first Apply.
void UIBet::RemapReferences(const engine::CloneMap& map) {
    if (_text) _text = map.Map(_text);
    if (_canvasGroup) _canvasGroup = map.Map(_canvasGroup);
}

void UIBet::ShowText(const std::string& text) {
    if (text.empty()) {
        textColor = BetData::Multiple() == BetData::UnlockedMultiple() ? engine::Color{1, 0.94f, 0.23f, 1}
                                                                      : engine::Color{1, 1, 1, 1};
        multipleText = BetTips::Formatted("Wheel.bet.tip", BetData::Multiple());
    } else {
        multipleText = text;
    }
    // Decided by the multiple even when the caller supplied the text: 3 with 5 unlocked plays the
    // change sound, 5 with 5 unlocked the maximum one.
    AudioPlayer::Play(BetData::Multiple() < BetData::UnlockedMultiple() ? "Bet_ChangeMultiple.mp3"
                                                                                             : "Bet_Max.mp3");
    // The old sequence has to stop first, or two routines would write alpha and scale in the same
    // frames.
    _currentTween.Stop();
    _currentTween = StartRoutine(Sequence());
    Apply();
}

engine::Routine UIBet::Sequence() {
    panelActive = true;
    alpha = 1;
    Apply();
    // The pop starts from the current scale, so a text shown over a visible one does not shrink
    // first. Its length d follows the distance left: 0.3 s from scale 0, 0.15 s from 0.5, none
    // from 1. If interrupted in the overshoot, d is negative and the scale goes straight to 1.
    const float from = scale;
    const float d = (1 - from) * 0.3f;
    float elapsed = 0;
    while (elapsed < d + 0.9f) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        scale = d > 0 ? from + (1 - from) * OutBack(std::min(1.0f, elapsed / d)) : 1;
        // From scale 0, d is 0.3: alpha stays 1 until 1.0 s, is 0.5 at 1.1 s and 0 at 1.2 s, where
        // the loop ends.
        if (elapsed >= d + 0.7f) alpha = std::max(0.0f, 1 - (elapsed - d - 0.7f) / 0.2f);
        Apply();
    }
    alpha = 0;
    // Back to 0 so that the next text gets the full pop, as Sequence starts from whatever scale it
    // finds.
    scale = 0;
    panelActive = false;
    Apply();
}

namespace {

// Holds no state and forwards to the static Show, so the service works before any UIBet exists.
class BetText final : public IBetTips {
public:
    void ShowText(const std::string& text) override { UIBet::Show(text); }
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
    // Off and on again gives the object a fresh enable even if it is still active from the last
    // event.
    shieldShow->SetActive(false);
    shieldShow->SetActive(true);
}

void BetAnimationClip::ShieldInsetEffect() {
    if (!shieldInset) return;
    // Moved before it is switched on, so the effect begins at this object's place and not at its
    // previous one.
    shieldInset->transform().set_position(transform().position());
    shieldInset->SetActive(false);
    shieldInset->SetActive(true);
}

void BetAnimationClip::RemapReferences(const engine::CloneMap& map) {
    if (shieldShow) shieldShow = map.Map(shieldShow);
    if (shieldInset) shieldInset = map.Map(shieldInset);
}

// The names must match the event names sent to this component exactly; any other name returns
// false, meaning it was not handled.
bool BetAnimationClip::OnMessage(std::string_view method, std::string_view) {
    if (method == "ShieldShowEffect") ShieldShowEffect();
    else if (method == "ShieldInsetEffect") ShieldInsetEffect();
    else return false;
    return true;
}

}  // namespace game::slot
