/*
 * Builds a playable game scene in code and drives it for tests. The constructor resets the shared
 * statics, stores the level, registers the templates and only then calls Build, which creates the
 * objects and wires them into the GameplayController. Tests then start the game, queue taps and
 * run frames through Step, on which Seconds and StepUntil also rest. The queries at the end read
 * results back from the board, the world and the audio log. The destructor drops the world first
 * and then resets the statics.
 */
#include "tests/play/TestScene.h"

#include <algorithm>
#include <cmath>

#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplates.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/AimTemplates.h"
#include "play/ArrowController.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "board/LevelStatics.h"
#include "board/MovingQueue.h"
#include "tests/board/LevelFiles.h"

using engine::GameObject;
using engine::Vector3;

namespace {

engine::Text& MakeText(engine::World& w, const std::string& name) {
    return w.CreateObject(name).AddComponent<engine::Text>();
}

GameObject& MakeHidden(engine::World& w, const std::string& name, engine::Transform* parent = nullptr) {
    GameObject& o = w.CreateObject(name, parent);
    o.SetActive(false);
    return o;
}

// Returns the new component so that a caller can keep it, as Build does for finishGame.
engine::Animation& AddClips(GameObject& o, std::initializer_list<const char*> clips) {
    auto& a = o.AddComponent<engine::Animation>();
    for (const char* c : clips) a.AddClip(c, 0.5f);
    return a;
}

void RegisterSceneTemplates() {
    for (const char* name : {TestScene::kSubText, TestScene::kAddText})
        engine::Template::Register(name, [](GameObject& root) { root.AddComponent<engine::Text>(); });
    engine::Template::Register(TestScene::kParticle,
                               [](GameObject& root) { root.AddComponent<engine::SpriteRenderer>(); });
}

}  // namespace

// Runs at both ends of a scene's life, so a static that play changes has to be reset here or it
// leaks into the next test. Sound and music are switched on because a test may have left them off.
void TestScene::ResetStatics() {
    GlobalData::ResetForTests();
    GameEvents::Current().Clear();
    LevelStatics::Reset();
    AudioClipManager::isSound = true;
    AudioClipManager::isMusic = true;
}

// The order matters: the reset comes first so that it can't wipe the level stored below it, and
// the level is made current before Build creates components that may read it. The data folder is a
// member, so it already exists when this body starts. The fixed seed makes random draws repeat
// from run to run.
TestScene::TestScene(MapData md, int levelNumber) : level(levelNumber) {
    ResetStatics();
    engine::Log::Clear();
    engine::AudioLog::Clear();
    engine::Random::Seed(1);
    GlobalData::PreloadedMapData.insert_or_assign(level, std::move(md));
    GlobalData::SetCurrentLevel(level);
    // Build instantiates the prefab manager and the aim line from these templates, so registering
    // has to come first.
    BubbleTemplates::Register();
    AimTemplates::Register();
    RegisterSceneTemplates();
    world_ = std::make_unique<engine::World>();
    world_->MakeCurrent();
    Build();
}

TestScene::~TestScene() {
    // Members are destroyed only after this body, so without an explicit reset the world's objects
    // would go away after the statics were cleaned and could change them again.
    world_.reset();
    ResetStatics();
    engine::Log::Clear();
}

// The kids count goes to md.target, a different field from md.targets, which takes the three
// values of the targets array. The entries are moved into the layout helper, and the fields set
// here overwrite whatever it put there.
MapData TestScene::Level(std::vector<std::array<int, 5>> entries, int moves, std::array<int, 3> targets,
                         int forcedFirst, int forcedSecond, int kids) {
    MapData md = levelfiles::LaidOut(std::move(entries));
    md.moves = moves;
    md.targets = targets;
    md.forcedFirstBubble = forcedFirst;
    md.forcedSecondBubble = forcedSecond;
    md.target = kids;
    return md;
}

// Objects are made before the controller fields that point at them. The controller holds plain
// pointers into the world, so they're valid only while world_ lives.
void TestScene::Build() {
    engine::World& w = *world_;

    GameObject& cam = w.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographicSize = 4.3f;
    cameraMover = &cam.AddComponent<MovingQueue>();

    GameObject& sound = w.CreateObject("AudioClipManager");
    auto& audio = sound.AddComponent<AudioClipManager>();
    audio.audio = &sound.AddComponent<engine::AudioSource>();

    w.Instantiate(engine::Template(std::string(BubbleTemplates::kPrefabManager)));
    w.CreateObject("KitList");
    AddClips(w.CreateObject("BabySaved"), {"BabysaveAppear"});

    GameObject& host = w.CreateObject("GameSceneController");
    manager = &host.AddComponent<GameManager>();
    controller = &host.AddComponent<GameplayController>();
    GameplayController& c = *controller;
    c.BubblePrefab = engine::Template(std::string(BubbleTemplates::kBubble));
    c.ModePuzzlePrefab = engine::Template(std::string(BubbleTemplates::kBoard));
    c.BoardAttachPoint = &w.CreateObject("BoardAttachPoint").transform();

    c.LoadedPosition = &w.CreateObject("LoadedPosition").transform();
    c.LoadedPosition->setPosition({0.0f, -3.0f, -1.0f});
    c.WaitingPosition = &w.CreateObject("WaitingPosition").transform();
    c.WaitingPosition->setPosition({-1.3f, -3.4f, -1.0f});
    c.PosWaitingPosition = &w.CreateObject("PosWaitingPosition").transform();
    c.PosWaitingPosition->setPosition({-2.0f, -3.4f, -1.0f});

    GameObject& play = w.CreateObject("touchableArea");
    play.transform().setPosition({0.0f, 1.0f, 0.0f});
    // Centred on (0, 1), the box spans x from -3 to 3 and y from -3 to 5, so the default tap of
    // Press at the origin lands inside it.
    play.AddComponent<engine::BoxCollider2D>().size = {6.0f, 8.0f};
    c.touchableArea = &play;
    GameObject& swap = w.CreateObject("swapBubbleArea");
    // Shares x and y with WaitingPosition above, so the two have to move together. With a radius
    // of 0.5 the circle reaches up to y = -2.9 and overlaps the play area by 0.1.
    swap.transform().setPosition({-1.3f, -3.4f, -2.0f});
    swap.AddComponent<engine::CircleCollider2D>().radius = 0.5f;
    c.swapBubbleArea = &swap;

    GameObject& figure = w.CreateObject("Character");
    character = &figure.AddComponent<engine::SkeletonAnimation>();
    // Makes twelve entries, from "dung im1" to "nem-lolang3", by adding 1 to 3 to each base name.
    // The two names after the loop carry no number.
    for (const char* base : {"dung im", "lolang", "nem", "nem-lolang"})
        for (int i = 1; i <= 3; ++i) character->animations[base + std::to_string(i)] = 1.0f;
    character->animations["thua"] = 1.0f;
    character->animations["thang"] = 1.0f;
    c.skeAnim = character;

    GameObject* line = w.Instantiate(engine::Template(std::string(AimTemplates::kAimLine)));
    // The result is used at once, so the aim line's template must have an ArrowController on its
    // root. Its start point is the loaded slot itself, so LoadedPosition has to be set before
    // this.
    c._shootArrow = line->GetComponent<ArrowController>();
    c._shootArrow->gameplayController = &c;
    c._shootArrow->startPoint = c.LoadedPosition;

    c.txtScore = &MakeText(w, "txtScore");
    c.txtTarget = &MakeText(w, "txtTarget");
    c.txtLevelLabels = {&MakeText(w, "txtLevel")};
    c.txtRemain = &MakeText(w, "txtRemain");
    AddClips(c.txtRemain->gameObject(), {"CounterText"});
    c.txtWinScore = &MakeText(w, "txtWinScore");
    c.coinNumber = &MakeText(w, "coinNumber");

    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& flag = w.CreateObject("StarTargetFlag" + std::to_string(i));
        flag.AddComponent<engine::RectTransform>().setAnchoredPosition({0.0f, 12.0f});
        c.StarTargetFlags[i] = &flag;
        c.StarDisplay[i] = &MakeHidden(w, "StarDisplay" + std::to_string(i));
        c.StarDisplayGame[i] = &MakeHidden(w, "StarDisplayGame" + std::to_string(i));
        // The three marks stand side by side at x = 0, 1 and 2, so a test can tell them apart by
        // position.
        c.StarDisplayGame[i]->transform().setPosition({static_cast<float>(i), 4.0f, 0.0f});
    }
    c.Starbar = &w.CreateObject("Starbar").AddComponent<engine::Image>();
    c.Starbar->setFillAmount(0);
    c.Particle = engine::Template(kParticle);

    c.ReadyGoText = &MakeHidden(w, "ReadyGoText");
    AddClips(*c.ReadyGoText, {"ReadyGoAppear"});
    c._10moveLeft = &MakeHidden(w, "_10moveLeft");
    AddClips(*c._10moveLeft, {"_10MoveLeftAppear"});
    finishGame = &AddClips(w.CreateObject("FinishGame"), {"Win", "Lose"});
    c.FinishGameAnimator = finishGame;

    c.ComboDisplayer = &MakeHidden(w, "ComboDisplayer");
    c.ComboNumText = &MakeText(w, "ComboNumText");
    auto& fairy = w.CreateObject("Fairy").AddComponent<engine::Animator>();
    fairy.AddState("Idle", 1.0f, true);
    fairy.AddState("Appear", 1.0f);
    c.FairyAnimator = &fairy;
    // The mover sits on the hidden ComboDisplayer, so it's inactive until that object is shown.
    c.MoveControl = &c.ComboDisplayer->AddComponent<MovingQueue>();

    c.subBubbleTextPrefab = engine::Template(kSubText);
    c.addBubbleTextPrefab = engine::Template(kAddText);

    pauseButton = &w.CreateObject("PauseButton");
    pauseButton->AddComponent<engine::Button>();
    c.PauseButton = pauseButton;
    popupBackground = &MakeHidden(w, "PopupBackground");
    winMenu = &MakeHidden(w, "WinMenu");
    loseMenu = &MakeHidden(w, "LoseMenu");
    rateMenu = &MakeHidden(w, "RateMenu");
    c.PopupBackground = popupBackground;
    c.WinMenu = winMenu;
    c.LoseMenu = loseMenu;
    c.RateMenu = rateMenu;

    GameObject& cfp = w.CreateObject("CFP");
    cfp.transform().setPosition({-2.0f, 3.8f, 0.0f});
    c.CFP = &cfp.transform();
}

void TestScene::StartGame() { controller->StartGame(); }

void TestScene::Step(int frames) { world_->Steps(frames); }

// Rounds to the nearest frame: 0.12 s is 7.2 frames and runs 7. Truncating instead could lose a
// frame when the float division lands just under a whole number.
void TestScene::Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

// Tests pred before each frame, so a condition that already holds costs no step. The last call
// looks at the state after the final frame, and with maxFrames of 0 pred is still asked once.
bool TestScene::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

// Only queues the events, so nothing happens until the caller steps. The point is converted with
// the camera as it is now, so a camera that moves before the next frame shifts where the tap lands
// in the world.
void TestScene::Press(Vector3 at) {
    const Vector3 screen = camera->WorldToScreenPoint(at);
    using K = engine::InputEvent::Kind;
    world_->input().Queue(engine::InputEvent::At(K::PointerDown, {screen.x, screen.y}));
    world_->input().Queue(engine::InputEvent::At(K::PointerUp, {screen.x, screen.y}));
}

// Allows 10 frames for loading and then 300 frames, or 5 s, for play to begin. The tap is sent
// only after loading is done, so a failed load returns false without queuing any input.
bool TestScene::StartAndPlay() {
    StartGame();
    if (!StepUntil([this] { return controller->allLoadingDone; }, 10)) return false;
    Press();
    return StepUntil([this] { return controller->gameStarted; }, 60 * 5);
}

// Gives null when the controller has no board or one of another type. boardBubbles uses the result
// unchecked, so call it only once a BubbleBoard is there.
BubbleBoard* TestScene::board() const { return dynamic_cast<BubbleBoard*>(controller->GetBoard()); }

std::vector<Bubble*>& TestScene::boardBubbles() const { return board()->_bubbleList; }

std::vector<GameObject*> TestScene::ObjectsNamed(const std::string& name) const {
    std::vector<GameObject*> out;
    // The search goes through components, so an object with several turns up several times. The
    // std::find check keeps the first and drops the rest.
    for (engine::Component* c : world_->FindObjectsOfType<engine::Component>()) {
        GameObject* o = &c->gameObject();
        if (o->name() == name && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}

std::vector<std::string> TestScene::Sounds() const {
    std::vector<std::string> out;
    // The log is shared and was cleared by the constructor, so the list starts with this scene.
    // Events of other kinds are left out.
    for (const engine::AudioEvent& e : engine::AudioLog::Events())
        if (e.kind == engine::AudioEvent::Kind::OneShot) out.push_back(e.clip);
    return out;
}
