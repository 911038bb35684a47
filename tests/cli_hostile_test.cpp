// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Hostile inputs to the real vestrin-cli, each run under a time limit with its
// own standard streams: names and cells that are not UTF-8 or hold control
// bytes, over-large files, FIFOs, folders and devices in place of files, and a
// standard output that cannot be written. Each
// ends by itself with its exit status and an exact, escaped message.
//
// A row names the files to make in its folder (or a prepare step for special
// files), the arguments ("@/" stands for the folder), where standard output
// goes, and what must come out.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "files/files.h"
#include "tests/process_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A hang is what the limit catches, not slowness: the 4 MiB CSV takes seconds
// under the sanitizers on a loaded machine, a FIFO would wait for ever.
constexpr int kSecondsAllowed = 30;

enum class Out {
  Empty,         // nothing on standard output
  Ignored,       // a report, not looked at here
  JsonError,     // one JSON object whose "error" is the message on standard error
  JsonMaximise,  // the JSON report of a task with "Maximalizovat" on
};

struct Hostile {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name in the folder, bytes
  std::vector<std::string> args;
  const char* stdout_to;  // nullptr: captured
  int status;
  std::string err;  // exact, "@/" for the folder
  Out out;
  void (*prepare)(const std::string& folder) = nullptr;  // FIFOs, folders and such
};
void PrintTo(const Hostile& k, std::ostream* os) { *os << k.name; }

std::string SmallTask() {
  auto task = std::make_unique<cli::Task>();
  CTabulka& t = task->table;
  t.SetDim(2, 2);
  t.Tab[0][kMargin].X = 20;
  t.Tab[1][kMargin].X = 30;
  t.Tab[kMargin][0].X = 25;
  t.Tab[kMargin][1].X = 25;
  const TaskBytes b = EncodeTask(t, task->options);
  return {b.begin(), b.end()};
}

const std::string kCsv = "rates,O1,O2,a\nD1,4,1,20\nD2,2,3,30\nb,25,25\n";
constexpr std::size_t kCsvLimit = 4 << 20;

// A valid CSV of exactly size bytes, blank lines between the table and a last
// line that turns "Maximalizovat" on.
std::string PaddedCsv(std::size_t size) {
  const std::string tail = "options,max\n";
  return kCsv + std::string(size - kCsv.size() - tail.size(), '\n') + tail;
}

using process_test::ReadFile;
using process_test::Replace;
using process_test::ShellQuoted;

class HostileInput : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileInput, EndsWithItsStatusAndAnEscapedMessage) {
  const Hostile& k = GetParam();
  const fs::path dir = fs::path(VESTRIN_TEST_ARTIFACTS) / "hostile" / k.name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string folder = dir.string() + "/";
  for (const auto& [name, bytes] : k.files) std::ofstream(dir / name, std::ios::binary) << bytes;
  if (k.prepare != nullptr) k.prepare(folder);

  std::string command =
      "timeout -k 2 " + std::to_string(kSecondsAllowed) + " " + ShellQuoted(VESTRIN_CLI_BINARY);
  for (const std::string& a : k.args) command += " " + ShellQuoted(Replace(a, "@/", folder));
  const fs::path out_file = dir / "stdout", err_file = dir / "stderr";
  command += " >" + ShellQuoted(k.stdout_to != nullptr ? k.stdout_to : out_file.string());
  command += " 2>" + ShellQuoted(err_file.string()) + " </dev/null";
  const int wait = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(wait)) << command;
  const int status = WEXITSTATUS(wait);
  ASSERT_NE(status, 124) << "did not end within " << kSecondsAllowed << " s";

  EXPECT_EQ(status, k.status);
  const std::string err = ReadFile(err_file);
  EXPECT_EQ(err, Replace(k.err, "@/", folder));
  const std::string out = k.stdout_to != nullptr ? "" : ReadFile(out_file);
  switch (k.out) {
    case Out::Empty:
      EXPECT_EQ(out, "");
      break;
    case Out::Ignored:
      break;
    case Out::JsonError: {
      const auto j = nlohmann::json::parse(out);
      EXPECT_EQ("vestrin-cli: " + j.at("error").get<std::string>() + "\n", err);
      break;
    }
    case Out::JsonMaximise:
      EXPECT_EQ(nlohmann::json::parse(out).at("options").at("maximise"), true);
      break;
  }
}

// The cases keep a row each, as they were laid out by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileInput,
    ::testing::Values(
        // JSON carries only UTF-8: such a name is refused with --json, and taken without it.
        Hostile{"Latin2NameWithJson", {{"uloha\xe1.vsn", SmallTask()}}, {"show", "@/uloha\xe1.vsn", "--json"},
                nullptr, 1, "vestrin-cli: @/uloha\\xe1.vsn: the name is not UTF-8 text, which --json cannot carry\n",
                Out::JsonError},
        Hostile{"Latin2OutputNameWithJson", {{"task.csv", kCsv}},
                {"import", "@/task.csv", "-o", "@/v\xfdsledek.vsn", "--json"}, nullptr, 1,
                "vestrin-cli: @/v\\xfdsledek.vsn: the name is not UTF-8 text, which --json cannot carry\n",
                Out::JsonError},
        Hostile{"Latin2PageNameWithJson", {{"task.vsn", SmallTask()}},
                {"steps", "@/task.vsn", "--html", "@/kroky\xe1.html", "--json"}, nullptr, 1,
                "vestrin-cli: @/kroky\\xe1.html: the name is not UTF-8 text, which --json cannot carry\n",
                Out::JsonError},
        Hostile{"Latin2NameWithoutJson", {{"uloha\xe1.vsn", SmallTask()}}, {"show", "@/uloha\xe1.vsn"}, nullptr, 0,
                "", Out::Ignored},
        Hostile{"MissingLatin2NameIsEscaped", {}, {"show", "@/chyb\xed.vsn"}, nullptr, 1,
                "vestrin-cli: @/chyb\\xed.vsn: cannot open: No such file or directory\n", Out::Empty},
        Hostile{"Cp1250CellWithJson", {{"bad.csv", "r\x9a" "tes,O1,a\nD1,1,5\nb,5\n"}},
                {"import", "@/bad.csv", "-o", "@/out.vsn", "--json"}, nullptr, 1,
                "vestrin-cli: @/bad.csv: row 1, column 1: \"r\\x9ates\" where the table must begin with \"rates\"\n",
                Out::JsonError},
        // The whole file or none of it.
        Hostile{"CsvOverTheLimit", {{"big.csv", PaddedCsv(kCsvLimit + 1)}},
                {"import", "@/big.csv", "-o", "@/out.vsn"}, nullptr, 1,
                "vestrin-cli: @/big.csv: too large: more than 4194304 bytes\n", Out::Empty},
        Hostile{"CsvAtTheLimitIsReadToItsLastLine", {{"big.csv", PaddedCsv(kCsvLimit)}},
                {"import", "@/big.csv", "-o", "@/out.vsn", "--json"}, nullptr, 0, "", Out::JsonMaximise},
        Hostile{"ByteOrderMark", {{"bom.csv", "\xEF\xBB\xBF" + kCsv + "options,max\n"}},
                {"import", "@/bom.csv", "-o", "@/out.vsn", "--json"}, nullptr, 0, "", Out::JsonMaximise},
        // Cells are quoted escaped and short.
        Hostile{"NulInACell", {{"nul.csv", "rates,O1,a\nD1,4\0,5\nb,5\n"s}}, {"import", "@/nul.csv", "-o", "@/out.vsn"},
                nullptr, 1,
                "vestrin-cli: @/nul.csv: row 2, column 2: \"4\\x00\" is not a whole number from 0 to 65535\n",
                Out::Empty},
        Hostile{"EscapeSequenceInACell", {{"esc.csv", "rates,O1,a\nD1,\x1b]0;owned\x07,5\nb,5\n"}},
                {"import", "@/esc.csv", "-o", "@/out.vsn"}, nullptr, 1,
                "vestrin-cli: @/esc.csv: row 2, column 2: \"\\x1b]0;owned\\x07\" is not a whole number from 0 to "
                "65535\n",
                Out::Empty},
        Hostile{"CellOfThreeMegabytes", {{"cell.csv", "rates,O1,a\nD1,\x1b[2J" + std::string(3 << 20, '7') + ",5\nb,5\n"}},
                {"import", "@/cell.csv", "-o", "@/out.vsn"}, nullptr, 1,
                "vestrin-cli: @/cell.csv: row 2, column 2: \"\\x1b[2J7777777777777777777777777777\"... (3145732 "
                "bytes) is not a whole number from 0 to 65535\n",
                Out::Empty},
        // Only regular files are read: nothing waits on a FIFO or reads a device without end.
        Hostile{"FifoAsTask", {}, {"show", "@/fifo.vsn"}, nullptr, 1,
                "vestrin-cli: @/fifo.vsn: cannot open: it is a FIFO (named pipe), not a regular file\n", Out::Empty,
                [](const std::string& folder) { ::mkfifo((folder + "fifo.vsn").c_str(), 0600); }},
        Hostile{"FifoAsCsv", {}, {"import", "@/fifo.csv", "-o", "@/out.vsn"}, nullptr, 1,
                "vestrin-cli: @/fifo.csv: cannot open: it is a FIFO (named pipe), not a regular file\n", Out::Empty,
                [](const std::string& folder) { ::mkfifo((folder + "fifo.csv").c_str(), 0600); }},
        Hostile{"DirectoryAsTask", {}, {"show", "@/dir.vsn"}, nullptr, 1,
                "vestrin-cli: @/dir.vsn: cannot open: it is a directory, not a regular file\n", Out::Empty,
                [](const std::string& folder) { fs::create_directory(folder + "dir.vsn"); }},
        Hostile{"DevZeroAsCsvWithJson", {}, {"import", "/dev/zero", "-o", "@/out.vsn", "--json"}, nullptr, 1,
                "vestrin-cli: /dev/zero: cannot open: it is a character device, not a regular file\n",
                Out::JsonError},
        Hostile{"DevZeroAsTask", {}, {"show", "/dev/zero"}, nullptr, 1,
                "vestrin-cli: /dev/zero: cannot open: it is a character device, not a regular file\n", Out::Empty},
        // A report that cannot be written is a failure.
        Hostile{"ReportToAFullDisk", {{"task.vsn", SmallTask()}}, {"show", "@/task.vsn"}, "/dev/full", 1,
                "vestrin-cli: cannot write the output: No space left on device\n", Out::Empty},
        Hostile{"JsonToAFullDisk", {{"task.vsn", SmallTask()}}, {"solve", "@/task.vsn", "--json"}, "/dev/full", 1,
                "vestrin-cli: cannot write the output: No space left on device\n", Out::Empty}),
    [](const auto& case_info) { return std::string(case_info.param.name); });
// clang-format on

}  // namespace
