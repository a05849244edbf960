// The ad bridge in the browser: the same calls, each handed to the page's ad
// bridge (web/ad_bridge.js), which logs it and shows nothing. The JNI bridge
// (vistaplex.cpp) is the one for Android.
#include <optional>
#include <string>

#include "bridges/banner_height_text.h"
#include "bridges/vistaplex.h"
#include "engine/services/log.h"

extern "C" {
void casolara_page_ad(const char* method, std::int32_t argument, int hasArgument);
void casolara_page_bannerHeight(char* buffer, int size);
}

namespace {

// With --trace the harness shows every method the bridge asks for, as the JNI bridge does.
void traceCall(const char* method, std::optional<std::int32_t> argument = std::nullopt) {
    if (!engine::isTracing()) return;
    std::string line = method;
    if (argument) line += " " + std::to_string(*argument);
    engine::emitLine(engine::LogKind::Ad, line);
}

void callVoid(const char* method, std::optional<std::int32_t> argument = std::nullopt) {
    traceCall(method, argument);
    casolara_page_ad(method, argument.value_or(0), argument.has_value() ? 1 : 0);
}

}  // namespace

void Vistaplex::showMoreApps() {
    callVoid("moreApps");
}
void Vistaplex::showInterstitialAds() {
    callVoid("interstitialAd");
}
void Vistaplex::showBannerAdsTop() {
    callVoid("bannerAdTop");
}
void Vistaplex::hideBannerAds() {
    callVoid("hideBanner");
}
void Vistaplex::hideRectangleBanner() {
    callVoid("rectangleBannerHide");
}

void Vistaplex::showRectangleBanner(rectangleBannerPostion position) {
    callVoid("showRectangleBanner", static_cast<std::int32_t>(position));
}

std::int32_t Vistaplex::getBannerHeight() {
    traceCall("bannerHeight");
    char text[32] = {};
    casolara_page_bannerHeight(text, sizeof text);
    return readBannerHeightText(text);
}
