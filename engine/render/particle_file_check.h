#pragma once
// A look at a property list before libplist reads it. libplist's dictionary
// walk stops the program (an assertion) on a key that holds a NUL, which a
// binary file can carry in a string of a declared length, and it builds and
// frees its tree by recursion, so arrays nested a hundred thousand deep run it
// out of stack. A particle file is one flat dictionary: such files come only
// from damage or malice, and they are refused unread.

#include <string_view>

namespace engine {

/// False for a binary property list ("bplist" magic) whose trailer, offset
/// table or strings lie outside the file, or one with a string holding a NUL;
/// false for any property list with more than one dictionary or array; true
/// otherwise (a file that is no property list is left to libplist to refuse).
bool isSafePlist(std::string_view bytes);

}  // namespace engine
