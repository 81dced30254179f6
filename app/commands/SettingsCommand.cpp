// `bubble-lanterns settings`: reads and sets the player's comfort settings
// (volumes, reduce motion, kid symbols) in the data folder's engine store.
#include <cstdio>
#include <string>

#include "app/CommandRegistry.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "play/GameSettings.h"

namespace {

// Serves both the usage error in Run and the line listed for this command, so the two stay the
// same.
constexpr const char* kUsage = "settings list | get KEY | set KEY VALUE";

// Hands the code back so a caller can print and return in one statement: 2 for bad input, 1 for a
// failed write.
int Fail(int code, const std::string& line) {
    std::fprintf(stderr, "settings: %s\n", line.c_str());
    return code;
}

std::string KeyList() {
    std::string out;
    for (std::string_view k : GameSettings::Keys()) out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

int Run(CommandContext& ctx) {
    engine::Log::SetEcho(true);
    const auto& a = ctx.args;
    GameSettings settings = GameSettings::Load();
    if (a.size() == 1 && a[0] == "list") {
        for (std::string_view k : GameSettings::Keys())
            std::printf("%s %s\n", std::string(k).c_str(), settings.Get(k)->c_str());
        return 0;
    }
    if (a.size() == 2 && a[0] == "get") {
        const auto v = settings.Get(a[1]);
        if (!v) return Fail(2, "no such setting: " + a[1] + " (" + KeyList() + ")");
        std::printf("%s\n", v->c_str());
        return 0;
    }
    if (a.size() == 3 && a[0] == "set") {
        // Checked ahead of Set so that a refusal there can be reported as a bad value, not as an
        // unknown key.
        if (!settings.Get(a[1])) return Fail(2, "no such setting: " + a[1] + " (" + KeyList() + ")");
        // The allowed range is worded from the key's name: one containing "Volume" gets "0 to 1",
        // the rest "0 or 1". A setting with another range needs its own wording here.
        if (!settings.Set(a[1], a[2]))
            return Fail(2, a[1] + " takes " + (a[1].find("Volume") != std::string::npos ? "0 to 1" : "0 or 1") +
                               ", not " + a[2]);
        // Store comes before Save, so the file is written with the new value in place.
        settings.Store();
        if (!engine::PreferenceStore::Save()) return Fail(1, "cannot write " + engine::PreferenceStore::FilePath().string());
        return 0;
    }
    return Fail(2, std::string("usage: bubble-lanterns ") + kUsage);
}

const CommandRegistration registration("settings", kUsage, Run);

}  // namespace
