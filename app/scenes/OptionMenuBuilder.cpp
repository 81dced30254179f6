/*
 * Assembles the settings popup out of uikit parts. Build makes the panel, the node that holds the
 * rows and the close button, then adds the two audio rows through AddRow and AddToggle, the same
 * calls a later row uses. Parts carries the state from call to call: rows is the parent of the new
 * row and rowCount picks its slot, so later rows must go through the Parts that Build returned.
 * The popup comes back inactive, as uikit::Popup leaves it.
 */
#include "app/scenes/OptionMenuBuilder.h"

#include <utility>

#include "app/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "meta/CustomToggle.h"
#include "meta/GameAudioSetting.h"

using engine::Vector2;

namespace {
constexpr Vector2 kPanelSize{400, 480};
constexpr float kFirstRowY = 110;
constexpr Vector2 kToggleSize{120, 56};
constexpr int kMenuLayer = 10;
}  // namespace

OptionMenuBuilder::Parts OptionMenuBuilder::Build(engine::World& w, engine::Transform& canvas, const std::string& closeName,
                                                  std::function<void()> close) {
    Parts parts;
    engine::GameObject& menu = uikit::Popup(w, "OptionMenu", canvas, kPanelSize, "Settings");
    parts.menu = &menu;
    parts.rows = &uikit::Node(w, "Rows", menu.transform(), {0, kFirstRowY}, {kRowWidth, kRowHeight}).transform();
    // The offsets tuck the button into the top right corner: its centre is {170, 212}, so at 56
    // units wide it ends at x 198 of 200 and touches the top edge at 240.
    engine::Button& closeButton =
        uikit::IconButton(w, closeName, menu.transform(), {kPanelSize.x / 2 - 30, kPanelSize.y / 2 - 28}, 56, "icon_close",
                          std::move(close));
    menu.AddComponent<engine::FocusScope>().layer = kMenuLayer;

    engine::Transform& sound = AddRow(w, parts, "SoundRow", "Sound");
    CustomToggle& sfx = AddToggle(w, sound, "SFXToggle", "icon_sound_on", "icon_sound_off");
    engine::Transform& music = AddRow(w, parts, "MusicRow", "Music");
    CustomToggle& musicToggle = AddToggle(w, music, "MusicToggle", "icon_music_on", "icon_music_off");
    auto& audio = menu.AddComponent<GameAudioSetting>();
    audio.SFXToggle = &sfx;
    audio.MusicToggle = &musicToggle;
    parts.audio = &audio;
    menu.GetComponent<engine::FocusScope>()->firstSelected = &closeButton.gameObject();
    return parts;
}

engine::Transform& OptionMenuBuilder::AddRow(engine::World& w, Parts& parts, const std::string& name, const std::string& label) {
    // The post-increment gives the first row y 0, the second -76, the third -152, all below the
    // rows node at 110. A fifth row ends at -228, still inside the panel's lower edge of -240; a
    // sixth would fall outside it.
    const float y = -kRowHeight * static_cast<float>(parts.rowCount++);
    // A row is 8 units shorter than the step between rows, which leaves the gap.
    engine::GameObject& row = uikit::Node(w, name, *parts.rows, {0, y}, {kRowWidth, kRowHeight - 8});
    uikit::Picture(w, "Back", row.transform(), {0, 0}, {kRowWidth, kRowHeight - 8}, "ui_row");
    uikit::Label(w, "Label", row.transform(), {-60, 0}, {200, 40}, label, 26, uikit::kDarkText,
                 engine::TextAnchor::MiddleLeft);
    return row.transform();
}

CustomToggle& OptionMenuBuilder::AddToggle(engine::World& w, engine::Transform& row, const std::string& name,
                                          const std::string& iconOn, const std::string& iconOff) {
    engine::GameObject& o = uikit::Node(w, name, row, {kControlX, 0}, kToggleSize);
    // A clear picture over the whole switch takes its taps.
    auto& hit = o.AddComponent<engine::Image>();
    hit.color = engine::Color::Clear();
    auto& toggle = o.AddComponent<CustomToggle>();
    // The listener keeps a reference to the switch, which sits on the same object as the button.
    o.AddComponent<engine::Button>().onClick.AddListener([&toggle] { toggle.Toggle(); });
    // Both groups fill the same rectangle, with the icon on opposite sides. Their pictures let
    // taps through, so the tap lands on the clear image of the parent.
    const auto group = [&](const std::string& groupName, const std::string& back, const std::string& icon, float iconX) {
        engine::GameObject& g = uikit::Node(w, groupName, o.transform(), {0, 0}, kToggleSize);
        uikit::Picture(w, "Switch", g.transform(), {0, 0}, kToggleSize, back);
        uikit::Picture(w, "Icon", g.transform(), {iconX, 0}, {40, 40}, icon);
        return &g;
    };
    toggle.OnGroup = group("OnGroup", "ui_toggle_on", iconOn, -28);
    toggle.OffGroup = group("OffGroup", "ui_toggle_off", iconOff, 28);
    // Set after both groups are assigned, so the switch already has them when it takes its first
    // state.
    toggle.SetToggle(true);
    return toggle;
}
