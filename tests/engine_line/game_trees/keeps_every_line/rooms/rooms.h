#pragma once
#include "room_base.h"

class Kitchen : public Room_Base {
public:
    static void* createScene();
};
