/*
 * Collects saves and writes them out from the physics step. QueueSave adds to the queue, and
 * OnPhysicsStep empties it through DataPersistent::SaveDataNoWait. Instance finds or creates the
 * component that does this.
 */
#include "src/player/DataPersistentSaveSchedule.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/player/DataPersistent.h"

namespace ropemaze {

namespace {
constexpr float kCooldown = 0.05f;  // seconds
}  // namespace

DataPersistentSaveSchedule& DataPersistentSaveSchedule::Instance() {
    // The static holds a reference that is checked on each call, so a schedule that is gone or
    // being destroyed is replaced by a new one.
    static engine::Ref<DataPersistentSaveSchedule> live;
    if (DataPersistentSaveSchedule* schedule = live.Get(); schedule && !schedule->IsDestroying())
        return *schedule;
    auto& object = engine::SceneObject::Create("DataPersistentSaveSchedule");
    DataPersistentSaveSchedule& schedule = object.AddComponent<DataPersistentSaveSchedule>();
    live = &schedule;
    return schedule;
}

void DataPersistentSaveSchedule::QueueSave(const std::string& path,
                                           std::shared_ptr<PersistentObject> data,
                                           bool saveInPersistentFolder) {
    for (const Instruction& queued : queueSave)
        if (queued.data && data && queued.data->Equals(*data)) return;
    queueSave.push_back({path, std::move(data), saveInPersistentFolder});
}

void DataPersistentSaveSchedule::OnPhysicsStep() {
    cooldownSave -= engine::Time::FixedDeltaTime();
    if (cooldownSave > kCooldown) return;
    // Reset to the threshold itself: a waiting queue is written at every step.
    cooldownSave = kCooldown;
    if (queueSave.empty()) return;
    // The queue is emptied before writing starts. A save queued during the loop therefore waits
    // for a later step and cannot disturb the vector being iterated.
    std::vector<Instruction> batch = std::move(queueSave);
    queueSave.clear();
    for (Instruction& i : batch)
        DataPersistent::SaveDataNoWait(i.path, i.data.get(), i.saveInPersistent);
}

}  // namespace ropemaze
