/*
 * Turns the callbacks of a level in play into JSON events and works out where a scripted finger
 * goes down. Install fills the slots of the current GameEvents; each event lambda stamps an object
 * with its name and the world's frame, adds its fields and passes it to emit. The lambdas hold a
 * pointer to the world, so the slots must be cleared or refilled before that world goes away.
 * Start describes a loaded board, while ShooterReady, AimPoint and ScreenPoint serve a caller that
 * plays shots: wait for readiness, find the world point, map it to the screen.
 */
#include "app/sim/LevelEvents.h"

#include <array>
#include <cmath>

#include "app/BoardJson.h"
#include "app/scenes/GameSceneLayout.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/GameEvents.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "play/GameplayController.h"

namespace {

using Json = LevelEvents::Json;

// z is dropped: a position goes out as a two-element array, x first.
Json Point(engine::Vector3 v) { return Json::array({LevelEvents::Number(v.x), LevelEvents::Number(v.y)}); }

// A lantern by the colour of the bubbles that fill it.
const char* ColourName(int colourId) {
    // These ids are not the lantern types of a script: blue is 0 here but 2 in SimCommand, so the
    // two numberings must not be mixed.
    switch (colourId) {
        case 0: return "blue";
        case 1: return "red";
        case 2: return "yellow";
        case 3: return "green";
        default: return "none";
    }
}

}  // namespace

// Widened directly to double, 0.1f would print as 0.10000000149011612, so floats pass through here
// before they enter an event.
double LevelEvents::Number(float f) { return BoardJson::ShortestDecimal(f); }

// The JSON type keeps insertion order, so "event" and "frame" stay the first two keys and the
// caller's fields follow as they are added.
Json LevelEvents::Event(const engine::World& world, const char* name) {
    Json e;
    e["event"] = name;
    e["frame"] = world.frameCount();
    return e;
}

void LevelEvents::Install(const engine::World& world, Emit emit, std::function<void(bool won)> decided,
                          std::function<void()> endMenu) {
    // Capturing the reference by value would copy the World itself; the pointer lets each lambda
    // read the frame count at the moment its event fires.
    const engine::World* w = &world;
    GameEvents& ev = GameEvents::Current();
    ev.Clear();
    ev.onReady = [w, emit] { emit(Event(*w, "ready")); };
    ev.onShot = [w, emit](float angle, int id, int effectID, int shotsLeft) {
        Json e = Event(*w, "shot");
        e["angle"] = Number(angle);
        e["ID"] = id;
        e["effectID"] = effectID;
        e["shotsLeft"] = shotsLeft;
        emit(e);
    };
    ev.onLand = [w, emit](int x, int y, int id) {
        Json e = Event(*w, "land");
        e["x"] = x;
        e["y"] = y;
        e["ID"] = id;
        emit(e);
    };
    // The pop and fall slots each take a copy of this lambda, and with it a copy of emit, so
    // nothing refers to locals of Install after it returns.
    const auto points = [w, emit](const char* name, const Bubble& b, int given) {
        Json e = Event(*w, name);
        e["x"] = b._positionX;
        e["y"] = b._positionY;
        e["ID"] = b.ID;
        e["subID"] = b.subID;
        e["points"] = given;
        emit(e);
    };
    ev.onPop = [points](const Bubble& b, int given) { points("pop", b, given); };
    ev.onFall = [points](const Bubble& b, int given) { points("fall", b, given); };
    ev.onRescued = [w, emit](int result, int target) {
        Json e = Event(*w, "rescued");
        e["result"] = result;
        e["target"] = target;
        emit(e);
    };
    ev.onVictory = [w, emit, decided] {
        // decided and endMenu may be empty, hence the tests: calling an empty std::function
        // throws. emit has no such test and must be set.
        if (decided) decided(true);
        emit(Event(*w, "victory"));
    };
    ev.onDefeat = [w, emit, decided] {
        if (decided) decided(false);
        emit(Event(*w, "defeat"));
    };
    ev.onEndMenu = [endMenu] {
        if (endMenu) endMenu();
    };
    ev.onLantern = [w, emit](int colour, float fill) {
        Json e = Event(*w, "lantern");
        e["color"] = ColourName(colour);
        e["fill"] = Number(fill);
        emit(e);
    };
    ev.onPower = [w, emit](int effectID) {
        Json e = Event(*w, "power");
        e["effectID"] = effectID;
        emit(e);
    };
    // Returns the object instead of emitting it, as points does, so that gift can add its subID
    // before the event goes out.
    const auto cell = [w](const char* name, int x, int y, int id) {
        Json e = Event(*w, name);
        e["x"] = x;
        e["y"] = y;
        e["ID"] = id;
        return e;
    };
    ev.onCannon = [emit, cell](int x, int y, int id) { emit(cell("cannon", x, y, id)); };
    ev.onMorph = [emit, cell](int x, int y, int id) { emit(cell("morph", x, y, id)); };
    ev.onGift = [emit, cell](int x, int y, int id, int subID) {
        Json e = cell("gift", x, y, id);
        e["subID"] = subID;
        emit(e);
    };
}

Json LevelEvents::Start(const engine::World& world, const GameplayController& c, BubbleBoard& board, int level,
                        std::uint64_t seed) {
    // A board without map data still gets its start event, with zero moves and targets.
    const MapData* md = board.GetMapData();
    Json e = Event(world, "start");
    e["level"] = level;
    e["seed"] = seed;
    e["moves"] = md ? md->moves : 0;
    e["target"] = md ? md->target : 0;
    e["targets"] = md ? md->targets : std::array<int, 3>{};
    Json g;
    g["leftWall"] = Number(IGameplayController::LeftWall);
    g["rightWall"] = Number(IGameplayController::RightWall);
    g["topWall"] = Number(IGameplayController::TopWall);
    g["botWall"] = Number(IGameplayController::BotWall);
    g["radius"] = Number(Bubble::BUBBLE_RADIUS);
    g["collideRadius"] = Number(Bubble::BUBBLE_COLLIDE_RADIUS);
    // A launcher or waiting place that is null is reported as the zero vector, so both keys are
    // present in every start event.
    const auto slot = [](const engine::Transform* t) { return Point(t ? t->position() : engine::Vector3::zero()); };
    g["loaded"] = slot(c.LoadedPosition);
    g["waiting"] = slot(c.WaitingPosition);
    g["board"] = Point(board.transform().position());
    e["geometry"] = std::move(g);
    e["board"] = BoardJson::ToJson(board);
    return e;
}

// The null tests on board and loaded must stay ahead of the uses of them in the chain; a null one
// just means not ready.
bool LevelEvents::ShooterReady(const GameplayController& c) {
    IBubbleBoard* board = c.GetBoard();
    const Bubble* loaded = c._loadedBubble;
    // isThrowing and bubbleSwapping as well: a touch then would start a
    // second throw or be swallowed by the swap.
    return c.gameStarted && !c.gameEnded && !c.gamePaused && !c.isShooting && !c.isThrowing && !c.bubbleSwapping && board &&
           !board->IsMoving() && loaded && !loaded->isMoving && c.shootDelay <= 0;
}

// Steps from the launcher along the angle, counter-clockwise from +x: 90 degrees with distance 0
// gives a point 1.5 units straight above it.
engine::Vector3 LevelEvents::AimPoint(const GameplayController& c, float angle, float distance) {
    const engine::Vector3 from = c.LoadedPosition ? c.LoadedPosition->position() : GameSceneLayout::kLoadedPosition;
    const double rad = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    // A negative distance counts as not given, like 0.
    const float d = distance > 0 ? distance : kAimDistance;
    return {from.x + d * static_cast<float>(std::cos(rad)), from.y + d * static_cast<float>(std::sin(rad)), from.z};
}

// With no main camera the world x and y come back unchanged, in world units.
engine::Vector2 LevelEvents::ScreenPoint(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {world.x, world.y};
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}
