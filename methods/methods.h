// Solution methods: the input check with balancing, the north-west corner
// method, the best-element method, the associated-centres method and the
// option-dependent working rates C2.
//
// Each method has a pure core that computes the distribution of a table under
// given options (amounts X of rows and columns 0-49, margin colours) and tells
// whether it is complete; CTabulka::Sever, Nejlepsi and Centra wrap it with
// Check, Solved, the redraw and the status message.
#pragma once

#include <cstdint>

#include "table/table.h"

// The smaller of two or of three signed 32-bit values; on a tie the first.
std::int32_t min(std::int32_t a, std::int32_t b);
std::int32_t min(std::int32_t a, std::int32_t b, std::int32_t c);

// Pure cores: write the distribution into t and colour the margins of the used
// lines (RED where a rest is left); true when every margin was met in full.
bool SeverRozdel(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);
bool NejlepsiRozdel(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);
bool CentraRozdel(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);

// The working rates of the used area under the given options.
void CountC2(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);
// The same on Tabulka and Nastaveni; called when "Mezni zpusobilost",
// "Sek. nakl. char." or "Reprezentant" is switched.
void CountC2();
