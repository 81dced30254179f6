/*
 * Each change takes one path: a setter loads the stored settings, alters one field and hands them
 * to Keep, which stores, applies and redraws. The component holds no copy of its own, so opening
 * the panel just loads and shows again.
 */
#include "meta/ComfortSetting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "meta/CustomToggle.h"
#include "play/GameSettings.h"

namespace {

// A volume as the panel shows it: "70%".
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

// Whole tenths, so repeated steps never drift off the marks.
float Stepped(float v, int steps) {
    // Rounding comes before the step because a float such as 0.7 times 10 may fall just under 7.
    // From 0.7 one step up gives n = 8 and 0.8; from 1.0 it gives 11, clamped to 10 and so 1.0.
    const int n = static_cast<int>(std::lround(v * ComfortSetting::kVolumeSteps)) + steps;
    return static_cast<float>(std::clamp(n, 0, ComfortSetting::kVolumeSteps)) / ComfortSetting::kVolumeSteps;
}

}  // namespace

void ComfortSetting::Awake() {
    if (reduceMotionToggle) reduceMotionToggle->toggleDelegate.AddListener([this](bool on) { SetReduceMotion(on); });
    if (kidSymbolsToggle) kidSymbolsToggle->toggleDelegate.AddListener([this](bool on) { SetKidSymbols(on); });
}

void ComfortSetting::OnEnable() { Show(GameSettings::Load()); }

void ComfortSetting::StepSoundVolume(int steps) {
    GameSettings s = GameSettings::Load();
    s.soundVolume = Stepped(s.soundVolume, steps);
    Keep(s);
}

void ComfortSetting::StepMusicVolume(int steps) {
    GameSettings s = GameSettings::Load();
    s.musicVolume = Stepped(s.musicVolume, steps);
    Keep(s);
}

void ComfortSetting::SetReduceMotion(bool on) {
    GameSettings s = GameSettings::Load();
    s.reduceMotion = on;
    Keep(s);
}

void ComfortSetting::SetKidSymbols(bool on) {
    GameSettings s = GameSettings::Load();
    s.kidSymbols = on;
    Keep(s);
}

// SetToggle tells no listener, so redrawing from here cannot call the setters again and loop
// through Keep.
void ComfortSetting::Show(const GameSettings& s) {
    if (soundValue) soundValue->text = Percent(s.soundVolume);
    if (musicValue) musicValue->text = Percent(s.musicVolume);
    if (reduceMotionToggle) reduceMotionToggle->SetToggle(s.reduceMotion);
    if (kidSymbolsToggle) kidSymbolsToggle->SetToggle(s.kidSymbols);
}

void ComfortSetting::Keep(const GameSettings& s) {
    s.Store();
    engine::PreferenceStore::Save();
    s.Apply();
    Show(s);
}
