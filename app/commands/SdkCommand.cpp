// sdk: asks the platform SDK what the game would ask and prints what the
// game receives, as JSON Lines; for checking an sdk.json or an SDK build.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "services/GameConfig.h"
#include "services/IPlatform.h"
#include "services/ListenerEventQueue.h"
#include "services/SdkProxy.h"
#include "services/SdkProxyController.h"
#include "services/ServiceState.h"
#include "services/VelmoraClientFactory.h"
#include "services/desktop/DesktopPlatform.h"
#ifdef BL_HAVE_JNI
#include "services/jni/JniPlatform.h"
#endif

namespace {

using Velmora::Utils::GameConfig;
using Velmora::Utils::SdkProxyController;
using Json = nlohmann::ordered_json;

constexpr const char* kUsage =
    "sdk [--backend none|desktop|jni] [--class-path DIR] [--wait SECONDS] info | config | pay ID | exit | excode CODE";

// For command lines that cannot be used: adds the usage text and gives exit code 2, which sets
// them apart from the 1 returned when no answer came.
int Fail(const std::string& message) {
    std::fprintf(stderr, "sdk: %s\nusage: bubble-lanterns %s\n", message.c_str(), kUsage);
    return 2;
}

// An indent of -1 puts the whole object on one line, as JSON Lines needs. The flush lets a reader
// on a pipe see each answer at once, while the command may still be waiting for the next.
void Print(const Json& line) {
    std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    std::fflush(stdout);
}

struct Options {
    std::string backend = "desktop";
    std::string classPath;
    double waitSeconds = 5;
    // The words that are not options, in order: the operation and then its argument, if it takes
    // one.
    std::vector<std::string> operation;
};

// Returns the error text, or nullopt when o is complete. Options may stand before or after the
// operation: "pay 3 --wait 10" gives the operation words "pay" and "3" and a wait of 10 seconds.
std::optional<std::string> Parse(const std::vector<std::string>& a, Options& o) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& k = a[i];
        // A misspelt option is taken for an operation word, so it ends in the "unknown operation"
        // error below.
        const bool option = k == "--backend" || k == "--class-path" || k == "--wait";
        if (!option) {
            o.operation.push_back(k);
            continue;
        }
        if (i + 1 >= a.size()) return k + " needs a value";
        const std::string& v = a[++i];
        if (k == "--backend") {
            if (v != "none" && v != "desktop" && v != "jni") return "unknown backend " + v;
            o.backend = v;
        } else if (k == "--class-path") {
            o.classPath = v;
        } else {
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.waitSeconds);
            // The isfinite test is needed for "nan", which from_chars accepts and which would slip
            // through both range comparisons because they are false for it.
            if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(o.waitSeconds) || o.waitSeconds < 0 ||
                o.waitSeconds > 600)
                return "--wait needs seconds from 0 to 600";
        }
    }
    const auto& op = o.operation;
    if (op.empty()) return std::string("no operation");
    // The exact sizes are a promise to Run: after a successful parse operation[0] exists, and
    // operation[1] exists for pay and excode. "info extra" and a lone "pay" are both refused.
    const bool bare = op.size() == 1 && (op[0] == "info" || op[0] == "config" || op[0] == "exit");
    const bool withArgument = op.size() == 2 && (op[0] == "pay" || op[0] == "excode");
    if (!bare && !withArgument) return "unknown operation";
    return std::nullopt;
}

// A null result is valid and means that there is no SDK. It is returned for "none", and also when
// the jni backend cannot be used, so that the command goes on instead of stopping.
std::shared_ptr<Velmora::Common::IPlatform> MakePlatform(const Options& o, const CommandContext& ctx) {
    if (o.backend == "desktop") return std::make_shared<Velmora::Desktop::DesktopPlatform>(ctx.dataDir);
    if (o.backend == "none") return nullptr;
#ifdef BL_HAVE_JNI
    // The option wins over the environment variable, which is looked up only when the option is
    // absent or empty.
    std::string classPath = o.classPath;
    if (classPath.empty())
        if (const char* env = std::getenv("BL_SDK_CLASSPATH"); env) classPath = env;
    if (classPath.empty()) {
        std::fprintf(stderr, "sdk: no class path for the Java SDK (--class-path or BL_SDK_CLASSPATH); "
                             "answering as the game does without an SDK\n");
        return nullptr;
    }
    std::string error;
    auto platform = Velmora::Android::JniPlatform::Start(classPath, {}, &error);
    if (!platform) std::fprintf(stderr, "sdk: %s; answering as the game does without an SDK\n", error.c_str());
    return platform;
#else
    std::fprintf(stderr, "sdk: this build has no JNI backend (no JDK was found); answering without an SDK\n");
    return nullptr;
#endif
}

// The game's frame loop, headless: steps until an answer came or the wait
// is over. The SDK may answer from its own threads in real time, so an idle
// frame leaves it a millisecond.
bool StepUntil(engine::World& world, const bool& answered, double waitSeconds) {
    // The steady clock keeps the deadline right if the system time is changed during the wait.
    // With a wait of 0 the loop does not run, so only an answer given during the request itself
    // counts.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    // The flag is a reference to the caller's variable, which the callbacks set while the loop
    // runs; a copy would never change. The deadline is checked between steps, so a long step can
    // overrun it.
    while (!answered && std::chrono::steady_clock::now() < until) {
        // Sleeps only when no event is queued, so that waiting events are handled without delay
        // and an idle wait does not keep a processor core busy.
        if (Velmora::Common::ListenerEventQueue::Main().Pending() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step();
    }
    // Returns the flag and not the reason the loop ended, so an answer from the very last step
    // still counts.
    return answered;
}

// These queries answer through their return values, so no frames have to be stepped between them.
void PrintInfo(SdkProxyController& sdk) {
    Print({{"query", "GetAppName"}, {"answer", sdk.GetAppName()}});
    Print({{"query", "GetPackageName"}, {"answer", sdk.GetPackageName()}});
    Print({{"query", "GetVersionName"}, {"answer", sdk.GetVersionName()}});
    Print({{"query", "GetVersionCode"}, {"answer", sdk.GetVersionCode()}});
    Print({{"query", "GetChannel"}, {"answer", sdk.GetChannel()}});
    const std::pair<const char*, bool> flags[] = {
        {"IsDemo", sdk.IsDemo()},         {"IsDemoAd", sdk.IsDemoAd()},   {"IsMoreAd", sdk.IsMoreAd()},
        {"IsRewardVideo", sdk.IsRewardVideo()}, {"IsAdFlag", sdk.IsAdFlag()}, {"IsIAP", sdk.IsIAP()},
        {"IsExcode", sdk.IsExcode()},     {"IsHelp", sdk.IsHelp()},       {"IsPrivacy", sdk.IsPrivacy()},
        {"IsProtocol", sdk.IsProtocol()}, {"IsMore", sdk.IsMore()},       {"IsOppo", sdk.IsOppo()},
        {"IsVivo", sdk.IsVivo()},         {"IsTranssion", sdk.IsTranssion()},
        {"IsInGameBannerAd", SdkProxyController::IsInGameBannerAd()},
    };
    for (const auto& [name, value] : flags) Print({{"flag", name}, {"value", value}});
    Json points = Json::array();
    // Each point arrives as JSON text and is parsed again, so it is nested in the answer as an
    // object and not as an escaped string. With no points the answer is an empty array.
    for (const auto& p : sdk.GetPayPoints()) points.push_back(Json::parse(p.ToJsonString()));
    Print({{"query", "GetPayPoints"}, {"answer", points}});
}

void PrintConfig(engine::World& world, SdkProxyController& sdk, GameConfig& config) {
    // The configuration is read 0.1 s of real time after the start.
    for (int i = 0; i < 12; ++i) world.Step();
    Print({{"query", "GetConfig"}, {"answer", sdk.GetConfig()}});
    // The fields of the GameConfig component, printed after the SDK's own answer so the two can be
    // compared. Without the steps above they could still hold what they had before the
    // configuration was read.
    Print({{"GameConfig",
            {{"BONUS", config.BONUS}, {"PACK", config.PACK}, {"BANNER", config.BANNER}, {"No_Ads", config.No_Ads},
             {"Show_Ad", config.Show_Ad}}}});
}

int Run(CommandContext& ctx) {
    engine::Log::SetEcho(true);  // diagnostics on stderr, answers on stdout
    Options o;
    if (auto error = Parse(ctx.args, o)) return Fail(*error);
    // The id is checked before any platform is started. A leading minus is accepted, but trailing
    // characters as in "3x" and values outside the range of int are not.
    int payId = 0;
    if (o.operation[0] == "pay") {
        const std::string& v = o.operation[1];
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), payId);
        if (ec != std::errc{} || end != v.data() + v.size()) return Fail("pay needs a pay id, a whole number");
    }

    Velmora::ServiceState::Reset();
    auto platform = MakePlatform(o, ctx);
    // The platform is set before the world and its components exist, so they can find it from
    // their first frame. The local pointer is kept for the name printed below.
    Velmora::VelmoraClientFactory::SetPlatform(platform);
    engine::World world;
    engine::GameObject& services = world.CreateObject("Services");
    auto& sdk = services.AddComponent<SdkProxyController>();
    auto& config = services.AddComponent<GameConfig>();
    world.Step();
    // Shows what is really in use: after a failed jni start the backend reads "none", although jni
    // was asked for.
    Print({{"backend", platform ? std::string(platform->Name()) : "none"},
           {"client", Velmora::Api::SdkProxy::Instance().HasClient()}});

    const std::string& op = o.operation[0];
    if (op == "info") {
        PrintInfo(sdk);
        return 0;
    }
    if (op == "config") {
        PrintConfig(world, sdk, config);
        return 0;
    }

    // The callbacks below hold references to this flag and to the event lambda, so both must stay
    // in scope until StepUntil has returned.
    bool answered = false;
    // Any callback ends the wait, be it success, failure or cancel.
    const auto event = [&answered](Json line) {
        answered = true;
        Print(line);
    };
    const auto failure = [&event](const char* name) {
        // The name is captured by value because it is a parameter of the outer lambda, gone once
        // that returns, while the handler is called later.
        return [&event, name](const Velmora::Api::FailedEventArgs& e) {
            event({{"event", name}, {"code", e.Code}, {"message", e.Message}});
        };
    };
    if (op == "pay") {
        // The code, name and price passed to Pay come from the SDK's own entry for this id, and
        // that entry is printed first, so the log shows what was requested.
        const Velmora::Api::PayPoint point = Velmora::Api::SdkProxy::Instance().GetPayPoint(payId);
        Print({{"query", "GetPayPoint"}, {"answer", Json::parse(point.ToJsonString())}});
        Print({{"query", "FormatPrice"}, {"answer", sdk.FormatPrice(payId)}});
        sdk.Pay(payId, point.code, point.name, point.price, [&] { event({{"event", "OnPaySuccess"}}); },
                failure("OnPayFailure"), [&] { event({{"event", "OnPayCanceled"}}); });
    } else if (op == "exit") {
        sdk.Exit([&] { event({{"event", "OnExitConfirm"}}); }, [&] { event({{"event", "OnExitCancel"}}); });
    } else {
        // Parse lets no other operation through, so this branch is excode and its argument is
        // present.
        sdk.Excode(
            o.operation[1],
            [&](const nlohmann::json& award) { event({{"event", "OnExcodeSuccess"}, {"award", award}}); },
            failure("OnExcodeFailure"), [&] { event({{"event", "OnExcodeCanceled"}}); });
    }
    // Exit code 0 means that an answer came, not that it was a good one: OnPayFailure gives 0 as
    // well. Scripts have to read the event line to tell them apart.
    if (StepUntil(world, answered, o.waitSeconds)) return 0;
    Print({{"event", "none"}, {"waitedSeconds", o.waitSeconds}});
    return 1;
}

const CommandRegistration kSdk("sdk", kUsage, Run);

}  // namespace
