/*
 * Gives callers a fallback panel when no real one is provided; it reports the call as missing and
 * opens no window.
 */
#include "features/social/profile/IUnionInfoPanel.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullUnionInfoPanel final : public NullService<IUnionInfoPanel> {
public:
    void ShowUnionInfo(std::int32_t, std::shared_ptr<UnionInfoData>, bool) override { Missing("ShowUnionInfo"); }
};

}  // namespace

IUnionInfoPanel& IUnionInfoPanel::Null() { return NullInstance<NullUnionInfoPanel>(); }
ISLAND_SERVICE(IUnionInfoPanel);

}  // namespace game
