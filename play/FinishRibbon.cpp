/*
 * Switches the end banner between its two outcomes: both calls set the title and toggle the star
 * slots, and a win then starts a timed routine that turns on the earned stars.
 */
#include "play/FinishRibbon.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"

void FinishRibbon::ShowWin(int earned) {
    if (title) {
        title->text = kWonText;
        title->gameObject().SetActive(true);
    }
    for (engine::GameObject* slot : stars)
        if (slot) slot->SetActive(true);
    for (engine::GameObject* star : lit)
        if (star) star->SetActive(false);
    StartRoutine(LightStars(earned));
}

void FinishRibbon::ShowLose(bool outOfShots) {
    if (title) {
        title->text = outOfShots ? kOutOfShotsText : kLostText;
        title->gameObject().SetActive(true);
    }
    for (engine::GameObject* slot : stars)
        if (slot) slot->SetActive(false);
}

int FinishRibbon::litStars() const {
    int n = 0;
    // A loss hides only the slots, so the test is on the hierarchy: a star still on under a hidden
    // slot counts as 0.
    for (const engine::GameObject* star : lit) n += star && star->activeInHierarchy() ? 1 : 0;
    return n;
}

engine::Routine FinishRibbon::LightStars(int earned) {
    for (int i = 0; i < earned && i < static_cast<int>(lit.size()); ++i) {
        co_await engine::WaitForSeconds{kStarStep};
        if (engine::GameObject* star = lit[static_cast<std::size_t>(i)]) star->SetActive(true);
    }
}
