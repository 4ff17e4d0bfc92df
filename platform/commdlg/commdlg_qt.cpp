/*
 * Answers file and folder requests with Qt's own chooser. The open and save calls share
 * RunChooser, which builds a FileChooser from the request, runs it modally and fills the request's
 * buffer only after a confirmed choice. Acceptable does the checking while the chooser is still
 * open, and StoreResult relies on it for the length. Paths are QString inside and 8-bit text for
 * the caller, so a path that does not survive the conversion both ways is refused. After either
 * dialog the keyboard goes back to the window that was active before.
 */
#include "platform/commdlg.h"
#include "platform/identity.h"
#include "platform/user/keyboard_return.h"
#include "platform/user/user_text.h"
#include "platform/user/window_table.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace {

struct FilterPair {
    QString description;
    QString patterns;
};

// Description and pattern texts follow each other until an empty description.
std::vector<FilterPair> FilterPairs(LPCSTR filter)
{
    std::vector<FilterPair> pairs;
    // "Sounds", "*.wav;*.mid" and an empty text give one pair, with the patterns "*.wav *.mid".
    while (filter && *filter) {
        QString description = platform::QtText(filter);
        filter += std::char_traits<char>::length(filter) + 1;
        QString patterns = platform::QtText(filter);
        filter += std::char_traits<char>::length(filter) + 1;
        // Windows separates patterns with ";", the chooser with blanks.
        pairs.push_back({description, patterns.split(';', Qt::SkipEmptyParts).join(' ')});
        // An empty pattern text may be the very end of the list, so reading another description
        // after it could run past the buffer.
        if (patterns.isEmpty())
            break;
    }
    return pairs;
}

// The chooser reads the patterns from the parentheses at the end of each filter and, with its
// details hidden, shows what stands before them: the description exactly as given.
QString ChooserFilter(const FilterPair& pair) { return pair.description + " (" + pair.patterns + ")"; }

// In these texts %1 is the path and %2 the program's name.
constexpr const char* fileMissing = "%1\nThis file does not exist.\nCheck the file name and try again.";
constexpr const char* folderMissing = "%1\nThis folder does not exist.\nCheck the folder name and try again.";
constexpr const char* askReplace = "%1 already exists.\nDo you want to replace it?";
constexpr const char* askCreate = "%1 does not exist.\nDo you want to create it?";
constexpr const char* nameNotUsable = "%1\nThis file name has characters that %2 cannot keep.\nChoose another name.";
constexpr const char* nameTooLong = "%1\nThis path is too long.\nChoose a shorter one.";

// The chooser with the checks the request's flags ask for, made when the user confirms a file
// and before the chooser closes, so that a refused name leaves the user in the chooser.
class FileChooser : public QFileDialog {
public:
    FileChooser(const OPENFILENAME& request, bool save)
        : QFileDialog(platform::TopLevelWidgetOf(request.hwndOwner), platform::QtText(request.lpstrTitle)),
          request_(request)
    {
        // The checks depend on accept being able to keep the chooser open, while a native dialog
        // closes by itself.
        setOption(QFileDialog::DontUseNativeDialog);
        // Acceptable asks about replacing a file, and only when the request wants it; Qt's own
        // question would come on top of that.
        setOption(QFileDialog::DontConfirmOverwrite);
        setOption(QFileDialog::HideNameFilterDetails);
        // Lets names of files that do not exist reach accept, also when opening, so that the flags
        // decide about them and OFN_CREATEPROMPT can ask.
        setFileMode(QFileDialog::AnyFile);
        setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (windowTitle().isEmpty())
            setWindowTitle(save ? "Save As" : "Open");

        QStringList filters;
        for (const FilterPair& pair : FilterPairs(request.lpstrFilter))
            filters.append(ChooserFilter(pair));
        if (!filters.isEmpty()) {
            setNameFilters(filters);
            qsizetype index = static_cast<qsizetype>(request.nFilterIndex);
            // The request counts from 1: index 2 picks filters[1], while 0 or an index past the
            // end picks the first filter.
            selectNameFilter(filters.value(index >= 1 && index <= filters.size() ? index - 1 : 0));
        }

        QString folder = platform::QtText(request.lpstrInitialDir);
        setDirectory(folder.isEmpty() ? QDir::currentPath() : QDir(folder).absolutePath());
        if (request.lpstrDefExt && *request.lpstrDefExt)
            setDefaultSuffix(platform::QtText(request.lpstrDefExt));
        // Must follow setDirectory: a full path here moves the chooser to its own folder, which a
        // later setDirectory would undo.
        if (request.lpstrFile && *request.lpstrFile)
            selectFile(platform::QtText(request.lpstrFile));
    }

    const std::string& chosen() const { return chosen_; }

    void accept() override
    {
        QStringList files = selectedFiles();
        if (files.isEmpty())
            return;
        QFileInfo file(files.first());
        // A folder is no answer. The base class goes into it and the chooser stays open, and
        // chosen_ is left as it is.
        if (file.isDir()) {
            QFileDialog::accept();
            return;
        }
        if (!Acceptable(file))
            return;
        chosen_ = platform::AnsiText(file.absoluteFilePath());
        QFileDialog::accept();
    }

private:
    bool Has(DWORD flag) const { return (request_.Flags & flag) != 0; }

    void Warn(const char* message, const QString& path)
    {
        QMessageBox::warning(this, windowTitle(), QString(message).arg(path));
    }
    // answerOnEnter is the default button; closing the question without a Yes counts as a refusal.
    bool Ask(const char* message, const QString& path, QMessageBox::StandardButton answerOnEnter)
    {
        return QMessageBox::question(this, windowTitle(), QString(message).arg(path),
                                     QMessageBox::Yes | QMessageBox::No, answerOnEnter) == QMessageBox::Yes;
    }

    // Tells whether the path may be returned, after showing the reason if not. What no answer
    // could mend, the characters and the length, comes first, so the user is not asked about
    // replacing a file that would then be refused.
    bool Acceptable(const QFileInfo& file)
    {
        QString path = file.absoluteFilePath();
        std::string ansi = platform::AnsiText(path);
        // A character the 8-bit text cannot hold is changed by AnsiText, so converting back gives
        // a different path, and the caller would be handed the name of another file.
        if (platform::QtText(ansi.c_str()) != path) {
            QString program = platform::QtText(platform::RegisteredProgramIdentity().name);
            QMessageBox::warning(this, windowTitle(), QString(nameNotUsable).arg(path, program));
            return false;
        }
        // nMaxFile includes the NUL: a buffer of 128 takes a path of at most 127 bytes. The bytes
        // of the 8-bit text count here, not the characters of the QString.
        if (ansi.size() >= request_.nMaxFile) {
            Warn(nameTooLong, path);
            return false;
        }
        if (Has(OFN_PATHMUSTEXIST) && !file.dir().exists()) {
            Warn(folderMissing, file.path());
            return false;
        }
        if (Has(OFN_FILEMUSTEXIST) && !file.exists()) {
            Warn(fileMissing, path);
            return false;
        }
        // Enter answers No, since replacing a file loses its contents.
        if (file.exists() && Has(OFN_OVERWRITEPROMPT))
            return Ask(askReplace, path, QMessageBox::No);
        if (!file.exists() && Has(OFN_CREATEPROMPT))
            return Ask(askCreate, path, QMessageBox::Yes); // making the file the user named loses nothing
        return true;
    }

    // Only a reference is kept, so the request must outlive the chooser, as it does in RunChooser.
    const OPENFILENAME& request_;
    std::string chosen_;
};

// Needs path to be shorter than nMaxFile, which Acceptable has checked. copy writes no NUL, so it
// is added afterwards.
void StoreResult(LPOPENFILENAME request, const std::string& path)
{
    path.copy(request->lpstrFile, path.size());
    request->lpstrFile[path.size()] = '\0';
}

BOOL RunChooser(LPOPENFILENAME request, bool save)
{
    if (!request || !request->lpstrFile || request->nMaxFile == 0)
        return FALSE;
    FileChooser chooser(*request, save);
    // Taken before exec, during which the chooser itself is the active window. The QPointer turns
    // null if the window is destroyed meanwhile.
    QPointer<QWidget> owner = QApplication::activeWindow();
    int answer = chooser.exec();
    platform::ReturnKeyboardTo(owner.data());
    if (answer != QDialog::Accepted || chooser.chosen().empty())
        return FALSE;
    StoreResult(request, chooser.chosen());
    return TRUE;
}

}

BOOL GetOpenFileName(LPOPENFILENAME request) { return RunChooser(request, false); }

BOOL GetSaveFileName(LPOPENFILENAME request) { return RunChooser(request, true); }

BOOL ChooseFolder(HWND owner, LPCSTR title, LPSTR folder, DWORD size)
{
    if (!folder || size == 0)
        return FALSE;
    QFileDialog chooser(platform::TopLevelWidgetOf(owner), platform::QtText(title));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    chooser.setFileMode(QFileDialog::Directory);
    QString start = platform::QtText(folder);
    // A start folder that is empty or no longer exists gives way to the current directory.
    chooser.setDirectory(start.isEmpty() || !QDir(start).exists() ? QDir::currentPath() : QDir(start).absolutePath());
    QPointer<QWidget> returnTo = QApplication::activeWindow();
    int answer = chooser.exec();
    // Comes before the result is looked at, so a cancelled dialog gives the keyboard back too.
    platform::ReturnKeyboardTo(returnTo.data());
    QStringList chosen = chooser.selectedFiles();
    if (answer != QDialog::Accepted || chosen.isEmpty())
        return FALSE;
    std::string path = platform::AnsiText(QDir(chosen.first()).absolutePath());
    // Here the path is checked after the chooser has closed, and one that does not fit with its
    // NUL or does not convert both ways returns FALSE before folder is touched.
    if (path.size() >= size || platform::QtText(path.c_str()) != QDir(chosen.first()).absolutePath())
        return FALSE;
    path.copy(folder, path.size());
    folder[path.size()] = '\0';
    return TRUE;
}
