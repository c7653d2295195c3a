// Message lifetime over frames, independent readers and clearing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/app.hpp"

namespace {

using engine::App;
using engine::MessageCursor;
using engine::World;

struct Ping {
    int n = 0;
};

std::vector<int> values(const std::vector<const Ping*>& ms) {
    std::vector<int> out;
    for (const Ping* m : ms) out.push_back(m->n);
    return out;
}

struct MessageApp : ::testing::Test {
    App app;
    void SetUp() override {
        app.world().resource_mut<engine::Log>().print = false;
        app.add_message<Ping>();
    }
};

// A message written in a frame is readable in that frame and the next one, then gone.
TEST_F(MessageApp, LivesForTheWritingFrameAndTheNext) {
    int frame = 0;
    std::vector<std::vector<int>> read_per_frame;
    app.add_systems(engine::Update, engine::system("writer", [&](World& w) {
        if (frame == 1) w.write_message(Ping{1});
    }));
    // A reader with a fresh cursor each frame sees what is still live.
    app.add_systems(engine::PostUpdate, engine::system("peek", [&](World& w) {
        MessageCursor<Ping> fresh;
        read_per_frame.push_back(values(fresh.read(w)));
    }));
    for (frame = 0; frame < 4; ++frame) app.update();
    EXPECT_EQ(read_per_frame, (std::vector<std::vector<int>>{{}, {1}, {1}, {}}));
}

TEST_F(MessageApp, ReadersKeepSeparateCursorsAndSeeEachMessageOnce) {
    World& w = app.world();
    MessageCursor<Ping> a;
    MessageCursor<Ping> b;
    w.write_message(Ping{1});
    w.write_message(Ping{2});
    EXPECT_EQ(values(a.read(w)), (std::vector<int>{1, 2}));
    w.write_message(Ping{3});
    EXPECT_EQ(values(a.read(w)), (std::vector<int>{3}));
    EXPECT_EQ(values(b.read(w)), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(a.read(w).empty());
    w.messages<Ping>().update();
    w.write_message(Ping{4});
    EXPECT_EQ(values(a.read(w)), (std::vector<int>{4}));
    EXPECT_TRUE(b.any(w));
    EXPECT_FALSE(b.any(w)) << "any() marks what it saw as read";
    // A reader that fell behind two updates has missed the expired messages only.
    MessageCursor<Ping> late;
    w.messages<Ping>().update();
    w.messages<Ping>().update();
    w.write_message(Ping{5});
    EXPECT_EQ(values(late.read(w)), (std::vector<int>{5}));
}

TEST_F(MessageApp, ClearDropsEverythingForEveryReader) {
    World& w = app.world();
    MessageCursor<Ping> a;
    w.write_message(Ping{1});
    w.messages<Ping>().update();
    w.write_message(Ping{2});
    EXPECT_EQ(w.messages<Ping>().size(), 2u);
    w.messages<Ping>().clear();
    EXPECT_EQ(w.messages<Ping>().size(), 0u);
    EXPECT_TRUE(a.read(w).empty());
    w.write_message(Ping{3});
    std::vector<int> got;
    a.for_each(w, [&](const Ping& p) { got.push_back(p.n); });
    EXPECT_EQ(got, (std::vector<int>{3}));
    a.clear(w);
    EXPECT_FALSE(a.any(w));
}

// A reader that had caught up before a clear still sees every message written after it.
TEST_F(MessageApp, AReaderThatHadReadSeesWhatComesAfterAClear) {
    World& w = app.world();
    MessageCursor<Ping> a;
    w.write_message(Ping{1});
    w.write_message(Ping{2});
    EXPECT_EQ(values(a.read(w)), (std::vector<int>{1, 2}));
    w.messages<Ping>().clear();
    w.write_message(Ping{3});
    EXPECT_EQ(values(a.read(w)), (std::vector<int>{3}));
    w.messages<Ping>().update();
    w.messages<Ping>().clear();
    w.write_message(Ping{4});
    EXPECT_TRUE(a.any(w));
}

TEST(MessageDeath, WritingAnUnregisteredTypeStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World w;
    EXPECT_DEATH(w.write_message(Ping{}), "fatal: message type not registered: .*Ping");
}

}  // namespace
