#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/MapData.h"
#include "engine/Vector.h"
#include "tests/board/TempDataFolder.h"

namespace engine {
class Animation;
class Camera;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
class Transform;
class World;
}  // namespace engine

class Bubble;
class BubbleBoard;
class GameManager;
class GameplayController;
class MovingQueue;

// A game scene reduced to what one level of play needs, built in code: the
// main camera (with its mover), the prefab manager, the "GameSceneController"
// object with GameplayController and GameManager, the board attach point,
// the three shooter slots, the play and swap areas, the character, the HUD
// texts, star flags and marks, the star bar, the menus and the flying-text
// templates. Every reference of the controller that the scene sets is set.
//
// The level is put into the preloaded table as level `level` and made
// current; both preference stores point at a fresh data folder. Statics the
// level touches are reset on construction and restored on destruction, so
// scenes can be made one after another in one test.
//
// Time: Step() runs one 1/60 s frame; Seconds(s) runs s worth of frames.
class TestScene {
public:
    static constexpr int kDefaultLevel = 7;
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestScene(MapData level, int levelNumber = kDefaultLevel);
    ~TestScene();
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    // A level record laid out in code: entries [x, y, ID, subID, dataValue],
    // left-aligned first row, no cannons, no colour pools.
    static MapData Level(std::vector<std::array<int, 5>> entries, int moves, std::array<int, 3> targets = {1000, 2000, 4000},
                         int forcedFirst = 0, int forcedSecond = 0, int kids = 0);
    // Every static a level of play touches, as a fresh start has it.
    static void ResetStatics();

    // What the scene controller does when the game scene starts.
    void StartGame();
    void Step(int frames = 1);
    void Seconds(float seconds);
    // Steps until pred holds; false when it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 60 * 30);
    // A tap (pointer down) at a world point, read on the next frame.
    void Press(engine::Vector3 world = {0, 0, 0});
    // StartGame, then the intro skipped by a tap as soon as the board has
    // loaded, up to the first frame of play. False when play never began.
    bool StartAndPlay();

    engine::World& world() { return *world_; }
    BubbleBoard* board() const;
    std::vector<Bubble*>& boardBubbles() const;
    // The active objects of a template name (flying texts, particles).
    std::vector<engine::GameObject*> ObjectsNamed(const std::string& name) const;
    // Clips the effects source played, in order.
    std::vector<std::string> Sounds() const;

    TempDataFolder data;
    int level;
    engine::Camera* camera = nullptr;
    MovingQueue* cameraMover = nullptr;
    GameplayController* controller = nullptr;
    GameManager* manager = nullptr;
    engine::SkeletonAnimation* character = nullptr;
    engine::GameObject* rateMenu = nullptr;
    engine::GameObject* winMenu = nullptr;
    engine::GameObject* loseMenu = nullptr;
    engine::GameObject* popupBackground = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::Animation* finishGame = nullptr;

    // Template names of the scene's own objects.
    static constexpr const char* kSubText = "Test/SubBubbleText";
    static constexpr const char* kAddText = "Test/AddBubbleText";
    static constexpr const char* kParticle = "Test/Particle";

private:
    void Build();
    std::unique_ptr<engine::World> world_;
};
