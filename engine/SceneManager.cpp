#include "engine/SceneManager.h"

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/SceneState.h"
#include "engine/Time.h"

namespace engine {

SceneState* SceneManager::State() {
    Engine* e = Engine::Current();
    return e ? e->scenes_.get() : nullptr;
}

namespace {

int IndexOf(const SceneState& s, std::string_view name) {
    for (auto& [index, entry] : s.scenes)
        if (entry.name == name) return index;
    return -1;
}
}  // namespace

class SceneOps {
public:
    static void Finish(AsyncOperation& op, bool cancelled, bool failed) {
        op.done_ = true;
        op.cancelled_ = cancelled;
        op.failed_ = failed;
    }
};

namespace {
void Finish(const std::shared_ptr<AsyncOperation>& op, bool cancelled, bool failed) {
    if (op && !op->isDone()) SceneOps::Finish(*op, cancelled, failed);
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    if (SceneState* s = State()) s->scenes[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::Request(int buildIndex, std::string_view name, std::shared_ptr<AsyncOperation> op) {
    SceneState* s = State();
    if (!s) return;
    if (!s->scenes.contains(buildIndex)) {
        Console::LogError(name.empty() ? "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded"
                                       : "Scene '" + std::string(name) + "' couldn't be loaded");
        Finish(op, false, true);
        return;
    }
    if (s->pending) Finish(s->pending->op, true, false);
    s->pending = SceneState::Pending{buildIndex, std::move(op), Time::frameCount()};
}

void SceneManager::LoadScene(int buildIndex) { Request(buildIndex, {}, nullptr); }

void SceneManager::LoadScene(std::string_view name) {
    SceneState* s = State();
    Request(s ? IndexOf(*s, name) : -1, name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    Request(buildIndex, {}, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    SceneState* s = State();
    Request(s ? IndexOf(*s, name) : -1, name, op);
    return op;
}

Scene SceneManager::GetActiveScene() {
    SceneState* s = State();
    return s ? s->active : Scene{};
}

void SceneManager::SetSceneLoadedCallback(std::function<void(const Scene&)> callback) {
    if (SceneState* s = State()) s->loaded = std::move(callback);
}

void SceneManager::ProcessPending() {
    Engine* e = Engine::Current();
    SceneState* s = State();
    if (!s || !s->pending) return;
    // An asynchronous load never completes in the frame it was asked for.
    if (s->pending->op && s->pending->requestedFrame >= e->frameCount_) return;
    SceneState::Pending pending = std::move(*s->pending);
    s->pending.reset();

    e->DestroyAllRoots(true);
    e->ProcessDestroys();
    e->levelLoadTime_ = e->time_;
    const SceneState::Entry entry = s->scenes.at(pending.buildIndex);
    s->active = Scene{pending.buildIndex, entry.name};
    try {
        if (entry.builder) entry.builder();
    } catch (const std::exception& ex) {
        Console::LogException(ex);
    }
    if (s->loaded) s->loaded(s->active);
    Finish(pending.op, false, false);
}

}  // namespace engine
