// Whether a window's texts fit the room its layout gives them: a window
// laid out by fixed pixels clips its captions under a larger font.
#pragma once
#include <QFont>
#include <QStringList>
#include <QWidget>

namespace testenv {

// Shows the window and lists each visible label, button and check box
// whose text is cut (narrower or lower than its text) or that reaches
// past its parent's edge, as "objectName: text"; empty when all fit.
QStringList clippedTexts(QWidget* window);

// The application font for the life of the object (windows made while it
// lives take it).
class AppFont {
public:
    explicit AppFont(const QFont& f);
    ~AppFont();
private:
    QFont saved_;
};

} // namespace testenv
