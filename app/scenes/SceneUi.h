#pragma once
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"

// Small builders of canvas objects for the scene builders: positions and
// sizes in canvas units from the parent's centre.
namespace sceneui {

inline engine::GameObject& Ui(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                              engine::Vector2 size) {
    engine::GameObject& o = w.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return o;
}

// A picture that lets taps through.
inline engine::Image& UiImage(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                              engine::Vector2 size, const std::string& sprite) {
    auto& image = Ui(w, name, parent, at, size).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// A centred text that lets taps through.
inline engine::Text& UiText(engine::World& w, const std::string& name, engine::Transform& parent, engine::Vector2 at,
                            engine::Vector2 size, std::string text, int fontSize) {
    auto& t = Ui(w, name, parent, at, size).AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

}  // namespace sceneui
