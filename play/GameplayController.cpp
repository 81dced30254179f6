/*
 * Starts a level and drives it frame by frame. StartGame sizes the walls and bubbles, builds the
 * board, copies the map's numbers into the GameManager and queues the shots. Update stays idle
 * until StartGame has run; it then waits for the board to load and starts two chained intro
 * routines, the second of which raises gameStarted. From then on each frame refills the shooter,
 * reads touches and picks the character's pose. Work for bursts, flying bubbles and redraws is
 * requested through flags, which Update turns into routines or calls and then clears.
 */
#include "play/GameplayController.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "board/Bubble.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/LevelProgress.h"
#include "board/MapData.h"
#include "board/PlayerPrefs.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "play/ArrowController.h"
#include "play/Bottle.h"
#include "play/GameManager.h"
#include "play/IBoosterBar.h"
#include "board/MovingQueue.h"
#include "play/SceneObjects.h"

using engine::Vector3;

namespace {
// The queue size at and under which the character starts to worry.
constexpr std::size_t kWorriedQueueSize = 8;
// The walls stand this far inside the camera's view.
constexpr float kWallInset = 0.05f;
// After a skipped intro the rest of the camera pan runs this much faster.
constexpr float kSkipPanSpeedUp = 3.5f;
constexpr float kSuperAimReapplyDelay = 1.3f;

// The stars of the flags, spread so that none covers its neighbour: the
// third stays on the bar's end, the others give way to the left. The flags
// themselves stay where the targets are.
void SpreadStarIcons(const std::array<engine::GameObject*, 3>& flags, float gap) {
    // Walks from the last flag to the first, keeping each star at least `gap` left of the one
    // after it; the huge start value leaves the last star in place. With flags at 20, 45 and 50
    // and a gap of 10.5, the stars end at 20, 39.5 and 50.
    float limit = 1e9f;
    for (std::size_t i = flags.size(); i-- > 0;) {
        engine::GameObject* flag = flags[i];
        auto* rect = flag ? flag->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        engine::RectTransform* icon = nullptr;
        for (engine::Transform* child : flag->transform().children())
            if (child->gameObject().name() == GameplayController::kStarIconName)
                icon = child->gameObject().GetComponent<engine::RectTransform>();
        const float x = rect->anchoredPosition().x;
        const float at = std::min(x, limit);
        // The icon is a child of its flag, so it takes the offset from the flag and not the place
        // on the bar: 39.5 for a flag at 45 becomes -5.5.
        if (icon) icon->setAnchoredPosition({at - x, icon->anchoredPosition().y});
        limit = at - gap;
    }
}

bool AnyTouchBegan() {
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}
}  // namespace

GameplayController::GameplayController() {
    stateIdx = 1;
    needUpdateArrowPosition = true;
    needUpdateStar = true;
    needUpdateBullet = true;
}

GameplayController::~GameplayController() = default;

void GameplayController::Awake() {
    Instance = this;
    callStarted = false;
}

void GameplayController::Start() {
    isSuperAim = false;
    // The shots-left counter draws over the launcher; the text has no sort
    // order of its own, so there is nothing further to set here.
}

void GameplayController::OnDestroy() {
    // Another controller may have taken Instance in its own Awake by now, and its pointer must
    // survive this one's end.
    if (Instance == this) Instance = nullptr;
}

GameManager* GameplayController::gameManager() const {
    if (GameManager::currentInstance) return GameManager::currentInstance;
    return GetComponent<GameManager>();
}

std::string GameplayController::FormatScore(int value) {
    // Widened before abs because the lowest int has no positive counterpart in int.
    const std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before
        // index 1 (six left) and one before index 4 (three left). The i > 0 test keeps "123" from
        // starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

int GameplayController::StateIdxForAngle(float angle) {
    if (angle < 85.0f) return 3;
    if (angle <= 105.0f) return 2;
    return 1;
}

void GameplayController::StartGame() {
    // The GameManager constructor registers itself as currentInstance, so gm is not null below,
    // even when the component has just been added.
    if (!GetComponent<GameManager>() && !GameManager::currentInstance) gameObject().AddComponent<GameManager>();
    GameManager* gm = gameManager();
    const int level = GlobalData::GetCurrentLevel();

    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector2 screen = world().screenSize();
        // Half the view's width, with a screen of no height treated as square. An aspect of 0.5625
        // and a size of 5 give a = 2.8125: walls at -2.7625 and 2.7625, a radius of 0.46875 (a
        // twelfth of the width) and a scale of 0.78125. The walls are laid out around x = 0. All
        // this comes before the board is created, so that the board is built with the new sizes.
        const float a = screen.y > 0 ? screen.x / screen.y * cam->orthographicSize : cam->orthographicSize;
        LeftWall = kWallInset - a;
        RightWall = a - kWallInset;
        Bubble::BUBBLE_RADIUS = 2.0f * a / 12.0f;
        Bubble::BUBBLE_SCALE = Bubble::BUBBLE_RADIUS / 0.6f;
        Bubble::BUBBLE_COLLIDE_RADIUS = Bubble::BUBBLE_RADIUS - 0.14f;
    }

    if (GlobalData::gameMode == GlobalData::PUZZLE_MODE) {
        gm->CurrentHighScore = Utilities::PlayerPrefs::GetInt(LevelProgress::HighScoreKey(level), 0);
        gm->CurrentScore = 0;
        gm->RequiredResource = 1;

        if (engine::GameObject* o = world().Instantiate(ModePuzzlePrefab, BoardAttachPoint)) {
            board_ = o->GetComponent<IBubbleBoard>();
            if (board_) board_->InitBubbleBoard();
        }

        // Without a board or map data, the shot count and the manager's numbers keep the values
        // they had.
        if (const MapData* md = board_ ? board_->GetMapData() : nullptr) {
            BUBBLE_SHOOT = md->moves;
            gm->bombFill = md->bombFill;
            gm->horzFill = md->horzFill;
            gm->snakeFill = md->snakeFill;
            gm->fireFill = md->fireFill;
            gm->forcedFirstBubble = md->forcedFirstBubble;
            gm->forcedSecondBubble = md->forcedSecondBubble;
            gm->targetKid = md->target;
            gm->StarTargets = md->targets;
        }

        // A level without a third target has no bar to lay the flags on.
        if (gm->StarTargets[2] > 0)
            for (std::size_t i = 0; i < StarTargetFlags.size(); ++i) {
                engine::GameObject* flag = StarTargetFlags[i];
                auto* rect = flag ? flag->GetComponent<engine::RectTransform>() : nullptr;
                if (!rect) continue;
                // Maps a target to a bar running from -50 to 50, with the third target at its
                // right end. Targets of 2000, 5000 and 10000 put the flags at -30, 0 and 50.
                const float x = static_cast<float>(gm->StarTargets[i]) / static_cast<float>(gm->StarTargets[2]) * 100.0f - 50.0f;
                rect->setAnchoredPosition({x, rect->anchoredPosition().y});
            }
        // Has to follow the loop above, since it reads the flags' final positions.
        SpreadStarIcons(StarTargetFlags, STAR_ICON_GAP);

        if (txtTarget) txtTarget->text = std::to_string(gm->result) + "/" + std::to_string(gm->targetKid);

        NewUnlockedLevel = -1;
        needUpdateMoveSquirrelIcon = false;

        if (Bottle* lanterns = GetBottle()) lanterns->ShowBottles();
        if (booster) booster->SetActive(true);
        // After the board: the bar decides its protective slot from what
        // the board has built.
        if (IBoosterBar* bar = GetBoosterBar()) bar->ShowBooster();
    }

    for (engine::Text* label : txtLevelLabels)
        if (label) label->text = std::to_string(level);

    UpdateHUD();

    // With gameStarted down, Update takes its intro branch, and with allLoadingDone down it polls
    // the board until loading is done.
    gameStarted = false;
    gameEnded = false;
    gamePaused = false;
    allLoadingDone = false;

    // The test also keeps a negative count from turning into a huge size_t in reserve.
    if (BUBBLE_SHOOT > 0) {
        lstQueueBubble.reserve(static_cast<std::size_t>(BUBBLE_SHOOT));
        for (int i = 0; i < BUBBLE_SHOOT; ++i) CreateQueueBubble();
    }
    CreateBubbleBullet(0);

    shootDelay = 0;
    _usingArrow = false;
    _arrowUpgraded = false;
    if (_shootArrow) {
        _shootArrow->CreateDots();
        // No aim line until there is something to aim.
        _shootArrow->SetHighlightVisible(false);
    }
    // The shots-left counter belongs to the launcher, which comes into view
    // with the end of the camera's pan: until then it would sit on the board.
    if (txtRemain) txtRemain->gameObject().SetActive(false);

    callStarted = true;
}

// Builds one shot and appends it to the queue. An object without a Bubble component is destroyed
// instead of being left in the scene, so no null enters the queue here, but the queue can end up
// shorter than BUBBLE_SHOOT.
void GameplayController::CreateQueueBubble() {
    engine::GameObject* o = world().Instantiate(BubblePrefab, Vector3::zero(), Vector3::zero());
    Bubble* b = o ? o->GetComponent<Bubble>() : nullptr;
    if (!b) {
        if (o) world().Destroy(o);
        return;
    }
    // No visual until the bubble is drawn into a slot: a queued shot stays unseen.
    o->transform().setLocalScale({Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1.0f});
    b->gameplayController = this;
    o->transform().SetParent(BoardAttachPoint, false);
    lstQueueBubble.push_back(b);
}

engine::Routine GameplayController::StartGamePhase1() {
    // Raised first: it stops Update from starting this routine again on later frames and opens the
    // time in which a press skips the pan.
    allLoadingDone = true;
    if (onReadyToShow) onReadyToShow();
    co_await engine::WaitForSeconds{0.5};
    const MapData* md = board_ ? board_->GetMapData() : nullptr;
    // The pan's length grows with the map: a mapSizeY of 20 at 0.15 s each takes 3 s. Without map
    // data it is 0.
    camMoveTime = moveTimeARow * static_cast<float>(md ? md->mapSizeY : 0);
    if (engine::Camera* cam = engine::Camera::main()) {
        MovingQueue* mover = cam->GetComponent<MovingQueue>();
        if (!mover) mover = &cam->gameObject().AddComponent<MovingQueue>();
        const Vector3 c = cam->transform().position();
        mover->moveTo({c.x, 0.0f, c.z}, camMoveTime);
    }
    co_await engine::WaitForSeconds{camMoveTime};
    // Set before the second phase starts, so that a late press cannot make Update start that phase
    // again.
    startGamePhase1Ended = true;
    StartRoutine(StartGamePhase2());
}

engine::Routine GameplayController::StartGamePhase2() {
    float d = 0;
    if (engine::Camera* cam = engine::Camera::main()) {
        MovingQueue* mover = cam->GetComponent<MovingQueue>();
        if (!mover) mover = &cam->gameObject().AddComponent<MovingQueue>();
        // Reached after a full pan or a skipped one. The move under way is stopped first, or two
        // routines would drive the camera at once.
        mover->StopAllRoutines();
        // Only the time left is sped up: with a camMoveTime of 3 and 0.9 already moved, the
        // remaining 2.1 s shrink to 0.6 s.
        d = (camMoveTime - mover->TimeMoved) / kSkipPanSpeedUp;
        const Vector3 c = cam->transform().position();
        mover->moveTo({c.x, 0.0f, c.z}, d);
    }
    co_await engine::WaitForSeconds{d};

    if (Bottle* lanterns = GetBottle()) lanterns->AppearBottles();
    if (txtRemain) {
        txtRemain->gameObject().SetActive(true);
        sceneobjects::PlayAnimation(&txtRemain->gameObject(), "CounterText");
    }
    // The booster bar stays put and refuses taps until play begins.
    SetBoosterBarInteractable(false);
    co_await engine::WaitForSeconds{0.6};

    if (ReadyGoText) {
        ReadyGoText->SetActive(true);
        sceneobjects::PlayAnimation(ReadyGoText, "ReadyGoAppear");
    }
    sceneobjects::PlaySound(&AudioClipManager::ReadyGo);
    co_await engine::WaitForSeconds{1.0};

    // This flag is what lets Update read touches and load the shooter, so it waits until the ready
    // text has had its second.
    gameStarted = true;
    sceneobjects::SetInteractable(PauseButton, true);
    SetBoosterBarInteractable(true);
    if (auto& ready = GameEvents::Current().onReady) ready();
}

void GameplayController::Update() {
    if (!callStarted) return;

    // Intro, pause and level end share this branch. The checks after the if/else still run in all
    // three, so a requested burst is carried out and the score stays current.
    if (!gameStarted || gameEnded || gamePaused) {
        // Nothing can be aimed now: an aim under way when the level ended goes.
        if (_displayingArrow) {
            _displayingArrow = false;
            UpdateArrow();
        }
        if (!allLoadingDone && board_ && board_->isDoneLoading()) {
            StartRoutine(StartGamePhase1());
            UpdateBulletBubbles();
        } else if (allLoadingDone && !startGamePhase1Ended) {
            if (engine::Input::GetMouseButtonDown(0) || AnyTouchBegan()) {
                // StopAllRoutines ends the first phase, which would otherwise start the second one
                // again when its wait ran out. The new routine must therefore be started after the
                // stop, not before it.
                startGamePhase1Ended = true;
                StopAllRoutines();
                StartRoutine(StartGamePhase2());
            }
        }
    } else {
        shootDelay -= world().time().deltaTime;
        if (!_waitingBubble) CreateBubbleBullet(0);
        // The waiting bubble moves up only when the launcher is empty, no throw is playing and the
        // bubble itself is at rest, so it is never taken in mid-move.
        if (!_loadedBubble && _waitingBubble && !isThrowing && !_waitingBubble->isMoving) LoadBubbleBullet();
        if (_flyingBubbles.empty()) SetTouchableAreaEnabled(true);
        // The flag is cleared once the routines are started; left up, each flying bubble would get
        // another Move every frame.
        if (NeedUpdateFlyingBubbles) {
            for (Bubble* b : _flyingBubbles)
                if (b) b->StartRoutine(b->Move());
            NeedUpdateFlyingBubbles = false;
        }
        if (needUpdateBullet) UpdateBulletBubbles();

        const std::size_t queued = lstQueueBubble.size();
        // BigCatState makes this act on the crossing and not on every frame: dropping to 8 queued
        // bubbles brings the worried pose and the notice, and climbing back to 9 restores the calm
        // one. Other states are left alone. If SHOOT_COUNT is still 0 at the crossing, the notice
        // is skipped and only another crossing can bring it.
        if (queued <= kWorriedQueueSize && !isThrowing && BigCatState == 0) {
            BigCatState = 1;
            SetAnimation(BigCatState, stateIdx);
            if (_10moveLeft && SHOOT_COUNT > 0) StartRoutine(Show10MoveLeft());
        } else if (queued > kWorriedQueueSize && !isThrowing && BigCatState == 1) {
            BigCatState = 0;
            SetAnimation(BigCatState, stateIdx);
        }

        UpdateTouchInput();
        UpdateArrow();
    }

    if (NeedExecutingBubbleList) {
        StartRoutine(ExecuteBubbleLists());
        NeedExecutingBubbleList = false;
    } else if (((_loadedBubble && _loadedBubble->isMoving) || shootDelay > 0 || (board_ && board_->IsMoving())) &&
               booster && _loadedBubble && isSuperAim) {
        // One per such frame, as the filter is meant to catch up with
        // whichever bubble is loaded when it fires.
        StartRoutine(ToogleBlurBubbles(false, kSuperAimReapplyDelay));
    }
    if (NeedUpdateQuestionBubble) {
        StartRoutine(UpdateQuestionMarkBubbles(0.8f));
        NeedUpdateQuestionBubble = false;
    }
    UpdateHUD();
}

void GameplayController::SetBoosterBarInteractable(bool enable) {
    if (IBoosterBar* bar = GetBoosterBar()) bar->SetInteractable(enable);
    else sceneobjects::SetInteractable(booster, enable);
}

void GameplayController::UpdateHUD() {
    if (GameManager* gm = gameManager(); gm && txtScore) txtScore->text = FormatScore(gm->CurrentScore);
    // The score is rewritten on every call, but the shot count only on request, so code that
    // changes the count has to raise needUpdateRemainBubble.
    if (needUpdateRemainBubble) {
        if (txtRemain) txtRemain->text = std::to_string(ShotsLeft());
        needUpdateRemainBubble = false;
    }
}

engine::Routine GameplayController::Show10MoveLeft() {
    co_await engine::WaitForSeconds{waitToFinishTime + 0.2};
    if (!_10moveLeft) co_return;
    _10moveLeft->SetActive(true);
    sceneobjects::PlayAnimation(_10moveLeft, "_10MoveLeftAppear");
}

void GameplayController::SetAnimation(int state, int idx) {
    // A repeated request is dropped, so a looping clip is not restarted each time. It also means
    // that a one-shot clip plays again only after a different state or pose has been set in
    // between.
    if (state == curState && idx == curIdx) return;
    curState = state;
    curIdx = idx;
    if (!skeAnim) return;
    // States 0 to 3 have one clip per pose, so state 1 with pose 2 plays "lolang2"; states 4 and 5
    // ignore the pose. An unknown state is remembered but changes no clip.
    const std::string n = std::to_string(idx);
    switch (state) {
        case 0: skeAnim->SetAnimation(0, "dung im" + n, true); break;
        case 1: skeAnim->SetAnimation(0, "lolang" + n, true); break;
        case 2: skeAnim->SetAnimation(0, "nem" + n, false); break;
        case 3: skeAnim->SetAnimation(0, "nem-lolang" + n, false); break;
        case 4: skeAnim->SetAnimation(0, "thua", false); break;
        case 5: skeAnim->SetAnimation(0, "thang", true); break;
        default: break;
    }
}

engine::Routine GameplayController::tweenTo(engine::Transform* object, Vector3 destination, float duration,
                                            Vector3 manipulate, std::function<void()> /*nextAction*/,
                                            float delayTime) {
    // The object is only tested for null, and only after the delay, so it must outlive that wait.
    if (delayTime > 0) co_await engine::WaitForSeconds{delayTime};
    if (object) co_await MovingQueue::Arc(object, destination, duration, manipulate, false);
}
