/*
 * Fills one level button from the stored progress and carries a tap through to the play dialog.
 * SetLevel reads the lock and the stars, ShowFace picks the picture, and Select waits out the
 * bounce before Selected stores the level as last visited and asks LevelSelectController for its
 * dialog.
 */
#include "meta/SelectLevel.h"

#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "meta/LevelSelectController.h"
#include "meta/Popups.h"

using Utilities::PlayerPrefs;

namespace {
constexpr float kSelectDelay = 0.3f;
}  // namespace

void SelectLevel::SetLevel(int id) {
    ID = id;
    gameObject().setName("Level-" + std::to_string(id));
    unlocked_ = id == 1 || PlayerPrefs::GetBool(LevelProgress::UnlockedKey(id), false);
    if (auto* button = GetComponent<engine::Button>()) button->interactable = unlocked_;
    if (MapName) {
        MapName->text = std::to_string(id);
        MapName->gameObject().SetActive(unlocked_);
    }
    if (StarContainer) {
        StarContainer->gameObject().SetActive(unlocked_);
        if (unlocked_) {
            // Clamped since the stored count indexes the four starOn sprites: a stored 5 shows
            // sprite 3, a -1 sprite 0.
            const int stars = std::clamp(PlayerPrefs::GetInt(LevelProgress::StarKey(id), 0), 0, 3);
            StarContainer->sprite = starOn[static_cast<std::size_t>(stars)];
        }
    }
    ShowFace();
}

void SelectLevel::SetIcon(const std::string& sprite) {
    icon_ = sprite;
    ShowFace();
}

void SelectLevel::ShowFace() {
    if (!face) return;
    // With no lockedSprite a locked button shows the icon too. SetLevel and SetIcon both end here,
    // so they may come in either order.
    face->sprite = unlocked_ || lockedSprite.empty() ? icon_ : lockedSprite;
}

void SelectLevel::Select() {
    if (!LevelSelectController::FinishedSetup) return;
    popups::Tap();
    sceneobjects::PlayAnimation(&gameObject(), "ButtonEffect111");
    StartRoutine(SelectLater());
}

engine::Routine SelectLevel::SelectLater() {
    co_await engine::WaitForSeconds{kSelectDelay};
    Selected();
}

void SelectLevel::Selected() {
    PlayerPrefs::SetInt(LevelProgress::KEY_LAST_VISITED_LEVEL, ID);
    PlayerPrefs::Flush();
    LevelSelectController::LastVisit = ID;
    LevelSelectController::ShowPlayDialog(ID);
}
