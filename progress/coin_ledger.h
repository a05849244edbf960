#pragma once
// The coins as money: the balance and the payments and awards still on their
// way to the counter. Plain data, with no picture and no store in it.
//
// A payment or an award moves the balance whole at the moment it is decided,
// and that balance is what the game saves (with what the payment buys), so a
// game stopped at any moment keeps the operation entirely or not at all. Its
// coins then land one by one on the counter, 100 each: the counter shows the
// balance as it was before the operations in flight, moved by the coins landed
// so far. Awards still landing may not be spent yet, so what a purchase may
// spend never counts a coin the player has not seen arrive, and never goes
// below what the counter will show once every coin has landed.
//
//   balance   = what the store holds (every operation decided, whole)
//   shown     = balance - award coins to land + payment coins to land
//   spendable = balance - award coins to land   (= shown - payment coins to land)

#include <cstdint>
#include <map>
#include <vector>

class CoinLedger {
public:
    static constexpr std::int32_t kCoinValue = 100;
    /// An operation in flight; 0 stands for none (an amount below one coin, a refused payment).
    using Operation = int;

    explicit CoinLedger(std::int32_t balance = 0) : balance_(balance) {}

    /// The balance after every payment and award decided: what the store holds.
    std::int32_t balance() const { return balance_; }
    /// What the coin counter shows now.
    std::int32_t shown() const;
    /// What a purchase may spend now.
    std::int32_t spendable() const;
    bool canSpend(std::int32_t amount) const { return amount <= spendable(); }

    /// Coins of payments (and of awards) still to land, over every operation.
    int paymentCoinsInFlight() const { return coinsInFlight(-1); }
    int awardCoinsInFlight() const { return coinsInFlight(+1); }
    int coinsInFlight() const { return paymentCoinsInFlight() + awardCoinsInFlight(); }
    /// Coins of `op` still to land (0 once it has landed whole, or for no operation).
    int stepsLeft(Operation op) const;

    /// A payment of `amount` / 100 whole coins (the rest of the amount is not
    /// paid): the balance falls by all of them at once. None when the amount is
    /// below one coin or more than may be spent.
    Operation startPayment(std::int32_t amount);
    /// An award of `amount` / 100 whole coins: the balance rises by all of them at once.
    Operation startAward(std::int32_t amount);
    /// One coin of `op` lands on the counter; returns what the counter shows
    /// then. A coin of an operation that has landed whole changes nothing.
    std::int32_t applyStep(Operation op);
    /// Every coin of `op` still to land lands now (the panel showing it goes);
    /// returns what the counter shows after each of them, in turn.
    std::vector<std::int32_t> settle(Operation op);
    /// Starts again from a balance (the stored one), with nothing in flight.
    void reset(std::int32_t balance);

private:
    struct InFlight {
        int direction;  // +1 an award, -1 a payment
        int coinsLeft;
    };
    Operation start(int direction, std::int32_t amount);
    int coinsInFlight(int direction) const;

    std::int32_t balance_;
    std::map<Operation, InFlight> inFlight_;
    Operation lastOperation_ = 0;
};
