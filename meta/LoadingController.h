#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The boot scene: the logo and a loading indicator for a few seconds, then
// the home scene. The stored sound and music switches are applied here, at
// launch, so the first note the game plays already follows them.
class LoadingController : public engine::Component {
public:
    float waitSeconds = 4;

    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadHome();
};
