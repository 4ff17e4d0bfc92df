#include "platform/user/edit_replace.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace platform {

namespace {

// The text as the document holds it: every line end is one paragraph separator, and a
// no-break space stays one (toPlainText would turn it into a blank and hide the difference).
QString DocumentForm(const QString& text)
{
    QString form = text;
    form.replace(QStringLiteral("\r\n"), QChar(QChar::ParagraphSeparator));
    form.replace(QChar(u'\r'), QChar(QChar::ParagraphSeparator));
    form.replace(QChar(u'\n'), QChar(QChar::ParagraphSeparator));
    return form;
}

}

void ReplaceChangedText(QPlainTextEdit* edit, const QString& text)
{
    QTextDocument* document = edit->document();
    const QString old = document->toRawText();
    const QString wanted = DocumentForm(text);
    qsizetype shorter = std::min(old.size(), wanted.size());
    qsizetype start = std::mismatch(old.begin(), old.begin() + shorter, wanted.begin()).first - old.begin();
    qsizetype end = std::mismatch(old.rbegin(), old.rbegin() + (shorter - start), wanted.rbegin()).first - old.rbegin();
    if (start + end < old.size() || start + end < wanted.size()) {
        // Switching undo off clears its history, as setting the whole text does, and keeps the
        // replaced text out of it.
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document);
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(old.size() - end), QTextCursor::KeepAnchor);
        cursor.insertText(wanted.mid(start, wanted.size() - end - start));
        document->setUndoRedoEnabled(true);
    } else {
        document->clearUndoRedoStacks();
    }
    edit->setTextCursor(QTextCursor(document));
}

}
