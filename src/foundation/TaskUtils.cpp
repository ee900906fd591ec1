#include "src/foundation/TaskUtils.h"

#include <chrono>
#include <memory>

#include "src/foundation/CoroutineRunner.h"

namespace ropemaze {

namespace {

engine::Routine AwaitTask(std::shared_ptr<std::future<void>> task) {
    // A named awaiter: g++ 12 mishandles temporaries holding lambdas inside co_await.
    engine::WaitUntil ready{
        [task] { return task->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
    co_await ready;
    task->get();  // rethrows the task's exception here, on the main thread
}

}  // namespace

void TaskUtils::PlayTask(std::future<void> actionTask) {
    if (!actionTask.valid()) return;
    // Shared so the predicate, which the scheduler may copy, sees the same future.
    CoroutineRunner::Run(AwaitTask(std::make_shared<std::future<void>>(std::move(actionTask))));
}

}  // namespace ropemaze
