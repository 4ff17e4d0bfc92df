#pragma once
// The program's help window, found among the application's windows; nullptr before the first
// help command and after the help engine was told to quit.

#include <QApplication>
#include <QWidget>

namespace testing_support {

inline QWidget* HelpWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "ParloxHelp")
            return widget;
    return nullptr;
}

}
