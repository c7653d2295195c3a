// Repainting changed tiles: grouping, in place or as a whole-chunk paint.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/korvalde/view/terrain/repaint_edited_chunks.hpp"
#include "game/korvalde/view/terrain/repaint_groups.hpp"
#include "game/tests/view/terrain_fixture.hpp"

namespace {

using namespace korvalde::view::terrain;
using mine_sim::world::TilePos;
using view_test::TerrainWorld;

// Around the corner of chunks (-1, -1) to (0, 0): four chunks shown.
constexpr engine::Rect CORNER_VIEW{{-100.0f, -100.0f}, {100.0f, 100.0f}};

std::vector<LocalTile> block(int x0, int y0, int x1, int y1) {
    std::vector<LocalTile> out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
    return out;
}

TEST(RepaintGroups, TileAndNeighbours) {
    const std::vector<TilePos> centre{{8, 8}, {8, 8}};
    const auto groups = group_repaints(centre);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].chunk, (ChunkKey{0, 0}));
    EXPECT_EQ(groups[0].tiles, block(7, 7, 9, 9));  // the same tile twice counts once
    EXPECT_EQ(groups[0].pixel_bounds(), (engine::PixelRect{224, 224, 96, 96}));

    const std::vector<TilePos> corner{{0, 0}};
    const auto four = group_repaints(corner);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0].chunk, (ChunkKey{-1, -1}));
    EXPECT_EQ(four[0].tiles, block(15, 15, 15, 15));
    EXPECT_EQ(four[1].chunk, (ChunkKey{0, -1}));
    EXPECT_EQ(four[1].tiles, block(0, 15, 1, 15));
    EXPECT_EQ(four[2].chunk, (ChunkKey{-1, 0}));
    EXPECT_EQ(four[2].tiles, block(15, 0, 15, 1));
    EXPECT_EQ(four[3].chunk, (ChunkKey{0, 0}));
    EXPECT_EQ(four[3].tiles, block(0, 0, 1, 1));

    // Neighbours beyond the 32-bit tile grid do not exist.
    const std::vector<TilePos> edge{{std::numeric_limits<std::int32_t>::max(), 5}};
    const auto cut = group_repaints(edge);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].tiles.size(), 6u);
    EXPECT_TRUE(group_repaints({}).empty());
}

struct Shown : TerrainWorld {
    Shown() : TerrainWorld(CORNER_VIEW) { fill(); }
    void repaint() {
        repaint_edited_chunks(world());
        world().apply_commands();
    }
    void dig(std::int32_t x, std::int32_t y) {
        mine_sim::world::Tile t = mine_sim::world::tile_at(terrain(), x, y);
        t.open = t.dug = true;
        t.ore = 0;
        mine_sim::world::set_tile(terrain(), x, y, t);
    }
    // The image regions queued for upload, by image id.
    std::vector<std::pair<std::uint32_t, engine::PixelRect>> uploads() {
        std::vector<std::pair<std::uint32_t, engine::PixelRect>> out;
        world().resource_mut<engine::platform::Images>().drain_changes(
            [&](std::uint32_t id, const engine::platform::Image&, engine::PixelRect r) { out.emplace_back(id, r); });
        return out;
    }
};

TEST(RepaintEditedChunks, DiggingRepaintsInPlace) {
    Shown tw;
    ASSERT_EQ(tw.views().shown(), 4u);
    tw.uploads();
    const std::vector<std::uint8_t> before = tw.shown_bytes({0, 0});
    tw.dig(8, 8);
    tw.repaint();
    EXPECT_TRUE(tw.terrain().dirty.empty());
    EXPECT_EQ(tw.views().pending(), 0u);  // no task: the change shows this frame
    EXPECT_TRUE(tw.shown_bytes({0, 0}) != before);
    EXPECT_TRUE(tw.shown_bytes({0, 0}) == tw.fresh_paint({0, 0}));
    // Only the nine tiles' rectangle goes to the renderer, not the whole image.
    const auto& view = tw.views().chunks.at({0, 0});
    EXPECT_EQ(tw.uploads(), (std::vector<std::pair<std::uint32_t, engine::PixelRect>>{
                                {view.image.id(), {224, 224, 96, 96}}}));

    // A frame without changes does nothing.
    tw.repaint();
    EXPECT_TRUE(tw.uploads().empty());
}

TEST(RepaintEditedChunks, CornerTileRepaintsFourChunks) {
    Shown tw;
    tw.uploads();
    tw.dig(0, 0);
    tw.repaint();
    EXPECT_EQ(tw.views().pending(), 0u);
    const auto uploads = tw.uploads();
    EXPECT_EQ(uploads.size(), 4u);
    for (const ChunkKey key : {ChunkKey{-1, -1}, ChunkKey{0, -1}, ChunkKey{-1, 0}, ChunkKey{0, 0}})
        EXPECT_TRUE(tw.shown_bytes(key) == tw.fresh_paint(key)) << key.cx << "," << key.cy;
}

TEST(RepaintEditedChunks, SixtyTilesInPlaceSixtyOneAsATask) {
    // Changed tiles in columns 1..4, rows 1..8 of chunk (0, 0) mark columns 0..5 and
    // rows 0..9 with their neighbours: 60 tiles. One more changed tile across the chunk's
    // lower right corner adds its tile (15, 15): 61.
    std::vector<TilePos> sixty;
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 4; ++x) sixty.push_back({x, y});
    ASSERT_EQ(group_repaints(sixty)[0].tiles.size(), 60u);

    Shown tw;
    tw.terrain().dirty = sixty;
    tw.repaint();
    EXPECT_FALSE(tw.views().chunks.at({0, 0}).task.has_value());

    std::vector<TilePos> sixty_one = sixty;
    sixty_one.push_back({16, 16});
    tw.terrain().dirty = sixty_one;
    tw.repaint();
    EXPECT_TRUE(tw.views().chunks.at({0, 0}).task.has_value());
    EXPECT_EQ(tw.views().pending(), 1u);  // chunks (1, 0), (0, 1), (1, 1) are not shown
    // The old image stays on screen until the new one is in.
    EXPECT_FALSE(tw.views().chunks.at({0, 0}).image.is_null());
    tw.finish_all();
    EXPECT_TRUE(tw.shown_bytes({0, 0}) == tw.fresh_paint({0, 0}));
}

TEST(RepaintEditedChunks, AChangeDuringTheFirstPaintIsNeverLost) {
    TerrainWorld tw(CORNER_VIEW);
    tw.stream_until_busy();
    ASSERT_EQ(tw.views().pending(), 4u);
    const std::vector<std::uint8_t> old_picture = tw.fresh_paint({0, 0});
    mine_sim::world::Tile t = mine_sim::world::tile_at(tw.terrain(), 5, 5);
    t.open = t.dug = true;
    mine_sim::world::set_tile(tw.terrain(), 5, 5, t);
    repaint_edited_chunks(tw.world());
    EXPECT_EQ(tw.views().pending(), 4u);  // chunk (0, 0)'s paint was replaced, not added
    tw.finish_all();
    EXPECT_TRUE(tw.shown_bytes({0, 0}) != old_picture);
    EXPECT_TRUE(tw.shown_bytes({0, 0}) == tw.fresh_paint({0, 0}));
}

TEST(RepaintEditedChunks, ChunksNotShownAreLeftToStreaming) {
    Shown tw;
    tw.uploads();
    tw.terrain().dirty = {{500, 500}};
    tw.repaint();
    EXPECT_TRUE(tw.terrain().dirty.empty());
    EXPECT_EQ(tw.views().size(), 4u);
    EXPECT_EQ(tw.views().pending(), 0u);
    EXPECT_TRUE(tw.uploads().empty());
}

}  // namespace
