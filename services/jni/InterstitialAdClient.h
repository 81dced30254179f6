/*
 * Makes the interstitial client from the PageAdClient template by giving it the interstitial
 * interface and the names of the SDK methods to call.
 */
#pragma once
#include "services/ads/IInterstitialAdClient.h"
#include "services/jni/PageAdClient.h"

namespace Velmora::Android {

inline constexpr PageAdMethods kInterstitialMethods{"the interstitial", "loadInterstitialAd", "isInterstitialAdLoaded",
                                                    "showInterstitialAd", "destroyInterstitialAd"};
using InterstitialAdClient = PageAdClient<Common::IInterstitialAdClient, kInterstitialMethods>;

}  // namespace Velmora::Android
