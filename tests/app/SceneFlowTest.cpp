// The whole game from launch, played through the run driver: the scene
// graph, the menus, the back key's rules in each scene, and the sound
// switches across launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/AudioClipManager.h"
#include "board/GlobalData.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "meta/CustomToggle.h"
#include "engine/Text.h"
#include "play/GameSettings.h"
#include "services/AndroidBackButtonHandler.h"
#include "services/desktop/ToastView.h"
#include "tests/app/GameRunHarness.h"

namespace {

using gamerun::Json;
using gamerun::Play;
using gamerun::Played;
using Utilities::PlayerPrefs;

// Keeps the run's own order of popup events, so a test can compare the whole open and close
// history of one popup in a single check. A popup that never appeared gives an empty list, and one
// still up at the end leaves a trailing "open".
std::vector<std::string> PopupsOf(const Played& p, const std::string& name) {
    std::vector<std::string> out;
    for (const Json& e : p.All("popup"))
        if (e["name"] == name) out.push_back(e["open"].get<bool>() ? "open" : "closed");
    return out;
}

// A missing event reads as frame 0 instead of dereferencing null, so a comparison that expects a
// later frame fails with a message rather than crashing the test.
std::uint64_t FrameOf(const Json* e) { return e ? (*e)["frame"].get<std::uint64_t>() : 0; }

// Saves in which level 2 is open: Play goes to the map.
void UnlockLevel2() {
    // Call this after the test's TempDataFolder exists and before Play, so the launch under test
    // already finds the key.
    PlayerPrefs::SetBool(LevelProgress::UnlockedKey(2), true);
    PlayerPrefs::Flush();
}

TEST(SceneFlowTest, AFreshInstallsPlayGoesThroughTheTransitionIntoLevelOne) {
    // A new folder has no saves, and this is what sends Play through the transition into level 1.
    // With level 2 unlocked the same press leads to the map instead.
    TempDataFolder data;
    const Played p = Play(data, "wait 5\npress PlayHome\nwait 3\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_EQ(p.Scenes(), (std::vector<std::string>{"BootScene", "HomeScene", "TransitionScene", "GameScene"}));
    // The boot scene shows for 4 s: home starts in the step after 240 of them.
    EXPECT_EQ(FrameOf(p.Find("scene", "name", "HomeScene")), 241u);
    const Json* start = p.Find("start", "level", 1);
    ASSERT_NE(start, nullptr) << "level 1 started";
    // The minus one makes this "at or after", since the level may start in the very frame its
    // scene does. Frames are unsigned: if GameScene were missing, 0 - 1 would wrap to the largest
    // value and the check would still fail.
    EXPECT_GT(FrameOf(start), FrameOf(p.Find("scene", "name", "GameScene")) - 1);
}

TEST(SceneFlowTest, WinningLevelOneLeadsToLevelTwosDialogAndItsPlayButtonToLevelTwo) {
    TempDataFolder data;
    const Played p = Play(data, "wait 5\npress PlayHome\n" + gamerun::WinLevel1() +
                                    "press NextLevel\nwait 4\npress PlayButton\nwait 5\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    ASSERT_EQ(p.All("victory").size(), 1u);
    EXPECT_EQ(PopupsOf(p, "WinMenu"), (std::vector<std::string>{"open", "closed"}));
    EXPECT_EQ(p.Scenes(), (std::vector<std::string>{"BootScene", "HomeScene", "TransitionScene", "GameScene", "LevelSelect",
                                                    "TransitionScene", "GameScene"}));

    const std::vector<Json> walks = p.All("walk");
    // The size is asserted before the element is used, because indexing an empty vector would be
    // undefined. The same order holds for the dialogs and offers below.
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0]["from"], 1);
    EXPECT_EQ(walks[0]["to"], 2);
    const std::vector<Json> dialogs = p.All("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["level"], 2);
    EXPECT_EQ(dialogs[0]["stars"], 0);
    const std::vector<int> offers = dialogs[0]["offers"];
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_NE(offers[0], offers[1]) << "two different boosters";
    for (int o : offers) EXPECT_TRUE(o >= 0 && o <= 3) << o;
    // The dialog opens once the icon has arrived.
    EXPECT_GE(FrameOf(&dialogs[0]), FrameOf(&walks[0]) + 60);
    // The map counts the stars level 1 earned.
    const int stars = PlayerPrefs::GetInt(LevelProgress::StarKey(1), 0);
    // The default of 0 makes a missing key fail here. The expected total is then taken from the
    // saved stars rather than written as a number, and it equals level 1's alone because no other
    // level has been won.
    EXPECT_GE(stars, 1);
    ASSERT_EQ(p.All("stars").size(), 1u);
    EXPECT_EQ(p.All("stars")[0]["total"], stars);
    ASSERT_NE(p.Find("start", "level", 2), nullptr) << "Play started level 2";
}

TEST(SceneFlowTest, TheMapGoesHomeByTheBackKeyAndByItsBackButton) {
    for (const char* leave : {"back", "press BackButton"}) {
        SCOPED_TRACE(leave);
        // Each way of leaving gets its own folder, so the second round doesn't start from what the
        // first one saved.
        TempDataFolder data;
        UnlockLevel2();
        const Played p = Play(data, std::string("wait 5\npress PlayHome\nwait 3\n") + leave + "\nwait 2\n");
        ASSERT_EQ(p.code, 0) << p.failure;
        EXPECT_EQ(p.Scenes(), (std::vector<std::string>{"BootScene", "HomeScene", "LevelSelect", "HomeScene"}));
    }
}

TEST(SceneFlowTest, ThePauseMenuOpensAndClosesByItsButtonsTheBackKeyAndATapOutsideIt) {
    TempDataFolder data;
    // Three rounds of opening and closing: by the two buttons, by the back key twice, then by the
    // back key and a tap beside the menu.
    const Played p = Play(data,
                          "wait 5\npress PlayHome\nwait 5\n"
                          "press PauseButton\nwait 1\npress ResumeButton\nwait 1\n"
                          "back\nwait 1\nback\nwait 1\n"
                          "back\nwait 1\ntap 240 770\nwait 1\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_EQ(PopupsOf(p, "PauseMenu"), (std::vector<std::string>{"open", "closed", "open", "closed", "open", "closed"}));
    // Only back presses are listed, so the round made with the buttons and the closing tap leave
    // no entry. The same key opens the menu under PauseGame and closes it under PauseMenu,
    // depending on what is up.
    EXPECT_EQ(p.BackRules(), (std::vector<std::string>{"PauseGame", "PauseMenu", "PauseGame"}));
}

TEST(SceneFlowTest, RestartReloadsTheLevelBehindTheLoadingPicture) {
    TempDataFolder data;
    bool pictureShown = false;
    const Played p = Play(data, "wait 5\npress PlayHome\nwait 5\npress PauseButton\nwait 1\npress RestartLevel\nwait 3\n",
                          300, [&](engine::World& w) {
                              // The flag is only ever set, never cleared, because the picture is
                              // gone again by the time the run ends. Both conditions must hold in
                              // the same step.
                              if (w.scenes().activeSceneName() == "TransitionScene" && w.Find("loadingCanvas"))
                                  pictureShown = true;
                          });
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_EQ(p.Scenes(), (std::vector<std::string>{"BootScene", "HomeScene", "TransitionScene", "GameScene",
                                                    "TransitionScene", "GameScene"}));
    // One start comes from Play and the other from the restart. The scene list alone would not
    // show that the level really began again.
    EXPECT_EQ(p.All("start").size(), 2u);
    EXPECT_TRUE(pictureShown);
}

TEST(SceneFlowTest, TheMusicSwitchStaysOffAfterANewLaunch) {
    TempDataFolder data;
    const Played first = Play(data, "wait 5\npress ShowOptionMenu\nwait 1\npress MusicToggle\nwait 1\n");
    ASSERT_EQ(first.code, 0) << first.failure;
    data.Reload();
    // The default passed is true, so a key that was never written would fail the check just as a
    // wrong value would.
    EXPECT_FALSE(PlayerPrefs::GetBool(LevelProgress::KEY_MUSIC_ENABLE, true)) << "stored";

    bool toggleShownOff = false;
    const Played second = Play(data, "wait 5\npress ShowOptionMenu\nwait 1\n", 300, [&](engine::World& w) {
        // Unlike a latch, this is overwritten in each step that has the toggle, so the last state
        // seen counts. If the toggle never turns up, the flag stays false and the test fails.
        if (const engine::GameObject* t = w.Find("MusicToggle"))
            if (const auto* toggle = t->GetComponent<CustomToggle>()) toggleShownOff = !toggle->toggleState;
    });
    ASSERT_EQ(second.code, 0) << second.failure;
    EXPECT_FALSE(AudioClipManager::isMusic) << "applied at launch";
    EXPECT_TRUE(toggleShownOff) << "the panel shows it off";
    // Other clips may play; only a start of the menu music breaks the rule.
    for (const engine::AudioEvent& e : engine::AudioLog::Events())
        EXPECT_FALSE(e.kind == engine::AudioEvent::Kind::Play && e.clip == "menu_music") << "no music played";
}

TEST(SceneFlowTest, TheComfortRowsStepTheVolumesInTenthsAndKeepTheirSwitches) {
    TempDataFolder data;
    // Sound three tenths down; music up (already full), then one down; both switches flipped.
    const Played first = Play(data,
                              "wait 5\npress ShowOptionMenu\nwait 1\n"
                              "press SoundVolumeDown\npress SoundVolumeDown\npress SoundVolumeDown\n"
                              "press MusicVolumeUp\npress MusicVolumeDown\n"
                              "press ReduceMotionToggle\npress KidSymbolsToggle\nwait 1\n");
    ASSERT_EQ(first.code, 0) << first.failure;
    data.Reload();
    const GameSettings s = GameSettings::Load();
    // From full volume, three steps of 0.1 leave 0.7. The music's step up is held at 1.0, so one
    // step down gives 0.9; had it gone to 1.1, the result would be 1.0. The comparison allows
    // rounding because tenths are not exact in binary.
    EXPECT_FLOAT_EQ(s.soundVolume, 0.7f);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.9f);
    // Each switch was pressed once, so these are the opposites of the starting values: reduced
    // motion begins off and the kid symbols begin on.
    EXPECT_TRUE(s.reduceMotion);
    EXPECT_FALSE(s.kidSymbols);

    std::string shown;
    const Played second = Play(data, "wait 5\npress ShowOptionMenu\nwait 1\n", 300, [&](engine::World& w) {
        // The label is looked for among the row's direct children, and the text from the last step
        // that has one is kept. With no row or label the string stays empty and cannot match.
        if (const engine::GameObject* row = w.Find("SoundVolume"))
            for (engine::Transform* child : row->transform().children())
                if (const auto* t = child->gameObject().GetComponent<engine::Text>()) shown = t->text;
    });
    ASSERT_EQ(second.code, 0) << second.failure;
    EXPECT_EQ(shown, "70%") << "the panel shows the stored volume on the next launch";
}

TEST(SceneFlowTest, TheHomeScreenOffersOnlyWhatWorksAndAPressWithoutItsButtonFails) {
    TempDataFolder data;
    const Played p = Play(data, "wait 5\npress StartEndlessMode\n");
    // A button that never appears ends the run with code 2, and the failure text names the buttons
    // that were there.
    EXPECT_EQ(p.code, 2);
    // The services' buttons wait for the services; there is no endless mode.
    EXPECT_NE(p.failure.find("(there are: BackPress, OpenStorePopup, PlayHome, ShopBTN, ShowOptionMenu)"), std::string::npos)
        << p.failure;
    EXPECT_EQ(p.End()["reason"], "error");
    // It waited its 10 s for the button.
    EXPECT_GE(p.End()["frame"].get<std::uint64_t>(), 300u + 600u);
}

TEST(SceneFlowTest, PlayPressedWhileTheLevelsLoadGoesOnceTheyAreIn) {
    TempDataFolder data;
    // 4.05 s is 243 steps, just after home starts at step 241, so the press lands while the levels
    // are still loading.
    const Played p = Play(data, "wait 4.05\npress PlayHome\nwait 3\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    const std::uint64_t home = FrameOf(p.Find("scene", "name", "HomeScene"));
    const std::uint64_t pressed = FrameOf(p.Find("button", "name", "PlayHome"));
    const std::uint64_t leaving = FrameOf(p.Find("scene", "name", "TransitionScene"));
    EXPECT_LT(pressed, home + 10) << "pressed right away";
    // The press is remembered, not dropped: it comes within 10 frames of home starting, yet the
    // scene is left 60 or more frames after that start.
    EXPECT_GE(leaving, home + 60) << "the home scene loads for a second";
    EXPECT_TRUE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 300u);
}

TEST(SceneFlowTest, TheBackKeyAtHomeAsksToQuitALaterPressSaysNoAndYesQuits) {
    TempDataFolder data;
    // The second press comes after the 3 s in which it would confirm.
    const Played p = Play(data, "wait 5\nback\nwait 4\nback\nwait 1\nback\nwait 1\npress Confirm\nwait 1\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    // There is no closing entry for the last dialog, because Confirm quits the game while it is
    // still up.
    EXPECT_EQ(PopupsOf(p, "QuitDialog"), (std::vector<std::string>{"open", "closed", "open"}));
    EXPECT_EQ(p.BackRules(), (std::vector<std::string>{"BackPress", "QuitDialog", "BackPress"}));
    EXPECT_EQ(p.End()["reason"], "quit");
}

TEST(SceneFlowTest, ASecondBackPressWithinThreeSecondsConfirmsTheQuitAndTheGameQuitsSaved) {
    for (const char* backend : {"none", "desktop"}) {
        SCOPED_TRACE(backend);
        TempDataFolder data;
        RunOptions o;
        // 2.9 s stays just inside the 3 s in which a second press confirms; the test above waits 4
        // s to fall outside it.
        o.script = RunScript::Parse("wait 5\nback\nwait 2.9\nback\nwait 1\n");
        o.dataDir = data.path();
        o.contentDir = BL_CONTENT_DIR;
        o.backend = backend;
        // The run is built by hand here because the backend has to be chosen for each round. The
        // callback must be set before Run starts.
        GameRun run(std::move(o));
        std::string toast;
        run.afterStep = [&toast](engine::World& w) {
            // The text is copied while the toast is showing, as the check comes after the run has
            // ended.
            if (const auto* view = w.FindObjectOfType<Velmora::Desktop::ToastView>(); view && view->showing())
                toast = view->text();
        };
        Played p;
        // Collecting the events into a Played lets the same helpers read this run as read those
        // made by Play.
        p.code = run.Run([&p](const Json& e) { p.events.push_back(e); });
        ASSERT_EQ(p.code, 0) << run.failure();
        // Answered yes: the game goes with the dialog still up.
        EXPECT_EQ(PopupsOf(p, "QuitDialog"), (std::vector<std::string>{"open"}));
        EXPECT_EQ(p.BackRules(), (std::vector<std::string>{"BackPress", "QuitDialog"}));
        EXPECT_EQ(p.End()["reason"], "quit");
        EXPECT_EQ(p.End()["scene"], "HomeScene");
        // The first press showed the hint that a second one quits: in the
        // window on the desktop, in the log without a platform.
        if (std::string(backend) == "desktop") EXPECT_EQ(toast, "Press back again to quit");
        else EXPECT_TRUE(engine::Log::Contains(std::string("Toast: ") + Velmora::Utils::AndroidBackButtonHandler::HINT));
        // What the quit records is on disk.
        engine::PreferenceStore::Reload();
        EXPECT_TRUE(engine::PreferenceStore::HasKey("__last_time__"));
    }
}

TEST(SceneFlowTest, TheGameScenesBackKeyClosesTheInnermostMenuThenLeavesFromTheWinMenu) {
    TempDataFolder data;
    const Played p = Play(data,
                          "wait 5\npress PlayHome\nwait 0.2\nback\nwait 5\n"  // before the level starts: no pause
                          "tap\nwait 0.5\n"                                     // level 1's hint waits for a tap
                          "back\nwait 1\npress OpenSetting\nwait 1.5\n"        // paused, then the settings
                          "back\nwait 1.5\nback\nwait 1\n" +                   // settings back to pause, pause closed
                              gamerun::WinLevel1() + "wait 12\nback\nwait 2\n");  // the win menu's back goes to the map
    ASSERT_EQ(p.code, 0) << p.failure;
    // Five back presses, five rules. The first one falls under PauseGame too but opens nothing,
    // since the level has not started.
    EXPECT_EQ(p.BackRules(), (std::vector<std::string>{"PauseGame", "PauseGame", "OptionMenu", "PauseMenu", "EndMenu"}));
    // Opening the settings closes the pause menu, and going back from them opens it again. That
    // makes two openings although the game was paused once.
    EXPECT_EQ(PopupsOf(p, "PauseMenu"), (std::vector<std::string>{"open", "closed", "open", "closed"}));
    EXPECT_EQ(PopupsOf(p, "OptionMenu"), (std::vector<std::string>{"open", "closed"}));
    EXPECT_EQ(p.Scenes().back(), "LevelSelect");
}

TEST(SceneFlowTest, TheMapsBackKeyClosesThePlayDialogBeforeLeaving) {
    TempDataFolder data;
    UnlockLevel2();
    const Played p = Play(data, "wait 5\npress PlayHome\nwait 3\npress Level-1\nwait 1\nback\nwait 1\nback\nwait 1\n");
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_EQ(PopupsOf(p, "ConfirmPlayMenu"), (std::vector<std::string>{"open", "closed"}));
    // The first press is spent on the dialog and only the second reaches the map's own rule, which
    // leads home.
    EXPECT_EQ(p.BackRules(), (std::vector<std::string>{"ConfirmPlayMenu", "HomeScene"}));
    EXPECT_EQ(p.Scenes().back(), "HomeScene");
}

}  // namespace
