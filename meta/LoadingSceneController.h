#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// The transition scene: it loads another scene in the background behind a
// loading picture (only when NeedGraphic), frame by frame until it is done.
class LoadingSceneController : public engine::Component {
public:
    static inline std::string NextSceneName = "HomeScene";
    static inline bool NeedGraphic = true;

    engine::GameObject* loadingCanvas = nullptr;

    // Goes to `name` through the transition scene.
    static void AsyncLoadScene(const std::string& name, bool needGraph);

    void Start() override;

private:
    engine::Routine LoadNext();
};
