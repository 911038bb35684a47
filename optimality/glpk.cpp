// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The library is opened by its soname, the one the tool was built against.
#include "optimality/glpk.h"

#include "loader/shared_library.h"

namespace optimality {

const Glpk* OpenGlpk(std::string& error) {
  static Glpk glpk;
  static std::string fault;
  static const bool opened = [] {
    void* library = loader::OpenSharedLibrary(VESTRIN_GLPK_SONAME, fault);
    bool ok = library != nullptr;
#define VESTRIN_GLPK_LOAD(name) \
  ok = ok && loader::Symbol(library, VESTRIN_GLPK_SONAME, "glp_" #name, glpk.name, fault);
    VESTRIN_GLPK_FUNCTIONS(VESTRIN_GLPK_LOAD)
#undef VESTRIN_GLPK_LOAD
    return ok;
  }();
  if (!opened) error = fault;
  return opened ? &glpk : nullptr;
}

}  // namespace optimality
