/*
 * Registers the builders of the aim line and of its dot. The line's builder hands a new
 * ArrowController its container, its extender and a handle to the dot template; no dots are made
 * here, as the controller creates them in CreateDots.
 */
#include "play/AimTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "play/ArrowController.h"

namespace {
// Above the board's bubbles, below the HUD.
constexpr int kDotSortingOrder = 5;
}  // namespace

void AimTemplates::Register() {
    engine::Template::Register(std::string(kAimDot), [](engine::GameObject& root) {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "aim_dot_white";
        sprite.sortingOrder = kDotSortingOrder;
    });
    engine::Template::Register(std::string(kAimLine), [](engine::GameObject& root) {
        engine::World& world = root.world();
        engine::GameObject& parts = world.CreateObject("partsContainer", &root.transform());
        // A child of the container, so that switching the container off in SetHighlightVisible
        // takes the reflected segment with it.
        engine::GameObject& extender = world.CreateObject("extender", &parts.transform());
        auto& line = root.AddComponent<ArrowController>();
        line.DotObject = engine::Template(std::string(kAimDot));
        line.partsContainer = &parts;
        line.extender = &extender;
        // The reflected segment shows only once a recompute has placed it.
        extender.SetActive(false);
    });
}
