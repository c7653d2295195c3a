#pragma once
// Shared by the fuzz targets: the input as text, a stop that libFuzzer reports as a
// finding, and a headless world that runs a few ticks and is saved again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/app.hpp"
#include "engine/core/fail.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/plugin.hpp"
#include "sim/mine_sim/snapshot/decode.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"
#include "sim/mine_sim/snapshot/write_json.hpp"

namespace fuzz {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken property: the message and the offending text, then abort (a finding).
inline void expect(bool holds, std::string_view what, std::string_view text = {}) {
    if (holds) return;
    engine::fail(std::string(what) + (text.empty() ? "" : "\n--- text:\n" + std::string(text)));
}

// The save of `snapshot` after `ticks` simulation ticks in a world made from it, as the
// game plays and saves it, must load again.
inline void expect_loadable_after(mine_sim::snapshot::Snapshot snapshot, const mine_sim::config::SimConfig& config,
                                  int ticks) {
    engine::App app;
    app.insert_resource(config);
    app.add_plugin<mine_sim::SimPlugin>();
    mine_sim::snapshot::apply_snapshot(std::move(snapshot), app.world());
    for (int i = 0; i < ticks; ++i) {
        app.world().messages<mine_sim::SimEvent>().clear();
        app.world().run_schedule(mine_sim::SimTick);
    }
    const std::string saved = mine_sim::snapshot::snapshot_text(mine_sim::snapshot::capture_snapshot(app.world()));
    const auto again = mine_sim::snapshot::decode_snapshot(saved);
    if (!again.ok())
        expect(false, "the save after " + std::to_string(ticks) + " ticks does not load: " + again.error().text, saved);
}

}  // namespace fuzz
