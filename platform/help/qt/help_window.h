#pragma once
// The help window: a topic in a text browser; links, Contents, Back, Close
// (also Escape and Ctrl+W).

#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "platform/help/help_file.h"

namespace help::qt {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();

    // Shows a topic of the file (kept by the window for its links).
    void ShowTopic(const HelpFile& file, std::uint32_t context);

private:
    void Display(std::uint32_t context, bool remember);
    void FollowLink(const QUrl& url);
    void GoBack();

    HelpFile file_;
    std::vector<std::uint32_t> history_;
    std::uint32_t current_ = 0;
    QTextBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
};

}  // namespace help::qt
