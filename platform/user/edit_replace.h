#pragma once
// Inside the window layer: setting a multi-line edit's text without laying all of it out again.

#include <QString>

class QPlainTextEdit;

namespace platform {

// Gives the edit the text (lines ending in "\n") as setPlainText does: the caret at the start,
// the view at the top, no undo history; but only the part between what the old and the new text
// share at their start and at their end is replaced, so a long text that changed in one place
// costs the change, not the whole text.
void ReplaceChangedText(QPlainTextEdit* edit, const QString& text);

}
