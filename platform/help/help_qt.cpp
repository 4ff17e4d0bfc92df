#include "platform/help.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/user_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

namespace {

// A null help file matches any file: how to use help does not depend on the file asked for.
struct Topic {
    const char* helpFile;
    UINT command;
    DWORD context;
    const char* page;
};
constexpr Topic topics[] = {
    {"parlox.hlp", HELP_CONTEXT, 5, "index.html"},
    {"parlox.hlp", HELP_CONTEXT, 8, "commands.html"},
    {"parlox.hlp", HELP_CONTEXT, 13, "overview.html"},
    {nullptr, HELP_HELPONHELP, 0, "usinghelp.html"},
};
constexpr const char* contentsPage = "index.html";

constexpr const char* helpCaption = "Parlox Help";
constexpr const char* noTopicMessage = "This help topic does not exist.";
constexpr const char* noFileMessage = "Cannot find the help topics in %s.";

QString HelpFolder()
{
    return platform::QtText(InstallPrefix()) + "/share/parlox/help";
}

std::string BaseName(LPCSTR path)
{
    std::string name = path ? path : "";
    std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

const Topic* FindTopic(LPCSTR helpFile, UINT command, DWORD data)
{
    std::string file = BaseName(helpFile);
    for (const Topic& topic : topics) {
        if (topic.command != command)
            continue;
        if (topic.helpFile && lstrcmpi(file.c_str(), topic.helpFile) != 0)
            continue;
        if (command == HELP_CONTEXT && topic.context != data)
            continue;
        return &topic;
    }
    return nullptr;
}

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(const QString& folder)
    {
        setWindowTitle(helpCaption);
        setObjectName("ParloxHelp");
        resize(560, 480);

        browser_ = new QTextBrowser(this);
        browser_->setSearchPaths({folder});
        browser_->setOpenExternalLinks(false);
        browser_->setAccessibleName("Help topic");
        auto* contents = new QPushButton("&Contents", this);
        back_ = new QPushButton("&Back", this);
        forward_ = new QPushButton("&Forward", this);
        auto* closeButton = new QPushButton("C&lose", this);
        back_->setEnabled(false);
        forward_->setEnabled(false);

        auto* buttons = new QHBoxLayout;
        for (QPushButton* button : {contents, back_, forward_})
            buttons->addWidget(button);
        buttons->addStretch();
        buttons->addWidget(closeButton);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(browser_);

        connect(contents, &QPushButton::clicked, this, [this, folder] { Show(folder + "/" + contentsPage); });
        connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
        connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    }

    void Show(const QString& page)
    {
        browser_->setSource(QUrl::fromLocalFile(page));
        browser_->setFocus();
        show();
        raise();
        activateWindow();
    }

private:
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
};

// The help window outlives a closing by the user, so that Back still knows where it has been;
// HELP_QUIT, or the end of the application, destroys it.
std::unique_ptr<HelpWindow> helpWindow;

void DestroyHelpWindow() { helpWindow.reset(); }

void ReportHelpFailure(HWND window, const char* message)
{
    MessageBox(window, message, helpCaption, MB_OK | MB_ICONEXCLAMATION);
}

}

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data)
{
    if (command == HELP_QUIT) {
        DestroyHelpWindow();
        return TRUE;
    }
    const Topic* topic = FindTopic(helpFile, command, data);
    if (!topic) {
        ReportHelpFailure(window, noTopicMessage);
        return FALSE;
    }
    QString folder = HelpFolder();
    QString page = folder + "/" + topic->page;
    if (!QFileInfo(page).isFile()) {
        char message[400];
        wsprintf(message, noFileMessage, platform::AnsiText(folder).c_str());
        ReportHelpFailure(window, message);
        return FALSE;
    }
    if (!helpWindow) {
        helpWindow = std::make_unique<HelpWindow>(folder);
        qRemovePostRoutine(DestroyHelpWindow);
        qAddPostRoutine(DestroyHelpWindow);
    }
    helpWindow->Show(page);
    return TRUE;
}
