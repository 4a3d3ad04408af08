/*
 * Chooses the lines of the battle's speech bubble from raid events and idle time. The event
 * handlers only set the text and _isVisible; Update then calls Reveal, which runs the animation,
 * so when several lines come up before one update the last text wins. Entering a battle resets the
 * counters and marks that limit how often a line appears, and nothing is revealed outside a
 * battle.
 */
#include "features/events/bossraid/DungeonDialog.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Text.h"
#include "features/events/bossraid/DungeonData.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/reward/PropertyUtils.h"
#include "state/NewDays.h"

namespace game::dungeon {

namespace {

constexpr float GrowSeconds = 0.5f;
constexpr float ShrinkSeconds = 0.15f;

}  // namespace

void DungeonDialog::Awake() {
    EventCenter::AddListener(EventNames::EnterDungeonBattle, {this, &DungeonDialog::OnEnterBattle}, this);
    EventCenter::AddListener(EventNames::ExitDungeonBattle, {this, &DungeonDialog::OnExitBattle}, this);
    EventCenter::AddListener(PropertyUtils::GetPropertyChangeEventName("dungeongun"),
                             {this, &DungeonDialog::OnShellsChanged}, this);
    EventCenter::AddListener(EventNames::DungeonBossWeak, {this, &DungeonDialog::OnBossWeak}, this);
    EventCenter::AddListener(EventNames::DungeonMiss, {this, &DungeonDialog::OnMiss}, this);
    EventCenter::AddListener(EventNames::DungeonRage, {this, &DungeonDialog::OnRage}, this);
    EventCenter::AddListener(EventNames::DungeonShellBomb, {this, &DungeonDialog::OnShellBomb}, this);
    if (dialog) dialog->SetActive(false);
}

void DungeonDialog::OnComponentDestroy() {
    // The tweens are keyed by the bubble's transform, so this stops the whole animation before the
    // component goes.
    if (dialog) engine::anim::Tweens::Kill(&dialog->transform());
}

void DungeonDialog::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, dialog);
    engine::Remap(map, text);
}

void DungeonDialog::OnEnterBattle() {
    _weakShowIndexList.clear();
    _rageShowIndexList.clear();
    _noAttackShowIndexList.clear();
    _shownKeys.clear();
    _showDouble = _markNoShell = _weakMark = false;
    _showNoShellCount = _showMissCount = _rageTextShowCount = _noAttackShowCount = 0;
    _firstRageBomb = 0;
    // OnMiss needs more than 4, so starting at 5 lets the very first miss speak.
    _missInterval = 5;
    _isVisible = false;
    _inBattle = true;
    HideBubble();
    _markTime = NewDays::LocalTimeStamp() + NoHandleDelay0;
}

void DungeonDialog::OnExitBattle() {
    _inBattle = false;
    _isVisible = false;
    HideBubble();
}

void DungeonDialog::OnShellsChanged(const std::int64_t&) {
    // Only a mark: the line itself waits for the next shell to land, in OnShellBomb.
    if (DungeonData::shellNum() == 0) _markNoShell = true;
}

void DungeonDialog::OnBossWeak() {
    // One weak line per battle; OnEnterBattle clears the mark.
    if (_weakMark) return;
    _weakMark = true;
    const std::string key = "Dungeon.Dialog.Weak";
    const auto variants = Language::GetArray(key);
    const int index = variants.empty() ? 0 : engine::Random::Range(0, static_cast<int>(variants.size()));
    _shownKeys.push_back(key);
    // The key already carries its variant number, so no list of used variants is passed and
    // ShowLine adds nothing. With one line per battle there are no repeats to avoid.
    ShowLine(key + std::to_string(index), nullptr);
}

void DungeonDialog::OnMiss() {
    // Each landed shell adds one to the interval, so after a miss line five more shells have to
    // land before the next one.
    if (_showMissCount >= MaxMissLines || _missInterval <= 4) return;
    _missInterval = 0;
    ++_showMissCount;
    ShowLine("Dungeon.Dialog.Miss", &_weakShowIndexList);
}

void DungeonDialog::OnRage() {
    _showDouble = true;
    _firstRageBomb = 0;
}

void DungeonDialog::OnShellBomb(const DungeonShellBombInfo&) {
    // Each landed shell pushes the idle line back by the full delay.
    _markTime = NewDays::LocalTimeStamp() + NoHandleDelay;
    ++_missInterval;
    const bool rage = DungeonSceneManager::IsRage();
    if (rage) ++_firstRageBomb;
    // The rage line comes with the second shell that lands during rage, once per rage event. When
    // it takes this shell, the no-shell mark stays set and its line can still follow on a later
    // one.
    if (_rageTextShowCount < MaxRageLines && rage && _showDouble && _firstRageBomb == 2) {
        ShowLine("Dungeon.Dialog.double", &_rageShowIndexList);
        _showDouble = false;
        ++_rageTextShowCount;
    } else if (_markNoShell && _showNoShellCount < MaxNoShellLines) {
        _shownKeys.push_back("Dungeon.Dialog.noShell");
        if (text) text->set_text(Language::GetText("Dungeon.Dialog.noShell"));
        _isVisible = true;
        _markNoShell = false;
        ++_showNoShellCount;
    }
}

int DungeonDialog::PickVariant(const std::string& key, std::vector<int>& used) {
    const int count = static_cast<int>(Language::GetArray(key).size());
    if (count == 0) return 0;
    int index = engine::Random::Range(0, count);
    // Draws again until the variant is new. The size check ends the loop once all have been used:
    // with 3 variants the first three picks differ, and from the fourth on repeats are allowed.
    // Without it the loop would never end.
    while (static_cast<int>(used.size()) < count &&
           std::find(used.begin(), used.end(), index) != used.end())
        index = engine::Random::Range(0, count);
    used.push_back(index);
    return index;
}

// With a list, a variant number is picked and appended to the key; with null the key is taken as
// complete.
void DungeonDialog::ShowLine(const std::string& key, std::vector<int>* used) {
    std::string full = key;
    if (used) {
        _shownKeys.push_back(key);
        full += std::to_string(PickVariant(key, *used));
    }
    if (text) text->set_text(Language::GetText(full));
    _isVisible = true;
}

void DungeonDialog::Update() {
    if (!_inBattle) return;
    // The idle line needs no event, only a clock that has reached _markTime, and it is limited per
    // battle by its own counter.
    if (_noAttackShowCount < MaxNoAttackLines && NewDays::LocalTimeStamp() >= _markTime) {
        ShowLine("Dungeon.Dialog.NoAttack", &_noAttackShowIndexList);
        _markTime = NewDays::LocalTimeStamp() + NoHandleDelay;
        ++_noAttackShowCount;
        // Shown from the next frame on, like every line.
        return;
    }
    if (_isVisible) Reveal();
}

void DungeonDialog::Reveal() {
    // Cleared first, so one request starts one animation and the next update does not restart it.
    _isVisible = false;
    if (!dialog) return;
    engine::Transform& bubble = dialog->transform();
    // Stops a bubble still on show; otherwise its pending shrink would switch off the new one.
    engine::anim::Tweens::Kill(&bubble);
    dialog->SetActive(true);
    bubble.set_localScale({0, 0, 0});
    engine::Ref<engine::GameObject> go(dialog.get());
    // Grows for 0.5 seconds, stays for ShowSeconds, shrinks for 0.15 and is then switched off. The
    // callbacks hold a reference to the bubble and not to this component, and test it each time
    // because the object may be gone by then.
    engine::anim::TweenScale(bubble, 1.0f, GrowSeconds).SetEase(engine::anim::Ease::OutBack).OnComplete([go] {
        if (!go) return;
        engine::anim::TweenScale(go->transform(), 0.0f, ShrinkSeconds)
            .SetDelay(ShowSeconds)
            .SetEase(engine::anim::Ease::InQuad)
            .OnComplete([go] {
                if (go) go->SetActive(false);
            });
    });
}

void DungeonDialog::HideBubble() {
    if (!dialog) return;
    // Without this a waiting shrink could still run and hide a line shown soon afterwards.
    engine::anim::Tweens::Kill(&dialog->transform());
    dialog->SetActive(false);
}

}  // namespace game::dungeon
