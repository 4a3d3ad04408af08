#include "features/main/IWheelButton.h"

#include "core/Services.h"

namespace game {

namespace {

class NullWheelButton final : public IWheelButton {
public:
    bool IsCanResponseClickSignal(bool) override {
        Services::LogMissing(ServiceName, "IsCanResponseClickSignal");
        return true;
    }
    bool IsAutoPlay() override {
        Services::LogMissing(ServiceName, "IsAutoPlay");
        return false;
    }
    void ShowIcon(bool) override { Services::LogMissing(ServiceName, "ShowIcon"); }
    void AttachButton(engine::GameObject&) override { Services::LogMissing(ServiceName, "AttachButton"); }
};

}  // namespace

IWheelButton& IWheelButton::Null() {
    static NullWheelButton null;
    return null;
}
ISLAND_SERVICE(IWheelButton);

}  // namespace game
