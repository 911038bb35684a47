// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// A task as an Office Open XML workbook, for a spreadsheet and its Solver,
// and back. The sheet "Task" holds the blocks of the CSV layout (cli/cli.h)
// in their order, each where its keyword stands in column A, so that a
// workbook is read back through the CSV reader itself, a sheet row a CSV
// line, and a fault names the row and the column of the cell. Beside and
// under the blocks stand what the Solver needs and the reader passes over:
// the amounts' row and column sums with their relation to the margins, HKF
// as SUMPRODUCT(Rates, Amounts), the defined names of the ranges and a note
// of the Solver's model. The sheet "Optimum" holds the plan VESTRIN finds.
//
// Written by libxlsxwriter; read with libzip (the archive) and expat (its
// XML, a stream of elements: the cells and the shared strings are all a
// reading takes, so no tree is built), the two smallest readers Debian has
// for the parts; all three opened only when a workbook is.
#include <expat.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "cli/commands.h"
#include "i18n/i18n.h"
#include "optimality/generate.h"
#include "optimality/optimum.h"
#include "loader/shared_library.h"

namespace cli {
namespace {

// The three libraries are opened on the first workbook (platform/
// shared_library.h): a run that reads or writes none loads none of them, nor
// what they load in turn (libzip's libcrypto alone is larger than the tool).
struct XlsxWriterLibrary {
  decltype(&::workbook_new) workbook_new = nullptr;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
  decltype(&::workbook_add_format) workbook_add_format = nullptr;
  decltype(&::format_set_bold) format_set_bold = nullptr;
  decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
  decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
  decltype(&::worksheet_write_formula_num) worksheet_write_formula_num = nullptr;
  decltype(&::workbook_define_name) workbook_define_name = nullptr;
  decltype(&::workbook_close) workbook_close = nullptr;
  bool Fill(void* library, const char* soname, std::string& error) {
    return loader::Symbol(library, soname, "workbook_new", workbook_new, error) &&
           loader::Symbol(library, soname, "workbook_add_worksheet", workbook_add_worksheet, error) &&
           loader::Symbol(library, soname, "workbook_add_format", workbook_add_format, error) &&
           loader::Symbol(library, soname, "format_set_bold", format_set_bold, error) &&
           loader::Symbol(library, soname, "worksheet_write_string", worksheet_write_string, error) &&
           loader::Symbol(library, soname, "worksheet_write_number", worksheet_write_number, error) &&
           loader::Symbol(library, soname, "worksheet_write_formula_num", worksheet_write_formula_num,
                          error) &&
           loader::Symbol(library, soname, "workbook_define_name", workbook_define_name, error) &&
           loader::Symbol(library, soname, "workbook_close", workbook_close, error);
  }
};
struct ZipLibrary {
  decltype(&::zip_error_init) zip_error_init = nullptr;
  decltype(&::zip_source_buffer_create) zip_source_buffer_create = nullptr;
  decltype(&::zip_open_from_source) zip_open_from_source = nullptr;
  decltype(&::zip_source_free) zip_source_free = nullptr;
  decltype(&::zip_error_fini) zip_error_fini = nullptr;
  decltype(&::zip_stat) zip_stat = nullptr;
  decltype(&::zip_fopen) zip_fopen = nullptr;
  decltype(&::zip_fread) zip_fread = nullptr;
  decltype(&::zip_fclose) zip_fclose = nullptr;
  decltype(&::zip_close) zip_close = nullptr;
  bool Fill(void* library, const char* soname, std::string& error) {
    return loader::Symbol(library, soname, "zip_error_init", zip_error_init, error) &&
           loader::Symbol(library, soname, "zip_source_buffer_create", zip_source_buffer_create, error) &&
           loader::Symbol(library, soname, "zip_open_from_source", zip_open_from_source, error) &&
           loader::Symbol(library, soname, "zip_source_free", zip_source_free, error) &&
           loader::Symbol(library, soname, "zip_error_fini", zip_error_fini, error) &&
           loader::Symbol(library, soname, "zip_stat", zip_stat, error) &&
           loader::Symbol(library, soname, "zip_fopen", zip_fopen, error) &&
           loader::Symbol(library, soname, "zip_fread", zip_fread, error) &&
           loader::Symbol(library, soname, "zip_fclose", zip_fclose, error) &&
           loader::Symbol(library, soname, "zip_close", zip_close, error);
  }
};
struct ExpatLibrary {
  decltype(&::XML_ParserCreate) XML_ParserCreate = nullptr;
  decltype(&::XML_SetUserData) XML_SetUserData = nullptr;
  decltype(&::XML_SetElementHandler) XML_SetElementHandler = nullptr;
  decltype(&::XML_SetCharacterDataHandler) XML_SetCharacterDataHandler = nullptr;
  decltype(&::XML_Parse) XML_Parse = nullptr;
  decltype(&::XML_ParserFree) XML_ParserFree = nullptr;
  bool Fill(void* library, const char* soname, std::string& error) {
    return loader::Symbol(library, soname, "XML_ParserCreate", XML_ParserCreate, error) &&
           loader::Symbol(library, soname, "XML_SetUserData", XML_SetUserData, error) &&
           loader::Symbol(library, soname, "XML_SetElementHandler", XML_SetElementHandler, error) &&
           loader::Symbol(library, soname, "XML_SetCharacterDataHandler", XML_SetCharacterDataHandler,
                          error) &&
           loader::Symbol(library, soname, "XML_Parse", XML_Parse, error) &&
           loader::Symbol(library, soname, "XML_ParserFree", XML_ParserFree, error);
  }
};

// The library's functions, opened once for the run; nullptr with the
// loader's reason in error when it cannot be.
template <typename L>
const L* Opened(const char* soname, std::string& error) {
  static L library;
  static const std::string failed = [&] {
    std::string why;
    void* handle = loader::OpenSharedLibrary(soname, why);
    if (handle != nullptr) library.Fill(handle, soname, why);
    return why;
  }();
  error = failed;
  return failed.empty() ? &library : nullptr;
}
// After the entry point has opened them.
const XlsxWriterLibrary& X() {
  std::string unused;
  return *Opened<XlsxWriterLibrary>(VESTRIN_XLSXWRITER_SONAME, unused);
}
const ZipLibrary& Z() {
  std::string unused;
  return *Opened<ZipLibrary>(VESTRIN_ZIP_SONAME, unused);
}
const ExpatLibrary& E() {
  std::string unused;
  return *Opened<ExpatLibrary>(VESTRIN_EXPAT_SONAME, unused);
}

constexpr const char* kSheet = "Task";

std::string Column(int c) {
  std::string s;
  for (++c; c > 0; c = (c - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (c - 1) % 26));
  return s;
}
// $B$2 for row 1, column 1 (0-based).
std::string Absolute(int r, int c) { return "$" + Column(c) + "$" + std::to_string(r + 1); }
std::string Range(int r1, int c1, int r2, int c2) {
  return std::string("=") + kSheet + "!" + Absolute(r1, c1) + ":" + Absolute(r2, c2);
}
std::string Cell(int r, int c) { return Column(c) + std::to_string(r + 1); }

struct Writer {
  lxw_workbook* book;
  lxw_worksheet* sheet;
  lxw_format* bold;
  bool ok = true;
  void Text(lxw_worksheet* s, int r, int c, const std::string& t, lxw_format* f = nullptr) {
    ok = ok && X().worksheet_write_string(s, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), t.c_str(),
                                          f) == LXW_NO_ERROR;
  }
  void Number(lxw_worksheet* s, int r, int c, std::int64_t v) {
    ok = ok && X().worksheet_write_number(s, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                          static_cast<double>(v), nullptr) == LXW_NO_ERROR;
  }
  // A formula with its value as VESTRIN works it out, which a spreadsheet
  // shows before it recalculates.
  void Formula(int r, int c, const std::string& f, std::int64_t value) {
    ok =
        ok && X().worksheet_write_formula_num(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                              f.c_str(), nullptr, static_cast<double>(value)) == LXW_NO_ERROR;
  }
  void Name(const char* name, const std::string& range) {
    ok = ok && X().workbook_define_name(book, name, range.c_str()) == LXW_NO_ERROR;
  }
};

// The workbook of task into path.
bool WriteWorkbook(const Task& task, const std::string& path) {
  const CTabulka& t = task.table;
  const int m = t.DimY, n = t.DimX;
  lxw_workbook* book = X().workbook_new(path.c_str());
  if (book == nullptr) return false;
  Writer w{book, X().workbook_add_worksheet(book, kSheet), X().workbook_add_format(book)};
  X().format_set_bold(w.bold);
  lxw_worksheet* s = w.sheet;
  auto header = [&](int r, const char* keyword, bool margin) {
    w.Text(s, r, 0, keyword, w.bold);
    for (int j = 0; j < n; ++j) w.Text(s, r, 1 + j, "O" + std::to_string(j + 1), w.bold);
    if (margin) w.Text(s, r, 1 + n, "a", w.bold);
  };
  auto block = [&](int r, const char* keyword, const char* name, auto value) {
    header(r, keyword, false);
    for (int i = 0; i < m; ++i) {
      w.Text(s, r + 1 + i, 0, "D" + std::to_string(i + 1), w.bold);
      for (int j = 0; j < n; ++j) w.Number(s, r + 1 + i, 1 + j, value(t.Tab[i][j]));
    }
    w.Name(name, Range(r + 1, 1, r + m, n));
    return r + m + 2;
  };
  // The rates and the margins.
  header(0, "rates", true);
  for (int i = 0; i < m; ++i) {
    w.Text(s, 1 + i, 0, "D" + std::to_string(i + 1), w.bold);
    for (int j = 0; j < n; ++j) w.Number(s, 1 + i, 1 + j, t.Tab[i][j].C);
    w.Number(s, 1 + i, 1 + n, t.Tab[i][kMargin].X);
  }
  w.Text(s, 1 + m, 0, "b", w.bold);
  for (int j = 0; j < n; ++j) w.Number(s, 1 + m, 1 + j, t.Tab[kMargin][j].X);
  w.Name("Rates", Range(1, 1, m, n));
  w.Name("Supplies", Range(1, 1 + n, m, 1 + n));
  w.Name("Demands", Range(1 + m, 1, 1 + m, n));
  int r = m + 3;
  const bool limits = task.options[MezniZpusobilost] != 0;
  if (limits) r = block(r, "limits", "Limits", [](const CBunka& c) { return std::int64_t{c.M}; });
  if (task.options[SekNaklChar] != 0) {
    r = block(r, "fixed costs", "FixedCosts", [](const CBunka& c) { return std::int64_t{c.P}; });
  }
  // The amounts, the Solver's variable cells, with their sums beside and
  // under them against the margins: "=" where the task balances, "<=" on
  // the side whose total is larger (its fictitious line takes the rest at
  // the rate 0).
  std::int64_t supply = 0, demand = 0;
  for (int i = 0; i < m; ++i) supply += t.Tab[i][kMargin].X;
  for (int j = 0; j < n; ++j) demand += t.Tab[kMargin][j].X;
  const std::string row_relation = supply > demand ? "<=" : "=",
                    column_relation = demand > supply ? "<=" : "=";
  const int amounts = r;
  r = block(r, "amounts", "Amounts", [](const CBunka& c) { return std::int64_t{c.X}; });
  w.Text(s, amounts, 1 + n, "sum", w.bold);
  w.Text(s, amounts, 3 + n, "a", w.bold);
  std::int64_t hkf = 0;
  for (int i = 0; i < m; ++i) {
    const int row = amounts + 1 + i;
    std::int64_t sum = 0;
    for (int j = 0; j < n; ++j) {
      sum += t.Tab[i][j].X;
      hkf += std::int64_t{t.Tab[i][j].C} * t.Tab[i][j].X;
    }
    w.Formula(row, 1 + n, "=SUM(" + Cell(row, 1) + ":" + Cell(row, n) + ")", sum);
    w.Text(s, row, 2 + n, row_relation);
    w.Formula(row, 3 + n, "=" + Absolute(1 + i, 1 + n), t.Tab[i][kMargin].X);
  }
  w.Text(s, amounts + m + 1, 0, "sum", w.bold);
  w.Text(s, amounts + m + 3, 0, "b", w.bold);
  for (int j = 0; j < n; ++j) {
    std::int64_t sum = 0;
    for (int i = 0; i < m; ++i) sum += t.Tab[i][j].X;
    w.Formula(amounts + m + 1, 1 + j,
              "=SUM(" + Cell(amounts + 1, 1 + j) + ":" + Cell(amounts + m, 1 + j) + ")", sum);
    w.Text(s, amounts + m + 2, 1 + j, column_relation);
    w.Formula(amounts + m + 3, 1 + j, "=" + Absolute(1 + m, 1 + j), t.Tab[kMargin][j].X);
  }
  w.Name("RowSums", Range(amounts + 1, 1 + n, amounts + m, 1 + n));
  w.Name("ColumnSums", Range(amounts + m + 1, 1, amounts + m + 1, n));
  r = amounts + m + 5;
  w.Text(s, r, 0, "HKF", w.bold);
  w.Formula(r, 1, "=SUMPRODUCT(Rates,Amounts)", hkf);
  w.Name("HKF", Range(r, 1, r, 1));
  r += 2;
  w.Text(s, r, 0, "options", w.bold);
  int c = 1;
  for (int f = 0; f < kOptions; ++f) {
    if (task.options[f] != 0) w.Text(s, r, c++, kOptionKeywords[f]);
  }
  if (t.Solved != 0) w.Text(s, ++r, 0, "solved");
  r += 2;
  // The model as the Solver takes it.
  const bool maximise = task.options[Maximalizovat] != 0;
  std::vector<std::string> model{
      Tr("Solver:"),
      Fmt(maximise ? Tr("maximise HKF ({1}) by changing Amounts")
                   : Tr("minimise HKF ({1}) by changing Amounts"),
          {Cell(amounts + m + 5, 1)}),
      Fmt(Tr("subject to RowSums {1} Supplies, ColumnSums {2} Demands, Amounts >= 0 and integer"),
          {row_relation, column_relation})};
  if (limits) model.emplace_back(Tr("and Amounts <= Limits"));
  if (supply != demand) {
    model.emplace_back(supply > demand
                           ? Tr("The availabilities exceed the capacities: a fictitious consumer at the "
                                "rate 0 takes what the rows keep (<=).")
                           : Tr("The capacities exceed the availabilities: a fictitious supplier at the "
                                "rate 0 makes up what the columns lack (<=)."));
  }
  if (task.options[SekNaklChar] != 0) {
    model.emplace_back(Tr("The fixed costs of the routes in use are not part of this linear HKF."));
  }
  for (const std::string& line : model) w.Text(s, r++, 0, line);

  // The optimum of VESTRIN, on the task balanced with the rate 0.
  lxw_worksheet* o = X().workbook_add_worksheet(book, "Optimum");
  CTabulka balanced = optimality::BalancedTable(t);
  const optimality::Optimum best = optimality::SolveOptimum(balanced, task.options, 10.0);
  if (best.status == optimality::OptimumStatus::Optimal) {
    w.Text(o, 0, 0, "amounts", w.bold);
    for (int j = 0; j < n; ++j) w.Text(o, 0, 1 + j, "O" + std::to_string(j + 1), w.bold);
    for (int i = 0; i < m; ++i) {
      w.Text(o, 1 + i, 0, "D" + std::to_string(i + 1), w.bold);
      for (int j = 0; j < n; ++j) {
        w.Number(o, 1 + i, 1 + j, best.amounts[static_cast<std::size_t>(i) * balanced.DimX + j]);
      }
    }
    w.Text(o, m + 2, 0, "HKF", w.bold);
    w.Number(o, m + 2, 1, best.objective);
  } else {
    w.Text(o, 0, 0, Tr("VESTRIN found no optimum of this task."));
  }
  const bool closed = X().workbook_close(book) == LXW_NO_ERROR;
  return w.ok && closed;
}

// The cells of the first sheet and the shared strings, from the archive.
struct SheetReader {
  std::vector<std::string> shared;
  std::map<std::pair<int, int>, std::string> cells;  // (row, column), 0-based
  // What the parser is inside of.
  std::string text;
  bool in_text = false;
  std::string ref, type;
  bool in_cell = false;
  int max_row = 0;
};

void XMLCALL SharedStart(void* data, const XML_Char* name, const XML_Char**) {
  auto* r = static_cast<SheetReader*>(data);
  const std::string e = name;
  if (e == "si") r->shared.emplace_back();
  if (e == "t") r->in_text = true;
}
void XMLCALL SharedEnd(void* data, const XML_Char* name) {
  auto* r = static_cast<SheetReader*>(data);
  if (std::string(name) == "t") r->in_text = false;
}
void XMLCALL SharedText(void* data, const XML_Char* s, int len) {
  auto* r = static_cast<SheetReader*>(data);
  if (r->in_text && !r->shared.empty()) r->shared.back().append(s, static_cast<std::size_t>(len));
}

// "C12" as (11, 2); false for anything else.
bool ParseRef(const std::string& ref, int& row, int& column) {
  std::size_t k = 0;
  column = 0;
  while (k < ref.size() && ref[k] >= 'A' && ref[k] <= 'Z') column = column * 26 + (ref[k++] - 'A' + 1);
  if (k == 0 || k == ref.size() || k > 3) return false;
  row = 0;
  for (; k < ref.size(); ++k) {
    if (ref[k] < '0' || ref[k] > '9' || row > 1048576) return false;
    row = row * 10 + (ref[k] - '0');
  }
  --row;
  --column;
  return row >= 0;
}

void XMLCALL SheetStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* r = static_cast<SheetReader*>(data);
  const std::string e = name;
  if (e == "c") {
    r->in_cell = true;
    r->ref.clear();
    r->type.clear();
    r->text.clear();
    for (int k = 0; attributes[k] != nullptr; k += 2) {
      if (std::string(attributes[k]) == "r") r->ref = attributes[k + 1];
      if (std::string(attributes[k]) == "t") r->type = attributes[k + 1];
    }
  } else if (r->in_cell && (e == "v" || e == "t")) {
    r->in_text = true;
  }
}
void XMLCALL SheetEnd(void* data, const XML_Char* name) {
  auto* r = static_cast<SheetReader*>(data);
  const std::string e = name;
  if (e == "v" || e == "t") r->in_text = false;
  if (e != "c") return;
  r->in_cell = false;
  int row = 0, column = 0;
  if (!ParseRef(r->ref, row, column)) return;
  std::string value = r->text;
  if (r->type == "s") {
    const long k = std::strtol(value.c_str(), nullptr, 10);
    value = k >= 0 && static_cast<std::size_t>(k) < r->shared.size() ? r->shared[static_cast<std::size_t>(k)]
                                                                     : "";
  }
  r->cells[{row, column}] = value;
  r->max_row = std::max(r->max_row, row);
}
void XMLCALL SheetText(void* data, const XML_Char* s, int len) {
  auto* r = static_cast<SheetReader*>(data);
  if (r->in_text) r->text.append(s, static_cast<std::size_t>(len));
}

// One member of the archive, whole; false when it is not there.
bool Member(zip_t* archive, const char* name, std::string& out) {
  zip_stat_t st;
  if (Z().zip_stat(archive, name, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0 || st.size > (64u << 20))
    return false;
  zip_file_t* f = Z().zip_fopen(archive, name, 0);
  if (f == nullptr) return false;
  out.resize(st.size);
  const zip_int64_t got = Z().zip_fread(f, out.data(), st.size);
  Z().zip_fclose(f);
  return got == static_cast<zip_int64_t>(st.size);
}

bool Parse(const std::string& xml, SheetReader& r, XML_StartElementHandler start, XML_EndElementHandler end,
           XML_CharacterDataHandler text) {
  XML_Parser p = E().XML_ParserCreate("UTF-8");
  E().XML_SetUserData(p, &r);
  E().XML_SetElementHandler(p, start, end);
  E().XML_SetCharacterDataHandler(p, text);
  const bool ok = E().XML_Parse(p, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  E().XML_ParserFree(p);
  return ok;
}

std::string Quote(const std::string& cell) {
  std::string q = "\"";
  for (const char ch : cell) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return q + "\"";
}

}  // namespace

bool IsXlsxName(const std::string& path) {
  return path.size() > 5 && (path.ends_with(".xlsx") || path.ends_with(".XLSX"));
}

std::optional<Fault> ExportXlsx(const Task& task, const std::string& path) {
  std::string missing;
  if (Opened<XlsxWriterLibrary>(VESTRIN_XLSXWRITER_SONAME, missing) == nullptr) {
    return Fault{kExitBadInput,
                 Fmt(Tr("{1}: cannot write a workbook without libxlsxwriter: {2}"), {path, missing})};
  }
  // libxlsxwriter writes a file of its own; it is made in the temporary
  // folder and its bytes then go through the writer that replaces a file
  // whole or not at all.
  const char* tmp = std::getenv("TMPDIR");
  std::string made = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vestrin-XXXXXX";
  const int fd = mkstemp(made.data());
  if (fd < 0) return Fault{kExitBadInput, Fmt(Tr("{1}: cannot write: {2}"), {path, i18n::ErrnoText(errno)})};
  close(fd);
  const bool written = WriteWorkbook(task, made);
  std::ifstream in(made, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::remove(made.c_str());
  if (!written || bytes.empty()) {
    return Fault{kExitBadInput,
                 Fmt(Tr("{1}: cannot write: {2}"), {path, Tr("the workbook could not be made")})};
  }
  return WriteFile(path, bytes.data(), bytes.size());
}

bool ImportXlsx(const std::string& bytes, Task& task, std::string& error) {
  std::string missing;
  if (Opened<ZipLibrary>(VESTRIN_ZIP_SONAME, missing) == nullptr ||
      Opened<ExpatLibrary>(VESTRIN_EXPAT_SONAME, missing) == nullptr) {
    error = Fmt(Tr("cannot read a workbook without libzip and expat: {1}"), {missing});
    return false;
  }
  zip_error_t ze;
  Z().zip_error_init(&ze);
  zip_source_t* source = Z().zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  zip_t* archive = source != nullptr ? Z().zip_open_from_source(source, ZIP_RDONLY, &ze) : nullptr;
  if (archive == nullptr) {
    if (source != nullptr) Z().zip_source_free(source);
    Z().zip_error_fini(&ze);
    error = Tr("not an Office Open XML workbook (no zip archive)");
    return false;
  }
  SheetReader r;
  std::string shared, sheet;
  const bool has_shared = Member(archive, "xl/sharedStrings.xml", shared);
  const bool has_sheet = Member(archive, "xl/worksheets/sheet1.xml", sheet);
  Z().zip_close(archive);
  Z().zip_error_fini(&ze);
  if (!has_sheet) {
    error = Tr("not an Office Open XML workbook (no xl/worksheets/sheet1.xml)");
    return false;
  }
  if ((has_shared && !Parse(shared, r, SharedStart, SharedEnd, SharedText)) ||
      !Parse(sheet, r, SheetStart, SheetEnd, SheetText)) {
    error = Tr("the workbook's XML is damaged");
    return false;
  }
  // The sheet as CSV, a row a line: the blocks' cells only, each as wide as
  // the header makes the table, so that the sums and the notes beside and
  // under them pass; the rows in between stay, empty, so that a fault's row
  // is the sheet's.
  auto at = [&](int row, int column) {
    const auto c = r.cells.find({row, column});
    return c != r.cells.end() ? c->second : std::string();
  };
  int n = 0;
  while (!at(0, n + 1).empty() && at(0, n + 1) != "a") ++n;
  std::ostringstream csv;
  int width = 0, block_width = 0;
  bool in_block = false;    // between a block's header and its end
  bool capacities = false;  // the "b" under the rates was read; the one under the amounts is the Solver's
  for (int row = 0; row <= r.max_row; ++row) {
    std::string key = at(row, 0);
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (key == "rates") {
      width = block_width = n + 2;
      in_block = true;
    } else if (key == "b") {
      width = capacities ? 0 : n + 1;
      capacities = true;
      in_block = false;
    } else if (key == "limits" || key == "fixed costs" || key == "amounts") {
      width = block_width = n + 1;
      in_block = true;
    } else if (key == "options") {
      width = 1 + kOptions;
      in_block = false;
    } else if (key == "solved") {
      width = 1;
      in_block = false;
    } else if (key.empty()) {
      width = 0;  // a blank row within a block, as a blank line of CSV
    } else if (!capacities && !in_block) {
      width = 1;  // what stands where the table should begin, for the reader to name
    } else if (!in_block || key == "sum") {
      width = 0;
      in_block = false;
    } else {
      width = block_width;  // a supplier's row of the block
    }
    for (int c = 0; c < width; ++c) csv << (c > 0 ? "," : "") << Quote(at(row, c));
    csv << "\n";
    if (key == "b" || key == "options" || key == "solved") width = 0;
  }
  std::string e;
  if (!ImportCsv(csv.str(), task, e)) {
    error = Fmt(Tr("sheet \"{1}\", {2}"), {kSheet, e});
    return false;
  }
  return true;
}

}  // namespace cli
