/*
 * Creates the objects shared by the scenes, each function adding its own to the given world; only
 * Logo needs a parent, because it is built from uikit canvas parts.
 */
#include "app/scenes/SceneCommon.h"

#include "app/scenes/UiKit.h"
#include "board/AudioClipManager.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/FocusNavigator.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace scenecommon {

engine::Camera& Camera(engine::World& w, float orthographicSize) {
    engine::GameObject& o = w.CreateObject("Main Camera");
    o.setTag("MainCamera");
    // Moved back along z, so that objects at z 0 are not in the camera's own plane.
    o.transform().setPosition({0, 0, -10});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = orthographicSize;
    return camera;
}

void Sound(engine::World& w) {
    engine::GameObject& o = w.CreateObject("AudioClipManager");
    auto& audio = o.AddComponent<AudioClipManager>();
    // Effects and music get separate sources on one object, so looping is set for the music alone.
    audio.audio = &o.AddComponent<engine::AudioSource>();
    audio.music = &o.AddComponent<engine::AudioSource>();
    audio.music->loop = true;
}

void KeyboardFocus(engine::World& w) { w.CreateObject("FocusNavigator").AddComponent<engine::FocusNavigator>(); }

void Logo(engine::World& w, engine::Transform& parent, float y, float scale) {
    // Every size and offset is multiplied by scale. The font size is cut to a whole number: at
    // 0.8, 27.2 becomes 27.
    engine::GameObject& logo = uikit::Node(w, "Logo", parent, {0, y}, {400 * scale, 260 * scale});
    uikit::Picture(w, "Emblem", logo.transform(), {0, 0}, {400 * scale, 260 * scale}, "logo");
    uikit::Label(w, "Title", logo.transform(), {0, -72 * scale}, {380 * scale, 56 * scale}, "Bubble Lanterns",
                 static_cast<int>(34 * scale));
}

}  // namespace scenecommon
