#include "progress/progress.h"

#include "progress/progress_keys.h"
#include "progress/progress_log.h"

// The balance is saved whole with the operation that moves it, before any of
// its coins lands: the counter catches up with the store, never the reverse.
void Progress::saveBalance(ProgressStore& store) {
    store.writeInteger(kCoinsKey, Coin_Ledger.balance());
    store.flush();
}

CoinLedger::Operation Progress::awardCoins(ProgressStore& store, std::int32_t amount) {
    const CoinLedger::Operation award = Coin_Ledger.startAward(amount);
    if (award) saveBalance(store);
    return award;
}

CoinLedger::Operation Progress::payCoins(ProgressStore& store, std::int32_t price) {
    const CoinLedger::Operation payment = Coin_Ledger.startPayment(price);
    if (payment) saveBalance(store);
    return payment;
}

// The item is owned from the moment it is paid for, so that a game stopped
// anywhere after it (the variant panel open, the coins still flying) has the
// item, paid once, in the look Done without a pick would give it, and the
// room offers the next one; the tenth item opens the next room with it.
CoinLedger::Operation Progress::buyItem(ProgressStore& store, const ItemPurchase& purchase) {
    const int r = purchase.room, k = purchase.item;
    const CoinLedger::Operation payment = Coin_Ledger.startPayment(purchase.price);
    if (!payment) return 0;
    store.writeInteger(itemCompleteKey(r), purchase.count);
    if (!purchase.hasDefaultLook && MainTain_Value[r][k] == 0) store.writeInteger(itemApplyKey(r, k), 1);
    if (purchase.count == kItems && purchase.opensNextRoom && r >= Open_Level_No)
        store.writeInteger(kOpenRoomKey, Open_Level_No + 1);
    saveBalance(store);
    Item_Open_Level[r] = purchase.count;
    return payment;
}

std::int32_t Progress::chooseLook(ProgressStore& store, int room, int item, std::int32_t variant) {
    const std::string key = itemApplyKey(room, item);
    store.writeInteger(key, variant);
    store.flush();
    return MainTain_Value[room][item] = store.readInteger(key);
}

std::int32_t Progress::completeItems(ProgressStore& store, int room, std::int32_t count) {
    const std::string key = itemCompleteKey(room);
    store.writeInteger(key, count);
    store.flush();
    return Item_Open_Level[room] = store.readInteger(key);
}

void Progress::openRoomAfter(ProgressStore& store, int room) {
    if (room >= Open_Level_No) openNextRoom(store);
}

void Progress::openNextRoom(ProgressStore& store) {
    ++Open_Level_No;
    log_.log(printed("Open Level No %d", Open_Level_No));
    store.writeInteger(kOpenRoomKey, Open_Level_No);
    store.flush();
}

// Saved the moment the scene is built: a sub-level left unfinished still counts.
HiddenLevelStep Progress::enterNextHiddenLevel(ProgressStore& store) {
    const HiddenLevelStep step = nextHiddenLevel({which_hidden_level, SubLevel_No});
    if (step.cycleRestarted) log_.log("Play All Level Upto 30");
    which_hidden_level = step.entry.level;
    SubLevel_No = step.entry.subLevel;
    store.writeInteger(kHiddenLevelKey, which_hidden_level);
    store.writeInteger(kHiddenSubLevelKey, SubLevel_No);
    store.flush();
    log_.log(printed("which_hidden_level=%d", which_hidden_level));
    log_.log(printed("SubLevel_No=%d", SubLevel_No));
    return step;
}
