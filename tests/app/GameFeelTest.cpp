// What the game scene shows round the play: points labels, droplets and
// accents of bursts and drops, the end banner's stars and words, the HUD
// during the intro and the kids badge. Played through the simulator, which
// lets a test look at the scene after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "board/IBubbleBoard.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/PreferenceStore.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "play/ArrowController.h"
#include "play/EffectLayer.h"
#include "play/FinishRibbon.h"
#include "play/FloatingLabel.h"
#include "play/GameManager.h"
#include "play/GameSettings.h"
#include "play/GameplayController.h"
#include "play/KidsAboveIndicator.h"
#include "tests/app/CliRun.h"
#include "tests/board/TempDataFolder.h"

using nlohmann::ordered_json;

namespace {

using cli::Fixture;
using cli::ReadText;
using cli::ScriptFixture;

// One simulated run, with a look at the scene after every step.
struct Watch {
    std::vector<ordered_json> events;
    std::function<void(engine::World&)> eachStep;

    void Run(SimOptions o) {
        Simulator(std::move(o)).Run([this](const ordered_json& e) {
            events.push_back(e);
            if (e["event"] == "start")
                if (engine::World* w = engine::World::CurrentOrNull())
                    w->onRender = [this](engine::World& world) {
                        if (eachStep) eachStep(world);
                    };
        });
    }
    int Sum(const std::string& name) const {
        int total = 0;
        for (const auto& e : events)
            if (e["event"] == name) total += e["points"].get<int>();
        return total;
    }
};

std::vector<std::string> LabelTexts(engine::World& w) {
    std::vector<std::string> out;
    for (FloatingLabel* l : w.FindObjectsOfType<FloatingLabel>())
        if (auto* t = l->GetComponent<engine::Text>()) out.push_back(t->text);
    return out;
}

int Droplets(engine::World& w) {
    int n = 0;
    for (engine::ParticleEffect* p : w.FindObjectsOfType<engine::ParticleEffect>())
        if (auto* s = p->GetComponent<engine::SpriteRenderer>(); s && s->sprite == "fx_bubble_shard") ++n;
    return n;
}

class GameFeelTest : public ::testing::Test {
protected:
    SimOptions Options(const std::string& levelFile, const std::string& script) const {
        SimOptions o;
        o.levelFile = Fixture(levelFile);
        o.script = SimScript::Parse(script);
        o.dataDir = data.path();
        return o;
    }
    TempDataFolder data;
};

TEST_F(GameFeelTest, BurstAndDropShowTheirPointsWithDropletsAndAnAccent) {
    Watch run;
    std::set<std::string> labels;
    int mostDroplets = 0;
    bool shook = false;
    run.eachStep = [&](engine::World& w) {
        for (const std::string& t : LabelTexts(w)) labels.insert(t);
        mostDroplets = std::max(mostDroplets, Droplets(w));
        if (EffectLayer* fx = EffectLayer::current) shook = shook || !(fx->ShakeOffset() == engine::Vector2{});
    };
    run.Run(Options("sim_rescue.json", ReadText(ScriptFixture("rescue.txt"))));

    // Twelve reds, the shot and the kid burst as one group; the blues drop
    // when the level is won.
    const int burst = run.Sum("pop");
    const int fall = run.Sum("fall");
    ASSERT_EQ(burst, 12 * 10 + 510);
    ASSERT_EQ(fall, 11 * 20);
    EXPECT_TRUE(labels.count("+" + std::to_string(burst))) << "no label for the burst";
    EXPECT_TRUE(labels.count("+" + std::to_string(fall))) << "no label for the drop";
    EXPECT_EQ(labels.size(), 2u);
    // Each popped bubble sprays; the thirteen may overlap in time.
    EXPECT_GE(mostDroplets, 10);

    // A group of thirteen and a freed kid ring a chord and shake the screen.
    const auto& played = engine::AudioLog::Events();
    const bool chord = std::any_of(played.begin(), played.end(), [](const engine::AudioEvent& e) {
        return e.kind == engine::AudioEvent::Kind::OneShot && e.clip.rfind("combo", 0) == 0;
    });
    EXPECT_TRUE(chord);
    EXPECT_TRUE(shook);
}

TEST_F(GameFeelTest, TheEffectLayerChangesNothingThePlayDoes) {
    // The same levels and scripts with and without the effect layer give the
    // same events in the same frames: it only watches.
    const struct {
        const char* level;  // a fixture, or empty for a level of the game
        int number;
        const char* script;
    } cases[] = {
        {"sim_rescue.json", 1, "shoot 90\n"},
        {"sim_lantern.json", 1, "shoot 90\nlantern red\nwait 3.5\nlantern red\nshoot 90\n"},
        {"", 4, "shoot 85\nshoot 60\nshoot 120\nshoot 95\nshoot 70\n"},
        {"", 47, "shoot 100\nshoot 80\nshoot 130\nshoot 50\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.level ? c.level : std::to_string(c.number));
        std::vector<ordered_json> runs[2];
        for (int without = 0; without < 2; ++without) {
            // Each run starts from no saves, as the coins it earns are saved.
            const TempDataFolder saves;
            SimOptions o = *c.level ? Options(c.level, c.script) : SimOptions{};
            if (!*c.level) {
                o.level = c.number;
                o.script = SimScript::Parse(c.script);
                o.contentDir = BL_CONTENT_DIR;
            }
            o.dataDir = saves.path();
            o.maxSeconds = 40;
            Watch run;
            run.eachStep = [&](engine::World& w) {
                if (without)
                    if (EffectLayer* fx = w.FindObjectOfType<EffectLayer>()) w.Destroy(fx);
            };
            run.Run(o);
            runs[without] = run.events;
        }
        ASSERT_GT(runs[0].size(), 5u);
        EXPECT_EQ(runs[0], runs[1]);
    }
}

TEST_F(GameFeelTest, ReduceMotionKeepsTheScreenStillButNotSilent) {
    engine::PreferenceStore::SetInt(GameSettings::kReduceMotionKey, 1);
    ASSERT_TRUE(engine::PreferenceStore::Save());
    Watch run;
    bool shook = false;
    run.eachStep = [&](engine::World&) {
        if (EffectLayer* fx = EffectLayer::current) shook = shook || !(fx->ShakeOffset() == engine::Vector2{});
    };
    run.Run(Options("sim_rescue.json", ReadText(ScriptFixture("rescue.txt"))));
    EXPECT_FALSE(shook);
    const auto& played = engine::AudioLog::Events();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const engine::AudioEvent& e) { return e.clip == "combo2"; }));
}

TEST_F(GameFeelTest, TheEndBannerShowsTheStarsEarnedAndSaysWhy) {
    const struct {
        const char* level;
        const char* script;
        int lit;
        const char* title;
        bool firstMark;
    } cases[] = {
        // 2,850 points against 500/1,000/2,000: three stars.
        {"sim_rescue.json", "rescue.txt", 3, FinishRibbon::kWonText, true},
        // The same play against 3,000/6,000/9,000: under the first target,
        // yet a won level gives one star, and the bar's first mark lights.
        {"victory_one_star.json", "rescue.txt", 1, FinishRibbon::kWonText, true},
        {"sim_out_of_shots.json", "out_of_shots.txt", 0, FinishRibbon::kOutOfShotsText, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Watch run;
        int lit = -1;
        std::string title;
        bool firstMark = false;
        run.eachStep = [&](engine::World& w) {
            for (FinishRibbon* r : w.FindObjectsOfType<FinishRibbon>()) {
                lit = r->litStars();
                if (r->title && r->title->gameObject().activeSelf()) title = r->title->text;
            }
            if (GameplayController* gc = GameplayController::Instance; gc && gc->StarDisplayGame[0])
                firstMark = gc->StarDisplayGame[0]->activeSelf();
        };
        run.Run(Options(c.level, ReadText(ScriptFixture(c.script))));
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(firstMark, c.firstMark);
    }
}

TEST_F(GameFeelTest, NothingOfTheLauncherShowsBeforeTheCameraArrives) {
    Watch run;
    bool counterDuringIntro = false, dotsDuringIntro = false, counterInPlay = false, dotsAfterEnd = false;
    run.eachStep = [&](engine::World&) {
        GameplayController* gc = GameplayController::Instance;
        if (!gc || !gc->txtRemain || !gc->_shootArrow) return;
        const bool counter = gc->txtRemain->gameObject().activeInHierarchy();
        const bool dots = gc->_shootArrow->partsContainer && gc->_shootArrow->partsContainer->activeInHierarchy();
        if (!gc->startGamePhase1Ended) {
            counterDuringIntro = counterDuringIntro || counter;
            dotsDuringIntro = dotsDuringIntro || dots;
        }
        if (gc->gameStarted && !gc->gameEnded) counterInPlay = counterInPlay || counter;
        if (gc->gameEnded) dotsAfterEnd = dotsAfterEnd || dots;
    };
    run.Run(Options("sim_rescue.json", ReadText(ScriptFixture("rescue.txt"))));
    EXPECT_FALSE(counterDuringIntro);
    EXPECT_FALSE(dotsDuringIntro);
    EXPECT_TRUE(counterInPlay);
    EXPECT_FALSE(dotsAfterEnd);
}

TEST_F(GameFeelTest, KidsCarriedAboveTheHudAreCountedOnTheBadge) {
    Watch run;
    std::string shown;
    bool shownWhileInView = false;
    run.eachStep = [&](engine::World& w) {
        GameplayController* gc = GameplayController::Instance;
        KidsAboveIndicator* badge = w.FindObjectOfType<KidsAboveIndicator>();
        if (!gc || !badge || !gc->gameStarted || gc->gameEnded) return;
        engine::Transform* board = gc->BoardAttachPoint;
        if (w.frameCount() % 2 == 0) {
            // As a tall column would: the board pushed up out of sight, then back.
            const engine::Vector3 at = board->position();
            board->setPosition(at + engine::Vector3{0, 6, 0});
            badge->LateUpdate();
            if (badge->badge->activeSelf() && badge->count) shown = badge->count->text;
            board->setPosition(at);
            badge->LateUpdate();
            shownWhileInView = shownWhileInView || badge->badge->activeSelf();
        }
    };
    // The rescue fixture's kid sits on the top rows.
    run.Run(Options("sim_rescue.json", "wait 1\n" + ReadText(ScriptFixture("rescue.txt"))));
    EXPECT_EQ(shown, "\u25B2 1");
    EXPECT_FALSE(shownWhileInView);
}

}  // namespace
