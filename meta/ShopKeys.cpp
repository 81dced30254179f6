/*
 * Polls the function keys each frame and passes them to the cart or its booster bar. Update acts
 * only while no shop popup is active and no focus scope above layer 0 is open.
 */
#include "meta/ShopKeys.h"

#include <utility>

#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"

using engine::Input;
using engine::Key;

bool ShopKeys::ScreenInFront() const {
    for (const engine::FocusScope* s : engine::FocusScope::Open(world()))
        if (s->layer > 0) return false;
    return true;
}

void ShopKeys::Update() {
    if (!cart || cart->isActiveShop() || !ScreenInFront()) return;
    BoosterManager* bar = cart->booster;
    // A scene whose cart has no bar still gets F6, straight through the cart.
    if (!bar) {
        if (Input::GetKeyDown(Key::F6)) cart->OpenStorePopup();
        return;
    }
    // A hidden bar takes none of the keys, F6 included.
    if (!bar->gameObject().activeInHierarchy()) return;
    const std::pair<Key, engine::GameObject*> slots[] = {
        {Key::F2, bar->rainBow}, {Key::F3, bar->superAim}, {Key::F4, bar->superSwap}, {Key::F5, bar->FourthSlotButton()}};
    for (const auto& [key, button] : slots)
        if (Input::GetKeyDown(key) && button) bar->UseBooster(button);
    if (Input::GetKeyDown(Key::F6)) bar->ShowStorePopup();
}
