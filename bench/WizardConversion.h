#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/FakeUserInterface.h"
#include "ui/cConvertWizard.h"

// What the benchmarks that convert a whole generated installation through the wizard share: the
// wizard's environment on the build's converters, the walk through its logic without windows, and
// a program run whose output is read back.
namespace bench {

// The wizard's environment converting into the program folder with the build's cores; the pauses
// between the run's steps, which only let the user read the progress window, are left out.
WizardEnvironment ConversionEnvironment(const std::string& program);

// Walks the wizard's logic without windows from its first page to its result page as a user
// converting everything does (the scripted interface answers every box with its default button and
// the folder dialog with the old folder); throws with the boxes shown and the report when it stops
// short of a completed run.
void ConvertWithoutWindows(ui::FakeUserInterface& ui, const std::string& oldRoot, const std::string& program);

// Runs a program with its arguments (no shell) and answers what it wrote on standard output;
// throws when it cannot be started or does not end with status 0.
std::string RunProgram(const std::vector<std::string>& arguments);

}  // namespace bench
