#pragma once
#include "room_base.h"

class Kitchen final : public Room_Base {
public:
    static void* createScene();
};
