/*
 * Rewrites a version-1 tree in place so that the version-2 reader can take it. The stock is read
 * first, then each miner's bag is converted and added to a running total, which goes into the new
 * ledger. The store, factory, pads and version are written only after every miner has passed.
 */
#include "sim/mine_sim/snapshot/migrate_v1.hpp"

#include <algorithm>
#include <cstdint>

#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/snapshot/to_tree.hpp"
#include "sim/mine_sim/store.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;
using json::Value;

std::optional<ItemCounts> migrate_stock(const Value& v) {
    const json::Array* items = v.as_array();
    if (!items) return std::nullopt;
    ItemCounts counts{};
    const std::size_t n = std::min(items->size(), ITEM_COUNT);
    // A count of 4294967297 wraps to 1; a short array leaves the remaining items at their initial
    // count.
    for (std::size_t i = 0; i < n; ++i)
        if (const std::uint64_t* u = (*items)[i].as_unsigned()) counts.counts[i] = static_cast<std::uint32_t>(*u);
    return counts;
}

bool migrate_v1(Value& root) {
    json::Object* top = root.as_object();
    if (!top) return false;

    Value* store = top->find("store");
    const Value* stock_node = nullptr;
    if (store && store->as_object()) stock_node = store->as_object()->find("stock");
    // A missing store or stock is passed on as null, which is no array, so the migration fails
    // here with the tree still unchanged.
    const std::optional<ItemCounts> stock = migrate_stock(stock_node ? *stock_node : Value(nullptr));
    if (!stock) return false;
    // What was mined is taken to be what still exists: 5 of an item in stock and 2 in one bag give
    // 7.
    ItemCounts mined = *stock;

    Value* miners = top->find("miners");
    if (!miners) miners = &top->set("miners", Value(nullptr));
    json::Array* entries = miners->as_array();
    if (!entries) return false;
    for (Value& entry : *entries) {
        json::Array* parts = entry.as_array();
        if (!parts || parts->size() < 3) return false;
        const std::optional<ItemCounts> bag = migrate_stock((*parts)[2]);
        if (!bag) return false;
        add_counts(mined, *bag);
        (*parts)[2] = to_tree(*bag);
        Value& body = (*parts)[1];
        // A null body becomes an empty object so that it can hold the phase; its other fields are
        // left to the reader.
        if (body.is_null()) body = Value(json::Object{});
        json::Object* fields = body.as_object();
        // A body that can hold no phase is as broken as any other malformed part.
        if (!fields) return false;
        fields->set("phase", Value("Idle"));
    }

    // `store` must be an object by now: a stock was found inside it.
    json::Object& store_fields = *top->find("store")->as_object();
    store_fields.set("stock", to_tree(*stock));
    store_fields.set("ledger", to_tree(Ledger{mined, {}, {}}));
    store_fields.set("drilled", Value(0));
    top->set("factory", to_tree(factory::Factory{}));
    top->set("pads", Value(json::Array{}));
    top->set("version", Value(2));
    return true;
}

}  // namespace mine_sim::snapshot
