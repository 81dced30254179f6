#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Velmora::Desktop {

// The desktop's toast: one message in a dark band near the bottom of the
// window, over every scene, for Utils::Toast::SHORT_DURATION seconds of
// real time. It lives on a canvas of its own that survives scene loads; a
// new message replaces the one showing and starts the time again.
class ToastView : public engine::Component {
public:
    static constexpr int SORTING_ORDER = 1000;  // above every scene's canvases
    static constexpr std::string_view OBJECT_NAME = "Toast";

    // In the current world, made on first use. Without a world (a tool with
    // no frame loop) the message goes to the log.
    static void Show(std::string_view msg);
    // What the band shows for a message: its translation when the game has
    // one; else, for a player who does not read Chinese, our English for
    // the few Chinese hints the platform shows (the desktop's font has no
    // Chinese letters); else the message itself.
    static std::string DisplayText(std::string_view msg);

    bool showing() const { return showing_; }
    const std::string& text() const;

    void Update() override;

private:
    void Build();
    void Present(std::string_view msg);
    engine::GameObject* band_ = nullptr;
    engine::Text* label_ = nullptr;
    double shownAt_ = 0;
    bool showing_ = false;
};

}  // namespace Velmora::Desktop
