#pragma once
class Title {
public:
    static void* createScene();
};
