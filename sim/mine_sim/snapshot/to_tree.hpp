#pragma once
// Value-tree nodes of the same shape as the written text, for the types that loading an
// older save builds into its tree. A float node holds the 32-bit value widened, a
// value that is not finite saturated as the writer does.
#include "engine/json/value.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/store.hpp"

namespace mine_sim::snapshot {

engine::json::Value to_tree(const ItemCounts& v);
engine::json::Value to_tree(const Ledger& v);
engine::json::Value to_tree(data::Kind v);
engine::json::Value to_tree(data::Process v);
engine::json::Value to_tree(data::Tech v);
engine::json::Value to_tree(data::Priority v);
engine::json::Value to_tree(const factory::Place& v);
engine::json::Value to_tree(const factory::Stage& v);
engine::json::Value to_tree(const factory::Job& v);
engine::json::Value to_tree(const factory::Order& v);
engine::json::Value to_tree(const factory::Building& v);
engine::json::Value to_tree(const factory::Factory& v);

}  // namespace mine_sim::snapshot
