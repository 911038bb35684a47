// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// vestrin-cli: the command-line front door. It reads and writes the same task
// files and runs the same methods as the window program, and adds the exact
// optimum, Vogel's method, CSV import and export, reports and screen pictures.
//
// Order of use: a task comes from DecodeTask (files) or ImportCsv; the input
// check CheckInput and AddFictitiousLine (methods) balance it as the program's
// input check would; the methods (SeverDistribution, NejlepsiDistribution,
// CentraDistribution and VogelDistribution) and SolveOptimum work on it; the report functions turn the
// results into text or JSON; RunCli ties it all to the command line and gives the exit status.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "optimality/optimum.h"
#include "table/table.h"

namespace cli {

using optimality::Optimum;
using optimality::OptimumStatus;
using optimality::SolveOptimum;

// The exit statuses of the tool.
constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

// The options by their words on the command line ("--max") and in CSV.
constexpr const char* kOptionKeywords[kOptions] = {
    "max", "min", "limits", "fixed-costs", "representative", "assignment"};
// The option of the keyword w, or -1.
inline int OptionByKeyword(std::string_view w) {
  for (int f = 0; f < kOptions; ++f) {
    if (w == kOptionKeywords[f]) return f;
  }
  return -1;
}

// One task with its options, as a task file holds it.
struct Task {
  CTabulka table;
  std::int8_t options[kOptions];

  Task() { std::ranges::copy(kStartOptions, options); }
};

// CSV: the layout is described at the top of cli/csv.cpp and in --help.
// ImportCsv fills task (a new task with the values of the text) or, on a
// fault, leaves it unchanged and sets error to "row R, column C: ...".
bool ImportCsv(const std::string& text, Task& task, std::string& error);
std::string ExportCsv(const Task& task);
// The lines of a CSV text as ImportCsv reads them (the separator, quotes,
// the byte order mark; blank lines and blank cells at the end dropped), for
// the other files kept in the same layout, as the networks of transship;
// false, with error naming the row, when a line is separated otherwise than
// the first.
struct CsvLine {
  int number;  // counted from 1 in the text
  std::vector<std::string> cells;
};
bool SplitCsv(const std::string& text, std::vector<CsvLine>& lines, std::string& error);

// An Office Open XML workbook (cli/xlsx.cpp): the sheet "Task" holds the CSV
// layout's blocks where a spreadsheet's Solver finds them, with sums, HKF as
// SUMPRODUCT and defined names; the sheet "Optimum" VESTRIN's plan.
// ImportXlsx reads a workbook laid out so, through ImportCsv, its faults
// naming the sheet, the row and the column.
bool IsXlsxName(const std::string& path);
bool ImportXlsx(const std::string& bytes, Task& task, std::string& error);

// Text from outside on its way to a terminal or into JSON. Escaped writes
// every byte outside printable ASCII as \xHH; Quoted puts an escaped excerpt
// of at most 32 bytes in quotes, with the length of what it cut; IsUtf8 says
// whether JSON can carry the text as it is.
std::string Escaped(std::string_view s);
// s as Escaped makes it, but with a UTF-8 terminal its well-formed letters
// and symbols kept: for the messages, which the catalogs write with
// diacritics.
std::string MessageText(std::string_view s);
std::string Quoted(std::string_view s);
bool IsUtf8(std::string_view s);

// Bytes into a file descriptor in blocks of 64 KiB, keeping the reason of the
// first write that failed: the front door's standard output, whose fault the
// run reports with its own reason rather than whatever errno says by then.
// The block is left unwritten until the output fills it: a short report
// touches one page of it, not sixteen.
class FdOutput : public std::streambuf {
 public:
  explicit FdOutput(int fd);
  int error() const { return error_; }

 protected:
  int overflow(int ch) override;
  int sync() override;

 private:
  bool Drain();
  static constexpr std::size_t kBlock = 64 << 10;
  int fd_;
  std::unique_ptr<char[]> block_;
  int error_ = 0;
};

// The whole tool: args without the program name; the output goes to out,
// the messages to err; the result is the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The --help text: of the command when it has its own (steps, check), the
// tool's otherwise.
std::string HelpText(const std::string& command = "");

}  // namespace cli
