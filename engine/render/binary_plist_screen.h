#pragma once
// A look at a binary property list before libplist reads it. libplist's
// dictionary walk stops the program (an assertion) on a key that holds a NUL,
// which a binary file can carry in a string of a declared length; such a file
// comes only from damage or malice, so it is refused unread.

#include <string_view>

namespace engine {

/// False for a binary property list ("bplist" magic) whose trailer, offset
/// table or strings lie outside the file, or one with a string holding a NUL;
/// true for one that is clean, and for anything that is no binary plist.
bool isSafeBinaryPlist(std::string_view bytes);

}  // namespace engine
