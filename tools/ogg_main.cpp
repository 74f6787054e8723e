// Plays a module through once with the module library and encodes what it
// renders as an Ogg Vorbis stream, so the game's music exists in both of
// the forms its player reads.
//
//   qv_ogg IN.s3m OUT.ogg
#include <dumb.h>
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "tools/vorbis_comment.h"

namespace {

constexpr int QV_RATE = 44100;
constexpr int QV_CHANNELS = 2;
constexpr float QV_QUALITY = 0.4f;
constexpr float QV_VOLUME = 0.6f;  // six channels at full volume would clip
constexpr long QV_BLOCK = 4096;  // sample frames rendered and encoded at a time
// Ten minutes, a bound for a module that never reaches its end. The total is tested before each
// block, so the output can pass the bound by less than one block.
constexpr long QV_MAX_FRAMES = 10L * 60 * QV_RATE;

struct QVDuhFree {
  void operator()(DUH* duh) const { unload_duh(duh); }
};
struct QVRendererFree {
  void operator()(DUH_SIGRENDERER* renderer) const { duh_end_sigrenderer(renderer); }
};

// The whole module once, as interleaved 16-bit stereo.
bool QVModule_render(const char* path, std::vector<int16_t>* pcm) {
  dumb_register_stdfiles();
  std::unique_ptr<DUH, QVDuhFree> duh(dumb_load_s3m(path));
  if (!duh) return false;
  // Declared after the module, so it is destroyed first; the renderer plays from the module's
  // data.
  std::unique_ptr<DUH_SIGRENDERER, QVRendererFree> renderer(duh_start_sigrenderer(duh.get(), 0, QV_CHANNELS, 0));
  if (!renderer) return false;
  // End at the loop back to the start instead of playing on for ever.
  dumb_it_set_loop_callback(duh_get_it_sigrenderer(renderer.get()), dumb_it_callback_terminate, nullptr);
  std::vector<int16_t> block(static_cast<size_t>(QV_BLOCK * QV_CHANNELS));
  for (long total = 0; total < QV_MAX_FRAMES;) {
    // The step is in units of 1/65536 second per output frame, about 1.486 at 44100 Hz.
    const long got = duh_render(renderer.get(), 16, 0, QV_VOLUME, 65536.0f / QV_RATE, QV_BLOCK, block.data());
    pcm->insert(pcm->end(), block.begin(), block.begin() + got * QV_CHANNELS);
    total += got;
    // A short block means that the module has ended; only the frames actually rendered were
    // appended above.
    if (got < QV_BLOCK) break;
  }
  return !pcm->empty();
}

// Writes one Ogg Vorbis file: start() must succeed before encode() is called, and encode() runs
// once, since it ends the stream.
struct QVEncoder {
  vorbis_info info{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  std::ofstream out;
  bool started = false;

  ~QVEncoder() {
    // start() can fail before the stream, block and analysis state are set up, so they are cleared
    // only once it has marked them as started.
    if (started) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_info_clear(&info);
  }

  void write(const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }

  bool start(const char* path) {
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, QV_CHANNELS, QV_RATE, QV_QUALITY) != 0) return false;
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 0x71760045);  // fixed serial number: the same file on every build
    started = true;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    ogg_packet identification, libraryComment, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &libraryComment, &codebooks);
    std::vector<uint8_t> ours = QVVorbis_commentPacket("qv music", {"TITLE=qv background music"});
    // Copying the library's packet keeps its sequence number and flags; only the payload is
    // replaced. The bytes belong to `ours`, which outlives the call that copies them into the
    // stream.
    ogg_packet commentPacket = libraryComment;
    commentPacket.packet = ours.data();
    commentPacket.bytes = static_cast<long>(ours.size());
    // Vorbis fixes this order of the three headers: identification, comment, codebooks.
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    vorbis_comment_clear(&comment);
    // Flushing forces out a page that isn't full, because the first audio packet has to begin on a
    // new page.
    for (ogg_page page; ogg_stream_flush(&stream, &page) != 0;) write(page);
    return true;
  }

  // Moves whatever is ready from analysis blocks to packets to pages. Only pages the library
  // considers complete are written here; the remainder waits for a later call or the flush at the
  // end of encode().
  void drain() {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      for (ogg_packet packet; vorbis_bitrate_flushpacket(&dsp, &packet) == 1;) {
        ogg_stream_packetin(&stream, &packet);
        for (ogg_page page; ogg_stream_pageout(&stream, &page) != 0;) write(page);
      }
    }
  }

  void encode(const std::vector<int16_t>& pcm) {
    const long frames = static_cast<long>(pcm.size() / QV_CHANNELS);
    for (long at = 0; at < frames; at += QV_BLOCK) {
      const long count = std::min(QV_BLOCK, frames - at);
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (long i = 0; i < count; ++i) {
        // Splits interleaved samples into one array per channel: frame 3 of channel 1 is sample 7.
        // Dividing by 32768 maps -32768 to -1.0 and 32767 to just under 1.
        for (int c = 0; c < QV_CHANNELS; ++c) buffer[c][i] = pcm[static_cast<size_t>((at + i) * QV_CHANNELS + c)] / 32768.0f;
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      drain();
    }
    // Must follow the last real samples: a count of zero lets the encoder finish its pending
    // blocks, which the next drain() collects.
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    drain();
    for (ogg_page page; ogg_stream_flush(&stream, &page) != 0;) write(page);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qv_ogg IN.s3m OUT.ogg\n");
    return 2;
  }
  std::vector<int16_t> pcm;
  const bool rendered = QVModule_render(argv[1], &pcm);
  // Runs after QVModule_render has returned, when its module and renderer are already released.
  dumb_exit();
  if (!rendered) {
    std::fprintf(stderr, "qv_ogg: could not play %s\n", argv[1]);
    return 1;
  }
  QVEncoder encoder;
  if (!encoder.start(argv[2])) {
    std::fprintf(stderr, "qv_ogg: could not start %s\n", argv[2]);
    return 1;
  }
  encoder.encode(pcm);
  // A stream that has failed stays failed, so write() needn't test each page.
  if (!encoder.out) {
    std::fprintf(stderr, "qv_ogg: could not write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
