/*
 * Inserts Hidden and chains two systems, so that window_hidden sets the flag before frame_pacing
 * reacts to it in the same frame.
 */
#include "game/korvalde/view/power/power_plugin.hpp"

#include "game/korvalde/view/power/frame_pacing.hpp"
#include "game/korvalde/view/power/hidden.hpp"
#include "game/korvalde/view/power/window_hidden.hpp"

namespace korvalde::view::power {

void PowerPlugin::build(engine::App& app) {
    app.insert_resource(Hidden{});
    // The mutable lambda owns its HiddenState, so the cursor and the last occlusion value survive
    // from one frame to the next.
    app.add_systems(engine::Update,
                    engine::chain({engine::system("window_hidden",
                                                  [state = HiddenState{}](engine::World& w) mutable {
                                                      window_hidden(w, state);
                                                  }),
                                   engine::system("frame_pacing", frame_pacing)}));
}

}  // namespace korvalde::view::power
