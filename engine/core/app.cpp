/*
 * Sets up a world with the core resources and schedules, then drives it frame by frame. Plugins
 * and systems are registered first; run() then hands control to the installed runner or calls
 * update() until an AppExit message has been seen. The startup schedules run once, inside the
 * first update().
 */
#include "engine/core/app.hpp"

namespace engine {

App::App() {
    world_.insert_resource(ClockSource{});
    world_.insert_resource(RealTime{});
    world_.insert_resource(VirtualTime{});
    world_.insert_resource(FixedTime{});
    world_.insert_resource(Log{});
    world_.insert_resource(TaskPool{});
    world_.add_message<AppExit>();
    for (const Label label : {PreStartup, Startup, PostStartup, First, PreUpdate, FixedUpdate, Update, PostUpdate,
                              Last, Render})
        world_.add_schedule(label);
    // The lambda is mutable and owns previous, so the value survives from frame to frame; it is
    // empty on the first one.
    world_.add_systems(First, system("engine::advance_time", [previous = std::optional<double>{}](World& w) mutable {
                           advance_time(w, previous);
                       }));
    world_.add_systems(First, system("engine::update_messages", [](World& w) { w.update_messages(); })
                                  .after("engine::advance_time"));
}

App& App::add_plugin(const Plugin& plugin) {
    std::string name = plugin.name();
    // The name is recorded before build() runs, so has_plugin already answers true inside it, and
    // a plugin that adds itself again stops the program instead of recursing.
    if (!plugins_.insert(name).second) fail("plugin added twice: " + name);
    // Plugins are values without state of their own; build() only registers with the app.
    const_cast<Plugin&>(plugin).build(*this);
    return *this;
}

bool App::has_plugin(std::string_view name) const { return plugins_.find(name) != plugins_.end(); }

App& App::add_schedule(Label label) {
    world_.add_schedule(label);
    return *this;
}

App& App::add_systems(Label label, SystemConfig system) {
    world_.add_systems(label, std::move(system));
    return *this;
}

App& App::add_systems(Label label, std::vector<SystemConfig> systems) {
    for (auto& s : systems) world_.add_systems(label, std::move(s));
    return *this;
}

SetConfig& App::configure_set(Label label, std::string_view set) { return world_.configure_set(label, set); }

void App::update() {
    // Applies commands still queued from before this frame, so that even the startup schedules see
    // their effect.
    world_.apply_commands();
    if (!started_) {
        started_ = true;
        for (const Label label : {PreStartup, Startup, PostStartup}) world_.run_schedule(label);
    }
    world_.run_schedule(First);
    world_.run_schedule(PreUpdate);
    while (world_.resource_mut<FixedTime>().expend()) world_.run_schedule(FixedUpdate);
    for (const Label label : {Update, PostUpdate, Last, Render}) world_.run_schedule(label);
    ++frames_;
    note_exit();
}

// Reads AppExit messages through the app's own cursor and keeps the first code: 1 followed by 0
// leaves 1. The cursor and the code are mutable so that the const exit_code() can call this too.
void App::note_exit() const {
    exit_cursor_.for_each(world_, [&](const AppExit& e) {
        if (!exit_code_) exit_code_ = e.code;
    });
}

std::optional<int> App::exit_code() const {
    note_exit();
    return exit_code_;
}

void App::set_runner(std::function<int(App&)> runner) { runner_ = std::move(runner); }

int App::run() {
    // An installed runner replaces the loop below completely, and its return value becomes the
    // result.
    if (runner_) return runner_(*this);
    while (!exit_code()) update();
    // The loop ends only once a code is set, so the dereference is valid. A code set before run()
    // means no frame runs.
    return *exit_code();
}

}  // namespace engine
