#pragma once
// The services' tests decode pictures with the game's own decoder (SDL_image's),
// when the build has it; without it every picture is refused.
#ifdef BL_HAVE_SDL_DECODER
#include "engine/sdl/SdlImageDecoder.h"
inline void InstallPictureDecoder() { engine::SdlImageDecoder::Install(); }
#else
#include <gtest/gtest.h>
inline void InstallPictureDecoder() { GTEST_SKIP() << "no picture decoder in this build"; }
#endif
