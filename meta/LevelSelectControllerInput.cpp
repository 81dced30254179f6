#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "meta/BackKeyDispatcher.h"
#include "meta/BranchPairSetup.h"
#include "meta/LevelSelectController.h"
#include "meta/SceneNames.h"
#include "meta/ShopHooks.h"

void LevelSelectController::UpdateTouchInput() {
    const engine::InputState& in = world().input();
    const float screenHeight = world().screenSize().y > 0 ? world().screenSize().y : 1;
    if (in.mouseDown(0)) {
        MouseStartPosY = in.mousePosition().y;
        CamStartPosY = CameraY();
        isSwiping = true;
        isDown = true;
    } else if (in.mouseHeld(0) && isDown) {
        SetCameraY(CamStartPosY - kDragUnitsPerScreen * (in.mousePosition().y - MouseStartPosY) / screenHeight);
        if (mapLoader) mapLoader->LoadMap(false);
    } else if (in.mouseUp(0) && isDown) {
        isDown = false;
        isSwiping = false;
        const float moved = CameraY() - CamStartPosY;
        velocity = std::fabs(moved) > kGlideFromDrag ? (moved > 0 ? kGlideSpeed : -kGlideSpeed) : 0;
    }
    if (!isSwiping) Glide();
}

void LevelSelectController::Glide() {
    if (velocity == 0) return;
    // The glide only moves the camera: the sections it reaches load with
    // the next drag.
    velocity *= kGlideDecay;
    SetCameraY(CameraY() + velocity);
    if (std::fabs(velocity) < kGlideStop) velocity = 0;
}

void LevelSelectController::ScrollBy(float screens) {
    if (!camera) return;
    SetCameraY(CameraY() + screens * 2 * camera->orthographicSize);
    CamStartPosY = CameraY();
    if (mapLoader) mapLoader->LoadMap(false);
}

void LevelSelectController::AddBackRules(BackKeyDispatcher& back) {
    // Until the map has loaded the back key waits with everything else.
    back.AddRule("NotReady", [] { return !FinishedSetup; }, {});
    // The shop's popups open over the play dialog (a purchase short of
    // coins leaves the dialog behind the buy-coins popup): innermost first.
    back.AddRule("ShopPopup", [] { return ShopHooks::Current().IsShowing(); },
                 [] { ShopHooks::Current().CloseInnermostPopup(); });
    back.AddRule("ConfirmPlayMenu", [this] { return PlayDialogOpen(); }, [this] { ClosePlayDialog(); });
    back.AddRule("HomeScene", {}, [this] { world().scenes().LoadScene(std::string(SceneNames::kHome)); });
}
