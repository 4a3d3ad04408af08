#pragma once
// The process-wide bridge to the Android side. This build has no Android side: the
// bridge is the headless one of the platform layer, whose answers tests shape.

#include <memory>

#include "platform/IPivotraCoreNative.h"
#include "platform/PivotraCoreNativeEditorImpl.h"

namespace pivotra {

class PivotraCoreNative {
public:
    // Made on first use through KTSingleton.
    static std::shared_ptr<platform::IPivotraCoreNative> Instance() { return Headless(); }
    static std::shared_ptr<platform::PivotraCoreNativeEditorImpl> Headless();
};

}  // namespace pivotra
