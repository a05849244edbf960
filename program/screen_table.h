#pragma once
// The game's screens by name: the one place that names every screen class and
// the key of the files each waits for. Screens reach each other through
// app/screens.h, which builds with the table set here.

/// Sets the screens' table (screens::setTable): start-up calls it before the
/// first screen, and so does any test that builds screens without start-up.
void fillScreenTable();
