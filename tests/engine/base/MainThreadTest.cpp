/*
 * Checks that tasks posted to the main thread wait in a queue until that thread drains it, and
 * that log captures see just what is logged during their lifetime. The queue is static state, so
 * each MainThread test first binds the current thread and clears leftovers. Post adds a task, and
 * Drain runs those waiting at its start and returns how many it ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

using namespace engine;

TEST(MainThread, WorkerTasksRunOnlyWhenDrainedOnTheMainThread) {
    MainThread::Bind();
    MainThread::Clear();
    std::atomic<int> ran{0};
    std::thread::id ranOn;
    std::thread worker([&] {
        EXPECT_FALSE(MainThread::IsMainThread());
        MainThread::Post([&] { ranOn = std::this_thread::get_id(); ++ran; });
    });
    // Joining guarantees the post has happened before the counts are read; the task itself still
    // has not run.
    worker.join();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(MainThread::Pending(), 1);
    EXPECT_EQ(MainThread::Drain(), 1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThread, TaskPostedDuringDrainWaitsForTheNextDrain) {
    MainThread::Bind();
    MainThread::Clear();
    int second = 0;
    // The outer task only posts the inner one, so each drain reports 1 and the counter moves on
    // the second.
    MainThread::Post([&] { MainThread::Post([&] { ++second; }); });
    EXPECT_EQ(MainThread::Drain(), 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(MainThread::Drain(), 1);
    EXPECT_EQ(second, 1);
}

TEST(MainThread, ThrowingTaskIsLoggedAndTheRestStillRun) {
    MainThread::Bind();
    MainThread::Clear();
    Log::SetEcho(false);
    LogCapture capture;
    int after = 0;
    // Posted ahead of the counting task, so an exception that ended the drain would leave the
    // counter at 0.
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { ++after; });
    MainThread::Drain();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "boom"));
}

TEST(Log, CaptureSeesLevelsAndStopsAtScopeEnd) {
    Log::SetEcho(false);
    {
        LogCapture capture;
        Log::Warning("low balance");
        Log::Error("Dashit?");
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Dashit?"));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "Dashit?"));
    }
    LogCapture later;
    EXPECT_TRUE(later.Entries().empty());
}
