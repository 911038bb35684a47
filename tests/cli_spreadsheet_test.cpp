// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Tasks to spreadsheets and back through the real tool: the workbook that
// export writes read back to the same task bytes and recalculated by
// LibreOffice Calc to the task's HKF; what Czech Excel and tab-separated
// text make of a task's CSV read as the CSV itself; workbooks that are not
// laid out as a task refused by the file and the place.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/cli.h"
#include "tests/cli_support.h"

namespace {

using process_test::Shell;

class CliSpreadsheet : public cli_test::TaskFolder {
 protected:
  CliSpreadsheet() : TaskFolder("cli-spreadsheet") {}

  // The task of a file as import makes it of its CSV: only what a task's
  // table holds, so that a round trip can be held to the bytes.
  void Normalised(const std::string& vsn, const std::string& out) {
    std::string err;
    ASSERT_EQ(Run({"export", vsn, "-o", Path("n.csv"), "--force"}, err), cli::kExitOk) << err;
    ASSERT_EQ(Run({"import", Path("n.csv"), "-o", out, "--force"}, err), cli::kExitOk) << err;
  }
};

const std::vector<std::string> kTasks[] = {
    {"--size", "3x4", "--limits"},
    {"--size", "4x3", "--unbalanced", "supplier", "--maximise"},
    {"--size", "2x5", "--unbalanced", "consumer", "--iterations", "1-3"},
};

TEST_F(CliSpreadsheet, AWorkbookComesBackAsTheSameTaskAndCalcWorksOutItsHkf) {
  const bool calc = std::system("command -v soffice >/dev/null 2>&1") == 0;
  // Calc keeps a workbook's stored results unless told to recalculate it on
  // load, which this profile tells it.
  const std::string profile = Path("profile");
  std::filesystem::create_directories(profile + "/user");
  std::ofstream(profile + "/user/registrymodifications.xcu")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
         "oor:op=\"fuse\"><value>0</value></prop></item>\n</oor:items>\n";
  int k = 0;
  for (const auto& promise : kTasks) {
    const std::string dir = Path("g" + std::to_string(++k));
    SCOPED_TRACE(dir);
    std::vector<std::string> args{"generate", "-o", dir};
    args.insert(args.end(), promise.begin(), promise.end());
    std::string err;
    ASSERT_EQ(Run(args, err), cli::kExitOk) << err;
    // Solved by a method, so that the amounts and HKF are not all 0.
    ASSERT_EQ(Run({"solve", dir + "/01.vsn", "--method", "vogel", "--fictitious-rate", "0", "-o",
                   dir + "/solved.vsn"},
                  err),
              cli::kExitOk)
        << err;
    for (const std::string name : {"01", "solved"}) {
      const std::string task = dir + "/" + name + "-n.vsn", book = dir + "/" + name + ".xlsx";
      Normalised(dir + "/" + name + ".vsn", task);
      ASSERT_EQ(Run({"export", task, "-o", book}, err), cli::kExitOk) << err;
      ASSERT_EQ(Run({"import", book, "-o", dir + "/back.vsn", "--force"}, err), cli::kExitOk) << err;
      EXPECT_EQ(Bytes(dir + "/back.vsn"), Bytes(task)) << name;
      if (!calc) continue;
      std::string out;
      ASSERT_EQ(Shell("cd '" + dir + "' && soffice -env:UserInstallation=file://" + profile +
                          " --headless --convert-to csv --outdir calc " + name + ".xlsx 2>&1",
                      out),
                0)
          << out;
      const std::string sheet = Bytes(dir + "/calc/" + name + ".csv");
      std::smatch m;
      ASSERT_TRUE(std::regex_search(sheet, m, std::regex("\nHKF,(-?[0-9]+),"))) << sheet;
      std::ostringstream o, e;
      ASSERT_EQ(cli::RunCli({"show", task, "--json"}, o, e), cli::kExitOk);
      EXPECT_EQ(std::stoll(m[1]),
                nlohmann::json::parse(o.str())["properties"]["objective"].get<std::int64_t>())
          << name;
      if (name == "solved") {
        EXPECT_NE(m[1], "0");
      }
    }
  }
  if (!calc)
    GTEST_SKIP() << "soffice is not installed (libreoffice-calc-nogui): the round trips passed, Calc's "
                    "recalculation was not checked";
}

TEST_F(CliSpreadsheet, CzechExcelAndTabSeparatedTextReadAsTheCsv) {
  std::string err;
  ASSERT_EQ(Run({"generate", "--size", "4x5", "--limits", "-o", Path("g")}, err), cli::kExitOk) << err;
  const std::string csv = Bytes(Path("g/01.csv"));
  ASSERT_EQ(Run({"import", Path("g/01.csv"), "-o", Path("plain.vsn")}, err), cli::kExitOk) << err;
  // Czech Excel: ";", the decimal comma on every number, a byte order mark,
  // CR LF; a spreadsheet's text: tabs and LF.
  const std::string czech = "\xEF\xBB\xBF" + std::regex_replace(std::regex_replace(csv, std::regex(","), ";"),
                                                                std::regex("([;][0-9]+)(?=[;\r])"), "$1,00");
  std::string tabs = std::regex_replace(csv, std::regex(","), "\t");
  tabs = std::regex_replace(tabs, std::regex("\r"), "");
  ASSERT_NE(czech.find(",00"), std::string::npos);
  for (const auto& [name, text] : {std::pair{"czech.csv", czech}, std::pair{"tabs.txt", tabs}}) {
    std::ofstream(Path(name), std::ios::binary) << text;
    ASSERT_EQ(Run({"import", Path(name), "-o", Path("again.vsn"), "--force"}, err), cli::kExitOk) << err;
    EXPECT_EQ(Bytes(Path("again.vsn")), Bytes(Path("plain.vsn"))) << name;
  }
}

TEST_F(CliSpreadsheet, AWorkbookNotLaidOutAsATaskIsRefusedByItsPlace) {
  // Workbooks made by hand: a zip with the members given (inline strings).
  auto workbook = [&](const std::string& name, const std::string& cells) {
    std::string out;
    const std::string sheet =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + cells +
        "</sheetData></worksheet>";
    std::ofstream(Path("sheet.xml")) << sheet;
    EXPECT_EQ(Shell("cd '" + Path("") + "' && python3 -c \"import zipfile; z = zipfile.ZipFile('" + name +
                        "', 'w'); z.write('sheet.xml', 'xl/worksheets/sheet1.xml'); z.close()\"",
                    out),
              0)
        << out;
  };
  auto text = [](const char* ref, const char* t) {
    return std::string("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
  };
  auto number = [](const char* ref, const char* v) {
    return std::string("<c r=\"") + ref + "\"><v>" + v + "</v></c>";
  };
  std::ofstream(Path("text.xlsx")) << "rates,O1,a\nD1,1,5\nb,5\n";
  {
    std::string out;
    ASSERT_EQ(Shell("cd '" + Path("") +
                        "' && python3 -c \"import zipfile; z = zipfile.ZipFile('empty.xlsx', "
                        "'w'); z.writestr('hello.txt', 'hi'); z.close()\"",
                    out),
              0);
  }
  workbook("prices.xlsx", "<row r=\"1\">" + text("A1", "prices") + "</row>");
  workbook("rate.xlsx", "<row r=\"1\">" + text("A1", "rates") + text("B1", "O1") + text("C1", "O2") +
                            text("D1", "a") + "</row><row r=\"3\">" + text("A3", "D1") + number("B3", "4") +
                            text("C3", "many") + number("D3", "9") + "</row>");
  workbook("broken.xlsx", "<row r=\"1\"><c r=\"A1\"");
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"text.xlsx", "not an Office Open XML workbook (no zip archive)"},
      {"empty.xlsx", "not an Office Open XML workbook (no xl/worksheets/sheet1.xml)"},
      {"broken.xlsx", "the workbook's XML is damaged"},
      {"prices.xlsx",
       "sheet \"Task\", row 1, column 1: \"prices\" where the table must begin with \"rates\""},
      {"rate.xlsx", "sheet \"Task\", row 3, column 3: \"many\" is not a whole number from 0 to 65535"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(Run({"import", Path(c.file), "-o", Path("never.vsn")}, err), cli::kExitBadInput) << c.file;
    EXPECT_EQ(err, "vestrin-cli: " + Path(c.file) + ": " + c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(Path("never.vsn"))) << c.file;
  }
}

}  // namespace
