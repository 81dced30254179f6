#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "services/net/HttpFetcher.h"
#include "services/promotion/PromotionData.h"

namespace Korb {

class IKorbHost;
class PromotionImages;
class VungleController;

// The cross-promotion and reward library: the promotion data (other apps,
// install rewards, the level ad, the full-screen picture, the rating
// reward), coin grants with a counting animation, the free-coins check and
// the promotion pictures' downloads.
//
// One lives for the whole run: the first one made becomes korbLib and
// survives scene loads; a later copy destroys its own object. When it
// starts it takes the data from the SDK's configuration ("promotion"); a
// configuration without one promotes nothing. Downloads advance in its
// Update.
class KorbLib : public engine::Component {
public:
    static inline KorbLib* korbLib = nullptr;

    DataInfo dataInfo;
    RewardInfo rewardInfo;
    std::string packageName;
    std::string APPID_ANDROID, APPID_IOS, APPID_WP;
    std::string appId;
    std::string RateURL;
    std::vector<MoreVo> MoreApp;
    std::vector<InstallItem> InstallApp;
    // Icon sprites by InstallItem::id; an id without one is not downloaded.
    std::map<int, std::string> IconInstallAppList;
    // The home screen's promotion picture: its address, and its sprite once
    // it is here ("" until then).
    std::string FullSceenImageUrl;
    std::string FullSceenImage;
    std::vector<SmartMoreApp> smartMoreApps;  // nothing fills it
    // The video-reward counter; null when the data has none.
    VungleController* VideoAds = nullptr;
    std::string VERSION_CODE = "1", VERSION_NAME = "1.0", MERCHANTID = "1", UUID;
    int maxRequestFail = 4;
    bool hasPromotion = false;  // the SDK's configuration had promotion data

    // Usage events (label, category, action) and screens, for observers.
    engine::Event<const std::string&, const std::string&, const std::string&> OnEvent;
    engine::Event<const std::string&> OnScreen;

    KorbLib();
    ~KorbLib() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Takes the SDK's configuration's promotion data; false when it has none.
    bool LoadFromSdk();
    void Apply(const PromotionData& data);

    bool CheckFreeCoinAvailable();
    // Adds the coins at once, then counts the shop's labels up to the new
    // balance: 0.5 s, then one coin every 0.1 s.
    void AddCoin(int coin);
    static bool IsInternetConnection();
    bool checkAllAppInstall();
    void LogScreen(const std::string& name);
    void SendEvent(const std::string& label, const std::string& category, const std::string& event);
    void RequestBanner();
    void ShowBanner();
    void RequestInterstitial() {}
    void HideBanner();

    // The rate prompt's threshold of wins.
    int RateCondition() const;

    // "installed-" + the address: 1 once that app's reward was taken.
    static std::string InstalledKey(std::string_view installUrl);
    static bool IsInstalled(std::string_view installUrl);
    // Marks the app installed and pays its coins, once per address: false
    // (and nothing paid) when it was already paid.
    bool RewardInstall(const InstallItem& item);

    PromotionImages& images();
    static IKorbHost& Host();
    // Null puts the default back.
    static void SetHost(std::unique_ptr<IKorbHost> host);
    // For the promotion downloads made from now on (tests).
    static void SetDownloadLimits(const Velmora::Net::DownloadLimits& limits);

private:
    engine::Routine CountUp(int from, int coins);
    std::unique_ptr<PromotionImages> images_;
};

}  // namespace Korb
