#include "meta/LoadingSceneController.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "meta/SceneNames.h"

void LoadingSceneController::AsyncLoadScene(const std::string& name, bool needGraph) {
    NextSceneName = name;
    NeedGraphic = needGraph;
    if (engine::World* w = engine::World::CurrentOrNull()) w->scenes().LoadScene(std::string(SceneNames::kTransition));
}

void LoadingSceneController::Start() {
    if (loadingCanvas) loadingCanvas->SetActive(NeedGraphic);
    StartRoutine(LoadNext());
}

engine::Routine LoadingSceneController::LoadNext() {
    const std::shared_ptr<engine::AsyncOperation> op = world().scenes().LoadSceneAsync(NextSceneName);
    // The frame keeps the operation; the wait only looks at it. (A lambda
    // that owned a copy would be destroyed twice by g++ 12's handling of
    // temporaries in a co_await expression, and free it early.)
    const engine::AsyncOperation* loading = op.get();
    co_await engine::WaitUntil{[loading] { return loading->isDone; }};
}
