#pragma once
struct Hunt {
    static void* createScene();
};
