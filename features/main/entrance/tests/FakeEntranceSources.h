/*
 * Backs each query of the entrance interface with a public field that a test writes directly, so a
 * change shows at the next read. Setters write to the same fields, which lets a test check what
 * the code under test stored. Requests for skin sprites and pet fly targets are collected in lists
 * in the order they came.
 */
#pragma once
// A stand-in for what the entrance kinds and hangers read of managers not built yet.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/main/entrance/IEntranceSources.h"

namespace game::test {

// What the entrance kinds and hangers read of managers not built yet, set by the test.
class FakeEntranceSources final : public IEntranceSources {
public:
    std::int32_t NewInvitedNum() override { return invited; }
    std::vector<EntranceProgressStage> GetEntranceProgressStages() override { return stages; }
    std::int64_t LastDispayScoreNum() override { return lastShown; }
    void SetLastDispayScoreNum(std::int64_t score) override { lastShown = score; }
    // The four progress getters return borrowed pointers: the test owns the objects and must keep
    // them alive while they can be read. Null is the default.
    PassProgressData* PassData() override { return pass; }
    SmashEggsProgressData* SmashEggsData() override { return eggs; }
    LunaProgressData* LunaData() override { return luna; }
    GrowBoxEntranceData* GrowBoxData() override { return growBox; }
    std::int32_t ChampionshipStatus() override { return status; }
    std::int32_t SelfRankIndex() override { return rank; }
    std::int64_t ChampionshipLeftTime() override { return championLeft; }
    bool ChampionshipHasReward() override { return championReward; }
    std::int64_t NoChampionshipTime() override { return noChampionship; }
    std::string UnionChampionshipRank() override { return unionRank; }
    std::int64_t UnionChampionshipEndTime() override { return unionLeft; }
    bool UnionChampionshipHasReward() override { return unionReward; }
    // Keeps the latest callback without calling it; a test fires the change itself through
    // `unionCallback`, which is empty until this has run.
    void SetUnionChampionStatusChange(std::function<void()> callback) override { unionCallback = std::move(callback); }
    std::int64_t SelfScore() override { return score; }
    bool EarningOnlineHasEntranceNotice() override { return earningNotice; }
    std::shared_ptr<engine::assets::Sprite> EarningOnlineSkinSprite(const std::string& name) override {
        // Recorded before the lookup, so names without a sprite and repeated requests are listed
        // too.
        skinAsked.push_back(name);
        auto found = skin.find(name);
        return found == skin.end() ? nullptr : found->second;
    }
    std::string WheelEventEntranceIconUrl() override { return wheelIconUrl; }
    void RegisterPetFlyTarget(engine::Transform* target) override { petFlyTargets.push_back(target); }

    std::int32_t invited = 0;
    std::vector<EntranceProgressStage> stages;
    std::int64_t lastShown = 0, score = 0;
    PassProgressData* pass = nullptr;
    SmashEggsProgressData* eggs = nullptr;
    LunaProgressData* luna = nullptr;
    GrowBoxEntranceData* growBox = nullptr;
    std::int32_t status = 0, rank = 0;
    std::int64_t championLeft = 0, noChampionship = 0;
    bool championReward = false;
    std::string unionRank;
    // Starts at -1, unlike the other times here, which start at 0.
    std::int64_t unionLeft = -1;
    bool unionReward = false;
    std::function<void()> unionCallback;
    bool earningNotice = false;
    std::map<std::string, std::shared_ptr<engine::assets::Sprite>> skin;
    std::vector<std::string> skinAsked;
    std::string wheelIconUrl;
    std::vector<engine::Transform*> petFlyTargets;
};

}  // namespace game::test
