/*
 * Puts static state back to its launch values by plain assignment, since these fields outlive
 * every scene and would otherwise carry over into the next run.
 */
#include "meta/MetaStatics.h"

#include <string>

#include "board/AudioClipManager.h"
#include "meta/BranchPairSetup.h"
#include "meta/GameAudioSetting.h"
#include "meta/GameSceneController.h"
#include "meta/GameSceneRandomizeControl.h"
#include "meta/HomeScene.h"
#include "meta/LevelSelectController.h"
#include "meta/LoadingSceneController.h"
#include "meta/MetaEvents.h"
#include "meta/SceneNames.h"

void MetaStatics::Reset() {
    using C = LevelSelectController;
    C::StarCounter = 0;
    C::FinishedSetup = false;
    C::needUpdateStarCounterDisplay = false;
    C::QueuedLevel = 0;
    C::QueuedStar = 0;
    C::needShowPlayDialog = false;
    C::HighestButton = nullptr;
    C::newButtonPos = {};
    C::LastButtonPos = {};
    C::newButtonID = -1;
    // This name is a reference to GameplayController's field, so the assignment resets level
    // play's value too. Here -1 means that no unlock is waiting.
    C::NewUnlockedLevel = -1;
    C::needUpdateMoveSquirrelIcon = false;
    C::needPlayFadeIn = false;
    C::LastVisit = -1;
    C::CurrentID = -1;
    C::LastVisitLoc = {};
    C::Count = 0;
    C::AutoShowFreeCoinDone = false;
    C::NeedUpdateTouchInput = true;
    BranchPairSetup::ResetAllValue();
    HomeScene::EnterFirstTime = true;
    LoadingSceneController::NextSceneName = std::string(SceneNames::kHome);
    LoadingSceneController::NeedGraphic = true;
    GameSceneController::needShowFade = false;
    // Both pairs of switches go back to on; LoadingController applies the stored settings when the
    // boot scene wakes.
    GameAudioSetting::SoundEnabling = true;
    GameAudioSetting::MusicEnabling = true;
    AudioClipManager::isSound = true;
    AudioClipManager::isMusic = true;
    GameSceneRandomizeControl::ResetForTests();
    // Drops the observers' callbacks as well, so they must be attached after a reset.
    MetaEvents::Current().Clear();
}
