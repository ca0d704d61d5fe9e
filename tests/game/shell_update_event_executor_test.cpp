// The main-thread queue: order within a frame, hand-over from several threads, bad priorities.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/shell/update_event_executor.h"

using Tessarin::Ads::EventPriority;
using Tessarin::Ads::UpdateEventExecutor;

namespace {

// The tests count frames and never measure time, so the exact length has no effect on them.
constexpr float kFrame = 1.0f / 60.0f;

// The actions are queued as 1 low, 2 high, 3 low and run as 2, 1, 3: priority decides first, then
// the order of queueing.
TEST(UpdateEventExecutor, RunsAtTheNextFrameHighFirstThenLowInQueueOrder) {
    engine::World world;
    std::vector<int> ran;
    UpdateEventExecutor::ExecuteInUpdate([&] { ran.push_back(1); }, EventPriority::Low);
    UpdateEventExecutor::ExecuteInUpdate([&] { ran.push_back(2); }, EventPriority::High);
    UpdateEventExecutor::ExecuteInUpdate([&] { ran.push_back(3); }, EventPriority::Low);
    EXPECT_TRUE(ran.empty());
    world.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<int>{2, 1, 3}));
    // The test never creates this object, so queueing an action is enough to bring the executor
    // into the world.
    EXPECT_NE(world.FindObject(UpdateEventExecutor::kObjectName), nullptr);
}

// The outer action runs in frame 1 and queues the inner one, which has to wait for frame 2
// although its priority is high. An action that queues itself again therefore cannot trap a frame
// in an endless loop.
TEST(UpdateEventExecutor, AnActionQueuedByAnActionRunsOneFrameLater) {
    engine::World world;
    int frame = 0;
    int innerRanAt = -1;
    UpdateEventExecutor::ExecuteInUpdate(
        [&] { UpdateEventExecutor::ExecuteInUpdate([&] { innerRanAt = frame; }, EventPriority::High); },
        EventPriority::Low);
    for (frame = 1; frame <= 3; ++frame) world.Step(kFrame);
    EXPECT_EQ(innerRanAt, 2);
}

TEST(UpdateEventExecutor, AnUnknownPriorityIsLoggedAndDropped) {
    engine::World world;
    engine::LogCapture log;
    bool ran = false;
    // The value 2 is neither priority. The two frames that follow show that the action is gone and
    // not merely late.
    UpdateEventExecutor::ExecuteInUpdate([&] { ran = true; }, static_cast<EventPriority>(2));
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Wrong priority!"));
}

// The throwing action is high, so it runs before the low one in the same batch. A count of 1 after
// two frames means the low action was neither lost nor repeated.
TEST(UpdateEventExecutor, AFailingActionDoesNotStopTheRestOfItsBatch) {
    engine::World world;
    int after = 0;
    UpdateEventExecutor::ExecuteInUpdate([] { throw std::runtime_error("boom"); }, EventPriority::High);
    UpdateEventExecutor::ExecuteInUpdate([&] { ++after; }, EventPriority::Low);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(after, 1);
}

// Adding another executor must not replace the queue, and an action must still run once although
// two components exist.
TEST(UpdateEventExecutor, ASecondExecutorStaysIdleAndTheFirstKeepsDraining) {
    engine::World world;
    auto queue = UpdateEventExecutor::Queue();
    engine::GameObject::Create("Copy")->AddComponent<UpdateEventExecutor>();
    EXPECT_EQ(UpdateEventExecutor::Queue(), queue);
    int ran = 0;
    queue->ExecuteInUpdate([&] { ++ran; }, EventPriority::High);
    world.Step(kFrame);
    EXPECT_EQ(ran, 1);
}

// Four producer threads hand over actions of both priorities while the main thread runs frames. Every
// action runs exactly once, on the main thread; within each frame no low action runs before a high one;
// and each thread's actions of one priority keep their order.
TEST(UpdateEventExecutor, ActionsFromSeveralThreadsAllRunOnTheMainThreadHighFirst) {
    engine::World world;
    const auto mainThread = std::this_thread::get_id();
    // Fetched on the main thread before the producers start; they share this one queue, and all of
    // them are joined before it goes out of scope.
    auto queue = UpdateEventExecutor::Queue();

    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    struct Record {
        int frame;
        int thread;
        int seq;
        EventPriority priority;
    };
    std::vector<Record> ran;  // touched by the main thread only
    std::atomic<int> offMainThread{0};
    // A plain int is enough: the main thread changes it between steps, and the actions read it
    // during a step on that same thread.
    int frame = 0;

    // Holds the producers back until all of them exist, so that their actions really mix.
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                // Since 7 leaves 1 when divided by 3, a third of the actions are high, shifted by
                // thread: thread 0 has 0, 3, 6 and thread 1 has 2, 5, 8.
                EventPriority p = (i * 7 + t) % 3 == 0 ? EventPriority::High : EventPriority::Low;
                queue->ExecuteInUpdate(
                    [&, t, i, p] {
                        if (std::this_thread::get_id() != mainThread) ++offMainThread;
                        // The frame is read by reference when the action runs, while the thread,
                        // number and priority are copies, because those loop variables have moved
                        // on by then.
                        ran.push_back({frame, t, i, p});
                    },
                    p);
                if (i % 97 == 0) std::this_thread::yield();
            }
        });
    }
    go = true;
    std::atomic<bool> producing{true};
    // Joining happens on a thread of its own so the main thread can keep running frames. The flag
    // falls after the last producer has finished, so nothing is queued once the loop sees it.
    std::thread watcher([&] {
        for (auto& p : producers) p.join();
        producing = false;
    });
    while (producing.load()) {
        ++frame;
        world.Step(kFrame);
    }
    watcher.join();
    ++frame;
    world.Step(kFrame);  // whatever came in during the last frame
    ++frame;
    world.Step(kFrame);

    EXPECT_EQ(offMainThread.load(), 0);
    ASSERT_EQ(ran.size(), size_t(kThreads * kPerThread));
    // The total alone would miss one lost action balanced by one that ran twice, so each is
    // counted by itself.
    std::vector<std::vector<int>> seen(kThreads, std::vector<int>(kPerThread, 0));
    for (auto& r : ran) ++seen[r.thread][r.seq];
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], 1) << "thread " << t << " action " << i;
    }
    // Counts the changes from high to low within a frame. Without at least one, the order check
    // below could pass without ever meeting both priorities together.
    int framesWithBoth = 0;
    for (size_t i = 1; i < ran.size(); ++i) {
        // A low action at the end of one frame may be followed by a high one in the next. Within a
        // frame, comparing neighbours is enough, since any wrong order contains a low directly
        // before a high.
        if (ran[i].frame != ran[i - 1].frame) continue;
        ASSERT_FALSE(ran[i - 1].priority == EventPriority::Low && ran[i].priority == EventPriority::High)
            << "a low action ran before a high one in frame " << ran[i].frame;
        if (ran[i - 1].priority == EventPriority::High && ran[i].priority == EventPriority::Low)
            ++framesWithBoth;
    }
    EXPECT_GT(framesWithBoth, 0);
    for (int t = 0; t < kThreads; ++t) {
        for (EventPriority p : {EventPriority::High, EventPriority::Low}) {
            // Starts below the first number, 0. Numbers must rise but may skip, because the other
            // priority takes those in between.
            int last = -1;
            for (auto& r : ran) {
                if (r.thread != t || r.priority != p) continue;
                ASSERT_GT(r.seq, last);
                last = r.seq;
            }
        }
    }
}

}  // namespace
