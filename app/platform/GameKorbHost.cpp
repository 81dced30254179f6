/*
 * Holds no state of its own: the calls go straight to the saved progress and prefs, and ShowCoins
 * does nothing while no CartController exists.
 */
#include "app/platform/GameKorbHost.h"

#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "meta/CartController.h"

int GameKorbHost::Balance() { return LevelProgress::GetCoins(); }

int GameKorbHost::Credit(int coins) { return LevelProgress::AddCoins(coins); }

void GameKorbHost::ShowCoins(int coins) {
    if (CartController* cart = CartController::cartcontroller) cart->SetcoinNumber(coins);
}

bool GameKorbHost::IsRated() { return Utilities::PlayerPrefs::GetBool(LevelProgress::KEY_RATED, false); }
