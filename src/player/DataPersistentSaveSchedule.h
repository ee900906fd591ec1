#pragma once
// Writes the objects queued with DataPersistent::SaveData, all of them at the next physics
// step, in queue order; the same data queued twice is written once.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/player/PersistentObject.h"

namespace ropemaze {

class DataPersistentSaveSchedule : public engine::Component {
    ENGINE_TYPE(DataPersistentSaveSchedule)
public:
    // The live schedule; creates one on a new scene object named "DataPersistentSaveSchedule"
    // (not kept across scene changes) when there is none.
    static DataPersistentSaveSchedule& Instance();

    void QueueSave(const std::string& path, std::shared_ptr<PersistentObject> data,
                   bool saveInPersistentFolder);
    size_t QueuedCount() const { return queueSave.size(); }

    void OnPhysicsStep() override;

private:
    struct Instruction {
        std::string path;
        std::shared_ptr<PersistentObject> data;
        bool saveInPersistent = false;
    };
    float cooldownSave = 0;  // seconds
    std::vector<Instruction> queueSave;
};

}  // namespace ropemaze
