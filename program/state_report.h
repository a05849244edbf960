#pragma once

namespace engine {
class StateWriter;
}

/// The harness's `state` after its own `screen` field: coins and hints, then
/// the running screen's own fields.
void reportGameState(engine::StateWriter& out);
