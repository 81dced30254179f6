#pragma once

namespace engine {
class Camera;
class Transform;
class World;
}  // namespace engine

// What every scene of the game has: a camera, the sound manager (the first
// one made in a run keeps playing across scenes) and the keyboard's focus
// through its menus.
namespace scenecommon {

engine::Camera& Camera(engine::World& w, float orthographicSize);
void Sound(engine::World& w);
void KeyboardFocus(engine::World& w);
// The logo: its emblem and the game's name on the ribbon.
void Logo(engine::World& w, engine::Transform& parent, float y, float scale);

}  // namespace scenecommon
