// A display reporter that passes every run on to the reporter the command
// line chose and, at the end, prints one line naming the slowest, the
// median and the fastest benchmark by a rate counter, and, given the name
// prefix of an older release's benchmarks, a line comparing the newer
// release with it on the rule sets both ran.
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

// Two releases' benchmarks of the same rule sets: the newer's by the bare
// name, the older's by the name after "<older> ".
struct QVRateReleases {
  std::string newer;  // "0.45"
  std::string older;  // "0.41"
};

// "0.45 beside 0.41 on N rule sets: 0.45 slowest ..., median ..., fastest
// ...; 0.41 slowest ...; 0.45/0.41 median 0.95x (name), lowest ...,
// highest ...": each release's slowest, median and fastest over the rule
// sets both ran, and the ratios of their rates. Empty when none is in both.
std::string QVRate_comparisonLine(const std::vector<QVRate>& rates, const QVRateReleases& releases,
                                  const std::string& unit);

class QVRateSummaryReporter : public benchmark::BenchmarkReporter {
 public:
  // `counter` names the rate ("steps/s"); `inner` gets every report;
  // `releases`, when it names an older release, adds the comparison line.
  QVRateSummaryReporter(benchmark::BenchmarkReporter* inner, std::string counter, QVRateReleases releases = {});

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
  QVRateReleases releases_;
  std::vector<Samples> samples_;
};
