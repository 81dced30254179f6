#pragma once
#include <functional>
#include <memory>
#include <string>

// What the screens ask of the platform: the help and privacy pages, free
// coins, other apps to show, the promotion picture, the rate prompt's
// threshold and address, banners, usage events and the exit dialog. The
// game installs nothing: the default answers "not available" to every
// offer, so the buttons that need one stay hidden, and its exit dialog is
// the game's own "Quit?" popup. The platform layer installs its own answers.
class GameServices {
public:
    virtual ~GameServices() = default;

    virtual bool HelpAvailable() const { return false; }
    virtual bool PrivacyAvailable() const { return false; }
    virtual void OpenHelp() {}
    virtual void OpenPrivacy() {}
    virtual bool FreeCoinsAvailable() const { return false; }
    // How many other apps the promotion list has to show.
    virtual int AppsToShow() const { return 0; }
    virtual void ShowMoreApps() {}
    virtual void HideMoreApps() {}
    virtual bool FullScreenPromotionAvailable() const { return false; }
    // The promotion's picture (a sprite name), "" while it is not here.
    virtual std::string FullScreenPicture() const { return {}; }
    // Opens the promoted app's page.
    virtual void OpenFullScreenPromotion() {}
    // Wins in a row before the rate prompt, and where rating goes ("" none).
    virtual int RateCondition() const { return 5; }
    virtual std::string RatingUrl() const { return {}; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void LogEvent(const std::string& /*label*/, const std::string& /*category*/, const std::string& /*action*/) {}
    virtual void LogScreen(const std::string& /*name*/) {}
    // Asks the player whether to leave the game: confirm runs on yes,
    // cancel on no. The default opens the scene's QuitDialog.
    virtual void ShowExitDialog(std::function<void()> confirm, std::function<void()> cancel);
    // The home screen's back key, counted: true when this press follows the
    // one that showed the platform's "press again to quit" hint closely
    // enough to confirm leaving. The default has no such rule: false.
    virtual bool SecondBackPress() { return false; }

    static GameServices& Current();
    // Replaces the services (null puts the defaults back).
    static void Install(std::unique_ptr<GameServices> services);
};
