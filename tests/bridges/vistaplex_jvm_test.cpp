// The bridge against a real Java VM and a recording ad service class: the
// method names and JNI signatures are the ones the Java side declares, and the
// banner height comes back through the text reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bridges/vistaplex.h"
#include "test_jvm.h"

using testing_support::setBannerHeightText;
using testing_support::takeAdCalls;

// The VM outlives each test: the first SetUp creates it and later ones get the same one back.
class VistaplexJvm : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::startTestJvm();
        // Recorded calls live in the shared class, so leftovers of an earlier test are dropped
        // before this one compares.
        takeAdCalls();
    }
};

TEST_F(VistaplexJvm, EachOperationCallsItsStaticMethod) {
    struct Case {
        // A plain function pointer; the lambda below captures nothing, so it converts to one and
        // can supply the position argument.
        void (*call)();
        const char* recorded;
    };
    const Case cases[] = {
        {&Vistaplex::showMoreApps, "moreApps"},
        {&Vistaplex::showInterstitialAds, "interstitialAd"},
        {&Vistaplex::showBannerAdsTop, "bannerAdTop"},
        {&Vistaplex::hideBannerAds, "hideBanner"},
        {&Vistaplex::hideRectangleBanner, "rectangleBannerHide"},
        {[] { Vistaplex::showRectangleBanner(Vistaplex::Rectangle_Banner_Game_Position); },
         "showRectangleBanner 4"},
    };
    for (const Case& c : cases) {
        c.call();
        // Comparing the whole list catches extra calls as well as wrong names, and taking it
        // empties the record for the next case.
        EXPECT_EQ(takeAdCalls(), std::vector<std::string>{c.recorded});
    }
}

TEST_F(VistaplexJvm, BannerHeightReadsTheJavaText) {
    struct Case {
        const char* text;  // null: Java returns a null string
        std::int32_t height;
    };
    // The eleven-digit values exceed 32 bits and clamp to the limits. The last text carries a
    // two-byte UTF-8 letter through the Java string and, having no digits, gives 0.
    const Case cases[] = {
        {"0", 0},
        {"", 0},
        {"100", 100},
        {"90", 90},
        {" 120px", 120},
        {"90.5", 90},
        {nullptr, 0},
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"h\xC3\xB6he", 0},
    };
    for (const Case& c : cases) {
        setBannerHeightText(c.text);
        EXPECT_EQ(Vistaplex::getBannerHeight(), c.height) << (c.text ? c.text : "(null)");
        // One height request must make exactly one Java call, whatever the text.
        EXPECT_EQ(takeAdCalls(), std::vector<std::string>{"bannerHeight"});
    }
}

TEST_F(VistaplexJvm, AThrowingJavaSideCountsAsNoBannerAndLeavesTheNextCallWorking) {
    setBannerHeightText("throw");
    EXPECT_EQ(Vistaplex::getBannerHeight(), 0);
    // A Java exception left pending would upset the JNI calls that follow, so getting 75 back
    // shows that the bridge cleared it.
    setBannerHeightText("75");
    EXPECT_EQ(Vistaplex::getBannerHeight(), 75);
    Vistaplex::showBannerAdsTop();
    // The throwing call is recorded too, hence two bannerHeight entries.
    EXPECT_EQ(takeAdCalls(), (std::vector<std::string>{"bannerHeight", "bannerHeight", "bannerAdTop"}));
}
