/*
 * Turns pointer input into interface state: where each pointer is, which button it holds, what it
 * hovers, and which buttons were activated. Each run snapshots the shown nodes' rectangles from
 * ComputedNode, plays the new PointerInput messages against that snapshot in order, then rebuilds
 * the hover state from the final pointer locations. The held button is recorded on the pointer
 * entity as PointerPress and mirrored on the button as Pressed, and the two must be changed
 * together. Activations are gathered along the way and triggered at the very end.
 */
#include "engine/ui/picking.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/entity_slots.hpp"
#include "engine/ui/hit_test.hpp"
#include "engine/ui/node.hpp"

namespace engine::ui {

namespace {

struct Pickables {
    std::vector<HitNode> nodes;
    std::vector<Entity> entities;
};

// Every shown node in stacking order, bottom first.
Pickables collect(World& world) {
    struct Entry {
        std::uint32_t stack;
        Entity entity;
        HitNode hit;
    };
    std::vector<Entry> entries;
    EntitySlots slots;
    for (auto [e, node, c] : world.query<const Node, const ComputedNode>()) {
        if (!c.shown) continue;
        // The slot is the entry's index before sorting, so the Pickable pass below has to run
        // before the sort moves entries.
        slots.set(e, static_cast<std::uint32_t>(entries.size()));
        HitNode h;
        h.x = c.x;
        h.y = c.y;
        h.width = c.width;
        h.height = c.height;
        h.clip_left = c.clip_left;
        h.clip_right = c.clip_right;
        h.clip_top = c.clip_top;
        h.clip_bottom = c.clip_bottom;
        entries.push_back({c.stack_index, e, h});
    }
    // Shown nodes without a Pickable keep the HitNode defaults.
    for (auto [e, p] : world.query<const Pickable>()) {
        const std::uint32_t slot = slots.find(e);
        if (slot == EntitySlots::NONE) continue;
        Entry& entry = entries[slot];
        entry.hit.hoverable = p.is_hoverable;
        entry.hit.blocks = p.should_block_lower;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.stack < b.stack; });
    Pickables out;
    out.nodes.reserve(entries.size());
    out.entities.reserve(entries.size());
    for (const Entry& entry : entries) {
        out.nodes.push_back(entry.hit);
        out.entities.push_back(entry.entity);
    }
    return out;
}

// Entities under a location, in the order hit_test returns them. Pointer positions are logical and
// rectangles physical, so with a scale factor of 1.5 a pointer at x = 100 is tested at 150. A
// pointer on another target hits nothing.
std::vector<Entity> hits_at(const Pickables& p, const UiViewport& viewport, const Location& at) {
    std::vector<Entity> out;
    if (!(at.target == viewport.target)) return out;
    const float x = at.position.x * viewport.scale_factor, y = at.position.y * viewport.scale_factor;
    for (const std::size_t k : hit_test(p.nodes, x, y)) out.push_back(p.entities[k]);
    return out;
}

Entity pointer_entity(World& world, const PointerId& id) {
    for (auto [e, pid] : world.query<const PointerId>()) {
        if (pid == id) return e;
    }
    return NULL_ENTITY;
}

// Several pointers can hold one button, so Pressed may go only when this is false. Callers remove
// their own PointerPress first, or it would count as a holder.
bool held_by_any_pointer(World& world, Entity button) {
    for (auto [e, press] : world.query<const PointerPress>()) {
        if (press.button == button) return true;
    }
    return false;
}

}  // namespace

// The entity itself counts, then its ancestors upwards. Null when the chain ends or reaches a dead
// entity without meeting a button.
Entity nearest_button(const World& world, Entity e) {
    while (!e.is_null() && world.alive(e)) {
        if (world.has<Button>(e)) return e;
        const Parent* parent = world.get<Parent>(e);
        if (parent == nullptr) break;
        e = parent->entity;
    }
    return NULL_ENTITY;
}

void PickingSystem::operator()(World& world) {
    const UiViewport viewport = world.try_resource<UiViewport>() ? world.resource<UiViewport>() : UiViewport{};
    const Pickables pickables = collect(world);
    std::vector<Entity> activated;

    for (const PointerInput* input : cursor_.read(world)) {
        const Entity pointer = pointer_entity(world, input->pointer);
        if (pointer.is_null()) continue;
        // A position that is not a number is nowhere (a release outside the window).
        std::optional<Location> location = input->location;
        if (std::isnan(input->location.position.x) || std::isnan(input->location.position.y)) location.reset();
        if (PointerLocation* loc = world.get_mut<PointerLocation>(pointer)) loc->location = location;
        else world.insert(pointer, PointerLocation{location});
        // Moves and other buttons stop here, after their location has been stored for the hover
        // pass.
        if (input->button != PointerButton::Primary || input->action == PointerInput::Action::Move) continue;

        const std::vector<Entity> hits = location ? hits_at(pickables, viewport, *location) : std::vector<Entity>{};
        // Only the first hit is considered: if neither it nor an ancestor is a button, later hits
        // are not tried.
        const Entity button = hits.empty() ? NULL_ENTITY : nearest_button(world, hits.front());
        if (input->action == PointerInput::Action::Press) {
            // A press while one is still recorded drops the old one without activating it.
            if (const PointerPress* old = world.get<PointerPress>(pointer)) {
                const Entity previous = old->button;
                world.remove<PointerPress>(pointer);
                if (!held_by_any_pointer(world, previous)) world.remove<Pressed>(previous);
            }
            if (!button.is_null()) {
                world.insert(pointer, PointerPress{button});
                if (!world.has<Pressed>(button)) world.insert(button, Pressed{});
            }
        } else {
            const PointerPress* press = world.get<PointerPress>(pointer);
            if (press == nullptr) continue;
            const Entity pressed = press->button;
            world.remove<PointerPress>(pointer);
            if (!held_by_any_pointer(world, pressed)) world.remove<Pressed>(pressed);
            // Activation needs the release over the button that was pressed: press A, drag to B
            // and release clears A and activates neither.
            if (world.alive(pressed) && pressed == button) activated.push_back(pressed);
        }
    }

    // A button stays pressed only while a live pointer holds it (a pointer may be despawned
    // mid-press).
    std::vector<Entity> released;
    // Collected first, so that no component is removed while the query is iterating.
    for (auto [e, p] : world.query<const Pressed>()) {
        if (!held_by_any_pointer(world, e)) released.push_back(e);
    }
    for (const Entity e : released) world.remove<Pressed>(e);

    // Hover map and the buttons' hover state.
    HoverMap map;
    std::vector<Entity> hovered_buttons;
    for (auto [e, id, loc] : world.query<const PointerId, const PointerLocation>()) {
        std::vector<Entity> hits;
        if (loc.location) hits = hits_at(pickables, viewport, *loc.location);
        for (const Entity h : hits) {
            // Climbs through every enclosing button, so a button nested in another hovers both.
            for (Entity b = nearest_button(world, h); !b.is_null();) {
                hovered_buttons.push_back(b);
                const Parent* parent = world.get<Parent>(b);
                b = parent == nullptr ? NULL_ENTITY : nearest_button(world, parent->entity);
            }
        }
        // A pointer without a location still gets an entry, with an empty list.
        map.hovered.emplace(id, std::move(hits));
    }
    world.insert_resource(std::move(map));
    std::vector<Entity> buttons;
    for (auto [e, hovered] : world.query<const Hovered>()) buttons.push_back(e);
    for (const Entity b : buttons) {
        const bool now = std::find(hovered_buttons.begin(), hovered_buttons.end(), b) != hovered_buttons.end();
        // Written only when the value flips, so an unchanged Hovered is not touched mutably.
        if (world.get<Hovered>(b)->value != now) world.get_mut<Hovered>(b)->value = now;
    }

    // Two pointers that both release over the same held button trigger it twice.
    for (const Entity b : activated) world.trigger(b);
}

}  // namespace engine::ui
