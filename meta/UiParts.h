#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Vector.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

// Small builders for the shop's and the booster bar's canvas objects.
// Positions and sizes are reference pixels from the parent's centre.
namespace uiparts {

// Text colours: dark on the light inner panels, light on the dark ones.
inline constexpr engine::Color kInk{0.17f, 0.12f, 0.38f, 1.0f};
inline constexpr engine::Color kLight{1.0f, 1.0f, 1.0f, 1.0f};

engine::GameObject& Ui(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                       engine::Vector2 size);
// A picture; raycast off unless it is to take taps.
engine::Image& Picture(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                       engine::Vector2 size, const std::string& sprite, bool takesTaps = false);
engine::Text& Label(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                    engine::Vector2 size, std::string text, int fontSize, engine::Color colour = kInk);
// A button on a picture, named after what it does, with an optional label.
engine::Button& PictureButton(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                              engine::Vector2 size, const std::string& sprite, std::function<void()> onClick,
                              const std::string& label = "", int fontSize = 22);
engine::Animation& Clips(engine::GameObject& o, std::initializer_list<std::pair<const char*, float>> clips);

}  // namespace uiparts
