#pragma once
// What the rooms are built on: a screen's base, included in its own folder.
class Room_Base {};
