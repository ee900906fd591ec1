/*
 * Connects the analytics, crash and haptics libraries to their desktop outputs, and brings the
 * services up for a program that skips the game's first scene. Both functions need a current
 * engine: one uses its data folder, the other steps its frames.
 */
#include "src/services/DesktopServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "sdk/analytics/JsonLinesEventSink.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/dependencies/DependencyCheck.h"
#include "sdk/haptics/Haptics.h"
#include "src/services/ZorvoServicesBootstrap.h"

namespace ropemaze {

void DesktopServices::Install() const {
    const auto& data = engine::Resources::PersistentDataPath();
    if (analyticsFile)
        sdk::analytics::EventSink::Install(std::make_shared<sdk::analytics::JsonLinesEventSink>(
            data / sdk::analytics::JsonLinesEventSink::kFileName));
    if (crashReports)
        sdk::crash::CrashReporter::StartDesktop(data / sdk::crash::CrashReporter::kFileName);
    sdk::haptics::Haptics::SetDevicePlayback(hapticPlayback);
}

void DesktopServices::StartBeforeFirstScene(int maxFrames, float frameSeconds) {
    engine::Template* services =
        engine::Resources::Load<engine::Template>("Services/ZorvoServices");
    engine::SceneObject* copy = services ? engine::Instantiate(*services) : nullptr;
    ZorvoServicesBootstrap* bootstrap =
        copy ? copy->GetComponent<ZorvoServicesBootstrap>() : nullptr;
    // With no template, or no bootstrap on the copy, there is nothing to wait for and no frame is
    // run.
    if (!bootstrap) return;
    // A frame may destroy the bootstrap, so it is held through a Ref, which then tests false and
    // ends the loop. With the defaults the wait is at most 120 frames of 1/60 s, or 2 s of game
    // time.
    engine::Ref<ZorvoServicesBootstrap> watched(bootstrap);
    engine::Engine& engine = engine::Engine::Current();
    // An empty frame takes microseconds: waiting for the check's thread between frames
    // keeps the frame budget from running out before the answer could come.
    for (int i = 0; i < maxFrames && watched && !watched->Answered(); ++i) {
        sdk::dependencies::DependencyCheck::WaitIdle();
        engine.Step(frameSeconds);
    }
}

}  // namespace ropemaze
