// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: report (build/include/report); it includes no header of a floor above.
// The optimality steps and the grade of a table told to a student, in the
// current language (i18n/i18n.h): the task first, every table with its step
// (limits, potentials equation by equation, θ, ΔHKF, degenerate steps, the
// artificial phase in its two parts), the proof at the end; the check's
// reasons; and the self-contained HTML page that draws each iteration on
// demand from compact data. Model floor: vestrin-cli prints and writes these,
// and the web page can call them without the tool.
//
// Order of use: SolveSteps or GradeTable (optimality/steps.h) first; then
// TellSteps / TellGrade for text, StepsPage for the page, GradeLine for one
// line of a class's summary.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "optimality/steps.h"

namespace optimality {

// Which iterations the text shows, 1-based and inclusive; none means all.
struct Shown {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  bool Has(std::size_t number) const;
};

// The whole course as text: the task, the start, the iterations shown, the
// ending with its proof. start names the starting table ("\"SZ roh\"", ...).
void TellSteps(std::ostream& out, const StepsTask& task, const StepsResult& r, const std::string& start,
               const Shown& shown = {});

// The lines that tell the step taken from iteration k (0-based): the
// entering cell and why, the loop, θ worked out, ΔHKF, a degenerate step,
// the leaving cell, the artificial lines dropped.
std::vector<std::string> StepLines(const StepsTask& task, const StepsResult& r, std::size_t k);
// The ending: the proof of optimality (or why there is no distribution), the
// cells at their limit, the plan as routes with the cost worked out, and
// whether the optimum is the only one.
std::vector<std::string> EndingLines(const StepsTask& task, const StepsResult& r);
// The start: its name, a stored table's own amounts and each loop move
// before the first iteration, the rest the artificial lines carry.
std::vector<std::string> StartLines(const StepsTask& task, const StepsResult& r, const std::string& start);
// The task: sense, lines, and which line is fictitious and why.
std::vector<std::string> TaskLines(const StepsTask& task);

// The page: self-contained, the course embedded once as compact data and
// each iteration drawn by its script when opened. WriteStepsPage puts it into
// h, the file's stream, as it is made (the caller checks the stream).
std::string StepsPage(const StepsTask& task, const StepsResult& r, const std::string& start,
                      const std::string& title);
void WriteStepsPage(std::ostream& h, const StepsTask& task, const StepsResult& r, const std::string& start,
                    const std::string& title);

// The course as a part of a page of its own, after its heading and before
// its </body> (one course a page: the script reads the one data block), and
// the style sheet it needs in the page's head.
void WriteStepsSection(std::ostream& h, const StepsTask& task, const StepsResult& r,
                       const std::string& start);
const char* StepsStyle();

// The page's parts, for a front door that draws the course in a page of its
// own: the compact data (JSON: the task, the first table's amounts, per
// iteration the basis in the order of the potentials, u, v with their M
// parts, the entering cell, its loop, θ, the leaving cell, the heading and
// the step told, all in the current language), and the script that reads it
// from <script id="course"> and draws into <div id="iterations"> and
// <ol id="toc">.
std::string StepsData(const StepsTask& task, const StepsResult& r);
const char* StepsScript();

// Text put into HTML as it is: & < > and " as their entities.
std::string HtmlEscaped(const std::string& s);
// The start of a page in the current language, up to its <body>: its title
// and its style sheet.
std::string HtmlPageHead(const std::string& title, const char* style);

// The grade with its reasons, as lines under the file's heading.
void TellGrade(std::ostream& out, const StepsTask& task, const Grade& g);
// A reason of the engines (optimality/steps.h) in words, and every reason of
// a grade so, in GradeReasons' order.
std::string ReasonText(const StepsTask& task, const Reason& r);
std::vector<std::string> ReasonTexts(const StepsTask& task, const Grade& g);
// The verdict in words: "optimal", "not optimal", "optimal, not basic", ...
std::string VerdictText(Verdict v);

// HKF of a table as the headings write it: "30M+200" while the artificial
// lines carry something, the real cells' HKF alone after.
std::string HkfText(const StepsTask& task, const Iteration& it);

// The potentials found equation by equation from u1 = 0, in the order the
// basic cells give them ("v2 = C12 − u1 = 1 − 0 = 1").
std::vector<std::string> PotentialLines(const StepsTask& task, const Iteration& it);

// "D1 O3", with D* and O* for the artificial lines of an m x n task.
std::string CellName(int m, int n, Cell c);

}  // namespace optimality
