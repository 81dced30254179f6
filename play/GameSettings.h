#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's comfort settings, kept in the engine's preference store:
// how loud the sound effects and the music play (beside the sound and music
// switches of the saved progress), whether the screen may shake and flash,
// and whether kid bubbles show their colour's symbol. A missing or broken
// value reads as its default.
//
// The options menu writes them; until then they are set with the
// command-line tool (`bubble-lanterns settings set KEY VALUE`) or straight
// through the store's keys.
struct GameSettings {
    static constexpr std::string_view kSoundVolumeKey = "SoundVolume";  // float 0..1
    static constexpr std::string_view kMusicVolumeKey = "MusicVolume";  // float 0..1
    static constexpr std::string_view kReduceMotionKey = "ReduceMotion";  // int 0 / 1
    static constexpr std::string_view kKidSymbolsKey = "KidSymbols";      // int 0 / 1

    float soundVolume = 1;
    float musicVolume = 1;
    // No screen shake and no flashes.
    bool reduceMotion = false;
    // Kid bubbles show their colour's symbol in a badge beside the face.
    bool kidSymbols = true;

    static GameSettings Load();
    // Writes every value to the store (the store's Save() makes it last).
    void Store() const;
    // The sound manager's sources take the volumes; music already playing
    // changes at once.
    void Apply() const;

    // --- by key, for the command-line tool ---
    static std::vector<std::string_view> Keys();
    // The value as text ("0.5", "1"), or nothing for an unknown key.
    std::optional<std::string> Get(std::string_view key) const;
    // False, with nothing changed, for an unknown key or a value out of range.
    bool Set(std::string_view key, std::string_view value);
};
