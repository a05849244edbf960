// With no Java VM (the desktop build) every lookup fails: the void calls do
// nothing, the banner height is 0, and --trace still shows each request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridges/vistaplex.h"
#include "engine/services/jni_lookup.h"
#include "engine/services/log.h"

namespace {

// Switches tracing as asked and collects the log lines of kind Ad for as long as it lives. The
// sink captures this object's address, so it must stay in place and remove the sink when it goes.
struct AdLines {
    std::vector<std::string> lines;
    explicit AdLines(bool tracing) {
        engine::setTracing(tracing);
        engine::setLogSink([this](engine::LogKind kind, const std::string& line) {
            if (kind == engine::LogKind::Ad) lines.push_back(line);
        });
    }
    ~AdLines() {
        engine::setLogSink(nullptr);
        engine::setTracing(false);
    }
};

// The order here is the order of the expected trace below; keep the two in step.
void callEveryOperation() {
    Vistaplex::showMoreApps();
    Vistaplex::showInterstitialAds();
    Vistaplex::showBannerAdsTop();
    Vistaplex::hideBannerAds();
    Vistaplex::showRectangleBanner(Vistaplex::Rectangle_Banner_Game_Position);
    Vistaplex::hideRectangleBanner();
    EXPECT_EQ(Vistaplex::getBannerHeight(), 0);
}

}  // namespace

TEST(VistaplexWithoutJava, EveryCallIsANoOpAndTracedByItsJavaMethod) {
    // Everything below depends on this: a VM handed to the engine earlier in the process would
    // send the calls to Java.
    ASSERT_EQ(engine::getJavaVM(), nullptr);
    AdLines ad(true);
    callEveryOperation();
    const std::vector<std::string> expected{"moreApps",    "interstitialAd",        "bannerAdTop",
                                            "hideBanner",  "showRectangleBanner 4", "rectangleBannerHide",
                                            "bannerHeight"};
    EXPECT_EQ(ad.lines, expected);
}

TEST(VistaplexWithoutJava, NoAdLinesWithoutTrace) {
    // The sink is still attached, so an empty list means nothing was logged as Ad, not that nobody
    // listened.
    AdLines ad(false);
    callEveryOperation();
    EXPECT_TRUE(ad.lines.empty());
}
