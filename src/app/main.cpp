/*
 * Hands the arguments after the program's name to GameApp.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    return GameApp::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
