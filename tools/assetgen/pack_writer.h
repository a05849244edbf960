#pragma once
// Writes the whole asset pack into a prepared folder.

#include <string>
#include <vector>

#include "required_tools.h"

namespace assetgen {

/// Every file of the pack, drawn, synthesised or copied on `threads` threads.
/// Returns the messages of what failed (empty when the pack is complete); a name
/// of listAssetNames() that was not written counts as a failure.
std::vector<std::string> writePack(const std::string& folder, const RequiredTools& tools, unsigned threads);

}  // namespace assetgen
