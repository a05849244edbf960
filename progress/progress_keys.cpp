#include "progress/progress_keys.h"

#include <cstdio>

std::string itemCompleteKey(int room) {
    char key[40];
    std::snprintf(key, sizeof key, kItemCompleteKeyForm, room);
    return key;
}

std::string itemApplyKey(int room, int item) {
    char key[40];
    std::snprintf(key, sizeof key, kItemApplyKeyForm, room, item);
    return key;
}
