// The Vorbis comment header the music encoder writes in place of the
// library's own, which carries the encoder library's vendor text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Packet type 3, "vorbis", the vendor text, `comments` as "KEY=value"
// entries, and the framing bit.
std::vector<uint8_t> QVVorbis_commentPacket(const std::string& vendor, const std::vector<std::string>& comments);
