// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// The task table: the one allocation task with its cells, margins, dimension,
// options, totals, properties and the text forms of its numbers. This is the
// model; the view (table/view.h) says where cells lie on the screen and types
// numbers into them.
//
// Rows 0-49 of Tab are the suppliers, columns 0-49 the consumers. The margin
// column 50 holds the availabilities a(i) = Tab[i][50].X, the margin row 50 the
// capacities b(j) = Tab[50][j].X; the corner Tab[50][50] belongs to neither.
// The used area is rows 0..DimY-1 by columns 0..DimX-1; cells outside it keep
// their values and show again when the dimension grows back over them.
//
// The constructor and SetDim lay out the view's numbers (SizeX ... MovedY,
// the labels); the members marked "view" below draw or ask and are defined on
// the core floor, so that a model file that calls one does not link.
#pragma once

#include <cstdint>

// The sub-fields of a cell that take digits, by the value of CBunka::Focused;
// a margin's one number is its X.
enum SubField : int { FieldC, FieldP, FieldM, FieldX };
constexpr int kSubFields = 4;

struct CBunka {
  std::uint16_t C;      // rate: cost of one unit, or its yield when maximising
  std::uint16_t M;      // limit of the route, in force with "Mezni zpusobilost"
  std::uint16_t P;      // fixed secondary cost, counted with "Sek. nakl. char."
  std::int32_t X;       // amount; availability in column 50, capacity in row 50
  float C2;             // working rate worked out by CountC2
  std::int8_t Focused;  // the SubField taking digits
  std::int8_t Color;    // colour of a margin's number once solved: kMetColour or kRestColour

  // View (table/cell_draw.cpp). Draws the numbers of this cell at visible
  // column sx, row sy; sum non-zero for a margin cell at Tab[py][px]. Clears
  // no background.
  void Vypis(int sx, int sy, char sum, int px, int py);
  // View (table/cell_draw.cpp). Frames the four sub-fields at the cell origin
  // (x, y), the Focused one green.
  void Focus(int x, int y);
};

struct CPoint16 {
  std::int16_t X;
  std::int16_t Y;
};

constexpr int kMaxDim = 50;  // most suppliers and most consumers
constexpr int kMargin = 50;  // index of the margin row and column
constexpr int kShown = 7;    // data rows and columns shown at once

struct CTabulka {
  std::int16_t DimX;   // consumers, columns 1..50
  std::int16_t DimY;   // suppliers, rows 1..50
  std::int16_t DimX0;  // data columns shown: min(DimX, 7)
  std::int16_t DimY0;  // data rows shown: min(DimY, 7)
  CBunka Tab[51][51];
  std::int16_t SizeX;      // 64 * DimX0 + 103
  std::int16_t SizeY;      // 33 * DimY0 + 57
  std::int16_t PocX;       // (640 - SizeX) / 2
  std::int16_t PocY;       // (290 - SizeY) / 2 + 22
  CPoint16 Selected;       // cursor cell: column X, row Y (50 for a margin)
  std::int16_t Vlastp[3];  // balanced, secondarily balanced, degenerate
  std::int16_t MovedX;     // first data column shown
  std::int16_t MovedY;     // first data row shown
  char IndexyD[51][4];     // row labels " D1".."D50", " b " for the margin row
  char IndexyO[51][4];     // column labels " O1".."O50", " a " for the margin column
  std::int16_t Solved;     // 1 once a method computed a distribution

  // Seven by seven, every cell empty, the view laid out. The compiler builds
  // the program's own table (Tabulka) from it, so that a start does no work
  // for the 41 kB of a table that a command of vestrin-cli may never touch.
  constexpr CTabulka()
      : DimX(7),
        DimY(7),
        DimX0(0),
        DimY0(0),
        Tab{},
        SizeX(0),
        SizeY(0),
        PocX(0),
        PocY(0),
        Selected{0, 0},
        Vlastp{0, 0, 0},
        MovedX(0),
        MovedY(0),
        IndexyD{},
        IndexyO{},
        Solved(0) {
    for (int i = 0; i <= kMargin; ++i) {
      for (int j = 0; j <= kMargin; ++j) {
        Tab[i][j].Focused = static_cast<std::int8_t>((i == kMargin || j == kMargin) ? FieldX : FieldC);
      }
    }
    LayOut(7, 7);
  }
  // x consumers by y suppliers, both 1..50; clears only cells new in both
  // directions, rebuilds the view, resets cursor, scroll and Solved. Draws nothing.
  void SetDim(int x, int y);
  // The view's numbers and labels of a table of x consumers by y suppliers
  // (the part of SetDim that touches no cell).
  constexpr void LayOut(int x, int y) {
    DimX = static_cast<std::int16_t>(x);
    DimY = static_cast<std::int16_t>(y);
    DimX0 = static_cast<std::int16_t>(x < kShown ? x : kShown);
    DimY0 = static_cast<std::int16_t>(y < kShown ? y : kShown);
    SizeX = static_cast<std::int16_t>(64 * DimX0 + 103);
    SizeY = static_cast<std::int16_t>(33 * DimY0 + 57);
    PocX = static_cast<std::int16_t>((640 - SizeX) / 2);
    PocY = static_cast<std::int16_t>((290 - SizeY) / 2 + 22);
    Selected = {0, 0};
    MovedX = MovedY = 0;
    Solved = 0;
    // Written digit by digit: every task the tool reads passes here, and
    // formatting a hundred labels would cost more than reading the task.
    auto label = [](char(&l)[4], char letter, int n) {
      const char tens = static_cast<char>('0' + n / 10), ones = static_cast<char>('0' + n % 10);
      l[0] = n < 10 ? ' ' : letter;
      l[1] = n < 10 ? letter : tens;
      l[2] = ones;
      l[3] = '\0';
    };
    for (int i = 0; i < kMaxDim; ++i) {
      label(IndexyD[i], 'D', i + 1);
      label(IndexyO[i], 'O', i + 1);
    }
    for (int k = 0; k < 4; ++k) {
      IndexyD[kMargin][k] = " b "[k];
      IndexyO[kMargin][k] = " a "[k];
    }
  }

  // View: drawing and cursor (table/draw.cpp, table/panel.cpp).
  void DrawPlace();
  void DrawIndex();
  void Fill(char mark);
  void Move(char dir);  // a CursorStep
  void Vlastnosti();    // properties panel and objective value
  void DrawAll();
  void Clear();
  void MoveAll(char x, char y, char mark);

  // View: the input check with its questions, balancing with its prompt and
  // the three methods with their redraw (methods/commands.cpp).
  std::int8_t Check();
  void Fiktivni(std::int8_t co, std::int32_t x);
  void Sever();
  void Nejlepsi();
  void Centra();
};

// The steps of the cursor, by the value Move takes.
enum CursorStep : char { StepLeft, StepRight, StepUp, StepDown };

// The one task table of the program.
extern CTabulka Tabulka;

// The option flags by their check boxes: their places in Nastaveni, in
// Checks and in task files.
enum Volba : int {
  Maximalizovat,     // maximise; exactly one of it and Minimalizovat is 1
  Minimalizovat,     // minimise
  MezniZpusobilost,  // "Mezni zpusobilost": the limits M of the routes are in force
  SekNaklChar,       // "Sek. nakl. char.": the fixed secondary costs P count
  Reprezentant,      // the methods order the cells by the working rate C2
  Prirazovaci,       // assignment task: values 0 and 1 only
};
constexpr int kOptions = 6;
// Each 0 or 1; as at start and after New: minimise, nothing else.
extern std::int8_t Nastaveni[kOptions];
constexpr std::int8_t kStartOptions[kOptions] = {0, 1, 0, 0, 0, 0};
// The captions of the check boxes, which the reports of the tool repeat.
extern const char* const kOptionLabels[kOptions];

// A margin's colour once solved: RED (of the graphics services) where the
// distribution leaves a rest, BLACK where it met the margin.
constexpr std::int8_t kRestColour = 4;
constexpr std::int8_t kMetColour = 0;

// Resets every cell as a new table has it: C, M, P, X and Color 0, Focused X on
// the margins and C elsewhere. C2 is kept.
void ClearCells(CTabulka& t);

// Totals over the used lines, in 64 bits so that they never wrap: the
// availabilities of suppliers from..to (all when not given), the capacities, and
// the amounts of row i or column j. A margin holds at most kMaxMargin.
constexpr std::int64_t kMaxMargin = 2147483647;
std::int64_t AvailabilityTotal(const CTabulka& t);
std::int64_t AvailabilityTotal(const CTabulka& t, int from, int to);
std::int64_t CapacityTotal(const CTabulka& t);
std::int64_t RowTotal(const CTabulka& t, int i);
std::int64_t ColumnTotal(const CTabulka& t, int j);

// The three properties of the panel and the objective value ("HKF"), without
// drawing. The objective value is summed in 64 bits so that it is always exact.
struct TaskProperties {
  bool balanced;
  bool secondarily_balanced;  // only while "Mezni zpusobilost" is on
  bool degenerate;
  std::int64_t objective;
};
TaskProperties ComputeProperties(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);

// Decimal text of c right-aligned in 3 characters (sum 0) or 5 (sum non-zero),
// leading zeros blank. t holds at least 6 characters.
void Long2Ret(std::int32_t c, char* t, char sum);
// A data cell's number as it shows in its 3-character quarter: 0-999 as
// Long2Ret, 1000-9999 as thousands, "k", hundreds ("3k4"), 10000-99999 as
// thousands and "k" ("12k"), anything else "***". t holds at least 4 characters.
void Long2Short(std::int32_t c, char* t);
// A margin's value as it shows in its cell, and the x of its text from the cell
// origin: up to 99999 as Long2Ret in five characters at 15; any other value of
// up to 7 characters (a fictitious line's margin, a sign) in full, ending where
// those five end or, at 7 characters, at 3; longer ones "*****". t holds at
// least 12 characters.
int Margin2Ret(std::int32_t c, char* t);
