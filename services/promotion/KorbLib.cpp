/*
 * Keeps the run's promotion state and pays its coin rewards. Awake settles which copy is korbLib,
 * Start then reads the SDK's configuration, and Apply copies the parsed data into the public
 * fields that the panels read. Picture requests go through one PromotionImages, made on first use
 * and polled by Update. Balance, credit and coin labels are reached through a replaceable host,
 * while paid installs are remembered in the preference store.
 */
#include "services/promotion/KorbLib.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/JsonText.h"
#include "services/SdkProxy.h"
#include "services/promotion/IKorbHost.h"
#include "services/promotion/PromotionImages.h"
#include "services/promotion/VungleController.h"

namespace Korb {
namespace {

// Never left null: it starts with a default host and SetHost replaces null with a new one, so
// Host() can dereference it unchecked.
std::unique_ptr<IKorbHost>& HostSlot() {
    static std::unique_ptr<IKorbHost> host = std::make_unique<IKorbHost>();
    return host;
}

Velmora::Net::DownloadLimits& Limits() {
    static Velmora::Net::DownloadLimits limits;
    return limits;
}

constexpr float kCountStartDelay = 0.5f;
constexpr float kCountStep = 0.1f;

}  // namespace

KorbLib::KorbLib() = default;
KorbLib::~KorbLib() = default;

IKorbHost& KorbLib::Host() { return *HostSlot(); }

void KorbLib::SetHost(std::unique_ptr<IKorbHost> host) {
    HostSlot() = host ? std::move(host) : std::make_unique<IKorbHost>();
}

void KorbLib::SetDownloadLimits(const Velmora::Net::DownloadLimits& limits) { Limits() = limits; }

void KorbLib::Awake() {
    if (korbLib && korbLib != this) {
        // The duplicate leaves before DontDestroyOnLoad, so only the first object is kept across
        // scenes.
        world().Destroy(&gameObject());
        return;
    }
    korbLib = this;
    world().DontDestroyOnLoad(&gameObject());
}

void KorbLib::Start() {
    // A rejected copy must not load the configuration or start downloads.
    if (korbLib != this) return;
    appId = APPID_ANDROID;
    packageName = Velmora::Api::SdkProxy::Instance().GetPackageName();
    LoadFromSdk();
}

void KorbLib::Update() {
    if (korbLib == this && images_) images_->Poll();
}

void KorbLib::OnDestroy() {
    if (korbLib == this) korbLib = nullptr;
}

bool KorbLib::LoadFromSdk() {
    const std::string text = Velmora::Api::SdkProxy::Instance().GetConfig();
    // No SDK, no configuration: nothing to promote, and nothing wrong.
    if (text.empty()) return false;
    std::string why;
    const auto config = Velmora::Common::JsonText::Parse(text, &why);
    if (!config) {
        engine::Log::Write("The SDK's configuration is not JSON (" + why + "); no promotion");
        return false;
    }
    const auto data = PromotionData::FromConfig(*config);
    if (!data) return false;
    Apply(*data);
    return true;
}

void KorbLib::Apply(const PromotionData& data) {
    hasPromotion = true;
    dataInfo = data.dataInfo;
    rewardInfo = data.rewardInfo;
    APPID_ANDROID = data.APPID_ANDROID;
    APPID_IOS = data.APPID_IOS;
    APPID_WP = data.APPID_WP;
    appId = APPID_ANDROID;
    RateURL = data.RateURL;
    MoreApp = data.MoreApp;
    InstallApp = data.InstallApp;
    FullSceenImageUrl = data.FullSceenImage;
    // Cleared before the request, because a picture already loaded or cached calls back inside
    // Request; clearing afterwards would wipe its sprite.
    FullSceenImage.clear();
    // The home screen shows it on the first visit: fetched now, it is
    // usually here by then.
    if (!FullSceenImageUrl.empty())
        images().Request(FullSceenImageUrl, [this](const std::string& sprite) { FullSceenImage = sprite; });
    if (data.coinAddVL) {
        // Added once and reused when data is applied again. Data without coinAddVL leaves an
        // existing counter as it was.
        if (!VideoAds) VideoAds = &gameObject().AddComponent<VungleController>();
        VideoAds->coinAddVL = *data.coinAddVL;
    }
}

PromotionImages& KorbLib::images() {
    // The limits are handed over when the loader is made, so SetDownloadLimits has to come before
    // the first call.
    if (!images_) images_ = std::make_unique<PromotionImages>(engine::Application::PersistentDataPath(), Limits());
    return *images_;
}

bool KorbLib::IsInternetConnection() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

// True when at least one listed app is still unrewarded and pays coins; an empty list gives false.
bool KorbLib::checkAllAppInstall() {
    for (const InstallItem& item : InstallApp)
        if (!IsInstalled(item.installUrl) && item.coin > 0) return true;
    return false;
}

bool KorbLib::CheckFreeCoinAvailable() {
    if (!IsInternetConnection()) return false;
    if (checkAllAppInstall()) return true;
    return !Host().IsRated() && !rewardInfo.rate_reward.url.empty() && rewardInfo.rate_reward.coin > 0;
}

void KorbLib::AddCoin(int coin) {
    IKorbHost& host = Host();
    // Read before the credit so that the labels start from the old balance: from 100, three coins
    // show 101 after 0.5 s, then 102 and 103 at 0.1 s steps. A grant of zero or less still goes to
    // the host but starts no count.
    const int old = host.Balance();
    host.Credit(coin);
    if (coin > 0) StartRoutine(CountUp(old, coin));
}

engine::Routine KorbLib::CountUp(int from, int coins) {
    co_await engine::WaitForSeconds(kCountStartDelay);
    int shown = from;
    for (int i = 0; i < coins; ++i) {
        Host().ShowCoins(++shown);
        co_await engine::WaitForSeconds(kCountStep);
    }
}

std::string KorbLib::InstalledKey(std::string_view installUrl) { return "installed-" + std::string(installUrl); }

bool KorbLib::IsInstalled(std::string_view installUrl) {
    return engine::PreferenceStore::GetInt(InstalledKey(installUrl), 0) != 0;
}

bool KorbLib::RewardInstall(const InstallItem& item) {
    if (IsInstalled(item.installUrl)) return false;
    // Marked and saved before paying, so an interruption in between loses the reward rather than
    // letting the same address pay twice.
    engine::PreferenceStore::SetInt(InstalledKey(item.installUrl), 1);
    engine::PreferenceStore::Save();
    AddCoin(item.coin);
    return true;
}

int KorbLib::RateCondition() const {
    PromotionData d;
    d.dataInfo = dataInfo;
    return d.RateCondition();
}

void KorbLib::LogScreen(const std::string& name) { OnScreen.Invoke(name); }

void KorbLib::SendEvent(const std::string& label, const std::string& category, const std::string& event) {
    OnEvent.Invoke(label, category, event);
}

void KorbLib::RequestBanner() { (void)engine::PreferenceStore::GetInt("Purchased", 0); }
void KorbLib::ShowBanner() { (void)engine::PreferenceStore::GetInt("Purchased", 0); }
void KorbLib::HideBanner() { engine::Log::Write("Hide Banner !!!!!!!!!!!!!!!!!!!!!!!!!!"); }

}  // namespace Korb
