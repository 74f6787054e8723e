/*
 * Assembles the packet in one vector, putting a four-byte length before each string and a count
 * before the list.
 */
#include "tools/vorbis_comment.h"

namespace {

// Lowest byte first: 300 becomes 0x2C, 0x01, 0, 0.
void QVPacket_length(std::vector<uint8_t>* out, size_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void QVPacket_text(std::vector<uint8_t>* out, const std::string& text) {
  QVPacket_length(out, text.size());
  out->insert(out->end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> QVVorbis_commentPacket(const std::string& vendor, const std::vector<std::string>& comments) {
  std::vector<uint8_t> packet = {3, 'v', 'o', 'r', 'b', 'i', 's'};
  QVPacket_text(&packet, vendor);
  // The number of entries, not their bytes.
  QVPacket_length(&packet, comments.size());
  for (const std::string& comment : comments) QVPacket_text(&packet, comment);
  packet.push_back(1);
  return packet;
}
