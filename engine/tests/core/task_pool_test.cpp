// The compute pool: results by polling, and cancellation by dropping the task.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/task_pool.hpp"

namespace {

using engine::Task;
using engine::TaskPool;

// Polls until the task is done; gives up after a generous bound so a bug fails instead of hanging.
template <class T>
std::optional<T> wait(Task<T>& task) {
    for (int i = 0; i < 20000; ++i) {
        if (auto v = task.poll()) return v;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

// Blocks the pool's only worker until released.
struct Gate {
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};
    Task<int> hold(TaskPool& pool) {
        return pool.spawn([this] {
            entered = true;
            while (!open) std::this_thread::yield();
            return 0;
        });
    }
    void wait_entered() const {
        while (!entered) std::this_thread::yield();
    }
};

TEST(TaskPool, PollGivesTheValueOnceWhenDone) {
    TaskPool pool(4);
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 32; ++i) tasks.push_back(pool.spawn([i] { return i * i; }));
    for (int i = 0; i < 32; ++i) {
        const auto v = wait(tasks[i]);
        ASSERT_TRUE(v.has_value()) << i;
        EXPECT_EQ(*v, i * i);
        EXPECT_FALSE(tasks[i].poll().has_value()) << "a value is handed out once";
    }
    EXPECT_GE(TaskPool().threads(), 1u);
}

TEST(TaskPool, PollDoesNotBlockOnAnUnfinishedTask) {
    TaskPool pool(1);
    Gate gate;
    Task<int> held = gate.hold(pool);
    gate.wait_entered();
    EXPECT_FALSE(held.poll().has_value());
    gate.open = true;
    EXPECT_EQ(wait(held), 0);
}

TEST(TaskPool, ADroppedTaskThatHasNotStartedNeverRuns) {
    TaskPool pool(1);
    Gate gate;
    Task<int> held = gate.hold(pool);
    gate.wait_entered();
    std::atomic<bool> ran{false};
    {
        Task<int> dropped = pool.spawn([&ran] {
            ran = true;
            return 1;
        });
    }
    gate.open = true;
    Task<int> after = pool.spawn([] { return 2; });  // queued behind the dropped one
    EXPECT_EQ(wait(after), 2);
    EXPECT_FALSE(ran.load());
}

TEST(TaskPool, ADroppedRunningTaskHasItsResultDiscarded) {
    TaskPool pool(1);
    auto token = std::make_shared<int>(5);
    std::atomic<bool> started{false};
    std::atomic<bool> finish{false};
    {
        Task<std::shared_ptr<int>> running = pool.spawn([&, token] {
            started = true;
            while (!finish) std::this_thread::yield();
            return token;
        });
        while (!started) std::this_thread::yield();
    }  // dropped while running: must not block
    finish = true;
    Task<int> after = pool.spawn([] { return 3; });
    EXPECT_EQ(wait(after), 3);
    // Neither the queue nor the dropped task keeps the result alive.
    for (int i = 0; i < 2000 && token.use_count() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(token.use_count(), 1);
}

TEST(TaskPool, APoolMovedIntoPlaceKeepsWorking) {
    TaskPool original(2);
    TaskPool moved = std::move(original);
    Task<int> t = moved.spawn([] { return 9; });
    EXPECT_EQ(wait(t), 9);
}

}  // namespace
