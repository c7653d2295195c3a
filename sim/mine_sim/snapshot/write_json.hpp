#pragma once
// The compact save text of every saved type, appended to a byte buffer: records as objects
// with every field in declaration order, unit variants as their name, other variants as a
// one-key object, item counts as an object of the non-zero counts. Writing never fails; a
// float that is not finite is written saturated (infinities as the largest float of their
// sign, NaN as 0), never as a null that the readers refuse.
#include <string>

#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace mine_sim::snapshot {

void write_json(std::string& out, Item v);
void write_json(std::string& out, data::Kind v);
void write_json(std::string& out, data::Process v);
void write_json(std::string& out, data::Tech v);
void write_json(std::string& out, data::Priority v);
void write_json(std::string& out, miner::Trait v);
void write_json(std::string& out, const factory::Stage& v);
void write_json(std::string& out, const factory::Place& v);
void write_json(std::string& out, const factory::Job& v);
void write_json(std::string& out, const mine::Site& v);
void write_json(std::string& out, const miner::Phase& v);

void write_json(std::string& out, const ItemCounts& v);
void write_json(std::string& out, const Clock& v);
void write_json(std::string& out, const mine::Level& v);
void write_json(std::string& out, const mine::Mine& v);
void write_json(std::string& out, const Ledger& v);
void write_json(std::string& out, const Store& v);
void write_json(std::string& out, const world::Pad& v);
void write_json(std::string& out, const factory::Order& v);
void write_json(std::string& out, const factory::Building& v);
void write_json(std::string& out, const factory::Factory& v);
void write_json(std::string& out, const miner::Miner& v);
void write_json(std::string& out, const miner::Body& v);
void write_json(std::string& out, const miner::Bag& v);
void write_json(std::string& out, const MinerEntry& v);
void write_json(std::string& out, const EditsEntry& v);
void write_json(std::string& out, const Snapshot& v);

// The whole save file's text.
std::string snapshot_text(const Snapshot& snapshot);

}  // namespace mine_sim::snapshot
