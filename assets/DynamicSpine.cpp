/*
 * Turns a config into a running skeleton animation. The static entry points find or add the
 * component, and the member Play awaits LoadResource, which fetches the material and then the
 * skeleton data through LoadSpineAsset. Only when both have arrived does Play set up the
 * SkeletonGraphic, run the config's callback and walk the follow-up list. The component can go
 * during a wait, so the loading and playing routines hold a Ref to it and test that before
 * touching members again. Finished requests gather in _loadedAssetList and are unloaded together
 * in OnDestroy.
 */
#include "assets/DynamicSpine.h"

#include "assets/GameAssets.h"
#include "assets/SkeletonGraphic.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"

namespace game {

namespace {

// Replaces each "{0}", whose length is the 3 passed to replace. With the name "Fish" the material
// pattern becomes "Common_Reward/Spine_Fish/Fish_Material".
std::string Fill(const char* pattern, const std::string& name) {
    std::string out = pattern;
    for (std::size_t at; (at = out.find("{0}")) != std::string::npos;) out.replace(at, 3, name);
    return out;
}

}  // namespace

// ---- DynamicSpineConfig ----

DynamicSpineConfig::DynamicSpineConfig(std::string materialPath, std::string skelDataPath, std::string startAnimationName,
                                       bool isStartLoop)
    : materialPath(std::move(materialPath)),
      skelDataPath(std::move(skelDataPath)),
      startAnimationName(std::move(startAnimationName)),
      isStartLoop(isStartLoop) {}

DynamicSpineConfig::DynamicSpineConfig(const std::string& spineName, std::string startAnimationName, bool isStartLoop)
    : DynamicSpineConfig(Fill(CommonSpineMatPath, spineName), Fill(CommonSpineSkelDataPath, spineName),
                         std::move(startAnimationName), isStartLoop) {}

std::shared_ptr<DynamicSpineConfig> DynamicSpineConfig::CreateByName(const std::string& spineName) {
    return SpineWithDefaultConfig(Fill(CommonSpineMatPath, spineName), Fill(CommonSpineSkelDataPath, spineName));
}

std::shared_ptr<DynamicSpineConfig> DynamicSpineConfig::SpineWithDefaultConfig(std::string matPath, std::string skelPath) {
    auto config = std::make_shared<DynamicSpineConfig>(std::move(matPath), std::move(skelPath), DefaultStartAnimation, false);
    config->AddFollowUpAnimation(DefaultLoopAnimation, true);
    return config;
}

void DynamicSpineConfig::OnPlay() {
    if (!_onPlayCallback) return;
    // The callback is moved out and the member cleared before the call, so a callback that sets a
    // new one through SetOnPlayCallback does not have it wiped afterwards.
    auto callback = std::move(_onPlayCallback);
    _onPlayCallback = nullptr;
    callback();
}

void DynamicSpineConfig::OnAnimationEvent(engine::anim::TrackEntry&, const engine::anim::SkeletonEvent& e) {
    if (_animationEventHandler) _animationEventHandler(e.name);
}

// ---- DynamicSpine ----

DynamicSpine* DynamicSpine::CreateWithParent(engine::GameObject& parent) {
    engine::GameObject* go = engine::GameObject::Create("DynamicSpine", &parent.transform());
    go->transform().set_localPosition({0, 0, 0});
    go->transform().set_localScale({1, 1, 1});
    go->set_layer(parent.layer());
    return go->AddComponent<DynamicSpine>();
}

engine::Routine DynamicSpine::PlayWithParent(engine::GameObject& parent, std::shared_ptr<DynamicSpineConfig> config,
                                             bool isDestroyOnFinish) {
    // Each call adds a new child, which stays after its last animation unless isDestroyOnFinish is
    // set.
    DynamicSpine* spine = CreateWithParent(parent);
    co_await spine->Play(std::move(config), isDestroyOnFinish);
}

engine::Routine DynamicSpine::Play(engine::GameObject& target, std::shared_ptr<DynamicSpineConfig> config,
                                   bool isDestroyOnFinish) {
    DynamicSpine* spine = target.GetComponent<DynamicSpine>();
    // A reused component drops a different skeleton before the load starts, so the old one is not
    // on screen while the new one loads. The same skeleton data stays visible.
    if (spine) spine->ResetLastSpineOnDifferent(*config);
    else spine = target.AddComponent<DynamicSpine>();
    co_await spine->Play(std::move(config), isDestroyOnFinish);
}

engine::Routine DynamicSpine::PlayCommonRewardSpine(engine::GameObject& target, const std::string& spineName) {
    co_await Play(target, DynamicSpineConfig::CreateByName(spineName), false);
}

void DynamicSpine::Awake() {
    _spineGraphic = gameObject().GetComponent<SkeletonGraphic>();
    // Leaves an existing graphic empty and disabled until Play has its assets. Without a graphic
    // this does nothing, and Play adds one later.
    ClearSpineSetting();
}

void DynamicSpine::OnDestroy() {
    for (const auto& request : _loadedAssetList)
        if (request) request->Unload();
    _loadedAssetList.clear();
}

void DynamicSpine::ClearSpineSetting() {
    if (!_spineGraphic) return;
    _spineGraphic->set_material(nullptr);
    _spineGraphic->set_skeletonDataAsset(nullptr);
    _spineGraphic->set_enabled(false);
}

void DynamicSpine::ResetLastSpineOnDifferent(const DynamicSpineConfig& config) {
    // Only the data path is compared, so a config that differs in material alone keeps the present
    // look until its load ends. Before the first Play there is no stored config and nothing to
    // clear.
    if (_spineConfig && _spineConfig->skelDataPath != config.skelDataPath) ClearSpineSetting();
}

engine::Routine DynamicSpine::Play(std::shared_ptr<DynamicSpineConfig> config, bool isDestroyOnFinish) {
    const engine::Ref<DynamicSpine> self(this);
    _spineConfig = config;
    // LoadResource returns no result, so success comes back through this flag. It is shared so
    // that the callback's copy and this routine see the same value.
    auto ok = std::make_shared<bool>(false);
    std::function<void()> markOk = [ok] { *ok = true; };
    co_await LoadResource(std::move(markOk));
    if (!*ok || !self) co_return;
    co_await engine::EndOfFrame{};
    if (!self) co_return;

    gameObject().SetActive(true);
    SkeletonGraphic* graphic = gameObject().GetComponent<SkeletonGraphic>();
    if (!graphic) graphic = gameObject().AddComponent<SkeletonGraphic>();
    _spineGraphic = graphic;
    graphic->set_skeletonDataAsset(_spineSkelData);
    graphic->set_material(_spineMaterial);
    if (_spineMaterial && _spineMaterial->shader() == PremultipliedShader) graphic->premultiplyVertexColors = true;
    graphic->set_enabled(true);
    // The starting animation and its loop flag go in before Initialize, which builds the animation
    // state from them.
    graphic->startingLoop = config->isStartLoop;
    graphic->startingAnimation = config->startAnimationName;
    graphic->Initialize(true);
    if (engine::anim::AnimationState* state = graphic->animationState()) {
        // The handler captures the shared config, so the config lives as long as the handler does,
        // even after a later Play replaces _spineConfig.
        state->onEvent += [config](engine::anim::TrackEntry& entry, const engine::anim::SkeletonEvent& e) {
            config->OnAnimationEvent(entry, e);
        };
    }
    config->OnPlay();

    // The follow-ups depend on the graphic, which can be destroyed separately from this component,
    // so it gets its own Ref, tested before each clip.
    const engine::Ref<SkeletonGraphic> spine(graphic);
    co_await graphic->WaitForCompletion();
    // The list is read across waits, so it must not grow while this loop runs: a reallocated
    // vector would invalidate the iteration. The default config has one node here, the looping
    // "loop" after "chuxian".
    for (const SpineAnimationNode& node : config->followUpClipList) {
        if (!spine) co_return;
        spine->ChangeAnimation(node.name, node.isLoop, 1.0f);
        co_await spine->WaitForCompletion();
    }
    // Destroys the whole object, not just this component. With an empty follow-up list that
    // happens right after the start animation.
    if (isDestroyOnFinish && self) engine::Destroy(&gameObject());
}

// Loads in sequence: without a material the skeleton data is not requested, and onOK runs only
// when both members are set.
engine::Routine DynamicSpine::LoadResource(std::function<void()> onOK) {
    const engine::Ref<DynamicSpine> self(this);
    using OnLoaded = std::function<void(std::shared_ptr<engine::assets::Asset>)>;
    // Capturing plain this is enough, because LoadSpineAsset calls back either before its first
    // wait or after checking that the component is still there.
    OnLoaded takeMaterial = [this](std::shared_ptr<engine::assets::Asset> asset) {
        _spineMaterial = engine::assets::AssetCast<engine::assets::Material>(asset);
    };
    co_await LoadSpineAsset(engine::assets::Material::Type(), _spineConfig->materialPath, std::move(takeMaterial));
    if (!self || !_spineMaterial) co_return;
    OnLoaded takeData = [this](std::shared_ptr<engine::assets::Asset> asset) {
        _spineSkelData = engine::assets::AssetCast<engine::anim::SkeletonData>(asset);
    };
    co_await LoadSpineAsset(engine::anim::SkeletonData::Type(), _spineConfig->skelDataPath, std::move(takeData));
    if (self && _spineSkelData && onOK) onOK();
}

// The type and path references are read only before the wait on the request, so they need not
// outlive it.
engine::Routine DynamicSpine::LoadSpineAsset(const engine::assets::AssetType& type, const std::string& path,
                                             std::function<void(std::shared_ptr<engine::assets::Asset>)> onAssetLoaded) {
    const engine::Ref<DynamicSpine> self(this);
    std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync(type, path);
    if (!request) {
        KTDebug::LogError(LogTag, "Load spine asset fail:" + path);
        if (onAssetLoaded) onAssetLoaded(nullptr);
        co_return;
    }
    co_await request;
    if (!self) {
        // The component went while loading; the reference is still owed.
        request->Unload();
        co_return;
    }
    // Stored before the asset is looked at, so a request that brought none is unloaded in
    // OnDestroy too. Each full load adds two entries: two plays leave four.
    _loadedAssetList.push_back(request);
    if (onAssetLoaded) onAssetLoaded(request->Asset());
}

// ---- SpineShowAndLoop ----

void SpineShowAndLoop::OnEnable() { StartRoutine(ShowThenLoop()); }

// Looks the graphic up on the first run and keeps it for later enablings. The loop clip starts
// only if the graphic outlived the show clip.
engine::Routine SpineShowAndLoop::ShowThenLoop() {
    if (!mSpine) mSpine = gameObject().GetComponent<SkeletonGraphic>();
    if (!mSpine) co_return;
    const engine::Ref<SkeletonGraphic> spine = mSpine;
    spine->ChangeAnimation(show, false, 1.0f);
    co_await spine->WaitForCompletion();
    if (spine) spine->ChangeAnimation(loop, true, 1.0f);
}

// ---- BtnSpineGaper ----

void BtnSpineGaper::OnEnable() {
    if (!_effect) _effect = gameObject().GetComponent<SkeletonGraphic>();
    _routine = StartRoutine(IOnEnable());
}

// Stopping the routine here keeps a later OnEnable from running a second cycle beside the first.
void BtnSpineGaper::OnDisable() { _routine.Stop(); }

engine::Routine BtnSpineGaper::IOnEnable() {
    while (_effect) {
        // The local copy makes one cycle switch play on and off on the same graphic, even if the
        // public _effect is changed during the wait. With a 1.5 s animation and the default 2 s
        // gap, runs start at 0, 3.5 and 7 s.
        const engine::Ref<SkeletonGraphic> effect = _effect;
        effect->play = true;
        co_await effect->WaitForCompletion();
        if (!effect) co_return;
        effect->play = false;
        co_await engine::Seconds{_gap};
    }
}

}  // namespace game
