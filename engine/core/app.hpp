#pragma once
// The application: a world, its plugins and the frame loop. Include this header to get
// the whole core.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/fail.hpp"
#include "engine/core/log.hpp"
#include "engine/core/message.hpp"
#include "engine/core/schedule.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/core/task_pool.hpp"

namespace engine {

class App;

struct Plugin {
    virtual ~Plugin() = default;
    virtual std::string name() const = 0;
    virtual void build(App& app) = 0;
};

// Written to end the application; the first one written sets the exit code.
struct AppExit {
    int code = 0;
    static AppExit success() { return {0}; }
    static AppExit error(int code) { return {code}; }
};

class App {
public:
    // With the core resources (ClockSource, RealTime, VirtualTime, FixedTime, Log,
    // TaskPool), the AppExit message and every built-in schedule.
    App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    World& world() { return world_; }
    const World& world() const { return world_; }

    // Adding the same plugin name twice stops the program.
    App& add_plugin(const Plugin& plugin);
    template <class P>
    App& add_plugin() {
        P plugin{};
        return add_plugin(static_cast<const Plugin&>(plugin));
    }
    [[nodiscard]] bool has_plugin(std::string_view name) const;

    template <class R>
    App& insert_resource(R r) {
        world_.insert_resource<R>(std::move(r));
        return *this;
    }
    template <class R>
    App& init_resource() {
        world_.init_resource<R>();
        return *this;
    }
    template <class M>
    App& add_message() {
        world_.add_message<M>();
        return *this;
    }
    App& add_schedule(Label label);
    App& add_systems(Label label, SystemConfig system);
    App& add_systems(Label label, std::vector<SystemConfig> systems);
    SetConfig& configure_set(Label label, std::string_view set);

    // One frame: the startup schedules on the first call, then First (time and messages),
    // PreUpdate, FixedUpdate as many times as the fixed step allows, Update, PostUpdate,
    // Last and Render.
    void update();
    std::uint64_t frames() const { return frames_; }

    // Set once an AppExit message has been written (the first one wins).
    std::optional<int> exit_code() const;

    // The platform installs its window loop here; the default loops update() until exit.
    void set_runner(std::function<int(App&)> runner);
    int run();

private:
    void note_exit() const;

    World world_;
    std::set<std::string, std::less<>> plugins_;
    std::function<int(App&)> runner_;
    bool started_ = false;
    std::uint64_t frames_ = 0;
    mutable MessageCursor<AppExit> exit_cursor_;
    mutable std::optional<int> exit_code_;
};

}  // namespace engine
