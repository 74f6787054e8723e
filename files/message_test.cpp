/*
 * Checks where messages end up by looking at what a capture, an installed sink or standard error
 * receives. The routes are global to the process, so a test that installs a sink puts the former
 * one back itself, while a capture does so when it is destroyed.
 */
#include "files/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MessageRoute, CaptureCollectsInOrder) {
  QVMessageCapture capture;
  QVMessage_show("first\n");
  // The value is the largest of 32 bits; printed as a signed 32-bit number it would come out as
  // -1.
  QVMessage_showf("ignoring out of range %s=%lu\n", "pfw", 4294967295ul);
  QVMessage_show(nullptr);
  EXPECT_EQ(capture.messages, (std::vector<std::string>{"first\n", "ignoring out of range pfw=4294967295\n", ""}));
}

TEST(MessageRoute, FormattedTextIsNeverCut) {
  QVMessageCapture capture;
  const std::string longText(5000, 'x');
  QVMessage_showf("%s!", longText.c_str());
  ASSERT_EQ(capture.messages.size(), 1u);
  EXPECT_EQ(capture.messages[0], longText + "!");
}

TEST(MessageRoute, CapturesNestAndRestore) {
  QVMessageCapture outer;
  {
    QVMessageCapture inner;
    QVMessage_show("inner");
    EXPECT_EQ(inner.messages, std::vector<std::string>{"inner"});
  }
  // The inner capture is gone by now, so this text must reach the outer one, which in turn must
  // not have seen "inner".
  QVMessage_show("outer");
  EXPECT_EQ(outer.messages, std::vector<std::string>{"outer"});
}

TEST(MessageRoute, InstalledSinkGetsItsContext) {
  std::vector<std::string> seen;
  QVMessageRoute previous = QVMessage_setSink(
      [](void* context, const char* text) { static_cast<std::vector<std::string>*>(context)->push_back(text); },
      &seen);
  QVMessage_show("to the player");
  // Putting the old route back returns the one it replaces, which lets the test check the stored
  // context. It also has to happen before `seen` goes, as the sink writes through a pointer to it.
  QVMessageRoute mine = QVMessage_setSink(previous.sink, previous.context);
  EXPECT_EQ(seen, std::vector<std::string>{"to the player"});
  EXPECT_EQ(mine.context, &seen);
}

TEST(MessageRoute, NullSinkMeansStandardError) {
  QVMessageCapture capture;
  // The null sink takes the place of the capture's own, so the capture must stay empty although it
  // is still alive.
  QVMessageRoute previous = QVMessage_setSink(nullptr, nullptr);
  testing::internal::CaptureStderr();
  QVMessage_show("on stderr\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "on stderr\n");
  QVMessage_setSink(previous.sink, previous.context);
  EXPECT_TRUE(capture.messages.empty());
}

// A reason of the game's own never reaches the box, whatever sink the
// program installed; a capture still sees it in order with the boxes.
TEST(MessageRoute, ReportsGoToStandardErrorNotToTheBox) {
  std::vector<std::string> boxes;
  QVMessageRoute previous = QVMessage_setSink(
      [](void* context, const char* text) { static_cast<std::vector<std::string>*>(context)->push_back(text); },
      &boxes);
  testing::internal::CaptureStderr();
  QVMessage_reportf("Replay refused: %s\n", "too short");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Replay refused: too short\n");
  QVMessage_show("a box\n");
  QVMessage_setSink(previous.sink, previous.context);
  EXPECT_EQ(boxes, std::vector<std::string>{"a box\n"});

  QVMessageCapture capture;
  QVMessage_show("box\n");
  QVMessage_report("report\n");
  EXPECT_EQ(capture.messages, (std::vector<std::string>{"box\n", "report\n"}));
}

}  // namespace
