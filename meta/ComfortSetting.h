#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}  // namespace engine

class CustomToggle;
struct GameSettings;

// The comfort rows of the settings panel: how loud the sounds and the music
// play (in tenths, beside the on/off switches), "reduce motion" (no screen
// shake) and the kids' colour symbols. Shown from the store whenever the
// panel opens; every change is applied at once and saved.
class ComfortSetting : public engine::Component {
public:
    static constexpr int kVolumeSteps = 10;

    engine::Text* soundValue = nullptr;
    engine::Text* musicValue = nullptr;
    CustomToggle* reduceMotionToggle = nullptr;
    CustomToggle* kidSymbolsToggle = nullptr;

    void Awake() override;
    void OnEnable() override;

    // Moves a volume by `steps` tenths, kept within 0..1.
    void StepSoundVolume(int steps);
    void StepMusicVolume(int steps);
    void SetReduceMotion(bool on);
    void SetKidSymbols(bool on);

private:
    void Show(const GameSettings& s);
    void Keep(const GameSettings& s);
};
