#pragma once

namespace engine {
class World;
}  // namespace engine

// The scenes around the levels, built in code: the boot scene (logo and a
// loading indicator), the home screen, and the transition scene that
// loads another scene behind its loading picture. The map has its own
// builder (LevelSelectBuilder).
class FrontEndScenes {
public:
    static void BuildBoot(engine::World& w);
    static void BuildHome(engine::World& w);
    static void BuildTransition(engine::World& w);
};
