#pragma once
// The asynchronous compute pool: worker threads (the only threads) run spawned
// functions; the caller polls the returned Task once per frame. Dropping a Task cancels
// it: a task not yet started never runs, a running one has its result discarded.
// The app owns one as a resource.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/fail.hpp"

namespace engine {

namespace detail {

enum class TaskStatus { Pending, Running, Done, Cancelled };

template <class T>
struct TaskState {
    std::mutex mutex;
    TaskStatus status = TaskStatus::Pending;
    std::optional<T> value;
};

// The queue and workers; shared so a TaskPool value can be moved into the world.
struct PoolShared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> workers;
    unsigned threads = 1;
    bool stopping = false;

    ~PoolShared() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (auto& w : workers) w.join();
    }

    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (stopping) return;  // pending jobs are dropped with their tasks
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }

    void push(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex);
            // Workers start on first use, so apps that never spawn start no threads.
            if (workers.empty())
                for (unsigned i = 0; i < threads; ++i) workers.emplace_back([this] { work(); });
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }
};

}  // namespace detail

template <class T>
class Task {
public:
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { cancel(); }

    // Non-blocking: the value once the task is done (handed out once), else nothing.
    std::optional<T> poll() {
        if (!state_) return std::nullopt;
        const std::lock_guard lock(state_->mutex);
        if (state_->status != detail::TaskStatus::Done || !state_->value) return std::nullopt;
        std::optional<T> out = std::move(state_->value);
        state_->value.reset();
        return out;
    }
    bool valid() const { return state_ != nullptr; }

private:
    void cancel() {
        if (!state_) return;
        {
            const std::lock_guard lock(state_->mutex);
            if (state_->status != detail::TaskStatus::Done) state_->status = detail::TaskStatus::Cancelled;
            state_->value.reset();
        }
        state_.reset();
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

class TaskPool {
public:
    // 0 threads: one per hardware thread.
    explicit TaskPool(unsigned threads = 0) : shared_(std::make_shared<detail::PoolShared>()) {
        if (threads == 0) threads = std::thread::hardware_concurrency();
        shared_->threads = threads == 0 ? 1 : threads;
    }

    unsigned threads() const { return shared_->threads; }

    template <class F>
    Task<std::invoke_result_t<F>> spawn(F f) {
        using T = std::invoke_result_t<F>;
        static_assert(!std::is_void_v<T>, "a task returns a value");
        auto state = std::make_shared<detail::TaskState<T>>();
        shared_->push([state, f = std::move(f)]() mutable {
            {
                const std::lock_guard lock(state->mutex);
                if (state->status == detail::TaskStatus::Cancelled) return;
                state->status = detail::TaskStatus::Running;
            }
            std::optional<T> result;
            try {
                result.emplace(f());
            } catch (const std::exception& e) {
                fail(std::string("task failed: ") + e.what());
            } catch (...) {
                fail("task failed with an unknown exception");
            }
            const std::lock_guard lock(state->mutex);
            if (state->status == detail::TaskStatus::Cancelled) return;  // dropped while running
            state->value = std::move(result);
            state->status = detail::TaskStatus::Done;
        });
        return Task<T>(std::move(state));
    }

private:
    std::shared_ptr<detail::PoolShared> shared_;
};

}  // namespace engine
