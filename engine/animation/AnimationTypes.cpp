/*
 * Tells the type registry about the animation classes, with separate calls for components, which
 * belong to scene objects, and for assets, which components such as Animator refer to.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Figure.h"
#include "engine/animation/FigureAttachment.h"
#include "engine/animation/FigureData.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry::RegisterComponent<Animator>();
    TypeRegistry::RegisterComponent<Figure>();
    TypeRegistry::RegisterComponent<FigureAttachment>();
    TypeRegistry::RegisterAsset<AnimatorController>();
    TypeRegistry::RegisterAsset<FigureData>();
}

}  // namespace engine
