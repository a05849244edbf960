#include "progress/coin_ledger.h"

std::int32_t CoinLedger::shown() const {
    return balance_ + kCoinValue * (paymentCoinsInFlight() - awardCoinsInFlight());
}

std::int32_t CoinLedger::spendable() const {
    return balance_ - kCoinValue * awardCoinsInFlight();
}

int CoinLedger::coinsInFlight(int direction) const {
    int coins = 0;
    for (const auto& [op, flight] : inFlight_)
        if (flight.direction == direction) coins += flight.coinsLeft;
    return coins;
}

int CoinLedger::stepsLeft(Operation op) const {
    const auto it = inFlight_.find(op);
    return it == inFlight_.end() ? 0 : it->second.coinsLeft;
}

CoinLedger::Operation CoinLedger::startPayment(std::int32_t amount) {
    if (amount / kCoinValue * kCoinValue > spendable()) return 0;
    return start(-1, amount);
}

CoinLedger::Operation CoinLedger::startAward(std::int32_t amount) {
    return start(+1, amount);
}

CoinLedger::Operation CoinLedger::start(int direction, std::int32_t amount) {
    const int coins = amount / kCoinValue;
    if (coins < 1) return 0;
    balance_ += direction * coins * kCoinValue;
    inFlight_[++lastOperation_] = {direction, coins};
    return lastOperation_;
}

std::int32_t CoinLedger::applyStep(Operation op) {
    const auto it = inFlight_.find(op);
    if (it != inFlight_.end() && --it->second.coinsLeft == 0) inFlight_.erase(it);
    return shown();
}

std::vector<std::int32_t> CoinLedger::settle(Operation op) {
    std::vector<std::int32_t> counter;
    while (stepsLeft(op) > 0) counter.push_back(applyStep(op));
    return counter;
}

void CoinLedger::reset(std::int32_t balance) {
    balance_ = balance;
    inFlight_.clear();
}
