/*
 * Queues scene changes and carries them out later, so game code that asks for a load keeps running
 * in the scene it is in. Both ways of loading check the name against a registry shared by the
 * process and leave it in one pending slot, where a later request replaces an earlier one.
 * ApplyPending empties the slot, and LoadSceneImmediately then tears down the old objects and runs
 * the builder.
 */
#include "engine/SceneManager.h"

#include <map>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
struct SceneEntry {
    int buildIndex;
    SceneManager::Builder builder;
};
std::map<std::string, SceneEntry>& Scenes() {
    static std::map<std::string, SceneEntry> s;
    return s;
}
}  // namespace

void SceneManager::RegisterScene(int buildIndex, const std::string& name, Builder builder) {
    Scenes()[name] = {buildIndex, std::move(builder)};
}

bool SceneManager::HasScene(const std::string& name) { return Scenes().count(name) != 0; }

std::string SceneManager::NameOf(int buildIndex) {
    // Scans in name order, so of two scenes sharing an index the alphabetically first is found. An
    // unknown index gives an empty name.
    for (const auto& [name, e] : Scenes())
        if (e.buildIndex == buildIndex) return name;
    return {};
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Write("LoadScene: no scene named '" + name + "'");
        return;
    }
    pending_ = name;
    // Dropping the operation of a queued background load lets ApplyPending take this one without
    // its delay or activation gate.
    pendingOp_.reset();
    asyncDelayFrames_ = 0;
}

void SceneManager::LoadScene(int buildIndex) { LoadScene(NameOf(buildIndex)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Write("LoadSceneAsync: no scene named '" + name + "'");
        op->isDone = true;
        return op;
    }
    pending_ = name;
    pendingOp_ = op;
    // A background load takes one frame to read before it can activate.
    asyncDelayFrames_ = 1;
    op->progress = 0.1f;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) { return LoadSceneAsync(NameOf(buildIndex)); }

int SceneManager::activeSceneIndex() const {
    auto it = Scenes().find(active_);
    return it == Scenes().end() ? -1 : it->second.buildIndex;
}

void SceneManager::LoadSceneImmediately(const std::string& name) {
    auto it = Scenes().find(name);
    if (it == Scenes().end()) {
        Log::Write("LoadScene: no scene named '" + name + "'");
        return;
    }
    world_.UnloadSceneObjects();
    active_ = name;
    // Awake is held back while the depth is above zero, so a builder can finish wiring its
    // objects; only the outermost build flushes.
    ++world_.buildDepth_;
    it->second.builder(world_);
    if (--world_.buildDepth_ == 0) world_.FlushAwake();
}

void SceneManager::ApplyPending() {
    if (pending_.empty()) return;
    if (pendingOp_) {
        // With a delay of 1, the first call only counts down to 0; the second sets 0.9 and
        // activates, or keeps waiting there until activation is allowed.
        if (asyncDelayFrames_ > 0) {
            --asyncDelayFrames_;
            return;
        }
        pendingOp_->progress = 0.9f;
        if (!pendingOp_->allowSceneActivation) return;
    }
    // The slot is emptied before the builder runs, so a load requested during the build stays
    // queued for the next call.
    const std::string name = std::move(pending_);
    pending_.clear();
    auto op = std::move(pendingOp_);
    pendingOp_.reset();
    LoadSceneImmediately(name);
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

}  // namespace engine
