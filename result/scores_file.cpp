/*
 * Appends one entry in a single call, then echoes the two texts without its leading newlines,
 * provided the append succeeded.
 */
#include <cstdio>

#include "files/files.h"
#include "result/result.h"

void QVResult_appendToScoresFile(std::string_view report, std::string_view summary) {
  std::string entry = "\n\n\n";
  entry.append(report).append(summary);
  if (QVPath_appendUserFile(QV_SCORES_FILE, entry) < 0) return;
  std::fwrite(report.data(), 1, report.size(), stdout);
  std::fwrite(summary.data(), 1, summary.size(), stdout);
  std::fflush(stdout);
}
