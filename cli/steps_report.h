// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The JSON of the optimality steps and of a graded table; their text and page
// are the model's (report/course.h). Private to cli/.
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>

#include "cli/commands.h"
#include "report/course.h"
#include "optimality/steps.h"

namespace cli {

using optimality::Grade;
using optimality::StepsResult;
using optimality::StepsTask;

// The JSON object: the fields of head, those of the course, then the
// iterations; start is the start's code ("nw", ..., "stored"); with shown
// (--iterations) only those, each with its number, and the number of tables
// in the head.
void WriteStepsJson(JsonWriter& out, const StepsTask& task, const StepsResult& r, const std::string& start,
                    nlohmann::json head, const optimality::Shown& shown = {});
nlohmann::json GradeJson(const StepsTask& task, const Grade& g);
// A reason as scripts read it: its code and its values by name, the same in
// every language.
nlohmann::json ReasonJson(const optimality::Reason& r);

}  // namespace cli
