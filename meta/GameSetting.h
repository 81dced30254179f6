#pragma once

// The game's master volume (0..1), for a volume control of the settings.
class GameSetting {
public:
    static void SetVolume(float volume);
};
