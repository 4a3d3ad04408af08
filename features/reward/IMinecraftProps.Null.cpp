#include "core/Services.h"
#include "features/reward/IMinecraftProps.h"

namespace game {

namespace {

class NullMinecraftProps final : public IMinecraftProps {
public:
    bool IsDataBack() override {
        Services::LogMissing(ServiceName, "IsDataBack");
        return false;
    }
    engine::Routine Init(std::function<void()> callback) override {
        Services::LogMissing(ServiceName, "Init");
        if (callback) callback();
        co_return;
    }
    std::int32_t GetPieceNum(std::int32_t) override {
        Services::LogMissing(ServiceName, "GetPieceNum");
        return 0;
    }
    engine::Routine LoadIconAssets() override {
        Services::LogMissing(ServiceName, "LoadIconAssets");
        co_return;
    }
    std::shared_ptr<engine::assets::Sprite> GetPropIcon(const std::string&) override {
        Services::LogMissing(ServiceName, "GetPropIcon");
        return nullptr;
    }
    std::shared_ptr<engine::assets::Sprite> GetPieceIcon(std::int32_t) override {
        Services::LogMissing(ServiceName, "GetPieceIcon");
        return nullptr;
    }
    std::int32_t CacheDigCount() override {
        Services::LogMissing(ServiceName, "CacheDigCount");
        return 0;
    }
};

}  // namespace

IMinecraftProps& IMinecraftProps::Null() {
    static NullMinecraftProps instance;
    return instance;
}

ISLAND_SERVICE(IMinecraftProps);

}  // namespace game
