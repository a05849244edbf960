#pragma once
// The log lines that loading the saved progress writes, in order, for a store
// whose rooms are all untouched.

#include <string>
#include <vector>

inline std::vector<std::string> expectedLoadLog(int coins, int openLevel) {
    std::vector<std::string> lines;
    for (int r = 1; r <= 5; ++r) {
        lines.push_back("Item_Open_Level[" + std::to_string(r) + "]=0");
        for (int i = 1; i <= 10; ++i)
            lines.push_back("MainTain_Value[" + std::to_string(r) + "][" + std::to_string(i) + "]=0");
    }
    lines.push_back("Total_Coin=" + std::to_string(coins));
    lines.push_back("Open_Level_No=" + std::to_string(openLevel));
    lines.push_back("which_hidden_level=0");
    lines.push_back("SubLevel_No=0");
    return lines;
}
