#include "harness_script.h"

#include <gtest/gtest.h>

#include <istream>
#include <streambuf>
#include <string>

namespace engine {
namespace {

// A line and the command expected from it. All fields are compared for each line, so those a
// command does not use must keep their zero or empty defaults.
struct GoodLine {
    const char* line;
    CommandKind kind;
    double seconds;
    Vec2 point;
    int key;
    const char* path;
};

TEST(HarnessScript, ParsesEveryCommand) {
    // Several rows sit on a limit: 86400 is the longest wait allowed, and 3.4e38 just fits a
    // float. A number too small for a float, like 1e-50, becomes 0 and is accepted. A screenshot
    // path keeps its inner spaces and loses the outer ones, and a carriage return counts as white
    // space.
    const GoodLine cases[] = {
        {"wait 1.5", CommandKind::Wait, 1.5, {}, 0, ""},
        {"  wait   0  ", CommandKind::Wait, 0.0, {}, 0, ""},
        {"wait 2 # the fade", CommandKind::Wait, 2.0, {}, 0, ""},
        {"wait 86400", CommandKind::Wait, kMaxWaitSeconds, {}, 0, ""},
        {"tap 512 384", CommandKind::Tap, 0, {512, 384}, 0, ""},
        {"tap -3.25 1e2", CommandKind::Tap, 0, {-3.25f, 100}, 0, ""},
        {"tap 3.4e38 1e-50", CommandKind::Tap, 0, {3.4e38f, 0}, 0, ""},
        {"down 1 2", CommandKind::Down, 0, {1, 2}, 0, ""},
        {"move\t3\t4", CommandKind::Move, 0, {3, 4}, 0, ""},
        {"up 5 6\r", CommandKind::Up, 0, {5, 6}, 0, ""},
        {"key back", CommandKind::Key, 0, {}, 6, ""},
        {"key 17", CommandKind::Key, 0, {}, 17, ""},
        {"background", CommandKind::Background, 0, {}, 0, ""},
        {"foreground", CommandKind::Foreground, 0, {}, 0, ""},
        {"screenshot out/a b.png ", CommandKind::Screenshot, 0, {}, 0, "out/a b.png"},
        {"screenshot\r out.png\r", CommandKind::Screenshot, 0, {}, 0, "out.png"},
        {"store", CommandKind::Store, 0, {}, 0, ""},
        {"state", CommandKind::State, 0, {}, 0, ""},
        {"sync", CommandKind::Sync, 0, {}, 0, ""},
        {"quit", CommandKind::Quit, 0, {}, 0, ""},
        {"", CommandKind::Nothing, 0, {}, 0, ""},
        {"   \t ", CommandKind::Nothing, 0, {}, 0, ""},
        {"# tap 1 2", CommandKind::Nothing, 0, {}, 0, ""},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        const auto command = parseCommand(c.line);
        // Stops the test here if parsing failed, because the checks below dereference the result.
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->kind, c.kind);
        EXPECT_DOUBLE_EQ(command->seconds, c.seconds);
        EXPECT_EQ(command->point, c.point);
        EXPECT_EQ(command->keyCode, c.key);
        EXPECT_EQ(command->path, c.path);
    }
}

TEST(HarnessScript, RejectsMalformedLines) {
    // Numbers must be used up completely, so "1s" and "0x" fail, and extra arguments are refused.
    // The path with a zero byte is built with its length of 19; from a plain literal it would end
    // at that byte and become the valid "screenshot out".
    const std::string bad[] = {
        "jump",
        "wait",
        "wait x",
        "wait 1s",
        "wait -1",
        "wait nan",
        "wait inf",
        "wait 1 2",
        "wait 86400.001",  // a day is the longest
        "wait 1e17",       // once a hang of 190 million years of frames
        "wait 1e308",      // once nothing at all, the frame count overflowing
        "wait -0.5",
        "tap 1",
        "tap 1 2 3",
        "tap a 2",
        "tap 1 0x",
        "tap 1e39 0",
        "move 0 -3.5e38",
        "down 1",
        "key",
        "key home",
        "key 1.5",
        "key 99999999999",
        "store now",
        "sync 1",
        "quit 0",
        "screenshot",
        "screenshot  # no file",
        std::string("screenshot out\0.png", 19),
        "screenshot out\x1b[2J.png",
        "screenshot a\tb.png",
        "Tap 1 2",
        "background 1",
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parseCommand(line).has_value());
    }
}

TEST(HarnessScript, ParsesPinchesAndWheelTurnsWithinTheirRanges) {
    struct Gesture {
        const char* line;
        CommandKind kind;
        Vec2 point;
        float amount;
    };
    const Gesture good[] = {
        {"pinch 512 384 2.5", CommandKind::Pinch, {512, 384}, 2.5f},
        {"pinch 10 20 0.4 # closer", CommandKind::Pinch, {10, 20}, 0.4f},
        {"pinch 1 2 100", CommandKind::Pinch, {1, 2}, kMaxGestureAmount},
        {"wheel 300 200 3", CommandKind::Wheel, {300, 200}, 3.0f},
        {"wheel 300 200 -1.5", CommandKind::Wheel, {300, 200}, -1.5f},
        {"wheel 0 0 0", CommandKind::Wheel, {}, 0.0f},
    };
    for (const Gesture& g : good) {
        SCOPED_TRACE(g.line);
        const auto command = parseCommand(g.line);
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->kind, g.kind);
        EXPECT_EQ(command->point, g.point);
        EXPECT_FLOAT_EQ(command->amount, g.amount);
    }
    for (const char* line :
         {"pinch 1 2", "pinch 1 2 0", "pinch 1 2 -2", "pinch 1 2 100.5", "pinch 1 2 nan", "pinch 1 2 3 4",
          "wheel 1 2", "wheel 1 2 101", "wheel 1 2 -inf", "wheel a 2 1"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parseCommand(line).has_value());
    }
    EXPECT_FLOAT_EQ(parseCommand("tap 1 2")->amount, 0.0f) << "only the gestures have an amount";
}

// Hands out `text`, then what a source of its kind has after it: the end, zeros
// without end (as /dev/zero) or a read error (as a folder); counts what it gave.
class ScriptSource : public std::streambuf {
public:
    enum class Tail { End, Zeros, ReadError };
    ScriptSource(std::string text, Tail tail) : text_(std::move(text)), tail_(tail) {}
    std::size_t given() const { return given_; }

protected:
    // Looks at the next byte without consuming or counting it. No buffer is ever set up, so each
    // read comes through these two functions.
    int_type underflow() override {
        if (given_ < text_.size()) return traits_type::to_int_type(text_[given_]);
        // The stream's own read functions catch this and set badbit, which tells a failure apart
        // from an ordinary end.
        if (tail_ == Tail::ReadError) throw std::ios_base::failure("read error");
        return tail_ == Tail::Zeros ? traits_type::to_int_type('\0') : traits_type::eof();
    }
    // Needed because the inherited version advances a buffer pointer, and there is no buffer here.
    // A byte is counted only when it is taken, and reaching the end adds nothing.
    int_type uflow() override {
        const int_type c = underflow();
        if (c != traits_type::eof()) ++given_;
        return c;
    }

private:
    std::string text_;
    Tail tail_;
    // Serves as both the position in the text and the total given, so it keeps growing past the
    // text's length while zeros are handed out.
    std::size_t given_ = 0;
};

TEST(HarnessScript, ReadsLinesOfAtMostTheLongestLength) {
    // A line of exactly the longest length must still be accepted. The carriage return before a
    // line end is dropped, and an empty line is returned as a line, not as the end.
    const std::string longest(kMaxScriptLineBytes, 'x');
    ScriptSource source("wait 1\r\n\nsync\n" + longest + "\nquit", ScriptSource::Tail::End);
    std::istream in(&source);
    std::string line;
    for (const char* expected : {"wait 1", "", "sync"}) {
        ASSERT_EQ(readScriptLine(in, line), LineRead::Line);
        EXPECT_EQ(line, expected);
    }
    ASSERT_EQ(readScriptLine(in, line), LineRead::Line);
    EXPECT_EQ(line, longest);
    ASSERT_EQ(readScriptLine(in, line), LineRead::Line);  // the last line needs no line end
    EXPECT_EQ(line, "quit");
    // Asked twice because the end has to be reported again on further reads.
    EXPECT_EQ(readScriptLine(in, line), LineRead::End);
    EXPECT_EQ(readScriptLine(in, line), LineRead::End);
}

// /dev/zero as a script once grew the line without end, and a line of a
// gigabyte took a gigabyte: reading stops one byte past the longest line.
TEST(HarnessScript, ALineTooLongIsStoppedWhereItPassesTheLongestLength) {
    ScriptSource endless("sync\n", ScriptSource::Tail::Zeros);
    std::istream in(&endless);
    std::string line;
    ASSERT_EQ(readScriptLine(in, line), LineRead::Line);
    EXPECT_EQ(readScriptLine(in, line), LineRead::TooLong);
    // Five bytes for "sync" and its line end, then the longest permitted line, plus the one byte
    // that shows it is too long.
    EXPECT_EQ(endless.given(), 5 + kMaxScriptLineBytes + 1);
    EXPECT_LE(line.size(), kMaxScriptLineBytes);
}

TEST(HarnessScript, AScriptThatFailsToBeReadSaysSo) {
    ScriptSource failing("sync\nwa", ScriptSource::Tail::ReadError);
    std::istream in(&failing);
    std::string line;
    ASSERT_EQ(readScriptLine(in, line), LineRead::Line);
    // The error comes after "wa", and that fragment must not be passed on as a line. A last line
    // cut off by the ordinary end, like "quit" above, is accepted.
    EXPECT_EQ(readScriptLine(in, line), LineRead::Failed);
}

}  // namespace
}  // namespace engine
