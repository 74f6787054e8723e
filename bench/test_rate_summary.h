// A display reporter that passes every run on to the reporter the command
// line chose and, at the end, prints one line naming the slowest, the
// median and the fastest benchmark by a rate counter.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

struct QVRate {
  std::string name;
  double perSecond;
};

// "slowest A 1.00M steps/s, median B ..., fastest C ..."; empty for no rates.
std::string QVRate_summaryLine(std::vector<QVRate> rates, const std::string& unit);

class QVRateSummaryReporter : public benchmark::BenchmarkReporter {
 public:
  // `counter` names the rate ("steps/s"); `inner` gets every report.
  QVRateSummaryReporter(benchmark::BenchmarkReporter* inner, std::string counter);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Samples {
    std::string name;
    std::vector<double> repetitions;
    double median = 0;
    bool hasMedian = false;
  };
  Samples* samplesOf(const std::string& name);

  benchmark::BenchmarkReporter* inner_;
  std::string counter_;
  std::vector<Samples> samples_;
};
