#pragma once
// The panel signature: the open view and every value it shows, written out as delimited
// text. The panel is rebuilt exactly when the signature changes.
#include <cstdint>
#include <string>

#include "game/korvalde/ui/tools/tools.hpp"
#include "sim/mine_sim/factory/building.hpp"

namespace korvalde::ui::panels {

struct PanelContext;

// The job's progress in twentieths, truncated and saturated; 0 without a job or for NaN.
std::int32_t job_twentieths(const mine_sim::factory::Building& building);

std::string panel_signature(const tools::PanelTab& tab, const PanelContext& context);

}  // namespace korvalde::ui::panels
