/*
 * Stages the reveal of a newly gained pet and its closing. OnAwake finds the parts and starts
 * Initialize, which loads the badge and the effects and sets _inited at its end. OnOpen hides the
 * parts and starts ShowInternal, which waits for _inited and then brings the badge, the parts and
 * the drawn pet in by turns. The confirm button runs Hide, which needs a loaded, non-empty pet
 * list before it shrinks the parts and closes. Both sequences run under DisableInputUntil, and
 * each tests after its waits that the window still exists.
 */
#include "screens/pet/UINewPet.h"

#include <string>
#include <string_view>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "assets/IFucUnlock.h"
#include "assets/SpriteCache.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideAudioPlayer.h"
#include "features/pet/PetCameraController.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetText.h"
#include "features/unlock/FucUnlockItemData.h"
#include "features/unlock/FucUnlockMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::pet {

namespace {

// The first object of that name below `root`, depth first: the parts sit inside the
// groups that pop in.
engine::Transform* FindDeep(engine::Transform& root, std::string_view name) {
    // A child is tested before its own descendants, and those before the next sibling, so of two
    // equal names the one reached first in that order wins.
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

// Gives null when the name is not found or the object lacks the component. It does not look on for
// a later object of the same name that has it.
template <class T>
T* PartOf(engine::Transform& root, const char* name) {
    engine::Transform* child = FindDeep(root, name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// Turns a missing request, prefab or object into one null, so callers need a single test and can
// skip the part.
engine::GameObject* TemplateOf(const std::shared_ptr<GameAssetRequest>& request) {
    auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    return prefab ? prefab->gameObject() : nullptr;
}

engine::GameObject& Holder(engine::Transform& parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    return *go;
}

}  // namespace

// ---- NewPetEffectLoader ----

engine::Routine NewPetEffectLoader::Load(engine::Ref<engine::Transform> center, engine::Ref<engine::Transform> line,
                                         engine::Ref<engine::Transform> hit) {
    Loading = true;
    struct Step {
        const char* path;
        std::shared_ptr<GameAssetRequest>* request;
        engine::Ref<engine::Transform> holder;
    };
    // The effects load one after another in this order. Each entry points at the member that holds
    // its request, so Unload can release it.
    Step steps[] = {{CenterPath, &_requestCenter, center}, {LinePath, &_requestLine, line}, {HitPath, &_requestHit, hit}};
    for (Step& step : steps) {
        // The local copy keeps the request alive across the wait even if Unload resets the member
        // meanwhile.
        std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync<engine::assets::Prefab>(step.path);
        *step.request = request;
        co_await request;
        engine::GameObject* prefab = TemplateOf(request);
        // A holder destroyed during the wait, or an asset that did not load, skips this effect and
        // the loop goes on to the next.
        if (prefab && step.holder) {
            engine::Instantiate(*prefab, step.holder.get(), true);
            step.holder->gameObject().SetActive(false);
        }
    }
    Loading = false;
}

// Requests that never started are passed over, and the reset makes a repeated call do nothing.
void NewPetEffectLoader::Unload() {
    for (auto* request : {&_requestCenter, &_requestLine, &_requestHit}) {
        if (*request) (*request)->Unload();
        request->reset();
    }
}

// ---- UINewPet ----

engine::Routine UINewPet::Show(int petId, CloseCallback onClose) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UINewPet, std::move(onClose), petId);
}

void UINewPet::OnAwake() {
    engine::Transform& root = *_transform;
    _petName = PartOf<engine::ui::Text>(root, "petName");
    _petSkillInfo = PartOf<engine::ui::Text>(root, "petSkillInfo");
    _confirmBtn = PartOf<engine::ui::Button>(root, "confirmBtn");
    _hideList.clear();
    // The order of the children is kept, as ShowInternal treats the last entry apart from the
    // others.
    if (engine::Transform* list = root.Find("hideList"))
        for (engine::Transform* child : list->children()) _hideList.push_back(child);
    if (engine::Transform* effect = root.Find("effect")) _effect = &effect->gameObject();
    if (_confirmBtn) _confirmBtn->onClick().AddListener([this] { OnOKClick(); });
    StartRoutine(Initialize());
}

// Started once from OnAwake. A failed asset just leaves its part out, and _inited is still set, so
// ShowInternal does not wait forever on it.
engine::Routine UINewPet::Initialize() {
    const engine::Ref<UINewPet> self(this);
    std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync<engine::assets::Prefab>(PatchPath);
    _requestPatch = request;
    co_await request;
    if (!self) co_return;
    if (engine::GameObject* prefab = TemplateOf(request)) {
        engine::GameObject* patch = engine::Instantiate(*prefab);
        patch->SetActive(false);
        _newPetPatch = &patch->transform();
    }
    // Created without a parent, like the badge, so neither goes away with the window's own
    // objects; OnWinDestroy has to destroy them.
    engine::GameObject* container = engine::GameObject::Create("petEffect");
    _effectContainer = container;
    _effectCenter = &Holder(container->transform(), "center").transform();
    _effectLine = &Holder(container->transform(), "line").transform();
    _effectHit = &Holder(container->transform(), "hit").transform();
    co_await _effectLoader.Load(_effectCenter, _effectLine, _effectHit);
    if (!self) co_return;
    // Moves each effect to the origin of its holder, whatever offset it had after being
    // instantiated. A holder whose asset failed has no child and is skipped.
    for (const engine::Ref<engine::Transform>& holder : {_effectCenter, _effectLine, _effectHit})
        if (holder && holder->childCount() > 0) holder->GetChild(0)->set_localPosition({0, 0, 0});
    _inited = true;
}

void UINewPet::OnOpen(const std::optional<int>& p) {
    _petId = p.value_or(0);
    Init();
    _transform->SetAsLastSibling();
}

// Brings the window back to its hidden start on each opening. This comes before ShowInternal
// starts, so nothing from an earlier showing is left at full scale.
void UINewPet::Init() {
    if (_newPetPatch) _newPetPatch->gameObject().SetActive(false);
    if (_effect) _effect->SetActive(false);
    for (engine::Transform* part : _hideList) part->set_localScale({0, 0, 0});
    _presenting = true;
    GameStateUtils::DisableInputUntil(ShowInternal());
}

// The window can be opened before Initialize has finished, so the first step is to wait for it
// frame by frame.
engine::Routine UINewPet::ShowInternal() {
    const engine::Ref<UINewPet> self(this);
    while (self && !_inited) co_await engine::NextFrame{};
    if (!self) co_return;
    SetTexts();
    if (_newPetPatch) {
        _newPetPatch->gameObject().SetActive(true);
        auto images = _newPetPatch->gameObject().GetComponentsInChildren<engine::ui::Image>(true);
        // Only the first image in the badge gets the pet's picture; for id 7 the sprite name is
        // "pet_7".
        if (!images.empty())
            if (SpriteCache* sprites = Global::Assets().RewardAssets())
                images.front()->set_sprite(sprites->Get("pet_" + std::to_string(_petId)));
    }
    AudioPlayer::Play("NewPet.mp3");
    co_await engine::Seconds{1};
    if (!self) co_return;
    if (_effect) _effect->SetActive(true);
    // Runs from the last but one down to the first. Four parts pop in as 2, 1, 0, and number 3
    // waits for the drawn pet. The cast to int matters: with no parts an unsigned size minus 2
    // would wrap, while here i starts at -2 and the loop is skipped.
    for (int i = static_cast<int>(_hideList.size()) - 2; i >= 0; --i) {
        engine::anim::TweenScale(*_hideList[i], 1.f, PopTime).SetEase(engine::anim::Ease::OutBack);
        // The gap of 0.2 s is half the pop time of 0.4 s, so each part starts while the one before
        // is still growing.
        co_await engine::Seconds{PartGap};
        if (!self) co_return;
    }
    co_await PetCameraController::Instance().DrawPet(_petId, {0, -1.5f, 0}, 42);
    if (!self) co_return;
    co_await engine::Seconds{PartGap};
    if (!self) co_return;
    if (!_hideList.empty()) engine::anim::TweenScale(*_hideList.back(), 1.f, PopTime).SetEase(engine::anim::Ease::OutBack);
    _presenting = false;
}

// Once the feature is open the text is the pet's short skill plus a hint. Before that it names the
// unlocking island, or is empty when there is no unlock entry.
void UINewPet::SetTexts() {
    if (_petName) _petName->set_text(KeyText("Pet.name{0}", _petId));
    if (!_petSkillInfo) return;
    if (Services::Get<IFucUnlock>().IsActOpen("pet", false)) {
        _petSkillInfo->set_text(KeyText("Pet.shortSkill{0}", _petId) + Text("Pet.checkMore"));
        return;
    }
    FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    FucUnlockItemPtr entry = unlock ? unlock->GetUnlockDataById("pet") : nullptr;
    _petSkillInfo->set_text(entry ? FormatText(Text("UI.Pet.Unlock.islandDesc"), entry->UnlockIsland) : std::string());
}

void UINewPet::OnOKClick() {
    // The handle covers just the running Hide. If that one ended early for want of pets, the next
    // tap starts a new try.
    if (_cHide.IsRunning()) return;
    _cHide = GameStateUtils::DisableInputUntil(Hide());
}

engine::Routine UINewPet::Hide() {
    const engine::Ref<UINewPet> self(this);
    GuideAudioPlayer::Instance().StopPetAudio();
    PetMgr* pets = PetMgr::Instance();
    if (pets && pets->IsLoading()) {
        co_await GameStateUtils::ActiveLoadingUntil(GameStateUtils::Condition([] {
            // The manager is looked up on each test, and its absence ends the wait too, so the
            // loading display cannot hang on a manager that is gone.
            PetMgr* mgr = PetMgr::Instance();
            return !mgr || !mgr->IsLoading();
        }));
        if (!self) co_return;
    }
    // Looked up again because the wait above may have outlasted the earlier pointer.
    pets = PetMgr::Instance();
    if (!pets || pets->GetAllPets().empty()) {
        NetUtils::BadNetwork();
        // Leaves before any part has been shrunk, so the window remains complete and can be
        // confirmed again.
        co_return;
    }
    for (engine::Transform* part : _hideList) {
        engine::anim::TweenScale(*part, 0.f, HideTime).SetEase(engine::anim::Ease::InBack);
        co_await engine::Seconds{PartGap};
        if (!self) co_return;
    }
    if (PetCameraController* stages = PetCameraController::Existing()) stages->HideDraw();
    CloseWithoutParam();
}

// The created objects are destroyed before the requests they were copied from are unloaded. The
// Refs are tested first, since loading may not have got as far as creating them.
void UINewPet::OnWinDestroy() {
    if (_newPetPatch) engine::Destroy(&_newPetPatch->gameObject());
    if (_requestPatch) _requestPatch->Unload();
    _requestPatch = nullptr;
    if (_effectContainer) engine::Destroy(_effectContainer.get());
    _effectLoader.Unload();
}

}  // namespace game::pet
