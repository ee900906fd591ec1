/*
 * Ties the .json extension to Template::LoadFile, so the catalogue loads such files as templates.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"

namespace engine {

void RegisterCoreTypes() {
    Resources::RegisterLoader<Template>(".json", &Template::LoadFile);
}

}  // namespace engine
