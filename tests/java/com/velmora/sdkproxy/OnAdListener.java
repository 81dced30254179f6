package com.velmora.sdkproxy;

/** Test double of the SDK's ad listener: what every ad format reports. */
public interface OnAdListener {
    void onAdLoaded();

    void onAdFailed(String errorReason);

    void onAdOpened();

    void onAdOpening();

    void onAdClosed();

    void onAdLeftApplication();

    void onAdStarted();

    void onAdCompleted();

    void onAdRewarded(String type, float amount);
}
