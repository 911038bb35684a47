// The reports of the optimality steps and of a graded table: text for the
// terminal, JSON, and a self-contained HTML page. Private to cli/.
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>

#include "cli/commands.h"
#include "optimality/steps.h"

namespace cli {

using optimality::Grade;
using optimality::StepsResult;
using optimality::StepsTask;

// The HTML page is self-contained: one
// table per iteration, no outside files, no script.
// start names the starting table ("SZ roh", "stored", ...).
void PrintSteps(std::ostream& out, const StepsTask& task, const StepsResult& r, const std::string& start);
// The JSON object: the fields of head, those of the course, then the iterations.
void WriteStepsJson(JsonWriter& out, const StepsTask& task, const StepsResult& r, const std::string& start,
                    nlohmann::json head);
// The page goes into h as it is made, table by table; title is shown as it
// stands (the caller escapes a file name).
void StepsHtml(std::ostream& h, const StepsTask& task, const StepsResult& r, const std::string& start,
               const std::string& title);
void PrintGrade(std::ostream& out, const std::string& file, const Grade& g);
nlohmann::json GradeJson(const Grade& g);

}  // namespace cli
