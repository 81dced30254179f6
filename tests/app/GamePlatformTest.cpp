// The platform services in the game: the home screen's help and privacy
// buttons from the SDK, the remote configuration read at start, and the
// time the game went to the background.
#include "app/platform/GamePlatform.h"

#include <gtest/gtest.h>

#include <string>

#include "app/platform/ServiceObjects.h"
#include "engine/Application.h"
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/GameConfig.h"
#include "services/SdkProxyController.h"
#include "tests/app/GameRunHarness.h"

namespace {

using gamerun::Played;

// Two kinds of check live here. PlayOn plays a whole scripted game and hands back its exit code,
// failure text and events, while the focus test steps a bare world through a GameLoop and sets
// focus changes by step number. The last opened URL is static, so each page check has to follow
// its own run.
constexpr const char* kSdkFile = R"({
  "appInfo": {"help": "true", "privacy": "true"},
  "pages": {"help": "https://example.org/help", "privacy": "https://example.org/privacy"},
  "pack": 5
})";

Played PlayOn(const TempDataFolder& data, const std::string& backend, const std::string& script, int* pack = nullptr) {
    RunOptions o;
    o.script = RunScript::Parse(script);
    o.dataDir = data.path();
    o.contentDir = BL_CONTENT_DIR;
    o.backend = backend;
    GameRun run(std::move(o));
    // The hook reads the configuration while the game is still running, as it may not exist on
    // early steps. The last value seen stays in the caller's variable, which must outlive the run.
    run.afterStep = [pack](engine::World&) {
        if (const auto* config = Velmora::Utils::GameConfig::Instance(); config && pack) *pack = config->PACK;
    };
    Played p;
    p.code = run.Run([&p](const gamerun::Json& e) { p.events.push_back(e); });
    p.failure = run.failure();
    return p;
}

TEST(GamePlatformTest, OnTheDesktopTheHomeScreensHelpAndPrivacyOpenTheSdkFilesPages) {
    TempDataFolder data;
    data.Write("sdk.json", kSdkFile);
    int pack = 0;
    const Played p = PlayOn(data, "desktop", "wait 5\npress btnHelp\nwait 0.5\n", &pack);
    ASSERT_EQ(p.code, 0) << p.failure;
    EXPECT_EQ(engine::Application::LastOpenedUrl(), "https://example.org/help");
    EXPECT_EQ(pack, 5) << "the remote configuration was read";

    const Played privacy = PlayOn(data, "desktop", "wait 5\npress btnPrivacy\nwait 0.5\n");
    ASSERT_EQ(privacy.code, 0) << privacy.failure;
    EXPECT_EQ(engine::Application::LastOpenedUrl(), "https://example.org/privacy");

    // Without the SDK the file means nothing: the buttons stay hidden.
    const Played none = PlayOn(data, "none", "wait 5\npress btnHelp\n");
    // The folder still holds sdk.json, so only the backend differs. Pressing a button that is not
    // there ends the run with code 2.
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.failure.find("no button 'btnHelp'"), std::string::npos) << none.failure;
}

TEST(GamePlatformTest, LosingTheFocusRecordsAndSavesTheTimeButNotBeforeTheStart) {
    TempDataFolder data;
    engine::World world;
    engine::HeadlessBackend backend;
    engine::GameLoop loop(world, backend);
    GamePlatform::Install(nullptr);
    ServiceObjects::Ensure(world);
    // Reloading first makes the answer come from the saved file and not from values still in
    // memory.
    const auto recorded = [&data] {
        data.Reload();
        return engine::PreferenceStore::HasKey(Velmora::Utils::SdkProxyController::LAST_TIME_KEY);
    };
    // Away before the controller's start step: nothing to record yet.
    backend.SetFocusAt(0, false);
    // Both changes, at 0 and 3, fall within the five steps run next.
    backend.SetFocusAt(3, true);
    loop.RunSteps(5);
    EXPECT_FALSE(recorded());
    // One past the current count is the next step, so the two steps below cover the loss.
    backend.SetFocusAt(world.frameCount() + 1, false);
    loop.RunSteps(2);
    EXPECT_TRUE(recorded()) << "saved on disk when the window lost the focus";
    GamePlatform::Uninstall();
}

}  // namespace
