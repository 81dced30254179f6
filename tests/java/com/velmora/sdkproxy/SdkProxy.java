package com.velmora.sdkproxy;

import android.app.Activity;
import android.content.Context;

/**
 * Test double of the native SDK. Every static method writes its call down,
 * throws when the test says so, and answers as DoubleScript is set.
 * showToast takes a Context, as the real SDK is free to, which the game must
 * match with the activity it passes.
 */
public class SdkProxy {
    public SdkProxy() {
        synchronized (DoubleScript.class) {
            ++DoubleScript.instances;
        }
    }

    private static String query(String method, String otherwise, Object... args) {
        DoubleScript.record(method, args);
        DoubleScript.check(method);
        return DoubleScript.text(method, otherwise);
    }

    private static void command(String method, Object... args) {
        DoubleScript.record(method, args);
        DoubleScript.check(method);
    }

    public static void init(Activity activity) { command("init", activity); }
    public static void showToast(Context context, String msg, int duration) {
        command("showToast", context, msg, duration);
    }
    public static String getConfig() { return query("getConfig", "{}"); }
    public static String getChannel() { return query("getChannel", "double"); }
    public static String getAppName() { return query("getAppName", "Double App"); }
    public static String getPackageName() { return query("getPackageName", "com.velmora.double"); }
    public static String getAppVersionName() { return query("getAppVersionName", "1.0"); }
    public static String getAppVersionCode() { return query("getAppVersionCode", "7"); }
    public static void logEvent(String name, String data) { command("logEvent", name, data); }
    public static void onMoreGame(Activity activity) { command("onMoreGame", activity); }
    public static void openTerms(Activity activity) { command("openTerms", activity); }
    public static void openPrivacy(Activity activity) { command("openPrivacy", activity); }
    public static void showFloatAd(Activity activity, int position) { command("showFloatAd", activity, position); }
    public static void hideFloatAd(Activity activity) { command("hideFloatAd", activity); }
    public static void startFromGameCenter(Activity activity) { command("startFromGameCenter", activity); }

    public static boolean isStartFromGameCenter() {
        return "true".equals(query("isStartFromGameCenter", "false"));
    }

    public static String getAppInfo(String dot, String key) {
        DoubleScript.record("getAppInfo", dot, key);
        DoubleScript.check("getAppInfo");
        return DoubleScript.text("getAppInfo:" + key, "");
    }

    public static void pay(Activity activity, String payId, String payCode, String payName, int payPrice,
            OnPayListener listener) {
        command("pay", activity, payId, payCode, payName, payPrice);
        DoubleScript.listen(listener);
    }

    public static void check_pay(Activity activity, String payId, String payCode, OnPayListener listener) {
        command("check_pay", activity, payId, payCode);
        DoubleScript.listen(listener);
    }

    public static void onExit(Activity activity, OnExitListener listener) {
        command("onExit", activity);
        DoubleScript.listen(listener);
    }

    public static void excode(Activity activity, OnExcodeListener listener) {
        command("excode", activity);
        DoubleScript.listen(listener);
    }

    public static void excode(Activity activity, String code, OnExcodeListener listener) {
        command("excode", activity, code);
        DoubleScript.listen(listener);
    }

    public static PayPoint getPayPoint(String payId) {
        command("getPayPoint", payId);
        return DoubleScript.payPoint(payId);
    }

    public static PayPoint[] getPayPoints() {
        command("getPayPoints");
        return DoubleScript.payPoints();
    }

    // --- ads ---

    public static void loadBannerAd(Activity activity, AdPosition position, OnAdListener listener) {
        command("loadBannerAd", activity, position, listener);
        AdDouble.load("banner", listener);
    }
    public static boolean isBannerAdLoaded(Activity activity) {
        command("isBannerAdLoaded", activity);
        return AdDouble.isLoaded("banner");
    }
    public static void showBannerAd(Activity activity) { command("showBannerAd", activity); }
    public static void showBannerAd(Activity activity, AdPosition position) {
        command("showBannerAd", activity, position);
    }
    public static void hideBannerAd(Activity activity) { command("hideBannerAd", activity); }
    public static void destroyBannerAd(Activity activity) { command("destroyBannerAd", activity); }

    public static void loadInterstitialAd(Activity activity, OnAdListener listener) {
        command("loadInterstitialAd", activity, listener);
        AdDouble.load("interstitial", listener);
    }
    public static boolean isInterstitialAdLoaded(Activity activity) {
        command("isInterstitialAdLoaded", activity);
        return AdDouble.isLoaded("interstitial");
    }
    public static void showInterstitialAd(Activity activity) {
        command("showInterstitialAd", activity);
        AdDouble.show("interstitial");
    }
    public static void destroyInterstitialAd(Activity activity) { command("destroyInterstitialAd", activity); }

    public static void loadFullScreenAd(Activity activity, OnAdListener listener) {
        command("loadFullScreenAd", activity, listener);
        AdDouble.load("fullScreen", listener);
    }
    public static boolean isFullScreenAdLoaded(Activity activity) {
        command("isFullScreenAdLoaded", activity);
        return AdDouble.isLoaded("fullScreen");
    }
    public static void showFullScreenAd(Activity activity) {
        command("showFullScreenAd", activity);
        AdDouble.show("fullScreen");
    }
    public static void destroyFullScreenAd(Activity activity) { command("destroyFullScreenAd", activity); }

    public static void loadRewardVideoAd(Activity activity, OnAdListener listener) {
        command("loadRewardVideoAd", activity, listener);
        AdDouble.load("rewardVideo", listener);
    }
    public static boolean isRewardVideoAdLoaded(Activity activity) {
        command("isRewardVideoAdLoaded", activity);
        return AdDouble.isLoaded("rewardVideo");
    }
    public static void showRewardVideoAd(Activity activity) {
        command("showRewardVideoAd", activity);
        AdDouble.show("rewardVideo");
    }
    public static void destroyRewardVideoAd(Activity activity) { command("destroyRewardVideoAd", activity); }
}
