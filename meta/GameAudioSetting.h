#pragma once
#include "engine/Component.h"

class CustomToggle;

// The sound and music switches of a settings panel. When the panel opens
// the toggles show the stored "AudioEnable" and "MusicEnable"; a change is
// stored, flushed and applied to the sound manager at once (music starts or
// pauses). The panel's object carries this component.
class GameAudioSetting : public engine::Component {
public:
    static inline GameAudioSetting* instance = nullptr;
    static inline bool SoundEnabling = true;
    static inline bool MusicEnabling = true;

    CustomToggle* SFXToggle = nullptr;
    CustomToggle* MusicToggle = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetSFXEnable(bool enable);
    void SetMusicEnable(bool enable);

    // The stored switches onto the sound manager's flags, at launch.
    static void ApplyStoredSwitches();
};
