/*
 * Plays out the end of a level. AnnounceVictory and AnnounceDefeated set gameEnded, lock the pause
 * button, tell the listeners and start a routine that does the rest over several seconds. A win
 * returns unused shots to lstQueueBubble, drops the board, fires the queue for points, records the
 * result and opens the win menu, sometimes after the rate menu. A defeat opens the lose menu or
 * first offers extra shots. It reads lstQueueBubble as its signal: shots there before the offer
 * mean no offer, shots there afterwards mean play goes on.
 */
#include "play/GameplayController.h"

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/CoinManager.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "play/EffectLayer.h"
#include "play/FinishRibbon.h"
#include "play/GameManager.h"
#include "play/IBoosterBar.h"
#include "play/Kid.h"
#include "play/SceneObjects.h"

using engine::Vector3;

namespace {
constexpr int kBonusShotPoints = 500;
constexpr float kDropStagger = 0.04f;  // seconds per board bubble falling at the end
// Added to the local scale, not multiplied with it: a scale of (1, 1, 1) becomes (1.09, 1.09, 2).
constexpr Vector3 kBonusShotGrowth{0.09f, 0.09f, 1.0f};
constexpr int kExtraShots = 10;

// Null is accepted because the launcher's slots may be empty.
void Deactivate(Bubble* b) {
    if (b) b->gameObject().SetActive(false);
}
}  // namespace

void GameplayController::AnnounceVictory() {
    // Outside puzzle mode this returns before gameEnded is set, so the call changes nothing.
    if (GlobalData::gameMode != GlobalData::PUZZLE_MODE) return;
    gameEnded = true;
    sceneobjects::SetInteractable(PauseButton, false);
    if (auto& victory = GameEvents::Current().onVictory) victory();
    StartRoutine(VictorySequence());
}

void GameplayController::AnnounceDefeated() {
    gameEnded = true;
    sceneobjects::SetInteractable(PauseButton, false);
    if (auto& defeat = GameEvents::Current().onDefeat) defeat();
    StartRoutine(DefeatSequence());
}

engine::Routine GameplayController::VictorySequence() {
    GameManager* gm = gameManager();
    State = 5;
    co_await engine::WaitForSeconds{waitToFinishTime};
    // Without a GameManager the wait ends at once; with one, the bonus round holds until
    // isCompleted is set.
    co_await engine::WaitUntil{[gm] { return !gm || gm->isCompleted; }};

    for (Bubble* b : _flyingBubbles) Deactivate(b);
    _flyingBubbles.clear();
    // Every shot still in hand goes back to the queue to be fired for points;
    // the barrel's bubble counts as a shot left like the other two.
    for (Bubble** slot : {&_loadedBubble, &_waitingBubble, &_postWaitingBubble})
        if (*slot) {
            // The firing loop below takes from the back, so these go first. A queue of A, B with L
            // loaded, W waiting and P in the barrel becomes A, B, L, W, P and is fired P, W, L, B,
            // A.
            lstQueueBubble.push_back(*slot);
            Deactivate(*slot);
            *slot = nullptr;
        }
    if (needUpdateHUD) {
        UpdateHUD();
        needUpdateHUD = false;
    }
    co_await engine::WaitForSeconds{1.0};

    sceneobjects::PlaySound(&AudioClipManager::MamaHappy);
    BigCatState = 5;
    SetAnimation(5, 0);
    std::size_t boardCount = 0;
    if (std::vector<Bubble*>* list = board_ ? board_->GetBubbleList() : nullptr) {
        // Copied, so the loop does not depend on the board's own list while the drops it starts
        // are running.
        const std::vector<Bubble*> remaining = *list;
        boardCount = remaining.size();
        if (EffectLayer* fx = EffectLayer::current) fx->PlayFalls(remaining);
        // Runs from the last bubble to the first. The test comes before the decrement takes
        // effect, so three bubbles give 2, 1, 0 and an empty list gives no pass, although the
        // index is unsigned.
        for (std::size_t i = remaining.size(); i-- > 0;)
            if (Bubble* b = remaining[i]) b->StartRoutine(b->Drop(Vector3::zero(), -1));
    }
    // The wait grows with the board: 50 bubbles take 2 seconds, an empty board none. The list is
    // cleared only afterwards, so the bubbles stay listed while they fall.
    co_await engine::WaitForSeconds{kDropStagger * static_cast<double>(boardCount)};
    if (board_) board_->ClearBubbleList();

    while (!lstQueueBubble.empty()) {
        Bubble* b = lstQueueBubble.back();
        if (WaitingPosition) b->transform().setPosition(WaitingPosition->position());
        b->transform().setLocalScale(b->transform().localScale() + kBonusShotGrowth);
        b->gameObject().SetActive(true);
        // Taken off before UpdateHUD runs, so the queue is already one shorter when the display is
        // refreshed.
        lstQueueBubble.pop_back();
        b->SetBubbleColor(engine::Random::Range(0, 4), 0, false, 0, -1);
        b->StartRoutine(b->ShootUp(kBonusShotPoints));
        needUpdateRemainBubble = true;
        UpdateHUD();
        co_await engine::WaitForSeconds{0.1};
    }
    co_await engine::WaitForSeconds{1.5};
    // Every point is in now: the banner shows the stars the level will give.
    // A won level always gives the first, so its mark lights on the bar too.
    const int earned = gm ? LevelProgress::StarsFor(gm->CurrentScore, gm->StarTargets) : 1;
    if (StarDisplayGame[0] && !StarDisplayGame[0]->activeSelf()) StartRoutine(ShowStarBar(0));
    if (FinishRibbon* ribbon = FinishGameAnimator ? FinishGameAnimator->GetComponent<FinishRibbon>() : nullptr)
        ribbon->ShowWin(earned);
    if (FinishGameAnimator) FinishGameAnimator->Play("Win");
    co_await engine::WaitForSeconds{3.0};

    const int level = GlobalData::GetCurrentLevel();
    const int score = gm ? gm->CurrentScore : 0;
    const WinRecord record = LevelProgress::RecordWin(level, score, gm ? gm->StarTargets : std::array<int, 3>{},
                                                      gm ? gm->CurrentHighScore : 0);
    if (gm) gm->CurrentHighScore = record.highScore;
    if (record.unlockedNextLevel) {
        NewUnlockedLevel = record.unlockedLevel;
        needUpdateMoveSquirrelIcon = true;
    }
    const int stars = record.stars;
    const int bonusCoin = stars;
    // Read before the bonus is added: ShowWinMenuSequence starts its visible count from this
    // total.
    coinNum = LevelProgress::GetCoins();
    if (coinNumber) coinNumber->text = std::to_string(coinNum);
    if (txtWinScore) txtWinScore->text = FormatScore(score);
    co_await engine::WaitForSeconds{0.5};

    // Wins are counted only while KEY_RATED is unset. With a rateCondition of 3, two wins go
    // straight to the win menu, the third brings up the rate menu and the count starts again from
    // 0.
    if (!Utilities::PlayerPrefs::GetBool(LevelProgress::KEY_RATED, false)) {
        WinStreak += 1;
        if (WinStreak >= rateCondition) {
            // The scene's rate menu runs the win menu when it closes; a
            // scene without one shows the menu and goes on to the win menu.
            if (showRateMenu) {
                // The two numbers are captured by value because this routine has finished, and its
                // locals are gone, by the time the rate menu closes.
                showRateMenu([this, stars, bonusCoin] { StartRoutine(ShowWinMenuSequence(stars, bonusCoin)); });
            } else {
                if (RateMenu) RateMenu->SetActive(true);
                StartRoutine(ShowWinMenuSequence(stars, bonusCoin));
            }
            WinStreak = 0;
            // Leaves here so that the win menu routine is not started a second time below.
            co_return;
        }
    }
    StartRoutine(ShowWinMenuSequence(stars, bonusCoin));
}

engine::Routine GameplayController::ShowWinMenuSequence(int star, int bonusCoin) {
    // The interstitial is the ads service's; level play has no way to it.
    co_await engine::WaitForSeconds{0.5};

    sceneobjects::PlaySound(&AudioClipManager::Win);
    // Keeps the old total for the label while coinNum takes the new one at once. With 20 coins and
    // a bonus of 3 the label runs 21, 22, 23, one step per frame.
    int shown = coinNum;
    coinNum = LevelProgress::AddCoins(bonusCoin);
    if (PopupBackground) PopupBackground->SetActive(true);
    if (WinMenu) WinMenu->SetActive(true);
    if (auto& menu = GameEvents::Current().onEndMenu) menu();

    // Bounded by the stars earned and by the slots the scene has. An empty slot still takes its
    // 0.4 seconds and its sound.
    for (int i = 0; i < star && i < static_cast<int>(StarDisplay.size()); ++i) {
        if (engine::GameObject* s = StarDisplay[static_cast<std::size_t>(i)]) s->SetActive(true);
        co_await engine::WaitForSeconds{0.4};
        sceneobjects::PlaySound(&AudioClipManager::TallyStar);
    }
    for (int i = 0; i < bonusCoin; ++i) {
        shown += 1;
        if (coinNumber) coinNumber->text = std::to_string(shown);
        co_await engine::NextFrame{};
    }
}

engine::Routine GameplayController::DefeatSequence() {
    State = 4;
    co_await engine::WaitForSeconds{waitToFinishTime};

    for (Bubble* b : _flyingBubbles) Deactivate(b);
    _flyingBubbles.clear();
    // These two are let go and not queued as in a win, because a filled queue is read just below
    // as a level ended by a death bubble.
    Deactivate(_loadedBubble);
    _loadedBubble = nullptr;
    Deactivate(_waitingBubble);
    _waitingBubble = nullptr;
    sceneobjects::PlaySound(&AudioClipManager::MamaSad);
    BigCatState = 4;
    SetAnimation(4, 0);

    // Shots left over mean a death bubble ended the level: no offer.
    if (!lstQueueBubble.empty()) {
        ShowLoseMenu();
        co_return;
    }

    co_await engine::WaitForSeconds{2.0};
    // With no booster bar this flag alone holds the routine, until AcceptExtraShotOffer or
    // DeclineExtraShotOffer lowers it.
    extraShotOfferOpen = true;
    if (IBoosterBar* bar = GetBoosterBar()) {
        bar->ShowAddExtraBubblePopup();
        // The shop answers the offer and every popup it leads to; the level
        // goes on or ends once the last of them has closed.
        while (IBoosterBar* b = GetBoosterBar()) {
            // The bar is looked up anew on each pass, so one that has gone away ends the wait just
            // as a closed shop does.
            if (!b->isActiveShop()) break;
            co_await engine::WaitForEndOfFrame{};
        }
        extraShotOfferOpen = false;
    } else if (autoDeclineExtraShotOffer) {
        DeclineExtraShotOffer();
    }
    while (extraShotOfferOpen) co_await engine::WaitForEndOfFrame{};

    // The queue was empty before the offer, so shots in it now came from the offer. The end of the
    // level is then undone: gameEnded falls, the pause button works again and the state returns to
    // 0.
    if (!lstQueueBubble.empty()) {
        gameEnded = false;
        sceneobjects::SetInteractable(PauseButton, true);
        BigCatState = 1;
        State = 0;
        SetAnimation(1, stateIdx);
    } else {
        ShowLoseMenu();
    }
}

void GameplayController::DeclineExtraShotOffer() {
    // With a bar, the answer goes to the bar and DefeatSequence notices the shop closing; without
    // one, the flag is lowered directly.
    if (IBoosterBar* bar = GetBoosterBar()) bar->DeclineAddExtraBubble();
    else extraShotOfferOpen = false;
}

bool GameplayController::AcceptExtraShotOffer() {
    // SpendCoins stands last because it has an effect: coins are asked for only when the offer is
    // open and no bar handles it.
    if (!extraShotOfferOpen || GetBoosterBar() || !LevelProgress::SpendCoins(CoinManager::COST_10EXTRA)) return false;
    // The shots go in before the flag falls, so DefeatSequence finds them when it wakes.
    AddExtraShoot(kExtraShots);
    extraShotOfferOpen = false;
    return true;
}

void GameplayController::ShowLoseMenu() {
    // The flag is set before the routine starts, so a second call cannot open the menu twice.
    if (loseMenuStarted_) return;
    loseMenuStarted_ = true;
    StartRoutine(ShowLoseMenuSequence());
}

engine::Routine GameplayController::ShowLoseMenuSequence() {
    for (engine::GameObject* kid : KitList) {
        sceneobjects::PlaySound(&AudioClipManager::Cry);
        if (Kid* k = kid ? kid->GetComponent<Kid>() : nullptr)
            if (k->Children[1]) k->Children[1]->SetAnimation(0, "idle", true);
    }
    co_await engine::WaitForSeconds{1.5};

    sceneobjects::PlaySound(&AudioClipManager::BanditLaugh);
    // Shots still in the queue mean a death bubble ended the level.
    if (FinishRibbon* ribbon = FinishGameAnimator ? FinishGameAnimator->GetComponent<FinishRibbon>() : nullptr)
        ribbon->ShowLose(lstQueueBubble.empty());
    if (FinishGameAnimator) FinishGameAnimator->Play("Lose");
    co_await engine::WaitForSeconds{1.2};

    sceneobjects::PlaySound(&AudioClipManager::Fail);
    UpdateHUD();
    co_await engine::WaitForSeconds{2.0};
    co_await engine::WaitForSeconds{0.5};

    coinNum = LevelProgress::GetCoins();
    if (PopupBackground) PopupBackground->SetActive(true);
    if (LoseMenu) LoseMenu->SetActive(true);
    if (auto& menu = GameEvents::Current().onEndMenu) menu();
}
