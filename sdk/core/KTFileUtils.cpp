#include "sdk/core/KTFileUtils.h"

#include "engine/Application.h"
#include "sdk/core/KTLogger.h"

namespace pivotra {

namespace {
IKTLogger& Logger() { return ClassLogger<"KTFileUtils">(); }
}  // namespace

std::filesystem::path KTFileUtils::GetOrCreatePersistDirectory(std::string_view storageDir) {
    namespace fs = std::filesystem;
    // The application's folder: the SDK context copies the same value into its config,
    // and the building blocks must not need the context to be built.
    const fs::path dir = fs::path(engine::Application::persistentDataPath()) / fs::path(storageDir);
    const fs::file_status status = fs::symlink_status(dir);
    if (fs::is_directory(status)) return dir;
    if (fs::exists(status)) {
        Logger().Debug([&] { return "Recreate directory " + dir.string(); });
        fs::remove_all(dir);
    } else {
        Logger().Debug([&] { return "Create directory " + dir.string(); });
    }
    fs::create_directories(dir);
    return dir;
}

}  // namespace pivotra
