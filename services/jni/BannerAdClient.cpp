/*
 * Drives the SDK's banner through the inherited static-method calls, passing the activity to each
 * of them. Create only remembers the position, so it has to come before LoadAd for anything but
 * Bottom to count.
 */
#include "services/jni/BannerAdClient.h"

#include "services/jni/JavaVm.h"

namespace Velmora::Android {

using Jni::Arg;

void BannerAdClient::Create(Api::AdPosition position, std::string_view) { position_ = position; }

void BannerAdClient::LoadAd() {
    JNIEnv* env = JavaVm::Env();
    // Frees the position's local reference once the SDK call is done.
    Jni::LocalFrame frame(env);
    jobject where = PositionConstant(env, position_);
    if (where) CallVoid("loadBannerAd", {Arg::Object(activity_), Arg::Object(where), Arg::Object(listener_)});
}

bool BannerAdClient::IsLoaded() { return CallBool("isBannerAdLoaded", {Arg::Object(activity_)}); }

void BannerAdClient::ShowAd() { CallVoid("showBannerAd", {Arg::Object(activity_)}); }

void BannerAdClient::ShowAd(Api::AdPosition position) {
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    if (jobject where = PositionConstant(env, position))
        CallVoid("showBannerAd", {Arg::Object(activity_), Arg::Object(where)});
}

void BannerAdClient::HideAd() { CallVoid("hideBannerAd", {Arg::Object(activity_)}); }
void BannerAdClient::Destroy() { CallVoid("destroyBannerAd", {Arg::Object(activity_)}); }

// The result is ignored: a callback outside the common set raises no event here.
void BannerAdClient::OnCallback(const Callback& c) { RaiseCommon(events, this, c); }

}  // namespace Velmora::Android
