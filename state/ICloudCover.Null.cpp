/*
 * Supplies the fallback cloud cover, which creates no cover and reports none visible, and the
 * static Visible helper, which asks the registered service.
 */
#include "state/ICloudCover.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullCloudCover final : public NullService<ICloudCover> {
public:
    engine::Ref<CloudManage> AddToRig(engine::GameObject&) override { return Missing("AddToRig", nullptr); }
    bool IsVisible(const CloudManage&) override { return Missing("IsVisible", false); }
    engine::Routine Show(CloudManage&, int) override { return MissingRoutine("Show"); }
    void Hide(CloudManage&) override { Missing("Hide"); }
};

}  // namespace

// The pointer is tested first, so a null cover reads as not visible without asking the service.
bool ICloudCover::Visible(const CloudManage* cover) { return cover && Services::Get<ICloudCover>().IsVisible(*cover); }

ICloudCover& ICloudCover::Null() { return NullInstance<NullCloudCover>(); }
ISLAND_SERVICE(ICloudCover);

}  // namespace game
