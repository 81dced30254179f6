/*
 * Holds the table that ties each sound's name to its file, its kind and the function that makes
 * it, and turns an entry into finished audio. All() owns the table, and Find and ManifestJson both
 * read it through that call, so a new row reaches lookup and manifest together. Build runs the
 * entry's maker and then applies the finishing chain to effects only. Nothing is cached: each
 * Build synthesises the sound again.
 */
#include "CueCatalogue.h"

#include <nlohmann/json.hpp>

#include "Cues.h"
#include "Sound.h"

namespace soundgen {

const std::vector<Cue>& CueCatalogue::All() {
    using K = CueKind;
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid. The string views point at literals, which live just as long; a row made from a
    // temporary string would dangle.
    static const std::vector<Cue> table{
        {"DeathActive", "death_active.wav", K::Effect, cues::DeathActive},
        {"DeathHit", "death_hit.wav", K::Effect, cues::DeathHit},
        {"PopupApprear", "popup_apprear.wav", K::Effect, cues::PopupApprear},
        {"Win", "win.wav", K::Effect, cues::Win},
        {"BanditLaugh", "bandit_laugh.wav", K::Effect, cues::BanditLaugh},
        {"Explosion", "explosion.wav", K::Effect, cues::Explosion},
        {"BanditHit", "bandit_hit.wav", K::Effect, cues::BanditHit},
        {"MorphChange", "morph_change.wav", K::Effect, cues::MorphChange},
        {"Fail", "fail.wav", K::Effect, cues::Fail},
        {"ReadyGo", "ready_go.wav", K::Effect, cues::ReadyGo},
        {"Swap", "swap.wav", K::Effect, cues::Swap},
        {"TapButton", "tap_button.wav", K::Effect, cues::TapButton},
        {"ReleaseButton", "release_button.wav", K::Effect, cues::ReleaseButton},
        {"Throw", "throw.wav", K::Effect, cues::Throw},
        {"Bounce", "bounce.wav", K::Effect, cues::Bounce},
        {"BounceHit", "bounce_hit.wav", K::Effect, cues::BounceHit},
        {"Pop", "pop.wav", K::Effect, cues::Pop},
        {"MetaPop", "meta_pop.wav", K::Effect, cues::MetaPop},
        {"SpikePop", "spike_pop.wav", K::Effect, cues::SpikePop},
        {"SpikeHit", "spike_hit.wav", K::Effect, cues::SpikeHit},
        {"Land", "land.wav", K::Effect, cues::Land},
        {"TallyStar", "tally_star.wav", K::Effect, cues::TallyStar},
        {"LanternTap", "lantern_tap.wav", K::Effect, cues::LanternTap},
        {"LanternFill", "lantern_fill.wav", K::Effect, cues::LanternFill},
        {"LanternFull", "lantern_full.wav", K::Effect, cues::LanternFull},
        {"MamaHappy", "mama_happy.wav", K::Effect, cues::MamaHappy},
        {"MamaSad", "mama_sad.wav", K::Effect, cues::MamaSad},
        {"Cry", "cry.wav", K::Effect, cues::Cry},
        {"UnLockEnd", "un_lock_end.wav", K::Effect, cues::UnLockEnd},
        {"Vine", "vine.wav", K::Effect, cues::Vine},
        {"Fire", "fire.wav", K::Effect, cues::Fire},
        {"Sun", "sun.wav", K::Effect, cues::Sun},
        {"Water", "water.wav", K::Effect, cues::Water},
        {"Dragon1", "dragon1.wav", K::Effect, cues::Dragon1},
        {"Dragon2", "dragon2.wav", K::Effect, cues::Dragon2},
        {"Combo1", "combo1.wav", K::Effect, cues::Combo1},
        {"Combo2", "combo2.wav", K::Effect, cues::Combo2},
        {"Combo3", "combo3.wav", K::Effect, cues::Combo3},
        {"Combo4", "combo4.wav", K::Effect, cues::Combo4},
        {"Burst", "burst.wav", K::Effect, cues::Burst},
        {"Shoot", "shoot.wav", K::Effect, cues::Shoot},
        // Played by the scene flow rather than by a cue of its own.
        {"fadeClip", "fade_clip.wav", K::Effect, cues::FadeClip},
        {"menuMusic", "menu_music.wav", K::Loop, cues::MenuMusic},
        {"gameMusic", "game_music.wav", K::Loop, cues::GameMusic},
        // Not tied to a cue yet; here for the shop's coins and thawing ice.
        {"Coin", "coin.wav", K::Effect, cues::Coin},
        {"IceBreak", "ice_break.wav", K::Effect, cues::IceBreak},
    };
    return table;
}

// Exact, case-sensitive match by linear scan. The caller must check for nullptr on an unknown
// name. If a name appeared twice the first row would win here, but the last in the manifest, so
// names must stay unique.
const Cue* CueCatalogue::Find(std::string_view name) {
    for (const Cue& cue : All())
        if (cue.name == name) return &cue;
    return nullptr;
}

Sound CueCatalogue::Build(const Cue& cue) {
    Sound sound = cue.make();
    if (cue.kind == CueKind::Effect) {
        // The order matters. Rumble is filtered out first, since it could hold the tail above the
        // -60 dB trim threshold; the fade comes after the trim so that it lands on the real end;
        // levelling is last because the filter and the fade can both change the peak. A loop skips
        // all of it: trimming would change its length and a fade would be heard as a dip at every
        // repeat.
        sound.HighPass(30.0);
        sound.TrimTail(-60.0);
        sound.Fade(0.0015, 0.012);
        sound.Normalise(-1.0);
    }
    return sound;
}

std::string CueCatalogue::ManifestJson() {
    nlohmann::json manifest = nlohmann::json::object();
    // The library's default object keeps its keys sorted, so the output follows byte order and not
    // the table: capitals come first and "fadeClip" after them. Reordering rows therefore leaves
    // the manifest unchanged.
    for (const Cue& cue : All()) manifest[std::string(cue.name)] = std::string(cue.file);
    return manifest.dump(2) + "\n";
}

}  // namespace soundgen
