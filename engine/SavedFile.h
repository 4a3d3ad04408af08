#pragma once
// Files the client keeps between runs. A write goes to a temporary file beside the
// target and is renamed over it once complete, so a full disk or a crash mid-write
// leaves the previous file whole. A file that does not read is set aside for a person
// to look at, and the caller starts without it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SavedFile {
public:
    // Replaces `path` with `contents`, creating its folder. False, with the reason in
    // `error` when given, when any step fails; the old file is then unchanged.
    static bool Replace(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
    // As Replace; throws std::system_error instead.
    static void ReplaceOrThrow(const std::filesystem::path& path, std::string_view contents);

    // As Replace, on a writer thread of its own, in the order queued, returning at once:
    // a replacement waits for the disk, which a frame should not. When a replacement
    // fails the file is removed, so that no reader takes the old copy for the new one,
    // and `onFailed` runs on the engine thread (through the main queue) with the reason;
    // without it the reason is logged as an error.
    using Failed = std::function<void(const std::string& error)>;
    static void ReplaceInBackground(std::filesystem::path path, std::string contents, Failed onFailed = {});
    // Runs `write` on the same thread, in order with the replacements: for a store that
    // writes its file its own way (a database). It reports its own failures.
    static void InBackground(std::function<void()> write);
    // Returns once every write queued before the call is done (written or failed).
    // Costs nothing when none is queued: readers of files written in the background call
    // it first.
    static void WaitForBackgroundWrites();

    // Moves the file to "<file>.corrupt" (later ones "<file>.corrupt.2", ".3", ...: the
    // first is often the one worth looking at) and logs why. Returns where it went, or
    // an empty path when it could not be moved.
    static std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view why);
    // Where SetAside moves `path`: "<file>.corrupt", then "<file>.corrupt.2", ".3", ... so each
    // bad copy is kept (the first is often the one worth looking at).
    static std::filesystem::path AsideName(const std::filesystem::path& path);
};

}  // namespace engine
