// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The page's side of the web host (web_host.cpp): what the program calls on
// the page. The page itself (canvas, events, files) is set up by web_page.js,
// whose object VestrinPage these functions use.
mergeInto(LibraryManager.library, {
  web_open_graphics: function() { VestrinPage.openGraphics(); },
  web_close_graphics: function() { VestrinPage.closeGraphics(); },
  web_clear_text: function() { VestrinPage.clearText(); },
  web_write_text: function(text, length) {
    VestrinPage.writeText(UTF8ToString(text, length));
  },
  web_present: function(rgba) {
    VestrinPage.present(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4));
  },
  web_wait__deps: ['$Asyncify'],
  web_wait: function(ms, wakeOnInput, idle) {
    return Asyncify.handleSleep(function(wakeUp) {
      VestrinPage.sleep(ms, wakeOnInput !== 0, idle !== 0, wakeUp);
    });
  },
  web_now: function() { return performance.now(); },
  web_tone_start: function(hz) { VestrinPage.toneStart(hz); },
  web_tone_stop: function() { VestrinPage.toneStop(); },
  web_show_system_pointer: function(shown) { VestrinPage.showSystemPointer(shown !== 0); },
  // The save is finished only once the browser has stored the folder.
  web_keep_saved_file__deps: ['$Asyncify'],
  web_keep_saved_file: function(name) {
    var text = UTF8ToString(name);
    return Asyncify.handleSleep(function(wakeUp) {
      VestrinPage.keepSavedFile(text, function(kept) { wakeUp(kept ? 1 : 0); });
    });
  },
  web_wait_for_restart__deps: ['$Asyncify'],
  web_wait_for_restart: function() {
    return Asyncify.handleSleep(function(wakeUp) { VestrinPage.ended(wakeUp); });
  },
  web_note_read_file: function(name) { VestrinPage.noteReadFile(UTF8ToString(name)); },
});
