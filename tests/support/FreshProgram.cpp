// Linked into every test executable: each test starts from the program-start state, whatever
// order the tests run in and however often (--gtest_shuffle, --gtest_repeat).
#include <gtest/gtest.h>

#include "scenes/ProgramState.h"

namespace ss::test {
namespace {

class FreshProgram : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetProgramState(); }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgram);
  return true;
}();

}  // namespace
}  // namespace ss::test
