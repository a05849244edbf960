/*
 * Draws weighted random moves from a seeded generator and plays them until the time is up, the
 * game ends or a failure is recorded. Each move ends in one step of the player bot, which checks
 * the invariants and then plays on a little itself; its failure text is what stops the run. The
 * order of the draws decides all later moves, so a draw added or moved changes what a seed
 * replays.
 */
#include "autoplay/monkey.h"

#include <cstdio>

#include "engine/core/events.h"

namespace autoplay {

namespace {

// What the monkey does, by weight.
enum class Move { TapShown, PlayerStep, TapAnywhere, Drag, Back, Background, Wait };
struct Weighted {
    Move move;
    int weight;
};
// The weights add up to 100, so each reads as a percentage.
constexpr Weighted kMoves[] = {{Move::TapShown, 40}, {Move::PlayerStep, 25}, {Move::TapAnywhere, 10},
                               {Move::Drag, 8},      {Move::Back, 4},        {Move::Background, 2},
                               {Move::Wait, 11}};

// Fields whose text starts with a position on or near the screen.
std::vector<std::string> positionFields(const ScreenState& s, const engine::StateFields& fields) {
    std::vector<std::string> found;
    for (const auto& [name, value] : fields) {
        // Allows 60 units beyond the 1024 by 768 frame on each side, which leaves out pieces
        // parked far off-screen.
        const auto at = s.position(name);
        if (at && at->x > -60 && at->x < 1084 && at->y > -60 && at->y < 828) found.push_back(name);
    }
    return found;
}

}  // namespace

// The player's patience of 1e18 s keeps random play from failing for lack of progress.
Monkey::Monkey(engine::HarnessControl& control, std::uint32_t seed, double seconds, std::string storeFile)
    : control_(control),
      seed_(seed),
      seconds_(seconds),
      random_(seed),
      player_(control, {seed, "", 1e18, std::move(storeFile)}) {}

int Monkey::run() {
    char line[96];
    std::snprintf(line, sizeof line, "monkey seed %u for %.0f s", seed_, seconds_);
    control_.printLine("monkey", line);
    player_.watchLines();
    while (control_.now() < seconds_ && !control_.hasEnded()) {
        const engine::StateFields fields = control_.readState();
        const ScreenState s(fields);
        if (s.screen() != "-")
            act(s);
        else
            control_.wait(0.1);
        if (!player_.failure().empty()) break;
    }
    // Detaches the observer that watchLines set, which points into player_.
    control_.observeLines(nullptr);
    if (!player_.failure().empty()) {
        std::snprintf(line, sizeof line, "FAILED with seed %u at %.3f s after %d moves: ", seed_,
                      control_.now(), actions_);
        // The reason is joined on outside the fixed buffer, so a long one is not cut.
        control_.printLine("monkey", line + player_.failure());
        return 1;
    }
    std::snprintf(line, sizeof line, "done: %d moves in %.0f s, every invariant held", actions_,
                  control_.now());
    control_.printLine("monkey", line);
    return 0;
}

void Monkey::act(const ScreenState& s) {
    ++actions_;
    int total = 0;
    for (const Weighted& w : kMoves) total += w.weight;
    // A pick of 70 passes TapShown (70 - 40 = 30) and PlayerStep (30 - 25 = 5) and lands on
    // TapAnywhere, as 5 is below 10.
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random_);
    Move move = Move::Wait;
    for (const Weighted& w : kMoves) {
        if (pick < w.weight) {
            move = w.move;
            break;
        }
        pick -= w.weight;
    }
    switch (move) {
        case Move::TapShown:
            tapSomethingShown(s);
            break;
        case Move::PlayerStep:
            player_.step();  // checks the invariants, then plays on purpose for a moment
            // Returns instead of breaking, or the player would step a second time below.
            return;
        case Move::TapAnywhere:
            control_.tap(anywhere());
            break;
        case Move::Drag:
            drag();
            break;
        case Move::Back:
            // On the title the back key ends the game, and with it the run.
            if (s.screen() != "Main_Screen") control_.releaseKey(engine::keys::Back);
            break;
        case Move::Background:
            control_.enterBackground();
            control_.wait(std::uniform_real_distribution<double>(0.1, 5.0)(random_));
            control_.enterForeground();
            break;
        case Move::Wait:
            control_.wait(std::uniform_real_distribution<double>(0.02, 2.0)(random_));
            break;
    }
    player_.step();  // the invariants after the move (and a purposeful step)
}

void Monkey::tapSomethingShown(const ScreenState& s) {
    const auto fields = positionFields(s, control_.readState());
    if (fields.empty()) {
        control_.tap(anywhere());
        return;
    }
    const std::string& field =
        fields[std::uniform_int_distribution<std::size_t>(0, fields.size() - 1)(random_)];
    std::normal_distribution<float> jitter(0.0f, 6.0f);
    // positionFields kept only names with a position in s, so the optional can be dereferenced
    // here. About 95 in 100 offsets stay within 12 units on each axis.
    control_.tap(*s.position(field) + engine::Vec2{jitter(random_), jitter(random_)});
    // Happens one time in three, at the place read before the first tap and without jitter.
    if (std::uniform_int_distribution<int>(0, 2)(random_) == 0)
        control_.tap(*s.position(field));  // a double tap
}

engine::Vec2 Monkey::anywhere() {
    // Braces evaluate left to right, so x is drawn before y and a seed gives the same point again.
    return {std::uniform_real_distribution<float>(0, 1024)(random_),
            std::uniform_real_distribution<float>(0, 768)(random_)};
}

void Monkey::drag() {
    engine::Vec2 at = anywhere();
    control_.touchDown(at);
    const int moves = std::uniform_int_distribution<int>(1, 8)(random_);
    for (int i = 0; i < moves; ++i) {
        // The path is not clamped, so a drag may leave the frame.
        at = at + engine::Vec2{std::uniform_real_distribution<float>(-120, 120)(random_),
                               std::uniform_real_distribution<float>(-120, 120)(random_)};
        control_.touchMove(at);
    }
    control_.touchUp(at);
}

}  // namespace autoplay
