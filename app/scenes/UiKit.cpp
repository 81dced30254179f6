/*
 * Builds the canvas widgets the scene builders share. Node is the base of them: it makes a child
 * object with a rectangle, and Picture, Label, MakeButton and Popup add their components to it.
 * Larger parts are put together from these, such as ModalPopup from a Dimmer and a Popup. Pictures
 * and labels let taps through, so a widget that must catch them uses its own image or turns the
 * raycast target back on.
 */
#include "app/scenes/UiKit.h"

#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

using engine::GameObject;
using engine::Vector2;

namespace uikit {

engine::Transform& ScreenCanvas(engine::World& w, const std::string& name, int sortingOrder) {
    GameObject& o = w.CreateObject(name);
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return o.transform();
}

GameObject& Node(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size) {
    GameObject& o = w.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return o;
}

engine::Image& Picture(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size,
                       const std::string& sprite) {
    auto& image = Node(w, name, parent, at, size).AddComponent<engine::Image>();
    image.sprite = sprite;
    // Decoration must not take taps meant for a button beneath it, such as the icon on an
    // IconButton.
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size,
                    std::string text, int fontSize, engine::Color color, engine::TextAnchor align) {
    auto& t = Node(w, name, parent, at, size).AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    t.raycastTarget = false;
    return t;
}

engine::Animation& Clips(GameObject& o, std::initializer_list<std::pair<const char*, float>> clips) {
    auto* a = o.GetComponent<engine::Animation>();
    // An existing Animation is reused, so a second call on the same object adds its clips to the
    // earlier ones instead of adding a second component.
    if (!a) a = &o.AddComponent<engine::Animation>();
    for (const auto& [name, length] : clips) a->AddClip(name, length);
    return *a;
}

engine::Button& MakeButton(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size,
                           const std::string& sprite, const std::string& label, int fontSize,
                           std::function<void()> onClick) {
    GameObject& o = Node(w, name, parent, at, size);
    // Made directly and not through Picture, which would switch off the raycast target that the
    // button's taps rely on.
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    auto& button = o.AddComponent<engine::Button>();
    // An empty function adds no listener; the button is still made, and the caller can add one
    // through the returned reference.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    Clips(o, {{"ButtonEffect", kButtonClip}});
    // The label sits a little high: the button's lower edge is its shadow.
    if (!label.empty()) Label(w, "Label", o.transform(), {0, size.y * 0.04f}, size, label, fontSize);
    return button;
}

engine::Button& IconButton(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 at, float size,
                           const std::string& icon, std::function<void()> onClick) {
    // The empty label keeps MakeButton from adding text. The icon is raised by the same 4 percent
    // a label would be: at size 56 it is 34.72 wide and sits 2.24 up.
    engine::Button& b = MakeButton(w, name, parent, at, {size, size}, "ui_button_round", "", 0, std::move(onClick));
    Picture(w, "Icon", b.transform(), {0, size * 0.04f}, {size * 0.62f, size * 0.62f}, icon);
    return b;
}

// The title's centre lies 9.6 percent of the height below the top edge: for a height of 480 that
// is 240 - 46.08 = 193.92. The popup is returned inactive, and whoever opens it must activate it.
GameObject& Popup(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 size,
                  const std::string& title, const std::string& sprite) {
    GameObject& popup = Node(w, name, parent, {0, 0}, size);
    auto& panel = popup.AddComponent<engine::Image>();
    panel.sprite = sprite;
    Clips(popup, {{"OpenCoinPopup", kPopupClip}, {"HideCoinPopup", kPopupClip}});
    // The title rides the ribbon across the panel's top.
    if (!title.empty()) Label(w, "Title", popup.transform(), {0, size.y / 2 - size.y * 0.096f}, {size.x * 0.8f, 44}, title, 30);
    popup.SetActive(false);
    return popup;
}

Modal ModalPopup(engine::World& w, const std::string& name, engine::Transform& parent, Vector2 size,
                 const std::string& title, const std::string& sprite) {
    GameObject& root = Dimmer(w, name, parent);
    GameObject& panel = Popup(w, "Panel", root.transform(), size, title, sprite);
    // Popup returns its panel hidden. Turning it on here leaves the root's flag as the one switch:
    // showing or hiding the root does the same to the dimming and the panel together.
    panel.SetActive(true);
    return {&root, &panel};
}

GameObject& Dimmer(engine::World& w, const std::string& name, engine::Transform& parent, float alpha) {
    engine::Image& dim = Picture(w, name, parent, {0, 0}, kScreen, "");
    dim.color = {0, 0, 0, alpha};
    // Picture turned this off; the dimmer needs it back on so that taps do not reach what lies
    // behind it.
    dim.raycastTarget = true;
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

engine::Animation& Fade(engine::World& w, const std::string& name, engine::Transform& parent, bool covering) {
    engine::Image& fade = Picture(w, name, parent, {0, 0}, kScreen, "");
    // The image is opaque black and its object stays active, whether or not covering is asked for.
    fade.color = {0, 0, 0, 1};
    engine::Animation& a = Clips(fade.gameObject(), {{"FadeIn", kFadeClip}, {"FadeOut", kFadeClip}});
    if (covering) {
        // Black from the first frame until a fade plays.
        a.AddClip("Cover", 1.0f, true);
        // Cover is made the default clip and set to play by itself, so the caller need not start
        // it.
        a.clip = "Cover";
        a.playAutomatically = true;
    }
    return a;
}

// Returns the text and not the box, so the caller can write the balance into it; it reads 0 until
// then. The coin spans x -74 to -30, just inside the box's left edge at -75, and the text area
// starts at -32.
engine::Text& CoinBalance(engine::World& w, engine::Transform& parent, Vector2 at) {
    GameObject& box = Node(w, "CoinBalance", parent, at, {150, 48});
    Picture(w, "Back", box.transform(), {0, 0}, {150, 48}, "ui_coin_box");
    Picture(w, "Coin", box.transform(), {-52, 1}, {44, 44}, "icon_coin");
    return Label(w, "CoinText", box.transform(), {18, 0}, {100, 40}, "0", 24);
}

}  // namespace uikit
