#pragma once
#include "meta/GameServices.h"

// The screens' services from the SDK controller: the help and privacy
// pages, the exit question (the SDK's dialog, which on the desktop is the
// game's "Quit?" popup) and the double back-press that confirms it. What
// ads and the cross-promotion library will answer (free coins, other apps,
// banners, the event log) stays "not available" here.
class PlatformGameServices : public GameServices {
public:
    bool HelpAvailable() const override;
    bool PrivacyAvailable() const override;
    void OpenHelp() override;
    void OpenPrivacy() override;
    void ShowExitDialog(std::function<void()> confirm, std::function<void()> cancel) override;
    bool SecondBackPress() override;
};
