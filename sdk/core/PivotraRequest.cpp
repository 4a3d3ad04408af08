#include "sdk/core/PivotraRequest.h"

namespace pivotra::detail {

IKTLogger& PivotraRequestLogger() { return ClassLogger<"PivotraRequest">(); }

}  // namespace pivotra::detail
