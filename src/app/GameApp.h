#pragma once
// Sets up one run of the game from its command line: the engine with its settings store,
// language and seed, the scene list, and the loop to run.

#include <ostream>
#include <string>
#include <vector>

class GameApp {
public:
    // Returns the process exit code: 0 done, 1 could not run, 2 bad command line.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
