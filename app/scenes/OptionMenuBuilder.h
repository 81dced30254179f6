#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class CustomToggle;
class GameAudioSetting;

// The settings panel of the home and game scenes ("OptionMenu"): a title,
// a list of rows, and a close button. The sound and music switches are its
// first two rows; AddRow lays out one more row under the last, so later
// settings only add their rows.
class OptionMenuBuilder {
public:
    struct Parts {
        engine::GameObject* menu = nullptr;
        engine::Transform* rows = nullptr;
        GameAudioSetting* audio = nullptr;
        int rowCount = 0;
    };

    static constexpr float kRowHeight = 76;
    static constexpr float kRowWidth = 340;

    // `closeName` names the close button after its handler.
    static Parts Build(engine::World& w, engine::Transform& canvas, const std::string& closeName,
                       std::function<void()> close);
    // A new row with its label on the left; the caller puts its control at
    // the row's right (x = kControlX).
    static engine::Transform& AddRow(engine::World& w, Parts& parts, const std::string& name, const std::string& label);
    static constexpr float kControlX = 100;
    // An on/off switch at a row's right, named `name`, with an icon per state.
    static CustomToggle& AddToggle(engine::World& w, engine::Transform& row, const std::string& name,
                                   const std::string& iconOn, const std::string& iconOff);
};
