/*
 * Names the SDK's full-screen ad methods and hands them to the PageAdClient template, so this
 * format needs no class body of its own.
 */
#pragma once
#include "services/ads/IFullScreenAdClient.h"
#include "services/jni/PageAdClient.h"

namespace Velmora::Android {

inline constexpr PageAdMethods kFullScreenMethods{"the full-screen ad", "loadFullScreenAd", "isFullScreenAdLoaded",
                                                  "showFullScreenAd", "destroyFullScreenAd"};
using FullScreenAdClient = PageAdClient<Common::IFullScreenAdClient, kFullScreenMethods>;

}  // namespace Velmora::Android
