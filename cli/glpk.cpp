// The library is opened by its soname, the one the tool was built against.
#include "cli/glpk.h"

#include <dlfcn.h>

namespace cli {

const Glpk* OpenGlpk(std::string& error) {
  static Glpk glpk;
  static std::string fault;
  static const bool opened = [] {
    void* library = dlopen(VESTRIN_GLPK_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      fault = dlerror();
      return false;
    }
#define VESTRIN_GLPK_LOAD(name)                                                  \
  glpk.name = reinterpret_cast<decltype(glpk.name)>(dlsym(library, "glp_" #name)); \
  if (glpk.name == nullptr) {                                                    \
    fault = std::string(VESTRIN_GLPK_SONAME ": no glp_") + #name;                \
    return false;                                                                \
  }
    VESTRIN_GLPK_FUNCTIONS(VESTRIN_GLPK_LOAD)
#undef VESTRIN_GLPK_LOAD
    return true;
  }();
  if (!opened) error = fault;
  return opened ? &glpk : nullptr;
}

}  // namespace cli
