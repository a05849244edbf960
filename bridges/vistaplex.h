#pragma once
// The ad bridge: each operation forwards to one static method of the ad
// service's Java class, through JNI on Android or the page in the browser
// (bridges/ad_transport.h). Where no service answers, the void calls do
// nothing and the banner height is 0.

#include <cstdint>

class Vistaplex {
public:
    Vistaplex() = delete;

    /// Where the rectangle banner goes; the values mean what the ad service
    /// says they mean. The game only ever passes 4.
    enum rectangleBannerPostion : std::int32_t {
        Rectangle_Banner_Game_Position = 4,
    };

    /// The ad service's Java class, in the slash form JNI looks classes up by.
    static constexpr const char* kJavaClass = "com/casolara/ads/AdService";

    static void showMoreApps();
    static void showInterstitialAds();
    static void showBannerAdsTop();
    static void hideBannerAds();
    static void showRectangleBanner(rectangleBannerPostion position);
    static void hideRectangleBanner();
    /// The top banner's height in device pixels, 0 while there is none.
    static std::int32_t getBannerHeight();
};
