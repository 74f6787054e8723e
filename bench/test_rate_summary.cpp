/*
 * Gathers one rate per benchmark while passing each report on to an inner reporter, then prints
 * the summary lines at the end. ReportRuns files the counter values under the benchmark's name;
 * Finalize reduces each entry to a single rate and hands the list to the two line builders. These
 * pick out ranks by sorting, and an empty result means there is nothing to print.
 */
#include "bench/test_rate_summary.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <ostream>
#include <utility>

namespace {

std::string rateText(const QVRate& rate, const std::string& unit) {
  char number[32];
  std::snprintf(number, sizeof number, "%.2fM", rate.perSecond / 1e6);
  return rate.name + " " + number + " " + unit;
}

std::string ratioText(const QVRate& ratio) {
  char number[32];
  std::snprintf(number, sizeof number, "%.2fx", ratio.perSecond);
  return number + std::string(" (") + ratio.name + ")";
}

// The middle value; of an even count, the lower of the two middle ones.
double middleOf(std::vector<double> values) {
  // The list must not be empty, as size() - 1 would wrap. Four values give index 1, the second
  // lowest.
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) / 2];
}

}  // namespace

std::string QVRate_summaryLine(std::vector<QVRate> rates, const std::string& unit) {
  if (rates.empty()) return "";
  // Stable, so equal rates keep the order they came in. With two rates the median is also the
  // slowest.
  std::stable_sort(rates.begin(), rates.end(), [](const QVRate& a, const QVRate& b) { return a.perSecond < b.perSecond; });
  return "slowest " + rateText(rates.front(), unit) + ", median " + rateText(rates[(rates.size() - 1) / 2], unit) +
         ", fastest " + rateText(rates.back(), unit);
}

std::string QVRate_comparisonLine(const std::vector<QVRate>& rates, const QVRateReleases& releases,
                                  const std::string& unit) {
  const std::string prefix = releases.older + " ";
  std::vector<QVRate> newer;
  std::vector<QVRate> older;
  std::vector<QVRate> ratios;
  for (const QVRate& rate : rates) {
    // A third release's "0.36 X" passes this test but drops out below, since no "0.41 0.36 X"
    // exists.
    if (rate.name.compare(0, prefix.size(), prefix) == 0) continue;
    for (const QVRate& other : rates) {
      // A rate of zero cannot be a divisor, so that pair is left out of all three lists.
      if (other.name != prefix + rate.name || other.perSecond <= 0) continue;
      newer.push_back(rate);
      // Stored under the bare name, so both releases' summaries name rule sets alike.
      older.push_back({rate.name, other.perSecond});
      ratios.push_back({rate.name, rate.perSecond / other.perSecond});
    }
  }
  if (ratios.empty()) return "";
  std::stable_sort(ratios.begin(), ratios.end(), [](const QVRate& a, const QVRate& b) { return a.perSecond < b.perSecond; });
  return releases.newer + " beside " + releases.older + " on " + std::to_string(ratios.size()) + " rule sets: " +
         releases.newer + " " + QVRate_summaryLine(newer, unit) + "; " + releases.older + " " +
         QVRate_summaryLine(older, unit) + "; " + releases.newer + "/" + releases.older + " median " +
         ratioText(ratios[(ratios.size() - 1) / 2]) + ", lowest " + ratioText(ratios.front()) + ", highest " +
         ratioText(ratios.back());
}

QVRateSummaryReporter::QVRateSummaryReporter(benchmark::BenchmarkReporter* inner, std::string counter,
                                             QVRateReleases releases)
    : inner_(inner), counter_(std::move(counter)), releases_(std::move(releases)) {}

bool QVRateSummaryReporter::ReportContext(const Context& context) { return inner_->ReportContext(context); }

QVRateSummaryReporter::Samples* QVRateSummaryReporter::samplesOf(const std::string& name) {
  for (Samples& s : samples_) {
    if (s.name == name) return &s;
  }
  // The returned pointer holds only until the next new name, as push_back may move the entries.
  samples_.push_back(Samples{name, {}});
  return &samples_.back();
}

void QVRateSummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  inner_->ReportRuns(runs);
  for (const Run& run : runs) {
    const auto counter = run.counters.find(counter_);
    if (run.error_occurred || counter == run.counters.end()) continue;
    // run_name lacks the aggregate suffix, so repetitions and their median share one entry.
    Samples* samples = samplesOf(run.run_name.str());
    if (run.run_type == Run::RT_Iteration) {
      samples->repetitions.push_back(counter->second.value);
    } else if (run.aggregate_name == "median") {
      // Kept apart because with aggregates-only reporting no single repetitions arrive. Other
      // aggregates, such as the mean, are ignored.
      samples->median = counter->second.value;
      samples->hasMedian = true;
    }
  }
}

void QVRateSummaryReporter::Finalize() {
  inner_->Finalize();
  std::vector<QVRate> rates;
  for (const Samples& s : samples_) {
    // The library's median wins; otherwise the middle repetition stands in, which for a single run
    // is that run.
    if (s.hasMedian) {
      rates.push_back({s.name, s.median});
    } else if (!s.repetitions.empty()) {
      rates.push_back({s.name, middleOf(s.repetitions)});
    }
  }
  const std::string line = QVRate_summaryLine(rates, counter_);
  if (line.empty()) return;
  // Machine-readable output on stdout stays parseable: only the console
  // table gets the line beside it.
  const bool console = dynamic_cast<benchmark::ConsoleReporter*>(inner_) != nullptr;
  std::ostream& out = console ? inner_->GetOutputStream() : inner_->GetErrorStream();
  out << "Over " << rates.size() << " benchmarks: " << line << '\n';
  if (releases_.older.empty()) return;
  const std::string comparison = QVRate_comparisonLine(rates, releases_, counter_);
  if (!comparison.empty()) out << comparison << '\n';
}
