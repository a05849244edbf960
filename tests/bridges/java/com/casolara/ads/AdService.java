package com.casolara.ads;

/** The test's stand-in for the ad service: records each call and answers
 *  bannerHeight() with whatever the test put in heightText. */
public final class AdService {
    public static String heightText = "0";
    private static final StringBuilder calls = new StringBuilder();

    private static void record(String call) { calls.append(call).append('\n'); }

    public static void moreApps() { record("moreApps"); }
    public static void interstitialAd() { record("interstitialAd"); }
    public static void bannerAdTop() { record("bannerAdTop"); }
    public static void hideBanner() { record("hideBanner"); }
    public static void showRectangleBanner(int position) { record("showRectangleBanner " + position); }
    public static void rectangleBannerHide() { record("rectangleBannerHide"); }

    public static String bannerHeight() {
        record("bannerHeight");
        if ("throw".equals(heightText)) throw new IllegalStateException("no banner");
        return heightText;
    }

    public static String takeCalls() {
        String all = calls.toString();
        calls.setLength(0);
        return all;
    }
}
