#include "assets/IPets.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPets final : public IPets {
public:
    bool IsPetWindowActive() override {
        Services::LogMissing(ServiceName, "IsPetWindowActive");
        return false;
    }
    void ShowPetWindow() override { Services::LogMissing(ServiceName, "ShowPetWindow"); }
    bool IsPetListVisible() override {
        Services::LogMissing(ServiceName, "IsPetListVisible");
        return false;
    }
    engine::Transform* FindPetCard(int) override {
        Services::LogMissing(ServiceName, "FindPetCard");
        return nullptr;
    }
    engine::Transform* GetTransForPetGuide(GuideTarget) override {
        Services::LogMissing(ServiceName, "GetTransForPetGuide");
        return nullptr;
    }
    engine::Transform* GetCurFlyEffectTarget() override {
        Services::LogMissing(ServiceName, "GetCurFlyEffectTarget");
        return nullptr;
    }
};

}  // namespace

IPets& IPets::Null() {
    static NullPets null;
    return null;
}
ISLAND_SERVICE(IPets);

}  // namespace game
