/*
 * Hands out the headless bridge under its concrete type, so tests can shape its answers.
 */
#include "sdk/core/PivotraCoreNative.h"

#include "sdk/core/KTSingleton.h"

namespace pivotra {

std::shared_ptr<platform::PivotraCoreNativeEditorImpl> PivotraCoreNative::Headless() {
    return KTSingleton::GetInstance<platform::PivotraCoreNativeEditorImpl>();
}

}  // namespace pivotra
