#include "bridges/vistaplex.h"

#include <optional>
#include <string>

#include "bridges/ad_transport.h"
#include "bridges/banner_height_text.h"
#include "engine/services/log.h"

namespace {

// With --trace the harness shows every method the bridge asks for.
void traceCall(const char* method, std::optional<std::int32_t> argument) {
    if (!engine::isTracing()) return;
    std::string line = method;
    if (argument) {
        line += ' ';
        line += std::to_string(*argument);
    }
    engine::emitLine(engine::LogKind::Ad, line);
}

void callVoid(const char* method, std::optional<std::int32_t> argument = std::nullopt) {
    traceCall(method, argument);
    ad_transport::callVoid(method, argument);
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
    traceCall("bannerHeight", std::nullopt);
    return readBannerHeightText(ad_transport::callString("bannerHeight"));
}
