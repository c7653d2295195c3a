#pragma once
// Reading every saved type out of a value-tree node. Each reader fills `out` or returns
// the refusal that ended the read; the first refusal ends the whole load, so a refused
// `out` is left half-filled and must not be used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/error.hpp"
#include "engine/json/value.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace mine_sim::snapshot {

using Refusal = std::optional<engine::json::Error>;
using engine::json::Value;

// Scalars (the integer expectations "u8" .. "u64", "i32"; a float must be finite).
Refusal from_tree(const Value& node, std::uint8_t& out);
Refusal from_tree(const Value& node, std::uint16_t& out);
Refusal from_tree(const Value& node, std::uint32_t& out);
Refusal from_tree(const Value& node, std::uint64_t& out);
Refusal from_tree(const Value& node, std::int32_t& out);
Refusal from_tree(const Value& node, float& out);
Refusal from_tree(const Value& node, bool& out);
Refusal from_tree(const Value& node, std::string& out);
// An index, named "usize" in the messages.
Refusal usize_from_tree(const Value& node, std::size_t& out);
// A 32-bit float that is finite: a number beyond the float range is refused, since it
// could not be written back as a number.
engine::json::Result<float> read_finite_f32(const Value& node);

// Enumerations.
Refusal from_tree(const Value& node, Item& out);
Refusal from_tree(const Value& node, data::Kind& out);
Refusal from_tree(const Value& node, data::Process& out);
Refusal from_tree(const Value& node, data::Tech& out);
Refusal from_tree(const Value& node, data::Priority& out);
Refusal from_tree(const Value& node, miner::Trait& out);
Refusal from_tree(const Value& node, factory::Stage& out);
Refusal from_tree(const Value& node, factory::Place& out);
Refusal from_tree(const Value& node, factory::Job& out);
Refusal from_tree(const Value& node, mine::Site& out);
Refusal from_tree(const Value& node, miner::Phase& out);
// The variants that also name map keys.
Refusal from_key(std::string_view key, Item& out);
Refusal from_key(std::string_view key, data::Process& out);
Refusal from_key(std::string_view key, data::Tech& out);

// Item counts: an object of item names to counts.
Refusal from_tree(const Value& node, ItemCounts& out);

// World records.
Refusal from_tree(const Value& node, Clock& out);
Refusal from_tree(const Value& node, mine::Level& out);
Refusal from_tree(const Value& node, mine::Mine& out);
Refusal from_tree(const Value& node, Ledger& out);
Refusal from_tree(const Value& node, Store& out);
Refusal from_tree(const Value& node, world::Pad& out);
Refusal from_tree(const Value& node, EditsEntry& out);

// Factory records.
Refusal from_tree(const Value& node, factory::Order& out);
Refusal from_tree(const Value& node, factory::Building& out);
Refusal from_tree(const Value& node, factory::Factory& out);

// Miner records; a miners entry is [Miner, Body, bag].
Refusal from_tree(const Value& node, miner::Miner& out);
Refusal from_tree(const Value& node, miner::Body& out);
Refusal from_tree(const Value& node, MinerEntry& out);

Refusal from_tree(const Value& node, Snapshot& out);
// The whole tree of a save whose version has been checked.
engine::json::Result<Snapshot> snapshot_from_value(Value tree);

}  // namespace mine_sim::snapshot
