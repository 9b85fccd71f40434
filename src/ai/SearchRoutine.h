#pragma once
// Which of the computer's shot searches a turn runs: the simulated one (level 1), the geometric
// one (level 2), the master's (level 3), or the carom routine, which the carom table needs at
// every level.

enum class SearchRoutine { Simulated, Geometric, Master, Carom };
