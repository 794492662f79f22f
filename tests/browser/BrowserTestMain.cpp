// Runs the view's tests with the real web engine: the engine is set up before the application
// object, as the program does, and only when tests run (not when they are listed).

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "WebEngineStartup.h"

namespace {

class TWebEngineEnvironment : public ::testing::Environment {
 public:
  TWebEngineEnvironment(int& argc, char** argv) : argc_(argc), argv_(argv) {}

  void SetUp() override {
    ASSERT_TRUE(InitializeWebEngine());
    application_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override {
    application_.reset();
    UninitializeWebEngine();
  }

 private:
  int& argc_;
  char** argv_;
  std::unique_ptr<QApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new TWebEngineEnvironment(argc, argv));
  return RUN_ALL_TESTS();
}
