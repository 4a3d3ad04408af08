#pragma once
// The device's key-value store: int, float and string values by key, kept in memory and
// written by Save into one SQLite file, "prefs.sqlite" in Application's persistent data
// folder (owner-only, 0600), on SavedFile's writer thread (SavedFile::WaitForBackgroundWrites
// waits for it). The file is read when first needed, once the saves queued before are
// written; Close saves, waits and forgets, so the next use reads the file again, from the
// data folder then current.
//
// A key holds one value of one type; reading it as another type gives the default. A
// corrupt file is logged, set aside as "prefs.sqlite.corrupt" and replaced by a fresh
// one at the next Save; a file that cannot be read is logged and treated as empty.
// Failures never throw. Thread-safe.

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Queues the changes since the last save, written in one transaction. A save that
    // fails is logged by the next call on the store (Close's own included), and its
    // changes are kept for the next save.
    static void Save();
    // Saves and waits for the file, then forgets every value (shutdown; tests switching
    // data folders).
    static void Close();
    // Forgets every value, unsaved change and unreported failure without writing, once
    // the queued saves are done (tests).
    static void Reset();
};

}  // namespace engine
