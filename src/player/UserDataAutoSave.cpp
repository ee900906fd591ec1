/*
 * Runs once per frame on a kept scene object, turning a pending request into one immediate save
 * and logging the worker's failures.
 */
#include "src/player/UserDataAutoSave.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/player/SaveWorker.h"
#include "src/player/UserData.h"

namespace ropemaze {

void UserDataAutoSave::OnCreate() {
    if (!Owner().Parent()) engine::Engine::Current().Scenes().KeepAcrossScenes(Owner());
}

void UserDataAutoSave::OnEnable() {
    engine::Log::Info("<color=green>UserDataAutoSave OnEnable</color>");
}

void UserDataAutoSave::OnUpdate() {
    if (SavingDataThisFrame && UserData::HasInstance()) {
        // Without a live profile the request stays pending, as Instance() would create one.
        // Clearing the flag before saving keeps it from repeating each frame.
        SavingDataThisFrame = false;
        UserData::Instance().Save(true);
    }
    for (const std::string& error : SaveWorker::Shared().TakeErrors()) engine::Log::Error(error);
}

}  // namespace ropemaze
