// The log is written from worker threads too (the settings writer, image decoding, the search).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

using namespace engine;

TEST(LogTest, EntriesWrittenFromSeveralThreadsAtOnceAllReachTheSinkWhole) {
  constexpr int Threads = 4;
  constexpr int EntriesEach = 5000;
  LogCapture log;
  std::vector<std::thread> writers;
  for (int t = 0; t < Threads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < EntriesEach; ++i) Log::Info("writer " + std::to_string(t));
    });
  }
  for (std::thread& writer : writers) writer.join();
  ASSERT_EQ(log.Count(LogLevel::Info), Threads * EntriesEach);
  for (int t = 0; t < Threads; ++t)
    EXPECT_TRUE(log.Contains(LogLevel::Info, "writer " + std::to_string(t)));
}

TEST(LogTest, ASinkAddedWhileAnotherThreadWritesSeesOnlyWholeEntries) {
  std::thread writer([] {
    for (int i = 0; i < 20000; ++i) Log::Warning("steady");
  });
  for (int i = 0; i < 200; ++i) {
    LogCapture log;
    for (const LogEntry& entry : log.Entries()) ASSERT_EQ(entry.Message.substr(0, 6), "steady");
  }
  writer.join();
}
