#include "sdk/core/PivotraRequest.h"

namespace pivotra::detail {

IKTLogger& PivotraRequestLogger() {
    static const std::shared_ptr<IKTLogger> logger = SdkLogger("PivotraRequest");
    return *logger;
}

}  // namespace pivotra::detail
