#pragma once
// The rooms' base: a screen's header too, though it makes no scene itself.
class Room_Base {};
