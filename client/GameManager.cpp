/*
 * Relays the app's pause and focus changes to two listener lists and attaches the core managers to
 * its own object. Both lists are static, so they belong to the class and not to one object:
 * registering works without an instance, and OnLogOut and Reset each empty them. A listener that
 * must hear events after a logout has to be added again.
 */
#include "client/GameManager.h"

#include <algorithm>

#include "client/GameSettings.h"
#include "client/LoginMgr.h"
#include "features/ads/TrackerReportMgr.h"
#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/GameDebugInfoCollector.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "net/PivotraNetworkReporter.h"
#include "ui/WindowManager.h"

namespace game {

namespace {
void Add(std::vector<GameManager::PauseListener>& list, const GameManager::PauseListener& listener) {
    if (!listener || std::find(list.begin(), list.end(), listener) != list.end()) return;
    list.push_back(listener);
}
void Remove(std::vector<GameManager::PauseListener>& list, const GameManager::PauseListener& listener) {
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}
// The copy fixes who is called in this round: a listener added during the calls waits for the next
// event, and one removed by an earlier listener is still called this once. Changing the vector
// under the loop would invalidate its iterators.
void Call(const std::vector<GameManager::PauseListener>& list, bool value) {
    // A listener may remove itself.
    auto copy = list;
    for (const auto& listener : copy) listener(value);
}
}  // namespace

ISLAND_PROCESS_STATE("GameManager.listeners", &game::GameManager::Reset);

void GameManager::OnAwake() {
    _gameObject = &gameObject();
    IsOnFocus = true;
    engine::DontDestroyOnLoad(_gameObject);
}

void GameManager::Init() {
    // Set before TrackerReportMgr is attached, so the component finds the pack flag already in
    // place.
    TrackerReportMgr::SetReleasePack(GameSettings::Instance().IsReleasePack());
    gameObject().AddComponent<TrackerReportMgr>();
    gameObject().AddComponent<GameDebugInfoCollector>();
    gameObject().AddComponent<GameAssets>();
    gameObject().AddComponent<LoginMgr>();
    gameObject().AddComponent<engine::audio::AudioListener>();
    gameObject().AddComponent<UIManager>();
    PivotraNetworkReporter::Instance().StartPivotraNetReport();
}

void GameManager::AddGamePauseEvent(const PauseListener& listener) { Add(_onGamePauseEvent, listener); }
void GameManager::RemoveGamePauseEvent(const PauseListener& listener) { Remove(_onGamePauseEvent, listener); }
void GameManager::AddGameFocusEvent(const PauseListener& listener) { Add(_onGameFocusEvent, listener); }
void GameManager::RemoveGameFocusEvent(const PauseListener& listener) { Remove(_onGameFocusEvent, listener); }

void GameManager::OnLogOut() {
    if (UIManager* windows = UIManager::Instance()) windows->ClearDataAndStatus();
    _onGamePauseEvent.clear();
    _onGameFocusEvent.clear();
}

void GameManager::OnApplicationFocus(bool focused) {
    // Stored before the calls, so a listener that reads IsOnFocus sees the new value.
    IsOnFocus = focused;
    Call(_onGameFocusEvent, focused);
}

void GameManager::OnApplicationPause(bool paused) { Call(_onGamePauseEvent, paused); }

void GameManager::OnApplicationQuit() { EventCenter::ClearOnAppQuit(); }

void GameManager::Reset() {
    _onGamePauseEvent.clear();
    _onGameFocusEvent.clear();
}

}  // namespace game
