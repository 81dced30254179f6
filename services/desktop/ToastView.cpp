/*
 * Puts a short text message in a band over the running game and hides it once its time is up. Show
 * finds the world's view, or creates one on first use, and hands it the text; Present fills the
 * label and starts the clock, and Update switches the band off when the time has passed. Build has
 * to run before Present, because Present writes through the pointers that Build sets.
 */
#include "services/desktop/ToastView.h"

#include <array>
#include <utility>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "services/Toast.h"

namespace Velmora::Desktop {
namespace {

constexpr engine::Vector2 kBandSize{440, 60};
constexpr engine::Vector2 kBandAnchor{0.5f, 0.14f};
constexpr engine::Color kBandColor{0.08f, 0.08f, 0.12f, 0.85f};
constexpr int kFontSize = 22;

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kEnglish = {{
    {"再按一次退出", "Press back again to quit"},
    {"广告暂未准备好", "Reward video ad is not ready yet"},
}};

engine::RectTransform& Place(engine::GameObject& o, engine::Vector2 anchor) {
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.setAnchorMin(anchor);
    rect.setAnchorMax(anchor);
    rect.setSizeDelta(kBandSize);
    rect.setAnchoredPosition({0, 0});
    return rect;
}

}  // namespace

// The game's own translation wins. With a system language other than zh, 再按一次退出 becomes "Press
// back again to quit"; a message outside the table comes back unchanged.
std::string ToastView::DisplayText(std::string_view msg) {
    if (std::string translated = engine::Localization::Get(msg); !translated.empty()) return translated;
    if (engine::Application::SystemLanguage() != "zh")
        for (const auto& [chinese, english] : kEnglish)
            if (msg == chinese) return std::string(english);
    return std::string(msg);
}

void ToastView::Show(std::string_view msg) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        engine::Log::Write("Toast: " + std::string(msg));
        return;
    }
    ToastView* view = world->FindObjectOfType<ToastView>();
    if (!view) {
        engine::GameObject& root = world->CreateObject(std::string(OBJECT_NAME));
        root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
        view = &root.AddComponent<ToastView>();
        view->Build();
        // Without this a scene load would take the view away, and the message on screen with it.
        world->DontDestroyOnLoad(&root);
    }
    view->Present(msg);
}

void ToastView::Build() {
    engine::World& w = world();
    band_ = &w.CreateObject("Band", &transform());
    Place(*band_, kBandAnchor);
    auto& image = band_->AddComponent<engine::Image>();
    image.color = kBandColor;
    image.raycastTarget = false;
    engine::GameObject& label = w.CreateObject("Message", &band_->transform());
    // The label gets the band's own size and sits at its middle, so the text area covers the band.
    Place(label, {0.5f, 0.5f});
    label_ = &label.AddComponent<engine::Text>();
    label_->fontSize = kFontSize;
    label_->alignment = engine::TextAnchor::MiddleCenter;
    label_->raycastTarget = false;
    band_->SetActive(false);
}

void ToastView::Present(std::string_view msg) {
    label_->text = DisplayText(msg);
    band_->SetActive(true);
    // Unscaled time runs on while the game is paused or slowed, so the toast still ends.
    shownAt_ = world().time().unscaledTime;
    showing_ = true;
}

const std::string& ToastView::text() const {
    // Gives the returned reference something to refer to before Build has made the label.
    static const std::string none;
    return label_ ? label_->text : none;
}

void ToastView::Update() {
    if (showing_ && world().time().unscaledTime - shownAt_ >= Utils::Toast::SHORT_DURATION) {
        band_->SetActive(false);
        showing_ = false;
    }
}

}  // namespace Velmora::Desktop
