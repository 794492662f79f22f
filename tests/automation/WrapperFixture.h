#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakeWebBrowser.h"
#include "TWebBrowserAutomation.h"

// The wrapper on a fake control; checks after each test that every string was freed and every
// object released.
class TWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override { liveStrings_ = LiveBstrCount(); }
  void TearDown() override {
    EXPECT_EQ(LiveBstrCount(), liveStrings_) << "strings not freed";
    EXPECT_EQ(LiveFakeObjects(), 0) << "objects not released";
  }

 private:
  std::ptrdiff_t liveStrings_ = 0;
};

// A wrapper and the state of the fake control it calls; the control goes with it.
struct TFakeView {
  std::shared_ptr<TFakeBrowserState> State = std::make_shared<TFakeBrowserState>();
  TWebBrowserAutomation Wrapper{MakeComObject<TFakeControl>(State)};
};
