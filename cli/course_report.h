// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The reports of the rest of the course: the Hungarian method of an
// assignment task and the ranging of an optimum, each as text for the
// terminal, JSON and a self-contained printable HTML page; and the grade of a
// stored assignment, which check adds to its own. Private to cli/.
// Suppliers D1.. and consumers O1.. as on the program's screen; dummy lines
// are D4', O4', ... after the real ones.
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>

#include "optimality/assignment.h"
#include "optimality/ranging.h"

namespace cli {

void PrintAssignment(std::ostream& out, const optimality::AssignmentResult& r);
// The fields of the shape; limits says whether "forbidden" is given.
nlohmann::json AssignmentJson(const optimality::AssignmentResult& r, bool limits);
std::string AssignmentHtml(const optimality::AssignmentResult& r, const std::string& title);

void PrintRanges(std::ostream& out, const optimality::StepsTask& t, const optimality::Ranges& r);
nlohmann::json RangesJson(const optimality::StepsTask& t, const optimality::Ranges& r);
std::string RangesHtml(const optimality::StepsTask& t, const optimality::Ranges& r, const std::string& title);

// The lines check prints for a stored assignment, and its JSON object.
void PrintAssignmentGrade(std::ostream& out, const optimality::StepsTask& t,
                          const optimality::AssignmentGrade& g);
nlohmann::json AssignmentGradeJson(const optimality::StepsTask& t, const optimality::AssignmentGrade& g);

}  // namespace cli
