/*
 * Hands the volume to the engine's master volume, neither clamped nor stored.
 */
#include "meta/GameSetting.h"

#include "engine/AudioSource.h"

void GameSetting::SetVolume(float volume) { engine::AudioLog::setMasterVolume(volume); }
