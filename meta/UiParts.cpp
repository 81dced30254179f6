/*
 * Builds canvas objects in layers: Ui makes an object with its rect, Picture and Label each put
 * one graphic on such an object, and PictureButton adds a button to a Picture and, if given text,
 * a Label under it. The returned reference lets the caller adjust the new part further. Clips
 * stands apart, adding an animation to an object that already exists.
 */
#include "meta/UiParts.h"

#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace uiparts {

engine::GameObject& Ui(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                       engine::Vector2 size) {
    engine::GameObject& o = w.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return o;
}

engine::Image& Picture(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                       engine::Vector2 size, const std::string& sprite, bool takesTaps) {
    auto& image = Ui(w, name, parent, at, size).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = takesTaps;
    return image;
}

engine::Text& Label(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                    engine::Vector2 size, std::string text, int fontSize, engine::Color colour) {
    auto& t = Ui(w, name, parent, at, size).AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = colour;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

engine::Button& PictureButton(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                              engine::Vector2 size, const std::string& sprite, std::function<void()> onClick,
                              const std::string& label, int fontSize) {
    // The face has to take the taps: Label turns its own raycast off, so text laid over the face
    // does not catch the press.
    engine::Image& face = Picture(w, name, parent, at, size, sprite, true);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    // An empty function is left out, since calling one throws.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // As large as the face, so the centred text stays in its middle, shifted by 2 in y.
    if (!label.empty()) Label(w, "Label", face.transform(), {0, 2}, size, label, fontSize, kLight);
    return button;
}

engine::Animation& Clips(engine::GameObject& o, std::initializer_list<std::pair<const char*, float>> clips) {
    auto& a = o.AddComponent<engine::Animation>();
    for (const auto& [name, length] : clips) a.AddClip(name, length);
    return a;
}

}  // namespace uiparts
