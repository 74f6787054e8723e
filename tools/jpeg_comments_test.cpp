// Comment segments leave a JPEG stream; everything else stays as it was.
#include <gtest/gtest.h>

#include <vector>

#include "tools/jpeg_comments.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes QV_SOI = {0xFF, 0xD8};
// The length 00 04 counts itself and the two letters, so the whole segment is six bytes.
const Bytes QV_APP0 = {0xFF, 0xE0, 0x00, 0x04, 'J', 'F'};
const Bytes QV_COM = {0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'};
// Holds FF FE after the scan start, so a search for comment marks that ran on into the scan would
// damage it and fail the test.
const Bytes QV_SCAN = {0xFF, 0xDA, 0x00, 0x02, 0x12, 0xFF, 0xFE, 0x34, 0xFF, 0xD9};  // data after the scan start is kept whole

Bytes QVBytes_join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(ToolsJpeg, CommentsAreCutAndTheRestKept) {
  struct Case {
    const char* what;
    Bytes in, out;
  };
  // The first two cases lose their comments, before and after another segment. The others must
  // come back byte for byte: the oversized segment claims 0x4000 bytes in a stream of seven, so
  // the walk gives up and returns its input.
  const Case cases[] = {
      {"comment after the header", QVBytes_join({QV_SOI, QV_APP0, QV_COM, QV_SCAN}), QVBytes_join({QV_SOI, QV_APP0, QV_SCAN})},
      {"two comments", QVBytes_join({QV_SOI, QV_COM, QV_APP0, QV_COM, QV_SCAN}), QVBytes_join({QV_SOI, QV_APP0, QV_SCAN})},
      {"no comment", QVBytes_join({QV_SOI, QV_APP0, QV_SCAN}), QVBytes_join({QV_SOI, QV_APP0, QV_SCAN})},
      {"not a JPEG", Bytes{'B', 'M', 0, 0}, Bytes{'B', 'M', 0, 0}},
      {"segment longer than the file", QVBytes_join({QV_SOI, Bytes{0xFF, 0xFE, 0x40, 0x00, 'x'}}), QVBytes_join({QV_SOI, Bytes{0xFF, 0xFE, 0x40, 0x00, 'x'}})},
      {"empty", Bytes{}, Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(QVJpeg_withoutComments(c.in), c.out);
  }
}

}  // namespace
