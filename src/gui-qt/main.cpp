// SPDX-License-Identifier: MIT
#include <iostream>

#include <QApplication>

#include "core/RealClock.h"
#include "gui-qt/DesktopSession.h"
#include "gui-qt/ProgramOptions.h"
#include "gui-qt/QtPrompts.h"
#include "gui-qt/ViewBuilder.h"

int main(int argc, char** argv) {
    // Before the application object, which needs a display and ends the program without one.
    if (const auto answered = veltra::qt::AnswerProgramOptions(argc, argv, std::cout)) return *answered;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltra-blindscan"));
    QApplication::setDesktopFileName(QStringLiteral("veltra-blindscan"));
    QApplication::setWindowIcon(veltra::qt::AppIcon());
    // The dialogs end the program, not the last window closing between them.
    QApplication::setQuitOnLastWindowClosed(false);

    veltra::RealClock clock;
    veltra::qt::QtPrompts prompts;
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    veltra::qt::DesktopSession session(clock, veltra::ResolveAppPaths(executable), prompts);
    veltra::Application app(session.Deps());
    app.InitInstance();
    return 0;
}
