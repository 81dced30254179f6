#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.h"

namespace Velmora::Utils {

// Five switches the SDK's remote configuration can set. Nothing in the game
// acts on them yet; they carry the SDK's wishes for when something does.
//
// One lives for the whole run (the first one made; later copies destroy
// themselves). It reads the configuration 0.1 s of real time after its scene
// starts, and again whenever the SDK reports that it finished its start-up,
// since that is when a remote configuration has arrived.
class GameConfig : public engine::Component {
public:
    static constexpr int DEFAULT_PACK = 70;
    static constexpr double READ_DELAY = 0.1;  // seconds of real time

    static GameConfig* Instance();

    bool BONUS = false;
    int PACK = DEFAULT_PACK;
    bool BANNER = false;
    bool No_Ads = false;
    bool Show_Ad = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Applies a configuration text, a JSON object whose members are all
    // optional: "bonus", "banner", "no_ads", "show_ad" (true when greater
    // than 0) and "pack" (the number itself). A value may be a number or
    // text holding one; a fraction is cut toward zero. Empty text does
    // nothing; text that is not an object leaves every switch as it is.
    // A value that is not a number turns a switch off; "pack" then keeps
    // what it had, as it does for a number outside 32 bits. Every refused
    // value is logged.
    void OnGetConfig(std::string_view config);

private:
    engine::Routine ReadLater();
    void ReadFromSdk();
    std::uint64_t initSubscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace Velmora::Utils
