/*
 * Checks that log, warn and emitLine format their lines and hand them on by kind, and that message
 * boxes reach the installed presenter or turn into a log line. Most tests put a LogCapture in
 * place first and then read the lines back from it; the one for the default sink captures standard
 * error instead. The sink, the tracing switch and the presenter outlast a single call, so a test
 * that changes one has to put it back for those after it.
 */
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include "engine/services/message_box.h"
#include "test_support.h"

namespace engine {
namespace {

using test::LogCapture;

TEST(Log, FormatsPrintfStyleLinesOfEachKind) {
    LogCapture log;
    // Qualified because the local capture named log hides the function.
    engine::log("Total_Coin---%d", 600);
    warn("missing asset %s", "HO_bg_31.png");
    EXPECT_EQ(log.of(LogKind::Log), std::vector<std::string>{"Total_Coin---600"});
    EXPECT_EQ(log.of(LogKind::Warn), std::vector<std::string>{"missing asset HO_bg_31.png"});
}

TEST(Log, LongLinesAreNotCut) {
    LogCapture log;
    // Well past the size of a usual fixed formatting buffer; the brackets show that both ends of
    // the line survive.
    const std::string longText(5000, 'x');
    engine::log("[%s]", longText.c_str());
    ASSERT_EQ(log.of(LogKind::Log).size(), 1u);
    EXPECT_EQ(log.of(LogKind::Log)[0], "[" + longText + "]");
}

TEST(Log, TraceLinesOnlyWhileTracing) {
    LogCapture log;
    // Set explicitly, so the test does not depend on the state an earlier one left.
    setTracing(false);
    for (LogKind kind : {LogKind::Scene, LogKind::Sound, LogKind::Ad}) emitLine(kind, "hidden");
    emitLine(LogKind::Box, "Lock\tLevel is Lock");  // not a trace kind
    // Only the box line got through; the three trace lines were dropped.
    EXPECT_EQ(log.size(), 1u);
    {
        test::TracingOn tracing;
        EXPECT_TRUE(isTracing());
        for (LogKind kind : {LogKind::Scene, LogKind::Sound, LogKind::Ad}) emitLine(kind, "shown");
    }
    EXPECT_FALSE(isTracing());
    // Just "shown", without "hidden" before it: lines emitted while tracing is off are lost, not
    // kept for later.
    EXPECT_EQ(log.of(LogKind::Scene), std::vector<std::string>{"shown"});
    EXPECT_EQ(log.of(LogKind::Sound), std::vector<std::string>{"shown"});
    EXPECT_EQ(log.of(LogKind::Ad), std::vector<std::string>{"shown"});
}

TEST(Log, DefaultSinkWritesKindAndLineToStandardError) {
    // A null sink selects the default one, which writes to standard error.
    setLogSink(nullptr);
    testing::internal::CaptureStderr();
    engine::log("Open a%d", 1);
    warn("missing asset %s", "x.png");
    // Plain log lines are written bare, while a warning gets its kind name and a tab in front.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Open a1\nwarn\tmissing asset x.png\n");
}

TEST(Log, KindNamesAreTheHarnessFields) {
    EXPECT_STREQ(logKindName(LogKind::Log), "log");
    EXPECT_STREQ(logKindName(LogKind::Warn), "warn");
    EXPECT_STREQ(logKindName(LogKind::Box), "box");
    EXPECT_STREQ(logKindName(LogKind::Scene), "scene");
    EXPECT_STREQ(logKindName(LogKind::Sound), "sound");
    EXPECT_STREQ(logKindName(LogKind::Ad), "ad");
}

TEST(MessageBox, InstalledPresenterGetsTextAndTitle) {
    std::vector<std::pair<std::string, std::string>> shown;
    setMessageBoxPresenter(
        [&](const std::string& text, const std::string& title) { shown.emplace_back(text, title); });
    showMessageBox("Level is Lock", "Lock");
    // The presenter holds a reference to shown, so it has to go before that vector does.
    setMessageBoxPresenter(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Level is Lock");
    EXPECT_EQ(shown[0].second, "Lock");
}

TEST(MessageBox, HeadlessPresenterPrintsTitleThenText) {
    LogCapture log;
    setMessageBoxPresenter(printMessageBoxLine);
    showMessageBox("Level is Lock", "Lock");
    setMessageBoxPresenter(nullptr);
    // The order turns round here: the call takes text then title, while the printed line has the
    // title first, then a tab and the text.
    EXPECT_EQ(log.of(LogKind::Box), std::vector<std::string>{"Lock\tLevel is Lock"});
}

TEST(MessageBox, WithNoPresenterInstalledTheBoxIsPrintedAsItsLine) {
    LogCapture log;
    // With no presenter the box must not vanish: it gives the same kind of line as
    // printMessageBoxLine.
    setMessageBoxPresenter(nullptr);
    showMessageBox("You Don't have coins", "Sorry");
    EXPECT_EQ(log.of(LogKind::Box), std::vector<std::string>{"Sorry\tYou Don't have coins"});
}

}  // namespace
}  // namespace engine
