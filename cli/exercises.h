// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// What vestrin-cli generate writes for the places where teachers work, beside
// its sheet and key: the Moodle question bank (moodle.xml, one Cloze question
// a task) and the exam in LaTeX (tasks.tex, key.tex). Every answer is read
// off the course that the key shows, so that the bank, the key and the
// manifest can never disagree.
//
// Order of use: CourseOf gives a task's course from the start the promises
// speak of (the key draws it); AnswersOf reads the answers a question asks
// off it; MoodleXml writes the bank of a run, LatexSheet and LatexKey the
// printable exam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "optimality/generate.h"
#include "optimality/steps.h"

namespace cli {

// A task's course as the key shows it: steps --fictitious-rate 0 --method M.
struct TaskCourse {
  optimality::StepsTask task;
  optimality::StepsResult result;
};
TaskCourse CourseOf(optimality::StartMethod start, const optimality::GeneratedTask& generated);

// What a question asks of a transportation task, from its course.
struct TaskAnswers {
  std::int64_t start_hkf = 0;
  std::int64_t optimum = 0;
  // The first table's potentials and step, when they are plain numbers: a
  // start that leaves rests to the artificial lines has potentials with M.
  bool first_step = false;
  std::vector<std::int64_t> u, v;
  std::vector<optimality::Cell> epsilon;   // basic cells at 0 (or at their limit) of the start
  std::vector<optimality::Cell> entering;  // every cell that improves most; empty at an optimal start
  std::int64_t theta = 0;
};
TaskAnswers AnswersOf(const TaskCourse& course);

// The points of each kind of sub-answer, as --moodle-weights sets them.
struct MoodleWeights {
  int start = 1, potentials = 1, entering = 1, theta = 1, optimum = 1;
};

// One question of the bank.
struct MoodleTask {
  std::string name;      // its heading, such as "Task 1 (01.vsn)"
  std::string category;  // under $course$/, such as "VESTRIN/seminar/A"
  const optimality::GeneratedTask* task = nullptr;
};

struct MoodleRun {
  optimality::StartMethod start = optimality::StartMethod::Corner;
  bool assignment = false;
  MoodleWeights weights;
};

// The bank: a <quiz> with a category question before each category's first
// task and a Cloze question a task, in the current language.
std::string MoodleXml(const MoodleRun& run, const std::vector<MoodleTask>& tasks);

// The printable exams for pdflatex: the sheet (the rates in the cells'
// corners, the amounts and the potentials blank) and the key (every
// iteration's table filled, the closed path marked + and -, θ and HKF), in
// the current language, hyphenated by its babel patterns.
struct LatexTask {
  std::string heading;
  const optimality::GeneratedTask* task = nullptr;
};
struct LatexRun {
  optimality::StartMethod start = optimality::StartMethod::Corner;
  bool assignment = false;
};
std::string LatexSheet(const LatexRun& run, const std::vector<LatexTask>& tasks);
std::string LatexKey(const LatexRun& run, const std::vector<LatexTask>& tasks);
// One course as the key shows it, as a document of its own (steps --latex).
std::string LatexCourse(const optimality::StepsTask& task, const optimality::StepsResult& r,
                        const std::string& start, const std::string& heading);
// Text put into LaTeX as it is: its specials escaped, ε, θ, − and the like
// as math.
std::string LatexEscaped(const std::string& s);

// Text put into XML as it is (& < > " as their entities; "]]>" cannot
// survive anywhere).
std::string XmlEscaped(const std::string& s);

}  // namespace cli
