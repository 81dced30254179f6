/*
 * Drives the SDK's rewarded video and turns its callbacks into events. Calls pass the activity,
 * loading also passes the listener, and a refused show is reported as a failure, so a caller
 * waiting for the ad goes on.
 */
#include "services/jni/RewardVideoAdClient.h"

#include "services/ads/RewardAmount.h"

namespace Velmora::Android {

using Jni::Arg;

void RewardVideoAdClient::LoadAd() { CallVoid("loadRewardVideoAd", {Arg::Object(activity_), Arg::Object(listener_)}); }
bool RewardVideoAdClient::IsLoaded() { return CallBool("isRewardVideoAdLoaded", {Arg::Object(activity_)}); }

void RewardVideoAdClient::ShowAd() {
    if (!CallVoid("showRewardVideoAd", {Arg::Object(activity_)})) PostFailure("the rewarded video could not be shown");
}

void RewardVideoAdClient::Destroy() { CallVoid("destroyRewardVideoAd", {Arg::Object(activity_)}); }

void RewardVideoAdClient::OnCallback(const Callback& c) {
    // Events shared with the other ad formats are tried first; a name that matches nothing below
    // either is dropped.
    if (RaiseCommon(events, this, c)) return;
    if (c.method == "onAdStarted") events.OnAdStarted.Invoke(this, Api::EventArgs{});
    else if (c.method == "onAdCompleted") events.OnAdCompleted.Invoke(this, Api::EventArgs{});
    else if (c.method == "onAdRewarded")
        events.OnAdRewarded.Invoke(this, Api::Reward{c.text, Common::RewardAmount::Settle(c.amount)});
}

}  // namespace Velmora::Android
