#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class World;

// Progress of a background scene load; done after the frame it completes in.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Scenes by name and build index. Each scene is made by a builder in code.
// Loads are queued and applied at the end of the frame: every object not
// kept with DontDestroyOnLoad is destroyed, then the builder runs.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    explicit SceneManager(World& world) : world_(world) {}

    // Builders are shared by every world of the process.
    static void RegisterScene(int buildIndex, const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static std::string NameOf(int buildIndex);

    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Builds a scene now (start of a run, tests).
    void LoadSceneImmediately(const std::string& name);

    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const;
    bool loadPending() const { return !pending_.empty(); }
    // Applies a queued load; called by the world at the end of a frame.
    void ApplyPending();

private:
    World& world_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    int asyncDelayFrames_ = 0;
};

}  // namespace engine
