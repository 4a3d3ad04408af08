#include "features/social/profile/IUnionInfoPanel.h"

#include "core/Services.h"

namespace game {

namespace {

class NullUnionInfoPanel final : public IUnionInfoPanel {
public:
    void ShowUnionInfo(std::int32_t, std::shared_ptr<UnionInfoData>, bool) override {
        Services::LogMissing(ServiceName, "ShowUnionInfo");
    }
};

}  // namespace

IUnionInfoPanel& IUnionInfoPanel::Null() {
    static NullUnionInfoPanel null;
    return null;
}
ISLAND_SERVICE(IUnionInfoPanel);

}  // namespace game
