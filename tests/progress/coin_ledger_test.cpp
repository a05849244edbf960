// The coin ledger on its own: payments and awards decided whole, their coins
// landing on the counter one by one, coins promised to a payment never spent
// twice, awards not spent before they land, panels that go settling their
// coins, and amounts beyond the coin panel's pool.
#include "progress/coin_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One move on the ledger: pay or award an amount, or land `count` coins of the
// n-th operation started (1 = the first), or settle it.
struct Move {
    enum Kind { Pay, Award, Land, Settle } kind;
    int value;      // the amount, or the operation's number
    int count = 1;  // coins landed
};

struct Case {
    const char* name;
    int start;
    std::vector<Move> moves;
    int balance, shown, spendable, inFlight;
};

void play(CoinLedger& ledger, const std::vector<Move>& moves, std::vector<CoinLedger::Operation>& started) {
    for (const Move& m : moves) {
        switch (m.kind) {
            case Move::Pay:
                started.push_back(ledger.startPayment(m.value));
                break;
            case Move::Award:
                started.push_back(ledger.startAward(m.value));
                break;
            case Move::Land:
                for (int i = 0; i < m.count; ++i) ledger.applyStep(started.at(m.value - 1));
                break;
            case Move::Settle:
                ledger.settle(started.at(m.value - 1));
                break;
        }
    }
}

// Plays the case's moves from its start and checks where the ledger ends up.
void expectCase(const Case& c) {
    SCOPED_TRACE(c.name);
    CoinLedger ledger(c.start);
    std::vector<CoinLedger::Operation> started;
    play(ledger, c.moves, started);
    EXPECT_EQ(ledger.balance(), c.balance);
    EXPECT_EQ(ledger.shown(), c.shown);
    EXPECT_EQ(ledger.spendable(), c.spendable);
    EXPECT_EQ(ledger.coinsInFlight(), c.inFlight);
    EXPECT_GE(ledger.balance(), 0);
}

TEST(CoinLedger, OperationsMoveTheBalanceWholeAndTheCounterCoinByCoin) {
    const Case cases[] = {
        {"nothing yet", 500, {}, 500, 500, 500, 0},
        {"a payment decided", 500, {{Move::Pay, 400}}, 100, 500, 100, 4},
        {"two of its coins landed", 500, {{Move::Pay, 400}, {Move::Land, 1, 2}}, 100, 300, 100, 2},
        {"all of them landed", 500, {{Move::Pay, 400}, {Move::Land, 1, 4}}, 100, 100, 100, 0},
        {"a coin more than the payment has", 500, {{Move::Pay, 400}, {Move::Land, 1, 6}}, 100, 100, 100, 0},
        {"the price to the last coin", 500, {{Move::Pay, 500}, {Move::Land, 1, 5}}, 0, 0, 0, 0},
        {"an award decided", 0, {{Move::Award, 500}}, 500, 0, 0, 5},
        {"an award landing is spendable as it lands",
         0,
         {{Move::Award, 500}, {Move::Land, 1, 2}},
         500,
         200,
         200,
         3},
        {"an award landed", 0, {{Move::Award, 500}, {Move::Land, 1, 5}}, 500, 500, 500, 0},
        {"an award and a payment at once", 500, {{Move::Award, 500}, {Move::Pay, 300}}, 700, 500, 200, 8},
        {"one coin of each landed",
         500,
         {{Move::Award, 500}, {Move::Pay, 300}, {Move::Land, 1}, {Move::Land, 2}},
         700,
         500,
         300,
         6},
        {"a whole hundred only", 1000, {{Move::Pay, 250}, {Move::Award, 199}}, 900, 1000, 800, 3},
        {"less than one coin: nothing", 1000, {{Move::Pay, 99}, {Move::Award, 50}}, 1000, 1000, 1000, 0},
    };
    for (const Case& c : cases) expectCase(c);
}

// Coins of a payment still flying are spent already: the next purchase sees
// only what is left, and one it cannot cover is refused whole.
TEST(CoinLedger, PromisedCoinsAreNeverSpentTwice) {
    const Case cases[] = {
        {"the study room's 3,000 from 3,200, then 500",
         3200,
         {{Move::Pay, 3000}, {Move::Land, 1, 10}, {Move::Pay, 500}},
         200,
         2200,
         200,
         20},
        {"two hint packs quickly from 400",
         400,
         {{Move::Pay, 200}, {Move::Pay, 200}, {Move::Pay, 200}},
         0,
         400,
         0,
         4},
        {"an award still landing does not pay yet", 0, {{Move::Award, 500}, {Move::Pay, 200}}, 500, 0, 0, 5},
        {"it does once landed",
         0,
         {{Move::Award, 500}, {Move::Land, 1, 5}, {Move::Pay, 200}},
         300,
         500,
         300,
         2},
    };
    for (const Case& c : cases) expectCase(c);
}

TEST(CoinLedger, ARefusedPaymentIsNoOperation) {
    CoinLedger ledger(300);
    EXPECT_TRUE(ledger.canSpend(300));
    EXPECT_FALSE(ledger.canSpend(400));
    EXPECT_EQ(ledger.startPayment(400), 0);
    EXPECT_EQ(ledger.startPayment(99), 0);
    EXPECT_EQ(ledger.startAward(0), 0);
    EXPECT_EQ(ledger.stepsLeft(0), 0);
    EXPECT_EQ(ledger.applyStep(0), 300);
    EXPECT_EQ(ledger.balance(), 300);
    EXPECT_NE(ledger.startPayment(399), 0) << "three whole coins";
    EXPECT_EQ(ledger.balance(), 0);
}

// A panel that goes (its scene left) lands its coins on the counter at once;
// the balance moved when they started, so settling changes nothing of it.
TEST(CoinLedger, SettlingLandsTheRestOfOneOperationAndLeavesTheOthersFlying) {
    const struct {
        const char* name;
        int start;
        std::vector<Move> moves;
        int settled;                        // the operation settled
        std::vector<std::int32_t> counter;  // what the counter shows after each coin settled
        int shown, inFlight;
    } cases[] = {
        {"a payment, two coins landed",
         3000,
         {{Move::Pay, 500}, {Move::Land, 1, 2}},
         1,
         {2700, 2600, 2500},
         2500,
         0},
        {"an award, nothing landed", 0, {{Move::Award, 300}}, 1, {100, 200, 300}, 300, 0},
        {"one landed whole", 500, {{Move::Pay, 200}, {Move::Land, 1, 2}}, 1, {}, 300, 0},
        {"the room's payment below a level's award",
         1000,
         {{Move::Pay, 800}, {Move::Land, 1, 3}, {Move::Award, 500}},
         2,
         {800, 900, 1000, 1100, 1200},
         1200,
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoinLedger ledger(c.start);
        std::vector<CoinLedger::Operation> started;
        play(ledger, c.moves, started);
        const int balance = ledger.balance();
        EXPECT_EQ(ledger.settle(started.at(c.settled - 1)), c.counter);
        EXPECT_EQ(ledger.balance(), balance);
        EXPECT_EQ(ledger.shown(), c.shown);
        EXPECT_EQ(ledger.coinsInFlight(), c.inFlight);
        EXPECT_TRUE(ledger.settle(started.at(c.settled - 1)).empty()) << "a second time: nothing";
    }
}

// The coin panel's pool holds fifty coins; the ledger has no such limit.
TEST(CoinLedger, AmountsBeyondThePoolMoveInFull) {
    CoinLedger ledger(1000);
    const auto award = ledger.startAward(7000);
    EXPECT_EQ(ledger.stepsLeft(award), 70);
    EXPECT_EQ(ledger.balance(), 8000);
    for (int i = 0; i < 70; ++i) ledger.applyStep(award);
    EXPECT_EQ(ledger.shown(), 8000);
    const auto payment = ledger.startPayment(6050);
    EXPECT_EQ(ledger.stepsLeft(payment), 60);
    EXPECT_EQ(ledger.balance(), 2000);
    EXPECT_EQ(ledger.settle(payment).size(), 60u);
    EXPECT_EQ(ledger.shown(), 2000);
}

TEST(CoinLedger, AResetStartsFromTheStoredBalanceWithNothingInFlight) {
    CoinLedger ledger(500);
    const auto payment = ledger.startPayment(300);
    ledger.startAward(500);
    ledger.reset(1200);
    EXPECT_EQ(ledger.balance(), 1200);
    EXPECT_EQ(ledger.shown(), 1200);
    EXPECT_EQ(ledger.coinsInFlight(), 0);
    EXPECT_EQ(ledger.applyStep(payment), 1200) << "a coin of before the reset changes nothing";
}

}  // namespace
