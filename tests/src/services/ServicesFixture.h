#pragma once
// The services' template on a headless engine, with analytics going to memory, a scripted
// dependency check and remote configuration, and a way to let the services' background
// answers come back to the main thread.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/MemoryEventSink.h"
#include "sdk/dependencies/DependencyCheck.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "sdk/social/SocialPlatform.h"
#include "src/services/ServicesTypes.h"
#include "tests/support/TestEngine.h"

namespace services_test {

class ServicesTest : public testing_support::EngineTest {
protected:
    ServicesTest() {
        ropemaze::RegisterServicesTypes();
        sdk::analytics::EventSink::Install(analytics);
        sdk::dependencies::DependencyCheck::SetScriptedStatus(
            sdk::dependencies::DependencyStatus::Available);
        sdk::remoteconfig::RemoteConfig::Reset();
        sdk::remoteconfig::RemoteConfig::UseScript({});
        sdk::social::SocialPlatform::Reset();
    }
    ~ServicesTest() override {
        sdk::dependencies::DependencyCheck::WaitIdle();
        sdk::dependencies::DependencyCheck::SetScriptedStatus(std::nullopt);
        sdk::remoteconfig::RemoteConfig::Reset();
        sdk::social::SocialPlatform::Reset();
        sdk::analytics::Analytics::ResetSettings();
        sdk::analytics::EventSink::Install(nullptr);
    }

    // A copy of the services' template, as a scene carries it.
    engine::SceneObject& Services() {
        engine::Template* t = engine::Resources::Load<engine::Template>("Services/ZorvoServices");
        EXPECT_NE(t, nullptr);
        return *engine::Instantiate(*t);
    }

    // Runs frames until every background answer has come back and been handled.
    void Settle(int frames = 6) {
        for (int i = 0; i < frames; ++i) {
            sdk::dependencies::DependencyCheck::WaitIdle();
            sdk::remoteconfig::RemoteConfig::WaitIdle();
            Frame();
        }
    }

    std::shared_ptr<sdk::analytics::MemoryEventSink> analytics =
        std::make_shared<sdk::analytics::MemoryEventSink>();
};

}  // namespace services_test
