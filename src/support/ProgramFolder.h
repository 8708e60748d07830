#pragma once
#include <string>

// The folder that holds the running program, without trailing "/" (the runtime's App.Path).
// Settings, the run log and the new installation are found from here.
std::string ProgramFolder();
