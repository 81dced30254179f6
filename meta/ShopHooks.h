#pragma once
#include <memory>

#include "board/Configurations.h"

class BoosterItem;

// What the scenes ask of the shop: whether one of its popups is showing,
// closing the innermost one on the back key, opening the store and the
// free-coin popup, and buying a play dialog offer. Until the shop exists
// the default shows nothing and buys nothing: the play dialog's offers
// still show, and a press on one only reaches BuyBooster here.
class ShopHooks {
public:
    virtual ~ShopHooks() = default;

    // The store can be opened (the scenes hide their shop buttons until then).
    virtual bool StoreAvailable() const { return false; }
    // A shop popup is open in the current scene.
    virtual bool IsShowing() const { return false; }
    // The back key: closes the innermost open shop popup of the current
    // scene; false when none was open.
    virtual bool CloseInnermostPopup() { return false; }
    // The home screen's back button, by what its state says is showing.
    virtual void CloseStore() {}
    virtual void CloseFreeCoinPopup() {}
    virtual void CloseWarning() {}
    virtual void OpenStore() {}
    // popupIndex: where the free-coin popup was asked for (3 the map's
    // first visit, 4 with the play dialog).
    virtual void OpenFreeCoinPopup(int /*popupIndex*/) {}
    // An offer of the play dialog was pressed.
    virtual void BuyBooster(BoosterItem& /*offer*/) {}
    // The coin balance any scene shows.
    virtual int Coins() const;

    static ShopHooks& Current();
    // Replaces the hooks (null puts the defaults back).
    static void Install(std::unique_ptr<ShopHooks> hooks);
};
