// qv_s3m TUNE.txt OUT.s3m: writes a tune as an S3M module.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/s3m.h"
#include "tools/tune.h"

// Exit status 2 means a wrong argument count, 1 a file or tune that failed.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qv_s3m TUNE.txt OUT.s3m\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "qv_s3m: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QVTune tune;
  std::string error;
  if (!QVTune_parse(text, &tune, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::vector<uint8_t> module = QVS3m_write(tune);
  // Opened only after the tune parsed, so a bad tune leaves an existing output untouched. Binary
  // mode keeps newline-valued bytes from being translated.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(module.data()), static_cast<std::streamsize>(module.size()));
  // Catches a failed open too, since write() leaves the stream failed.
  if (!out) {
    std::fprintf(stderr, "qv_s3m: could not write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
