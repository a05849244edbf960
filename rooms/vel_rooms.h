/*
 * Each class only passes its room number to Decoration_Room and adds no state or behaviour of its
 * own. The separate types give createScreenScene a class to build per room, so a caller opens a
 * room through its static createScene without handling numbers.
 */
#pragma once
// The five decoration rooms: one class each, all of them the decoration room
// with their own table (rooms/room_table.cpp holds what differs).

#include "app/screen_layer.h"
#include "rooms/decoration_room.h"

class Vel_Living_Room : public Decoration_Room {
public:
    // The number picks the table, where 1 is the living room; a swapped number would show another
    // room under this class's name.
    Vel_Living_Room() : Decoration_Room(1) {}
    static engine::RefPtr<engine::Scene> createScene() { return createScreenScene<Vel_Living_Room>(); }
};

class Vel_Kitchen : public Decoration_Room {
public:
    Vel_Kitchen() : Decoration_Room(2) {}
    static engine::RefPtr<engine::Scene> createScene() { return createScreenScene<Vel_Kitchen>(); }
};

class Vel_BedRoom : public Decoration_Room {
public:
    Vel_BedRoom() : Decoration_Room(3) {}
    static engine::RefPtr<engine::Scene> createScene() { return createScreenScene<Vel_BedRoom>(); }
};

class Vel_Dressing_Room : public Decoration_Room {
public:
    Vel_Dressing_Room() : Decoration_Room(4) {}
    static engine::RefPtr<engine::Scene> createScene() { return createScreenScene<Vel_Dressing_Room>(); }
};

class Vel_Study_Room : public Decoration_Room {
public:
    Vel_Study_Room() : Decoration_Room(5) {}
    static engine::RefPtr<engine::Scene> createScene() { return createScreenScene<Vel_Study_Room>(); }
};
