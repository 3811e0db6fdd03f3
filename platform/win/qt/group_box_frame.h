#pragma once
// A group box drawn as the templates expect: an etched frame whose top line
// runs through the middle of the title, so that the frame stays clear of the
// controls placed inside it (a template puts them about a line below the
// group box's top). The title, when there is one, interrupts the top line
// near its left end.

#include <QGroupBox>

namespace win::qt {

class GroupBoxFrame : public QGroupBox {
public:
    GroupBoxFrame(const QString& title, QWidget* parent);

    // The frame's rectangle within the widget (tests).
    QRect FrameRect() const;
    // The title as it shows (mnemonic marks out), elided only when it is
    // wider than the frame.
    QString ShownTitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace win::qt
