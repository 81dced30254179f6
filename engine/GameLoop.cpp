#include "engine/GameLoop.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/World.h"

namespace engine {
namespace {
// How often a window in the background looks for the player coming back.
constexpr double kUnfocusedWait = 1.0 / 15;
}  // namespace

GameLoop::GameLoop(World& world, Backend& backend) : world_(world), backend_(backend) {}

bool GameLoop::quitting() const { return backend_.ShouldQuit() || Application::QuitRequested(); }

void GameLoop::FollowFocus() {
    const bool focused = backend_.hasFocus();
    if (!focused) {
        if (!unfocused_) {
            unfocused_ = true;
            heldTimeScale_ = world_.time().timeScale;
            world_.input().Reset();
            world_.focusChanged.Invoke(false);
        } else if (world_.time().timeScale != 0) {
            // The game changed the time scale while away: that is what it
            // gets back, but not before the player returns.
            heldTimeScale_ = world_.time().timeScale;
        }
        world_.setTimeScale(0);
    } else if (unfocused_) {
        unfocused_ = false;
        world_.setTimeScale(heldTimeScale_);
        world_.focusChanged.Invoke(true);
    }
}

void GameLoop::StepOnce(bool readEvents) {
    if (readEvents) backend_.PollEvents(world_);
    FollowFocus();
    world_.Step();
}

int GameLoop::RunSteps(int steps) {
    int ran = 0;
    while (ran < steps && !quitting()) {
        StepOnce();
        backend_.Present(world_);
        ++ran;
    }
    return ran;
}

bool GameLoop::RunUntil(const std::function<bool()>& done, int maxSteps) {
    for (int i = 0; i < maxSteps && !quitting(); ++i) {
        StepOnce();
        backend_.Present(world_);
        if (done()) return true;
    }
    return false;
}

int GameLoop::DisplayFrame() {
    const double now = backend_.Now();
    if (!clockStarted_) {
        clockStarted_ = true;
        lastNow_ = now;
    }
    const double elapsed = now - lastNow_;
    lastNow_ = now;
    backend_.PollEvents(world_);
    FollowFocus();
    if (unfocused_) {
        // Frozen, not just slowed: speeds counted per step (a shot in
        // flight, the board scroll) must not move while the player is away.
        // The clock does not run either, so there is no burst on return.
        backend_.Present(world_);
        backend_.Idle(kUnfocusedWait);
        return 0;
    }
    const int steps = clock_.Advance(elapsed);
    int ran = 0;
    for (; ran < steps && !quitting(); ++ran) {
        backend_.WillStep(ran == steps - 1);
        // The first step takes the events just read; later ones (catching
        // up after a slow frame) read what came meanwhile.
        StepOnce(ran > 0);
    }
    backend_.WillStep(true);
    backend_.Present(world_);
    backend_.Idle(std::max(0.0, 1.0 / TimeState::kStepsPerSecond - clock_.remainder()));
    return ran;
}

void GameLoop::RunWindowed() {
    while (!quitting()) DisplayFrame();
}

}  // namespace engine
