#pragma once

namespace ropemaze {

// Registers the hand, rope and input components for content and copies.
void RegisterRopeTypes();

}  // namespace ropemaze
