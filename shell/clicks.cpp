// Mouse clicks on the controls. A click counts at the release of the left
// button, at the place where it was pressed: pressing on a button and sliding
// off still gives its command, and holding the button gives it once.
#include "screen/screen.h"
#include "screen/mouse.h"
#include "shell/shell.h"

namespace {

// The counters raised by Buttons[0..8] and Checks[0..5]: the same commands as
// their hot keys.
std::int16_t* const kButtonCounter[kButtons] = {&bO, &bC, &bU, &bStar, &bR, &bJ, &bS, &bF1, &bEsc};
std::int16_t* const kCheckCounter[kChecks] = {&bM, &bN, &bE, &bK, &bZ, &bP};

}  // namespace

void MouseEvents() {
  Mouse.GetState();
  if (Mouse.Left == 0) return;
  const int x = Mouse.X;
  const int y = Mouse.Y;
  // Nothing else runs until the release; keys typed meanwhile stay queued.
  do {
    Mouse.GetState();
  } while (Mouse.Left != 0);
  // The loop runs only after the main screen has created the controls.
  for (int k = 0; k < kButtons; ++k)
    if (Buttons[k]->Inside(x, y)) ++*kButtonCounter[k];
  for (int k = 0; k < kChecks; ++k)
    if (Checks[k]->Inside(x, y)) ++*kCheckCounter[k];
}
