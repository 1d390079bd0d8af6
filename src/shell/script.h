// The script mode: runs a file of commands that drive the program as a person would.
#pragma once

#include <string>

// Runs the script; returns the program's exit code (0 done, 2 bad line, 3 screen not reached).
int RunScript(const std::string& path);
