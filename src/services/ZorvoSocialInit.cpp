/*
 * Brings up the social platform SDK once and turns its show and hide callback into the game's time
 * scale.
 */
#include "src/services/ZorvoSocialInit.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/social/SocialPlatform.h"

namespace ropemaze {

using sdk::social::SocialPlatform;

void ZorvoSocialInit::OnCreate() {
    // A second copy leaves before the base class's OnCreate and before it could give the SDK
    // another pair of callbacks.
    if (HasInstance() && Instance() != this) return;
    Singleton::OnCreate();
    if (SocialPlatform::IsInitialized()) {
        SocialPlatform::ActivateApp();
        return;
    }
    engine::Ref<ZorvoSocialInit> self(this);
    SocialPlatform::Init(
        [self] {
            if (ZorvoSocialInit* social = self.Get()) social->InitCallback();
        },
        [self](bool isGameShown) {
            if (ZorvoSocialInit* social = self.Get()) social->OnHideGame(isGameShown);
        });
}

void ZorvoSocialInit::InitCallback() {
    // The SDK's callback carries no result, so the outcome has to be asked for here.
    if (SocialPlatform::IsInitialized())
        SocialPlatform::ActivateApp();
    else
        engine::Log::Warning("Failed to initialize the social platform SDK");
}

void ZorvoSocialInit::OnHideGame(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace ropemaze
