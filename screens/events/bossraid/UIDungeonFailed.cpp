/*
 * Shows the lost battle's result and leaves the battle on closing. OnOpen stores the result and
 * starts Show, which waits until no popup is active before InitUI fills the hit point bar. Both
 * buttons lead to Hide, which closes the window and then starts the battle's exit.
 */
#include "screens/events/bossraid/UIDungeonFailed.h"

#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "ui/Popup.h"
#include "ui/UISmallWin.h"

namespace game::dungeon {

void UIDungeonFailed::OnAwake() {
    if (_baseWin) {
        _baseWin->Init();
        if (_baseWin->largeBtn) _baseWin->largeBtn->onClick().AddListener([this] { Hide(); });
        // The frame's close button closes it the same way: the battle is left either way.
        if (_baseWin->closeBtn) _baseWin->closeBtn->onClick().AddListener([this] { Hide(); });
    }
    if (_title)
        _title->set_text(StringUtils::Format(Language::GetText("UI.Dungeon.Fail.Title"), Language::GetText("UI.Dungeon.BossName")));
}

void UIDungeonFailed::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _baseWin);
    engine::Remap(map, _hpManager);
    engine::Remap(map, _title);
}

void UIDungeonFailed::OnOpen(const std::optional<DungeonFailInfo>& info) {
    if (!info) {
        KTDebug::LogError(LogTag, "Wrong openParams to open UIDungeonFailed");
        // Closes directly, not through Hide, so a wrong parameter doesn't end the battle.
        CloseWithoutParam();
        return;
    }
    _info = *info;
    // On the shared host: the window may open before its object is active.
    CoroutineProxy::Start(Show());
}

engine::Routine UIDungeonFailed::Show() {
    // The window can be closed during the wait, so it is tested before each further step.
    engine::Ref<UIDungeonFailed> self(this);
    // Kept off until InitUI has real values for it.
    if (_hpManager) _hpManager->gameObject().SetActive(false);
    while (self && PopupMgr::IsPopupActive()) co_await engine::NextFrame{};
    if (self) self->InitUI();
}

void UIDungeonFailed::InitUI() {
    if (!_hpManager) return;
    _hpManager->gameObject().SetActive(true);
    _hpManager->totalHp = static_cast<float>(_info.TotalHp);
    _hpManager->remainHp = _info.RemainHp;
    // Comes last, once both hit point values are in place.
    _hpManager->UpdateLength();
}

void UIDungeonFailed::Hide() {
    CloseWithoutParam();
    DungeonMgr* mgr = DungeonMgr::Instance();
    // Started on the shared host because this window is already closing, and skipped if the battle
    // has been left by then.
    if (mgr && mgr->IsInBattle()) CoroutineProxy::Start(mgr->ExitBattle());
}

}  // namespace game::dungeon
