#include "platform/IAttribution.h"

namespace platform {

namespace {
std::shared_ptr<IAttribution> g_instance;
}

std::shared_ptr<IAttribution> IAttribution::Instance() {
    if (!g_instance) g_instance = std::make_shared<AttributionHeadless>();
    return g_instance;
}

void IAttribution::Install(std::shared_ptr<IAttribution> attribution) { g_instance = std::move(attribution); }

void IAttribution::Reset() { g_instance = std::make_shared<AttributionHeadless>(); }

}  // namespace platform
