#include "meta/ShopKeys.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"

using engine::Input;
using engine::Key;

namespace {
// Buttons whose centres are this close in height share a row.
constexpr float kRowTolerance = 12;
constexpr float kRingMargin = 14;

engine::Vector2 Centre(const engine::GameObject& o) {
    const auto* rect = o.GetComponent<engine::RectTransform>();
    return rect ? rect->CanvasRect().center() : engine::Vector2{};
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

std::vector<engine::Button*> ShopKeys::FocusableButtons() const {
    std::vector<engine::Button*> out;
    const engine::GameObject* top = cart ? cart->TopPopup() : nullptr;
    if (!top) return out;
    for (engine::Button* b : top->GetComponentsInChildren<engine::Button>())
        if (b->interactable && b->enabled()) out.push_back(b);
    std::stable_sort(out.begin(), out.end(), [](const engine::Button* a, const engine::Button* b) {
        const engine::Vector2 pa = Centre(a->gameObject()), pb = Centre(b->gameObject());
        if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return out;
}

engine::Button* ShopKeys::Focused() const {
    const std::vector<engine::Button*> buttons = FocusableButtons();
    if (buttons.empty()) return nullptr;
    return buttons[static_cast<std::size_t>(std::clamp(index_, 0, static_cast<int>(buttons.size()) - 1))];
}

void ShopKeys::Update() {
    if (!cart) return;
    if (cart->isActiveShop()) PopupKeys();
    else BarKeys();
    PlaceRing();
}

void ShopKeys::BarKeys() {
    popup_ = nullptr;
    BoosterManager* bar = cart->booster;
    if (!bar || !bar->gameObject().activeInHierarchy()) return;
    const std::pair<Key, engine::GameObject*> slots[] = {
        {Key::F2, bar->rainBow}, {Key::F3, bar->superAim}, {Key::F4, bar->superSwap}, {Key::F5, bar->FourthSlotButton()}};
    for (const auto& [key, button] : slots)
        if (Input::GetKeyDown(key) && button) bar->UseBooster(button);
    if (Input::GetKeyDown(Key::F6)) bar->ShowStorePopup();
}

void ShopKeys::PopupKeys() {
    const engine::GameObject* top = cart->TopPopup();
    const std::vector<engine::Button*> buttons = FocusableButtons();
    if (top != popup_) {
        // A new popup: the ring starts on its first purchase, else its last button.
        popup_ = top;
        index_ = buttons.empty() ? 0 : static_cast<int>(buttons.size()) - 1;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (StartsWith(buttons[i]->gameObject().name(), "Buy")) {
                index_ = static_cast<int>(i);
                break;
            }
    }
    if (Input::GetKeyDown(Key::Escape)) {
        cart->CloseOpenPopup();
        return;
    }
    if (buttons.empty()) return;
    const int n = static_cast<int>(buttons.size());
    const bool next = Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::Right);
    const bool back = Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Left);
    const bool press = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space);
    // The first key only shows the ring where it is; then the keys move it.
    if ((next || back || press) && !keyboardInUse_) {
        keyboardInUse_ = true;
        return;
    }
    if (next) index_ = (index_ + 1) % n;
    if (back) index_ = (index_ + n - 1) % n;
    index_ = std::clamp(index_, 0, n - 1);
    if (press) buttons[static_cast<std::size_t>(index_)]->Click();
}

void ShopKeys::PlaceRing() {
    if (!focus) return;
    engine::Button* b = cart->isActiveShop() && keyboardInUse_ ? Focused() : nullptr;
    focus->SetActive(b != nullptr);
    if (!b) return;
    auto* ring = focus->GetComponent<engine::RectTransform>();
    const auto* target = b->gameObject().GetComponent<engine::RectTransform>();
    const auto* parent = focus->transform().parent() ? focus->transform().parent()->gameObject().GetComponent<engine::RectTransform>()
                                                     : nullptr;
    if (!ring || !target || !parent) return;
    const engine::Rect r = target->CanvasRect();
    ring->setSizeDelta({r.width + kRingMargin, r.height + kRingMargin});
    ring->setAnchoredPosition(r.center() - parent->CanvasRect().center());
}
