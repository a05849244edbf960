#pragma once

/// The system's rand() modulo n: the generator form a shuffle takes.
int myrandom(int n);
