// SPDX-License-Identifier: GPL-3.0-or-later
// Resource identifiers of the Windows programs, for their resource scripts and
// their code (LoadIconW(instance, MAKEINTRESOURCEW(IDI_FULI))).
#pragma once

// The program's icon; the first icon in the file is the one Explorer shows.
#define IDI_FULI 1
