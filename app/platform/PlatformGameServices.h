#pragma once
#include "meta/GameServices.h"

// What the screens ask of the platform, answered by the real services: the
// help and privacy pages and the exit dialog by the SDK controller, the
// banner by the ads controller, the free coins, other apps, the full-screen
// picture, the rate prompt and the event log by the promotion library.
// Without a service the answer is the default's "not available".
class PlatformGameServices : public GameServices {
public:
    bool HelpAvailable() const override;
    bool PrivacyAvailable() const override;
    void OpenHelp() override;
    void OpenPrivacy() override;
    bool FreeCoinsAvailable() const override;
    int AppsToShow() const override;
    void ShowMoreApps() override;
    void HideMoreApps() override;
    bool FullScreenPromotionAvailable() const override;
    std::string FullScreenPicture() const override;
    void OpenFullScreenPromotion() override;
    int RateCondition() const override;
    std::string RatingUrl() const override;
    void ShowBanner() override;
    void HideBanner() override;
    void LogEvent(const std::string& label, const std::string& category, const std::string& action) override;
    void LogScreen(const std::string& name) override;
    // The SDK's exit dialog (on the desktop, the game's "Quit?" popup).
    void ShowExitDialog(std::function<void()> confirm, std::function<void()> cancel) override;
    // The back key's second press within 3 s (the first shows the hint).
    bool SecondBackPress() override;
};
