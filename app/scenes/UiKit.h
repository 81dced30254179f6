#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Text.h"
#include "engine/Vector.h"

namespace engine {
class Animation;
class Button;
class Canvas;
class GameObject;
class Image;
class Transform;
class World;
}  // namespace engine

// Small builders for the screens made in code: canvases, pictures, labels,
// buttons, popups. Positions are canvas units from the parent's centre,
// y up; sizes are canvas units (a reference pixel on the 480 x 800 screen).
namespace uikit {

inline constexpr engine::Vector2 kScreen{480, 800};
inline constexpr engine::Color kLabelColor{1, 1, 1, 1};
inline constexpr engine::Color kDarkText{0.23f, 0.17f, 0.52f, 1};
// Clip lengths in seconds; what the clips show is art (GameArt).
inline constexpr float kPopupClip = 0.5f;
inline constexpr float kButtonClip = 0.3f;
inline constexpr float kFadeClip = 0.5f;

// A root canvas drawn over the world, in front of canvases with a lower order.
engine::Transform& ScreenCanvas(engine::World& w, const std::string& name, int sortingOrder);
engine::GameObject& Node(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                         engine::Vector2 size);
engine::Image& Picture(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                       engine::Vector2 size, const std::string& sprite);
engine::Text& Label(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                    engine::Vector2 size, std::string text, int fontSize, engine::Color color = kLabelColor,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::Animation& Clips(engine::GameObject& o, std::initializer_list<std::pair<const char*, float>> clips);

// A button: its picture takes the taps; an optional label sits on it. The
// object is named `name` (the handler's name, for scripts and tests).
engine::Button& MakeButton(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                           engine::Vector2 size, const std::string& sprite, const std::string& label, int fontSize,
                           std::function<void()> onClick);
// A round button with an icon on it.
engine::Button& IconButton(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                           float size, const std::string& icon, std::function<void()> onClick);

// A popup panel with a title, hidden until shown; it opens and closes with
// "OpenCoinPopup" and "HideCoinPopup".
engine::GameObject& Popup(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 size,
                          const std::string& title, const std::string& sprite = "ui_panel");
// A popup over a dimmer: the root (named `name`, hidden) dims the screen
// and swallows taps, its child "Panel" is the popup that opens and closes.
struct Modal {
    engine::GameObject* root;
    engine::GameObject* panel;
};
Modal ModalPopup(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 size,
                 const std::string& title, const std::string& sprite = "ui_panel");
// A full-screen dimmer that swallows taps, hidden.
engine::GameObject& Dimmer(engine::World& w, const std::string& name, engine::Transform& parent, float alpha = 0.6f);
// A full-screen fade with "FadeIn" and "FadeOut"; `covering` starts it black.
engine::Animation& Fade(engine::World& w, const std::string& name, engine::Transform& parent, bool covering);
// The coin balance: the coin picture and its number.
engine::Text& CoinBalance(engine::World& w, engine::Transform& parent, engine::Vector2 at);

}  // namespace uikit
