#pragma once

class GameplayController;

// The four lanterns as the bot works them: which ones are full and a tap on
// one, through the lantern component of the scene. A scene without that
// component answers that no lantern is full, so the bot simply plays on
// without powers.
class LanternPanel {
public:
    static constexpr int kCount = 4;
    // In the order of the script command "lantern red|blue|green|yellow".
    static constexpr const char* kNames[kCount] = {"red", "blue", "green", "yellow"};

    explicit LanternPanel(GameplayController& controller) : controller_(controller) {}

    // The scene has lanterns the bot can read and tap.
    bool Available() const;
    // Lantern i is full and can still go on the loaded bubble.
    bool Ready(int lantern) const;
    // Taps lantern i, as its button does. False when nothing could be tapped.
    bool Use(int lantern);

private:
    GameplayController& controller_;
};
