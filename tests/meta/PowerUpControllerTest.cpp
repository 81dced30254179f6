/*
 * Drives the power meter by hand, with no level running: progress is set directly and UpdatePower
 * turns it into the filler and the state of the buttons. The first two powers open at half of the
 * full 20, the other two when it is full. Opening the panel pauses the game, and a choice takes
 * its cost off the meter, closes the panel and puts the earlier pause state back.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "meta/PowerUpController.h"
#include "play/GameplayController.h"

TEST(PowerUpControllerTest, TheMeterOpensThePowersInTwoStepsAndAChoiceSpendsIt) {
    engine::World w;
    w.MakeCurrent();
    engine::GameObject& host = w.CreateObject("Level");
    auto& gc = host.AddComponent<GameplayController>();
    auto& p = host.AddComponent<PowerUpController>();
    p.gameplayController = &gc;
    engine::Button* buttons[5];
    for (engine::Button*& b : buttons) b = &w.CreateObject("Button").AddComponent<engine::Button>();
    p.PowerButton = buttons[0];
    p.BtnBomb = buttons[1];
    p.BtnWild = buttons[2];
    p.BtnUpgradeArrow = buttons[3];
    p.BtnMoreTurn = buttons[4];
    p.PowerFiller = &w.CreateObject("Filler").AddComponent<engine::Image>();
    p.PowerUpSelectPanel = &w.CreateObject("Panel");

    struct Case {
        float progress;
        bool first, all;
        float shown;
    };
    // The filler shows progress / 20: 5 gives 0.25 and 10 gives 0.5. 25 is over the top, so it is
    // cut to 20 and gives 1.0. The middle row sits exactly on the first step, so 10 is already
    // enough.
    for (const Case& k : {Case{5, false, false, 0.25f}, Case{10, true, false, 0.5f}, Case{25, true, true, 1.0f}}) {
        SCOPED_TRACE(k.progress);
        p.progress = k.progress;
        p.UpdatePower();
        EXPECT_EQ(p.BtnBomb->interactable, k.first);
        EXPECT_EQ(p.BtnWild->interactable, k.first);
        EXPECT_EQ(p.BtnUpgradeArrow->interactable, k.all);
        EXPECT_EQ(p.BtnMoreTurn->interactable, k.all);
        EXPECT_FLOAT_EQ(p.PowerFiller->fillAmount(), k.shown);
    }
    EXPECT_FLOAT_EQ(p.progress, 20) << "held at full";

    p.ShowPowerPanel();
    EXPECT_TRUE(gc.gamePaused);
    EXPECT_FALSE(p.PowerButton->interactable);
    // The arrow upgrade belongs to the second step and costs the whole meter, 20 - 20 = 0.
    p.ChoosePower(2);
    EXPECT_TRUE(gc._arrowUpgraded);
    EXPECT_FLOAT_EQ(p.progress, 0);
    EXPECT_FALSE(gc.gamePaused) << "the pause before the panel comes back";
    EXPECT_FALSE(p.PowerUpSelectPanel->activeSelf());

    p.progress = 15;
    // A power of the first step costs 10, so 15 leaves 5: what is over is kept and not cleared.
    p.ChoosePower(1);
    EXPECT_FLOAT_EQ(p.progress, 5);
    gc.gameEnded = true;
    p.UpdateF();
    EXPECT_FALSE(p.PowerButton->interactable);
}
