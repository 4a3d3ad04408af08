#include "sdk/core/PivotraRequest.h"

namespace pivotra::detail {

IKTLogger& PivotraRequestLogger() {
    static IKTLogger& logger = LastingLogger(SdkLogger("PivotraRequest"));
    return logger;
}

}  // namespace pivotra::detail
