// A class of 30 children, a year of records each (five rounds a week, fourteen answers a round):
// how long the class sheet takes to open from their hand-in files and to become a PDF, beside the
// time to merely read the same files, and a child's one-page report.
//   class_bench [FOLDER]   (writes its files and PDFs into FOLDER, else a fresh one under $TMPDIR)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "ReportPdf.h"
#include "learning/ChildReport.h"
#include "learning/ClassSheet.h"
#include "learning/HandIn.h"

using namespace ss;

namespace {

constexpr std::int64_t kStart = 1'800'000'000, kDay = 24 * 3600;

// Appends one child's made-up year to both vectors. The generator is seeded, so a given seed
// repeats the same records. The chance of a right answer starts at 200 in 365 and grows by one in
// 365 every two days, until from day 330 on each answer is right.
void AYearOf(unsigned seed, std::vector<AnswerRecord>& answers, std::vector<RoundRecord>& rounds) {
  std::mt19937 rng(seed);
  for (int day = 0; day < 365; ++day) {
    // Skips about two days in seven at random, not fixed weekdays, which leaves some 261 rounds in
    // the year.
    if (rng() % 7 >= 5) continue;
    const std::int64_t start = kStart + day * kDay + 15 * 3600;
    // Ids count from 1 when `rounds` comes in empty. The answers below take theirs from
    // rounds.back(), so the round has to be added first.
    rounds.push_back({static_cast<std::int64_t>(rounds.size() + 1), start, 3, Operation::Mul, 1});
    for (int i = 0; i < 14; ++i) {
      AnswerRecord r;
      r.time = start + 5 + i * 9;
      r.grade = 3;
      r.op = rng() % 4 ? Operation::Mul : Operation::Add;
      r.first = static_cast<int>(rng() % 11);
      r.second = static_cast<int>(rng() % 11);
      // Better as the year goes on.
      r.right = static_cast<int>(rng() % 365) < 200 + day / 2;
      // A wrong answer is one too high: 7 * 8 is stored as 57.
      r.answer = (r.op == Operation::Mul ? r.first * r.second : r.first + r.second) + (r.right ? 0 : 1);
      r.seconds = 2 + static_cast<float>(rng() % 700) / 100;
      // On day 0 this gives 4.5 to 7.49 s. By the last day the sum can drop just below zero, so
      // 0.4 s is the floor.
      r.thinkSeconds = std::max(0.4f, 6.0f - static_cast<float>(day) / 80 + static_cast<float>(rng() % 300) / 100 - 1.5f);
      r.travelSeconds = 0.3f;
      r.round = rounds.back().id;
      answers.push_back(r);
    }
  }
}

// The steady clock is not moved by changes to the system time, so a span cannot come out negative.
double Ms(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (argc > 1) {
    folder = argv[1];
    std::filesystem::create_directories(folder);
  } else {
    // mkdtemp writes the folder's real name over the six X's, so it needs a writable string, and
    // `pattern` holds the result afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "sumsplash-class-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    folder = pattern;
  }
  std::filesystem::create_directories(folder + "/hand-ins");
  const FactFluency fluency(6, 3);
  std::vector<std::string> paths;
  ChildReport first;
  for (int i = 0; i < 30; ++i) {
    std::vector<AnswerRecord> answers;
    std::vector<RoundRecord> rounds;
    AYearOf(static_cast<unsigned>(7 + i), answers, rounds);
    const std::string name = "Child " + std::to_string(i + 1);
    const std::string path = folder + "/hand-ins/" + HandInFileName(name, kStart + 366 * kDay);
    // The hand-in is dated day 366, after the last possible round on day 364. SaveHandIn returns
    // an empty text on success, and anything else ends the run.
    if (!SaveHandIn(MakeHandIn(answers, name, "3C", fluency, kStart + 366 * kDay), path).empty()) return 1;
    paths.push_back(path);
    // The report is timed for the first child alone, from the records in memory to the written
    // PDF.
    if (i == 0) {
      const auto t = std::chrono::steady_clock::now();
      first = MakeChildReport(answers, rounds, name, fluency);
      const std::string why = WriteReportPdf(first, folder + "/report.pdf", Paper::A4);
      std::printf("report\t%.1f ms\t(one child, %zu answers, figures and PDF)\n", Ms(t), answers.size());
      if (!why.empty()) return 1;
    }
  }
  auto t = std::chrono::steady_clock::now();
  std::vector<std::string> refused;
  std::size_t bytes = 0;
  // Adding up the sizes gives the byte count printed below. This time is the baseline for the
  // sheet's.
  for (const HandInFile& f : ReadHandInFiles({folder + "/hand-ins"}, refused)) bytes += f.bytes.size();
  const double read = Ms(t);
  t = std::chrono::steady_clock::now();
  refused.clear();
  // Reads the files again instead of reusing the first result, so this time covers reading,
  // checking and merging together.
  const ClassSheet sheet = MergeHandIns(ReadHandInFiles(paths, refused));
  const double open = Ms(t);
  t = std::chrono::steady_clock::now();
  const std::string why = WriteClassSheetPdf(sheet, folder + "/sheet.pdf", Paper::A4);
  const double pdf = Ms(t);
  std::printf("read\t%.1f ms\t(the %zu files, %zu bytes, only read)\n", read, paths.size(), bytes);
  std::printf("sheet\t%.1f ms\t(read, checked and merged: %zu children)\n", open, sheet.children.size());
  std::printf("pdf\t%.1f ms\t(the sheet as a PDF)\n", pdf);
  std::printf("files in %s\n", folder.c_str());
  // Succeeds when the PDF was written without a message and the sheet has all 30 children, so a
  // refused file shows in the exit code.
  return why.empty() && sheet.children.size() == 30 ? 0 : 1;
}
