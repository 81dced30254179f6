/*
 * Checks that SdlAudio finds clips by file name and takes up what AudioSource components ask for,
 * with and without an audio device. Requests collect in the shared AudioLog and SdlAudio's Update
 * takes them from there, so an empty log afterwards shows they were consumed. The fixture builds a
 * temporary sounds folder, and each test picks the SDL driver through the environment before it
 * constructs SdlAudio, since the choice has to be in place when audio starts.
 */
#if BL_HAVE_SDL
#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

// A tenth of a second of silence as a 16-bit mono WAV file.
void WriteWav(const fs::path& p) {
    const std::uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
    std::ofstream out(p, std::ios::binary);
    // Writes the value's bytes in memory order, which is the little-endian order WAV needs when
    // the machine is little-endian too.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the file's first 8 bytes: 2205 samples make 4410 data bytes, so
    // 4446 is written for a file of 4454.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), bytes);
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("bl-audio-" + std::to_string(rd()));
        fs::create_directories(dir_);
        WriteWav(dir_ / "pop.wav");
        WriteWav(dir_ / "game_music.wav");
        WriteWav(dir_ / "stray.wav");
        // The temporary stream closes at the end of the statement, so the manifest is written out
        // before a test constructs SdlAudio.
        std::ofstream(dir_ / "manifest.json") << R"({"Pop": "pop.wav", "gameMusic": "game_music.wav"})";
        const char* was = std::getenv("SDL_AUDIODRIVER");
        // Copied at once because a later setenv may invalidate the pointer from getenv. hadDriver_
        // keeps an unset variable apart from an empty one, so that TearDown can restore either.
        savedDriver_ = was ? was : "";
        hadDriver_ = was != nullptr;
        engine::AudioLog::Clear();
    }
    void TearDown() override {
        if (hadDriver_) setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(dir_, ec);
        engine::AudioLog::Clear();
    }
    // A round of what a level asks: music on, a pop, music paused and back.
    void PlayRound() {
        engine::GameObject& o = world_.CreateObject("Sound");
        auto& music = o.AddComponent<engine::AudioSource>();
        music.clip = "game_music";
        music.loop = true;
        music.Play();
        auto& effects = o.AddComponent<engine::AudioSource>();
        effects.PlayOneShot("pop");
        // No file in the folder has this stem, so the request finds no clip.
        effects.PlayOneShot("no_such_clip");
        music.Pause();
        music.UnPause();
        engine::AudioLog::setMasterVolume(0.5f);
    }
    fs::path dir_;
    std::string savedDriver_;
    bool hadDriver_ = false;
    engine::World world_;
};

TEST_F(SdlAudioTest, ClipsAreTheFilesOfTheSoundsFolderByStem) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::SdlAudio audio(dir_);
    EXPECT_EQ(audio.ClipPath("pop"), dir_ / "pop.wav");
    EXPECT_EQ(audio.ClipPath("game_music"), dir_ / "game_music.wav");
    EXPECT_EQ(audio.ClipPath("stray"), dir_ / "stray.wav") << "a file the manifest does not name still plays";
    EXPECT_TRUE(audio.ClipPath("Pop").empty()) << "cue names are not clip names";
}

TEST_F(SdlAudioTest, WithoutADeviceItStaysSilentAndKeepsUp) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::SdlAudio audio(dir_);
    EXPECT_FALSE(audio.hasDevice());
    PlayRound();
    audio.Update();
    audio.SetPaused(true);
    audio.SetPaused(false);
    EXPECT_TRUE(engine::AudioLog::TakeNew().empty()) << "the log was consumed";
}

TEST_F(SdlAudioTest, PlaysARoundOnADevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlAudio audio(dir_);
    if (!audio.hasDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    // Cleared after construction, so the checks below see only messages from the round and its
    // updates.
    engine::Log::Clear();
    PlayRound();
    audio.Update();
    audio.SetPaused(true);
    audio.SetPaused(false);
    audio.Update();
    EXPECT_TRUE(engine::AudioLog::TakeNew().empty());
    // The music and the pop loaded and played; only the unknown clip is reported.
    EXPECT_TRUE(engine::Log::Contains("No sound clip 'no_such_clip'"));
    EXPECT_FALSE(engine::Log::Contains("'pop'"));
    EXPECT_FALSE(engine::Log::Contains("game_music"));
}

}  // namespace
#endif
