#pragma once
#include <functional>
#include <string>

class QWidget;
class fConvertWizardEx;

// Walks the wizard's window through a whole conversion as a user would, by clicks and keys sent to
// the window at the controls' places: Next on the welcome page,
// the folder button on the source page (the installed user interface answers its dialog), the
// sign-in, every part of the conversion ticked, the start, and the result. Nothing is written into
// the old installation it names from the first page on. Each page is told to
// `say` before it is left and, where a folder is given, saved there as a picture.
class WizardWalkthrough {
public:
    struct Options {
        std::string login;
        std::string password;
        bool forceOverwrite = true;
        std::string screensFolder;  // empty: no pictures
        std::function<void(const std::string&)> say = [](const std::string&) {};
        // The old installation the walk names (its folder dialog's answer): fenced from the first page.
        std::string oldFolder = {};
    };

    explicit WizardWalkthrough(Options options) : options_(std::move(options)) {}

    // Drives the window until it shows its result page; answers whether it got there. A page that
    // does not let the walk on ends it there.
    bool Run(fConvertWizardEx& window);
    // Runs the walk; answers the exit status of a program that walks the window: 0 where the
    // conversion completed, 1 where the walk stopped on a page or the conversion did not complete.
    int Status(fConvertWizardEx& window);

private:
    void Show(fConvertWizardEx& window, const std::string& name, const std::string& text);
    bool Next(fConvertWizardEx& window, int expectedPage);
    // Clicks the control through the window; says so and answers false where a user could not.
    bool Press(QWidget* control, const std::string& name);

    Options options_;
};
