#pragma once
// Registers the UI components with the type registry (idempotent).

namespace engine {
void RegisterUITypes();
}
