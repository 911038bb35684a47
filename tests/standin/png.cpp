// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// A stand-in for libpng that has none of the functions a picture needs, as a
// library of another version or a broken one would: vestrin-cli opens it in
// place of the real one (its folder first on LD_LIBRARY_PATH) and must name
// what it lacks.
extern "C" int png_access_version_number(void) { return 0; }
