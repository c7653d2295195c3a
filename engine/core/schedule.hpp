#pragma once
// Schedules: labelled lists of named systems, ordered by chains, after/before edges and
// named sets. The order is a stable topological sort: next comes always the earliest-added
// system whose predecessors have all run. Systems run one at a time; each may use the
// whole world.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
using Tick = std::uint64_t;

using Label = std::string_view;
inline constexpr Label PreStartup = "PreStartup";
inline constexpr Label Startup = "Startup";
inline constexpr Label PostStartup = "PostStartup";
inline constexpr Label First = "First";
inline constexpr Label PreUpdate = "PreUpdate";
inline constexpr Label FixedUpdate = "FixedUpdate";
inline constexpr Label Update = "Update";
inline constexpr Label PostUpdate = "PostUpdate";
inline constexpr Label Last = "Last";
inline constexpr Label Render = "Render";

// A system is a function over the world; its local state is whatever a mutable lambda captures.
using SystemFn = std::function<void(World&)>;
using Condition = std::function<bool(const World&)>;

struct SystemConfig {
    std::string name;
    SystemFn fn;
    std::vector<std::string> after_names;
    std::vector<std::string> before_names;
    std::vector<std::string> sets;
    std::vector<Condition> conditions;

    SystemConfig() = default;
    SystemConfig(std::string system_name, SystemFn system_fn);

    SystemConfig& after(std::string_view system_or_set);
    SystemConfig& before(std::string_view system_or_set);
    SystemConfig& in_set(std::string_view set);
    SystemConfig& run_if(Condition condition);  // every condition must hold for the system to run
};

SystemConfig system(std::string name, SystemFn fn);
// Each system runs after the previous one.
std::vector<SystemConfig> chain(std::vector<SystemConfig> systems);

// Ordering (and conditions) of a named set, applied to every system in it.
struct SetConfig {
    std::vector<std::string> after_names;
    std::vector<std::string> before_names;
    std::vector<Condition> conditions;

    SetConfig& after(std::string_view system_or_set);
    SetConfig& before(std::string_view system_or_set);
    SetConfig& run_if(Condition condition);
};

// A system as a schedule holds it: its config plus the tick of its last run, against
// which "changed since this system last ran" is answered.
struct SetConfig;
struct SystemState {
    SystemConfig config;
    Tick last_run = 0;
    std::vector<const SetConfig*> set_configs;  // its configured sets, found when the schedule is sorted
};

class Schedule {
public:
    explicit Schedule(std::string label) : label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    void add(SystemConfig system);  // a name used twice in one schedule fails
    SetConfig& configure_set(std::string_view set);
    // Runs every system in order; each system's queued commands are applied right after it.
    void run(World& world);
    // The names in run order (sorts if needed; fails on a cycle or an unknown name).
    std::vector<std::string> order();
    std::size_t size() const { return systems_.size(); }

private:
    void sort();

    std::string label_;
    std::vector<std::unique_ptr<SystemState>> systems_;  // insertion order
    std::map<std::string, SetConfig, std::less<>> sets_;
    std::vector<SystemState*> sorted_;
    // Kept between runs so that a run allocates nothing.
    std::vector<SystemState*> running_systems_;
    std::vector<const Condition*> conditions_;
    bool dirty_ = true;
    bool running_ = false;
};

}  // namespace engine
