/*
 * Supplies the fallback for the mining props: the queries report through Missing and answer false,
 * zero or null.
 */
#include "core/NullService.h"
#include "features/reward/IMinecraftProps.h"

namespace game {

namespace {

class NullMinecraftProps final : public NullService<IMinecraftProps> {
public:
    bool IsDataBack() override { return Missing("IsDataBack", false); }
    engine::Routine Init(std::function<void()> callback) override {
        Missing("Init");
        // Runs although nothing was loaded, so a caller that continues from here is not left
        // waiting; IsDataBack still answers false then. An empty function is skipped, as calling
        // it would throw.
        if (callback) callback();
        // The body awaits nothing, so this statement is what makes it a coroutine.
        co_return;
    }
    std::int32_t GetPieceNum(std::int32_t) override { return Missing("GetPieceNum", 0); }
    engine::Routine LoadIconAssets() override { return MissingRoutine("LoadIconAssets"); }
    std::shared_ptr<engine::assets::Sprite> GetPropIcon(const std::string&) override {
        return Missing("GetPropIcon", nullptr);
    }
    std::shared_ptr<engine::assets::Sprite> GetPieceIcon(std::int32_t) override {
        return Missing("GetPieceIcon", nullptr);
    }
    std::int32_t CacheDigCount() override { return Missing("CacheDigCount", 0); }
};

}  // namespace

IMinecraftProps& IMinecraftProps::Null() { return NullInstance<NullMinecraftProps>(); }

ISLAND_SERVICE(IMinecraftProps);

}  // namespace game
