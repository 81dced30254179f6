// screenshot: a level of the game scene drawn offscreen after some simulated
// seconds (and an optional script of moves), written as a PNG. Needs no
// window and no display.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandRegistry.h"
#include "app/run/GameRun.h"
#include "app/sim/SimScript.h"
#include "app/sim/Simulator.h"
#include "app/view/GameArt.h"
#include "app/view/GamePointerTargets.h"
#include "board/GlobalData.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "play/GameplayController.h"
#ifdef BL_HAVE_SDL
#include "engine/sdl/KeyboardAim.h"
#include "engine/sdl/SdlOffscreen.h"
#endif

namespace {

constexpr const char* kUsage =
    "screenshot (--level N | --level-file PATH [--as N] | --from-boot) [--seed S] [--script PATH] [--after T] [--aim A] "
    "[--score P] [--paused] [--greyscale] [--scale K] --out FILE.png";

constexpr double kDefaultAfter = 3;

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "screenshot: %s\n", message.c_str());
    return code;
}

bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseNumber(const std::string& text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

#ifdef BL_HAVE_SDL
// The whole game from the boot scene, with a script of the run command's,
// drawn at the step that reaches `after` (or the last one, if the script
// ends the run sooner).
int FromBoot(CommandContext& ctx, engine::SdlOffscreen& picture, RunScript script, std::uint64_t seed, double after,
             const std::filesystem::path& out) {
    RunOptions options;
    options.script = std::move(script);
    options.seed = seed;
    options.maxSeconds = after;
    options.dataDir = ctx.dataDir;
    options.contentDir = ctx.contentDir;
    GameRun run(std::move(options));
    const auto wanted = static_cast<std::uint64_t>(std::llround(after * GameRun::kStepsPerSecond));
    bool taken = false;
    engine::World* last = nullptr;
    run.afterStep = [&](engine::World& w) {
        if (!last) GameArt::Watch(w);
        last = &w;
        if (w.frameCount() != wanted) return;
        picture.Draw(w);
        taken = true;
    };
    const auto sink = [&](const nlohmann::ordered_json& e) {
        if (e["event"] == "end" && !taken && last) {
            picture.Draw(*last);
            taken = true;
        }
    };
    if (run.Run(sink) != 0) return Fail(2, run.failure());
    if (!taken) return Fail(1, "the scene was never drawn");
    if (!picture.SavePng(out)) return Fail(1, "cannot write " + out.string());
    return 0;
}
#endif

int Run(CommandContext& ctx) {
    engine::Log::SetEcho(true);
    SimOptions sim;
    std::filesystem::path out;
    double after = kDefaultAfter;
    std::uint64_t scale = 1;
    bool haveLevel = false;
    std::optional<float> aim;
    // Points given when the level is ready, as if earned (a picture of the
    // HUD at a score no quick script reaches).
    std::optional<int> score;
    // The picture as the window shows it while the game is in the background.
    bool paused = false;
    bool greyscale = false;
    std::vector<std::string> a;
    bool fromBoot = false;
    std::string scriptPath;
    for (const std::string& arg : ctx.args) {
        if (arg == "--from-boot") fromBoot = true;
        else a.push_back(arg);
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& k = a[i];
        if (k == "--paused" || k == "--greyscale") {
            (k == "--paused" ? paused : greyscale) = true;
            continue;
        }
        if (i + 1 >= a.size()) return Fail(2, std::string("usage: bubble-lanterns ") + kUsage);
        const std::string& v = a[++i];
        std::uint64_t n = 0;
        if (k == "--level" || k == "--as") {
            if (!ParseUnsigned(v, n) || n < 1 || n > static_cast<std::uint64_t>(GlobalData::LEVEL_COUNT))
                return Fail(2, k + " needs a level number from 1 to " + std::to_string(GlobalData::LEVEL_COUNT));
            sim.level = static_cast<int>(n);
            haveLevel = haveLevel || k == "--level";
        } else if (k == "--level-file") {
            sim.levelFile = v;
        } else if (k == "--seed") {
            if (!ParseUnsigned(v, sim.seed)) return Fail(2, "--seed needs a whole number");
        } else if (k == "--script") {
            scriptPath = v;
        } else if (k == "--after") {
            if (!ParseNumber(v, after) || after <= 0 || after > 3600) return Fail(2, "--after needs seconds above 0");
        } else if (k == "--aim") {
            double degrees = 0;
            if (!ParseNumber(v, degrees) || degrees <= 0 || degrees >= 180) return Fail(2, "--aim needs degrees between 0 and 180");
            aim = static_cast<float>(degrees);
        } else if (k == "--score") {
            if (!ParseUnsigned(v, n) || n > 99'999'999) return Fail(2, "--score needs points from 0 to 99999999");
            score = static_cast<int>(n);
        } else if (k == "--scale") {
            if (!ParseUnsigned(v, scale) || scale < 1 || scale > 4) return Fail(2, "--scale needs 1 to 4");
        } else if (k == "--out") {
            out = v;
        } else {
            return Fail(2, "unknown option " + k + "\nusage: bubble-lanterns " + kUsage);
        }
    }
    if (out.empty() || (!haveLevel && sim.levelFile.empty() && !fromBoot))
        return Fail(2, std::string("usage: bubble-lanterns ") + kUsage);
    if ((haveLevel ? 1 : 0) + (sim.levelFile.empty() ? 0 : 1) + (fromBoot ? 1 : 0) > 1)
        return Fail(2, "give one of --level, --level-file and --from-boot");
    RunScript runScript;
    if (!scriptPath.empty()) {
        std::ifstream in(scriptPath);
        if (!in) return Fail(2, "cannot read " + scriptPath);
        try {
            if (fromBoot) runScript = RunScript::Parse(in);
            else sim.script = SimScript::Parse(in);
        } catch (const SimScriptError& e) {
            return Fail(2, scriptPath + ": " + e.what());
        }
    }
#ifdef BL_HAVE_SDL
    std::unique_ptr<engine::SdlOffscreen> picture;
    try {
        const int k = static_cast<int>(scale);
        picture = std::make_unique<engine::SdlOffscreen>(480 * k, 800 * k, std::filesystem::path(ctx.assetsDir) / "art", GameArt::Style());
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }
    if (fromBoot) return FromBoot(ctx, *picture, std::move(runScript), sim.seed, after, out);
    // With --aim the finger goes down this many steps before the picture, so the aim line shows.
    constexpr std::uint64_t kAimLead = 6;
    // The simulator owns the world; the picture is taken from its drawing
    // point in the step that reaches the time asked for, or from the last
    // step when the level is over before then.
    sim.maxSeconds = after;
    const auto wanted = static_cast<std::uint64_t>(std::llround(after * Simulator::kStepsPerSecond));
    bool taken = false;
    const auto sink = [&](const nlohmann::ordered_json& e) {
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) return;
        if (e["event"] == "start") {
            GameArt::Watch(*world);
            world->onRender = [&, wanted](engine::World& w) {
                if (aim && w.frameCount() + kAimLead == wanted) {
                    // Queued now, it reaches the game in the next step.
                    const GamePointerTargets targets;
                    engine::InputEvent e;
                    e.kind = engine::InputEvent::Kind::TouchBegan;
                    e.position = engine::KeyboardAim::AimPoint(targets, *aim);
                    w.input().Queue(e);
                }
                if (w.frameCount() != wanted) return;
                // The window shows the overlay once the focus has gone; so does the picture.
                if (paused) w.focusChanged.Invoke(false);
                picture->Draw(w);
                taken = true;
            };
        } else if (e["event"] == "ready" && score) {
            if (GameplayController* c = GameplayController::Instance) c->GiveBubblePoint(*score);
        } else if (e["event"] == "end" && !taken) {
            if (paused) world->focusChanged.Invoke(false);
            picture->Draw(*world);
            taken = true;
        }
    };
    try {
        Simulator(sim).Run(sink);
    } catch (const SimError& e) {
        return Fail(2, e.what());
    }
    if (!taken) return Fail(1, "the scene was never drawn");
    if (greyscale) picture->Greyscale();
    if (!picture->SavePng(out)) return Fail(1, "cannot write " + out.string());
    return 0;
#else
    (void)ctx;
    return Fail(1, "this build cannot draw (SDL2 was not found)");
#endif
}

const CommandRegistration kScreenshot("screenshot", kUsage, Run);

}  // namespace
