#pragma once
// The kit's base of every screen: it names none.
class ScreenLayer {};
