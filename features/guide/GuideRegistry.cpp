#include "features/guide/GuideRegistry.h"

namespace game {

namespace {

std::map<GuideID, GuideRegistry::Builder>& Table() {
    static std::map<GuideID, GuideRegistry::Builder> table;
    return table;
}

}  // namespace

const std::map<GuideID, GuideRegistry::Builder>& GuideRegistry::Builders() {
    static const bool filled = [] {
        RegisterGuide_Story();
        return true;
    }();
    (void)filled;
    return Table();
}

void GuideRegistry::Register(GuideID id, Builder builder) { Table()[id] = std::move(builder); }

}  // namespace game
