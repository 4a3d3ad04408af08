#pragma once
// Scenes are builders registered by index and name. Loading one takes effect at the
// end of the frame: every root not kept across loads is destroyed, the builder makes
// the new scene's objects, and the time since the scene loaded starts again.
//
// The newest request wins: a load issued while another (synchronous or asynchronous)
// is pending replaces it, and the replaced asynchronous operation finishes as
// cancelled so nothing waits on it forever.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Scene {
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return buildIndex >= 0; }
};

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Replaced by a newer load before it took effect.
    bool cancelled() const { return cancelled_; }
    // The scene does not exist.
    bool failed() const { return failed_; }
    bool keepWaiting() const { return !done_; }

private:
    friend class SceneOps;
    bool done_ = false, cancelled_ = false, failed_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(int buildIndex, std::string name, Builder builder);
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    // Finishes at the end of the next frame, so always at least one frame later.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene GetActiveScene();
    // Called after each scene's builder has run.
    static void SetSceneLoadedCallback(std::function<void(const Scene&)> callback);

private:
    friend class Engine;
    static struct SceneState* State();
    static void Request(int buildIndex, std::string_view name, std::shared_ptr<AsyncOperation> op);
    static void ProcessPending();
};

}  // namespace engine
