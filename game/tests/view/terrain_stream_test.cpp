// Chunk streaming: ranges, order, the paint budget, dropping and the new-world reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/terrain/chunk_range.hpp"
#include "game/korvalde/view/terrain/reset_chunks.hpp"
#include "game/tests/view/terrain_fixture.hpp"

namespace {

using namespace korvalde::view::terrain;
using view_test::START_VIEW;
using view_test::TerrainWorld;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

std::set<std::pair<int, int>> keys_of(const ChunkViews& views) {
    std::set<std::pair<int, int>> out;
    for (const auto& [key, view] : views.chunks) out.insert({key.cx, key.cy});
    return out;
}

TEST(ChunkRange, MarginsAroundTheStartView) {
    EXPECT_EQ(chunk_range(START_VIEW, STREAM_MARGIN), (ChunkRange{-2, 1, -2, 1}));
    EXPECT_EQ(chunk_range(START_VIEW, KEEP_MARGIN), (ChunkRange{-4, 3, -2, 2}));
    EXPECT_EQ(chunk_range(START_VIEW, CACHE_MARGIN), (ChunkRange{-5, 4, -2, 4}));
    // Column -1 lies in chunk -1; a view from x -0.1 to 0 touches columns -1 and 0.
    EXPECT_EQ(chunk_range({{-0.1f, 0.0f}, {0.0f, 0.1f}}, 0), (ChunkRange{-1, 0, -1, 0}));
    EXPECT_EQ(chunk_range({{0.0f, -1.0f}, {31.9f, 0.0f}}, 0), (ChunkRange{0, 0, 0, 0}));
}

TEST(ChunkRange, HighViewsStreamNothing) {
    // Bottom row -41 (world y 1300): + 8 is row -33, above the top chunk row.
    const engine::Rect high{{0.0f, 1300.0f}, {800.0f, 1900.0f}};
    EXPECT_TRUE(chunk_range(high, STREAM_MARGIN).empty());
    EXPECT_FALSE(chunk_range(high, KEEP_MARGIN).empty());
    // Bottom row -40 (world y 1280 exactly): + 8 is row -32, the top chunk row.
    EXPECT_FALSE(chunk_range({{0.0f, 1280.0f}, {800.0f, 1900.0f}}, STREAM_MARGIN).empty());
    // Bottom row -63: + 30 is row -33, so nothing is kept either.
    EXPECT_TRUE(chunk_range({{0.0f, 2000.0f}, {800.0f, 2600.0f}}, KEEP_MARGIN).empty());
}

TEST(ChunkRange, FarOutViewsStaySmallAndDoNotWrap) {
    // Tiles saturate at the 32-bit ends; the margins are added in 64 bits.
    const ChunkRange east = chunk_range({{1e11f, 0.0f}, {1e11f + 1e6f, 800.0f}}, CACHE_MARGIN);
    EXPECT_EQ(east.cx0, (std::int64_t{std::numeric_limits<std::int32_t>::max()} - 52) / 16);
    EXPECT_EQ(east.cx1, (std::int64_t{std::numeric_limits<std::int32_t>::max()} + 52) / 16);
    const ChunkRange west = chunk_range({{-INF, -INF}, {-1e11f, -1e11f}}, STREAM_MARGIN);
    EXPECT_EQ(west.cx0, (std::int64_t{std::numeric_limits<std::int32_t>::min()} - 8 - 15) / 16);
    EXPECT_LE(west.cx1 - west.cx0, 2);
    EXPECT_LE(west.cy1 - west.cy0, 2);
}

TEST(ChunkRange, EmptyViews) {
    EXPECT_TRUE(empty_view({{0.0f, 0.0f}, {0.0f, 10.0f}}));
    EXPECT_TRUE(empty_view({{0.0f, 10.0f}, {10.0f, 5.0f}}));
    EXPECT_TRUE(empty_view({{NaN, 0.0f}, {10.0f, 10.0f}}));
    EXPECT_TRUE(empty_view({{0.0f, 0.0f}, {10.0f, NaN}}));
    EXPECT_FALSE(empty_view(START_VIEW));
}

TEST(StreamChunks, SameDistanceInRowOrder) {
    // A view centred on the corner where four chunks meet: all four at one distance.
    const engine::Rect view{{-100.0f, -100.0f}, {100.0f, 100.0f}};
    const auto order = missing_nearest_first(chunk_range(view, STREAM_MARGIN), view, ChunkViews{});
    EXPECT_EQ(order, (std::vector<ChunkKey>{{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}));
}

// Generates the chunk cache around every chunk of the start view's stream range.
void warm_cache(TerrainWorld& tw) {
    for (int cy = -3; cy <= 2; ++cy)
        for (int cx = -3; cx <= 2; ++cx) mine_sim::world::ensure_chunk(tw.terrain(), cx, cy);
}

TEST(StreamChunks, NearestFirstWithinTheBudget) {
    TerrainWorld tw;
    // From a cold cache the nearest chunk's nine chunks of tiles are all the generating
    // one frame may do: it starts alone. (Chunks (-1, -1) and (0, -1) share the nearest
    // distance step; the left one comes first.)
    tw.stream();
    EXPECT_EQ(keys_of(tw.views()), (std::set<std::pair<int, int>>{{-1, -1}}));
    tw.stream_until_busy();
    // Sixteen chunks are in range; the twelve nearest start, the four corners wait.
    std::set<std::pair<int, int>> expected;
    for (int cy = -2; cy <= 1; ++cy)
        for (int cx = -2; cx <= 1; ++cx)
            if (!((cx == -2 || cx == 1) && (cy == -2 || cy == 1))) expected.insert({cx, cy});
    EXPECT_EQ(keys_of(tw.views()), expected);
    EXPECT_EQ(tw.views().pending(), 12u);
    EXPECT_EQ(tw.views().shown(), 0u);
    for (const auto& [key, view] : tw.views().chunks) {
        const auto* t = tw.world().get<engine::platform::Transform>(view.entity);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->translation, (engine::Vec3{512.0f * key.cx, -512.0f * key.cy, 0.0f}));
        EXPECT_FALSE(tw.world().has<engine::platform::Sprite>(view.entity));
        // The paint's tiles and their margin came from the chunk cache (which keeps no
        // chunk above row -2).
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (key.cy + dy >= -2) {
                    EXPECT_TRUE(tw.terrain().chunks.contains({key.cx + dx, key.cy + dy}));
                }
    }
    // Twelve in flight: nothing more starts until some finish.
    tw.stream();
    EXPECT_EQ(tw.views().size(), 12u);
    tw.finish_all();
    EXPECT_EQ(tw.views().shown(), 12u);
    tw.stream_until_busy();
    EXPECT_EQ(tw.views().size(), 16u);
    EXPECT_EQ(tw.views().pending(), 4u);
}

TEST(StreamChunks, CachedTilesStartTwelveInOneFrame) {
    TerrainWorld tw;
    warm_cache(tw);
    tw.stream();
    EXPECT_EQ(tw.views().pending(), 12u);
}

TEST(StreamChunks, FivePendingLeaveRoomForSeven) {
    TerrainWorld tw;
    warm_cache(tw);
    auto& pool = tw.world().resource_mut<engine::TaskPool>();
    for (int i = 0; i < 5; ++i) {
        ChunkView v;
        v.entity = tw.world().spawn();
        v.task = pool.spawn([] { return std::vector<std::uint8_t>{}; });
        tw.views().chunks.emplace(ChunkKey{-2 + i % 4, 1 - i / 4}, std::move(v));
    }
    tw.stream();
    EXPECT_EQ(tw.views().size(), 12u);
    EXPECT_EQ(tw.views().pending(), 12u);
}

TEST(StreamChunks, FinishedPaintsBecomeSprites) {
    TerrainWorld tw({{-100.0f, -100.0f}, {100.0f, 100.0f}});
    tw.fill();
    ASSERT_EQ(tw.views().shown(), 4u);
    const auto& view = tw.views().chunks.at({0, 0});
    const auto* sprite = tw.world().get<engine::platform::Sprite>(view.entity);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image, view.image);
    EXPECT_EQ(sprite->anchor, engine::platform::ANCHOR_TOP_LEFT);
    EXPECT_EQ(sprite->color, engine::platform::WHITE);
    EXPECT_FALSE(sprite->custom_size.has_value());
    const auto* image = tw.world().resource<engine::platform::Images>().get(view.image);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 512u);
    EXPECT_EQ(image->height, 512u);
    EXPECT_EQ(image->color_space, engine::platform::ColorSpace::Srgb);
    EXPECT_EQ(image->sampling, engine::platform::Sampling::Nearest);
    EXPECT_TRUE(tw.shown_bytes({0, 0}) == tw.fresh_paint({0, 0}));
}

TEST(StreamChunks, FarChunksAndCacheAreDropped) {
    TerrainWorld tw;
    tw.stream_until_busy();
    std::vector<engine::Entity> entities;
    for (const auto& [key, view] : tw.views().chunks) entities.push_back(view.entity);
    // Far to the right: everything still painting is dropped, its sprite despawned.
    const engine::Rect east{{START_VIEW.min.x + 40000.0f, START_VIEW.min.y}, {START_VIEW.max.x + 40000.0f, START_VIEW.max.y}};
    tw.look_at(east);
    tw.stream();
    for (const engine::Entity e : entities) EXPECT_FALSE(tw.world().alive(e));
    EXPECT_EQ(tw.views().size(), 0u);  // the twelve paints in flight held the budget
    EXPECT_TRUE(tw.terrain().chunks.empty());
    tw.stream_until_busy();
    EXPECT_EQ(tw.views().pending(), 12u);
    const ChunkRange keep = chunk_range(east, KEEP_MARGIN);
    for (const auto& [key, view] : tw.views().chunks) EXPECT_TRUE(keep.contains(key));
    const ChunkRange cache = chunk_range(east, CACHE_MARGIN);
    ASSERT_FALSE(tw.terrain().chunks.empty());
    for (const auto& [key, tiles] : tw.terrain().chunks) EXPECT_TRUE(cache.contains(key)) << key.cx << "," << key.cy;
    // Back home: the chunks are painted again, from the current tiles.
    tw.finish_all();
    tw.look_at(START_VIEW);
    tw.stream_until_busy();
    EXPECT_EQ(tw.views().pending(), 12u);
    EXPECT_TRUE(tw.views().chunks.contains({0, 0}));
}

TEST(StreamChunks, SmallMovesKeepChunks) {
    TerrainWorld tw;
    tw.fill();
    const auto before = keys_of(tw.views());
    // Twenty tiles to the left: new chunks may stream in, none is dropped.
    tw.look_at({{START_VIEW.min.x - 640.0f, START_VIEW.min.y}, {START_VIEW.max.x - 640.0f, START_VIEW.max.y}});
    tw.stream();
    for (const auto& k : before) EXPECT_TRUE(tw.views().chunks.contains({k.first, k.second}));
}

TEST(StreamChunks, EmptyViewChangesNothing) {
    for (const engine::Rect view : {engine::Rect{}, engine::Rect{{0.0f, 0.0f}, {0.0f, 500.0f}},
                                    engine::Rect{{NaN, NaN}, {NaN, NaN}}}) {
        TerrainWorld tw(view);
        mine_sim::world::ensure_chunk(tw.terrain(), 900, 900);
        tw.stream();
        EXPECT_EQ(tw.views().size(), 0u);
        EXPECT_TRUE(tw.terrain().chunks.contains({900, 900}));
    }
}

TEST(StreamChunks, WorldReplacedMidPaint) {
    TerrainWorld tw;
    tw.stream_until_busy();
    std::vector<engine::Entity> entities;
    for (const auto& [key, view] : tw.views().chunks) entities.push_back(view.entity);
    engine::MessageCursor<korvalde::save::WorldReplaced> cursor;
    reset_chunks(tw.world(), cursor);  // no message: nothing happens
    EXPECT_EQ(tw.views().size(), 12u);

    tw.world().write_message(korvalde::save::WorldReplaced{});
    tw.world().write_message(korvalde::save::WorldReplaced{});
    reset_chunks(tw.world(), cursor);
    tw.world().apply_commands();
    EXPECT_EQ(tw.views().size(), 0u);
    for (const engine::Entity e : entities) EXPECT_FALSE(tw.world().alive(e));
    // The stream that follows in the same frame starts the nearest chunk of the new world.
    tw.stream();
    EXPECT_TRUE(tw.views().chunks.contains({-1, -1}));
    tw.stream_until_busy();
    EXPECT_EQ(tw.views().pending(), 12u);
    tw.finish_all();
    EXPECT_EQ(tw.views().shown(), 12u);
    reset_chunks(tw.world(), cursor);
    EXPECT_EQ(tw.views().size(), 12u);
}

}  // namespace
