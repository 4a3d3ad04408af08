#include "state/ICloudCover.h"

#include "core/Services.h"

namespace game {

namespace {

class NullCloudCover final : public ICloudCover {
public:
    engine::Ref<CloudManage> AddToRig(engine::GameObject&) override {
        Services::LogMissing(ServiceName, "AddToRig");
        return nullptr;
    }
    bool IsVisible(const CloudManage&) override {
        Services::LogMissing(ServiceName, "IsVisible");
        return false;
    }
    engine::Routine Show(CloudManage&, int) override {
        Services::LogMissing(ServiceName, "Show");
        co_return;
    }
    void Hide(CloudManage&) override { Services::LogMissing(ServiceName, "Hide"); }
};

}  // namespace

bool ICloudCover::Visible(const CloudManage* cover) { return cover && Services::Get<ICloudCover>().IsVisible(*cover); }

ICloudCover& ICloudCover::Null() {
    static NullCloudCover null;
    return null;
}
ISLAND_SERVICE(ICloudCover);

}  // namespace game
