#pragma once
// The card windows over the card fixture: their prefabs, the services they provide, a
// window manager (windows opened by id are seen on their way), a recorded vibration, and
// windows made straight from their prefabs and opened without the manager.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/card/tests/CardFixture.h"
#include "screens/card/CardPrefabs.h"
#include "screens/card/CardWindowServices.h"
#include "screens/card/ICardVibration.h"
#include "ui/WindowManager.h"

namespace game::test {

struct CountingVibration final : ICardVibration {
    void Vibrate() override { ++count; }
    int count = 0;
};

class CollectionTest : public CardTest {
protected:
    // Out of line (CollectionFixture.cpp): the base fixtures' set-ups compile once, not
    // in every test file.
    CollectionTest();
    ~CollectionTest() override;
    void SetUp() override;
    void TearDown() override;

    // The collection's table (or `rows`) and the player's cards, loaded.
    void Load(const nlohmann::json& state, const nlohmann::json& rows = nullptr);
    static nlohmann::json Cards(std::initializer_list<std::pair<int, int>> counts) {
        nlohmann::json cards = nlohmann::json::array();
        for (auto [id, num] : counts) cards.push_back({{"cardId", id}, {"num", num}});
        return cards;
    }
    // A group row of the table: one star count per card (a negative one is a gold card).
    static nlohmann::json Group(int id, int sea, std::vector<int> stars, int planet = 1) {
        nlohmann::json cards = nlohmann::json::array();
        for (int star : stars) {
            nlohmann::json card = {{"star", star < 0 ? -star : star}};
            if (star < 0) card["nature"] = 1;
            cards.push_back(card);
        }
        return {{"groupId", id}, {"unlockPlanet", planet}, {"seaArea", sea}, {"setId", 1}, {"card", cards},
                {"reward", nlohmann::json::array({{{"type", "money"}, {"num", 100 * id}}})}};
    }

    // A window made from its prefab, not opened.
    template <class W>
    W& Window(const char* path) {
        engine::GameObject* templ = engine::assets::PrefabRegistry::BuildTemplate(path, "Window", nullptr);
        engine::GameObject* window = engine::Instantiate(*templ);
        engine::Destroy(templ);
        windows_.emplace_back(window);
        return *window->GetComponent<W>();
    }
    // Opened by the manager, or on its way there.
    bool Asked(WinID id) const { return ui_->IsWinOpened(id) || ui_->IsWinCreating(id); }
    static std::vector<std::string> Tips() {
        std::vector<std::string> tips;
        for (const auto& tip : TopTip::Queue()) tips.push_back(tip->message);
        return tips;
    }
    static std::vector<std::string> Sounds() {
        const auto& log = AudioPlayer::Instance().PlayLog();
        return {log.begin(), log.end()};
    }
    template <class R>
    void Await(engine::Component& host, R routine) {
        auto handle = host.StartRoutine(std::move(routine));
        RunUntil([&] { return !handle.IsRunning(); });
    }

    CountingVibration vibration_;
    engine::GameObject* uiRoot_ = nullptr;
    UIManager* ui_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> windows_;
};

}  // namespace game::test
