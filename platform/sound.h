// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Speaker tone and time: sound starts a square wave, nosound stops it, delay
// waits while the window stays responsive (keys typed meanwhile stay queued).
// A tone shorter than the audio buffer is still played for its measured length.
#pragma once

void sound(unsigned frequency);
void nosound();
void delay(unsigned milliseconds);
