/*
 * Gives each test a fresh small world in which bubbles can burst, fall and fly frame by frame, and
 * records what they ask of the controller and the sound manager. SetUp clears the shared static
 * state and registers templates before it creates the objects that use them. A test then makes
 * bubbles, may animate and link them, starts a routine on one and steps time with Frames. What
 * happened is read back from the controller's calls and the audio log. World objects belong to
 * world_, so the raw pointers kept beside it are valid until TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FakeController.h"
#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubblePrefabManager.h"
#include "board/BubbleTemplates.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/LevelStatics.h"
#include "board/IEffectPlayer.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/World.h"

// A game scene reduced to what a bubble's life events reach: the prefab and
// sprite managers, the sound manager (its cues land in the audio log), the
// recording controller with its kid counter, and a world stepped at 60
// frames per second.
class BubbleEventsScene : public ::testing::Test {
protected:
    static constexpr float R = 0.43f;
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        GlobalData::ResetForTests();
        LevelStatics::Reset();
        engine::Log::Clear();
        engine::AudioLog::Clear();
        // A fixed seed makes random picks, such as a question bubble's colour, repeat from run to
        // run.
        engine::Random::Seed(7);
        GameEvents::Current().Clear();
        AudioClipManager::isSound = true;
        BubbleTemplates::Register();
        // The face needs a renderer while the particle can be an empty object; tests find both
        // again by these template names.
        engine::Template::Register("Test/Face", [](engine::GameObject& o) { o.AddComponent<engine::SpriteRenderer>(); });
        engine::Template::Register("Test/Particle", [](engine::GameObject&) {});

        world_ = std::make_unique<engine::World>();
        prefabs = world_->Instantiate(engine::Template(std::string(BubbleTemplates::kPrefabManager)))
                      ->GetComponent<BubblePrefabManager>();
        prefabs->face = engine::Template("Test/Face");
        prefabs->Particle = engine::Template("Test/Particle");
        world_->Instantiate(engine::Template(std::string(BubbleTemplates::kSpriteManager)));
        engine::GameObject& sound = world_->CreateObject("AudioClipManager");
        engine::AudioSource& source = sound.AddComponent<engine::AudioSource>();
        sound.AddComponent<AudioClipManager>().audio = &source;
        engine::GameObject& host = world_->CreateObject("GameSceneController");
        gc = &host.AddComponent<FakeController>();
        board = &host.AddComponent<FakeBoard>();
        gc->board = board;
        counter = &world_->CreateObject("CFP").transform();
        counter->setPosition({1.5f, 4.0f, 0.0f});
        gc->CFP = counter;
    }
    void TearDown() override {
        // The world goes first, so whatever its objects log or change while they are destroyed is
        // wiped by the resets below.
        world_.reset();
        // A test may leave this pointing at a player on its own stack, which no longer exists
        // here.
        IEffectPlayer::current = nullptr;
        GameEvents::Current().Clear();
        GlobalData::ResetForTests();
        LevelStatics::Reset();
        engine::AudioLog::Clear();
        engine::Log::Clear();
    }

    engine::World& world() { return *world_; }
    double Now() const { return world_->time().time; }
    void Frames(int n) { world_->Steps(n); }
    // Whole frames in t seconds.
    static int FramesIn(double t) { return static_cast<int>(std::lround(t * 60.0)); }

    // The kind is set on the finished template instance and the controller is attached last. A
    // bubble made here has no animator; call Animate for tests that read animation states.
    Bubble& Make(int id, int subID = 0, int value = -1, engine::Vector3 at = {}) {
        engine::GameObject* o = world_->Instantiate(engine::Template(std::string(BubbleTemplates::kBubble)), at,
                                                    engine::Vector3::zero());
        Bubble* b = o->GetComponent<Bubble>();
        b->SetBubbleColor(id, 0, false, subID, value);
        b->gameplayController = gc;
        return *b;
    }
    // Gives the bubble's visual the animation states the art has.
    static engine::Animator& Animate(Bubble& b) {
        // The animator lives on the current visual, so it needs a ShowingPart and does not follow
        // the bubble when a thaw or unlock swaps that visual for another. Idle is the state seen
        // until something else is played.
        engine::Animator& a = b.ShowingPart->AddComponent<engine::Animator>();
        for (const char* s : {"Idle", "Touched", "Burst", "Break", "IceBreak", "LockBreak", "DeathExplose"})
            a.AddState(s, 0.5f);
        b.anim = &a;
        return a;
    }
    // Neighbours are recorded on both sides, because a disconnecting bubble is expected to vanish
    // from the other's list too.
    static void Link(Bubble& a, Bubble& b) {
        a.linkedBubbles.push_back(&b);
        b.linkedBubbles.push_back(&a);
    }

    // Sound cues played so far, in order.
    static std::vector<std::string> Clips() {
        std::vector<std::string> out;
        for (const engine::AudioEvent& e : engine::AudioLog::Events())
            if (e.kind == engine::AudioEvent::Kind::OneShot) out.push_back(e.clip);
        return out;
    }
    static bool Played(const std::string& clip) {
        const std::vector<std::string> clips = Clips();
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }
    static void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }

    std::unique_ptr<engine::World> world_;
    BubblePrefabManager* prefabs = nullptr;
    FakeController* gc = nullptr;
    FakeBoard* board = nullptr;
    engine::Transform* counter = nullptr;
};
