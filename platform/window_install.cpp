// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The window program's choice of host, kept apart from the window host itself
// so that the platform services link without SDL.
#include "platform/host.h"
#include "platform/host_impl.h"

void window::Install() { platform::SetHost(&platform::WindowHost()); }
