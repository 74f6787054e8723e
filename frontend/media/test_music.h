// Small music files made by the tests themselves: an Ogg Vorbis tone
// (encoded with the reference encoder) and a four-channel module.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// The Ogg Vorbis encoding of `frames` sample frames of a rising tone; an
// empty string when the encoder refuses the form. Links chained into one
// file need serial numbers of their own.
inline std::string QVTest_encodeOgg(long frames, int channels = 2, long rate = 44100, int serial = 1) {
  std::string out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  ogg_page page;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  auto writePage = [&] {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  };
  while (ogg_stream_flush(&stream, &page)) writePage();
  long written = 0;
  bool ended = false;
  while (!ended) {
    const long chunk = frames - written < 1024 ? frames - written : 1024;
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
      for (long i = 0; i < chunk; ++i) {
        const double t = static_cast<double>(written + i) / static_cast<double>(rate);
        const float value = static_cast<float>(0.4 * std::sin(2 * M_PI * (220 + 200 * t) * t));
        for (int c = 0; c < channels; ++c) buffer[c][i] = value;
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
      written += chunk;
    } else {
      vorbis_analysis_wrote(&dsp, 0);
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) {
          writePage();
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    if (chunk <= 0 && !ended) {
      while (ogg_stream_flush(&stream, &page)) writePage();
      ended = true;
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// A four-channel module ("M.K.") of one pattern that plays a square-wave
// instrument on every row of channel 1.
inline std::string QVTest_makeModule() {
  std::string mod(20, '\0');
  mod.replace(0, 4, "test");
  const uint16_t sampleWords = 64;  // length in 16-bit words
  for (int s = 0; s < 31; ++s) {
    std::string header(30, '\0');
    if (s == 0) {
      header[22] = static_cast<char>(sampleWords >> 8);
      header[23] = static_cast<char>(sampleWords & 0xFF);
      header[25] = 64;  // volume
      header[28] = static_cast<char>(sampleWords >> 8);  // loop the whole sample
      header[29] = static_cast<char>(sampleWords & 0xFF);
    }
    mod += header;
  }
  mod += '\x01';  // song length: one order
  mod += '\x7F';
  std::string orders(128, '\0');
  mod += orders;
  mod += "M.K.";
  for (int row = 0; row < 64; ++row) {
    // Sample 1 at period 428 (C-2) on channel 1, nothing on the others.
    const char note[4] = {0x01, static_cast<char>(0xAC), 0x10, 0x00};
    mod.append(note, 4);
    mod.append(12, '\0');
  }
  for (int i = 0; i < sampleWords * 2; ++i) mod += static_cast<char>(i % 16 < 8 ? 100 : -100);
  return mod;
}
